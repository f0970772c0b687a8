// Real message boxes over windows that close while the box is up: the box outlives them,
// and the window registry waits for the box before it closes a form.
#include "BoxAnswerer.h"
#include "TeamFixture.h"
#include "WaitFor.h"
#include "app/Form2.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/widgets/WidgetPrompter.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDir>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QtMath>

#include <memory>

namespace {

const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 30));

// The program starting on the active team Eagles, one of whose files is a folder in the
// file's place, with real message boxes answered after `holdMs`.
struct StartingProgram {
    TeamFixture fx;
    QString blockedFile;
    FixedClock clock{kNow};
    WidgetPrompter prompter;
    std::unique_ptr<ProgramContext> ctx;
    BoxAnswerer answerer;
    QPointer<Form2> splash;

    StartingProgram(const QString& blocked, int holdMs) : answerer(holdMs) {
        blockedFile = fx.makeTeam(QStringLiteral("Eagles")) + blocked;
        QFile::remove(blockedFile);
        QDir().mkpath(blockedFile);
        fx.activate(QStringLiteral("Eagles"));
        ctx = std::make_unique<ProgramContext>(fx.paths(), clock, prompter);
        splash = new Form2(*ctx);
        ctx->registry.adopt(splash);
        splash->show();
    }

    // The splash's timers keep their intervals (the loader at 400 ms, the main window at
    // 3 s); the tests bring their moments forward rather than sit them out.
    bool runLoaderNow() const {
        return splash && splash->Timer2->interval() == 400 && splash->Timer1->interval() == 3000 &&
               fireNow(splash->Timer2);
    }
    // The splash's 3 s are over (called while a box of the load is up; once, at the first).
    void splashTimeIsUp() {
        if (!splashTimeWasUp) splashTimeWasUp = splash && fireNow(splash->Timer1);
    }
    bool splashTimeWasUp = false;
};

// The most a box is left up waiting for what the test looks for.
constexpr int kMostABoxWaits = 5000;

} // namespace

class TestBoxes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The active team's admin.dah cannot be written: the Team Manager's opening save
    // fails while the splash is up, and its message stays open past the splash's 3 s.
    void startupMessageOutlivesTheSplash() {
        StartingProgram p(QStringLiteral("admin.dah"), kMostABoxWaits);
        ProgramContext& ctx = *p.ctx;
        // The splash runs the load that shows the box: it stays until the load is done,
        // rather than being destroyed from under its own handler at 3 s.
        bool splashDuringTheBox = false, mainWindowDuringTheBox = false;
        p.answerer.whenUp = [&] { p.splashTimeIsUp(); };
        p.answerer.answerWhen = [&] {
            splashDuringTheBox = p.splash && QApplication::activeModalWidget();
            mainWindowDuringTheBox = ctx.existingMainWindow() && ctx.existingMainWindow()->isVisible();
            return splashDuringTheBox && mainWindowDuringTheBox;
        };
        QVERIFY(p.runLoaderNow());
        QTRY_VERIFY_WITH_TIMEOUT(p.answerer.texts.size() >= 1, 10000);
        QVERIFY(p.splashTimeWasUp);
        QVERIFY(splashDuringTheBox);
        QVERIFY(mainWindowDuringTheBox);
        QTRY_VERIFY_WITH_TIMEOUT(!ctx.registry.find(WindowName::Form2), 5000);
        QVERIFY(ctx.existingMainWindow() && ctx.existingMainWindow()->isVisible());
        QVERIFY(ctx.registry.find(WindowName::frmTeam));
        QVERIFY2(p.answerer.orphans.isEmpty(), qPrintable(p.answerer.orphans.join(u'\n')));
        QVERIFY(p.answerer.texts.join(u'\n').contains(QStringLiteral("admin.dah")));
    }

    // A start-up message is up when the splash's 3 s are over and the main window comes:
    // the box stays in front of it, hangs on it and is the window the keys go to, so the
    // program never waits on a box hidden behind its own window. Afterwards the team
    // files dialog (no team is open) comes up in front.
    void startupMessageStaysInFrontOfTheMainWindow_data() {
        QTest::addColumn<QString>("blocked"); // the team file that is a folder
        QTest::addColumn<bool>("teamOpens");
        QTest::newRow("the team cannot be opened") << "schedule.dah" << false;
        QTest::newRow("the team information cannot be saved") << "admin.dah" << true;
    }
    void startupMessageStaysInFrontOfTheMainWindow() {
        QFETCH(QString, blocked);
        QFETCH(bool, teamOpens);
        StartingProgram p(blocked, kMostABoxWaits);
        ProgramContext& ctx = *p.ctx;
        bool boxUp = false, mainWindowShown = false, boxActive = false, boxOnTheMainWindow = false;
        QString active;
        p.answerer.whenUp = [&] { p.splashTimeIsUp(); };
        p.answerer.answerWhen = [&] {
            QWidget* box = QApplication::activeModalWidget();
            boxUp = box != nullptr;
            mainWindowShown = ctx.existingMainWindow() && ctx.existingMainWindow()->isVisible();
            boxActive = box && QApplication::activeWindow() == box;
            boxOnTheMainWindow = box && box->parentWidget() == ctx.existingMainWindow();
            active = QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString();
            return boxUp && mainWindowShown && boxActive && boxOnTheMainWindow;
        };
        QVERIFY(p.runLoaderNow());
        QTRY_VERIFY_WITH_TIMEOUT(p.answerer.texts.size() >= 1, 10000);
        QVERIFY(p.splashTimeWasUp);
        QVERIFY(boxUp);
        QVERIFY(mainWindowShown);
        QVERIFY2(boxActive, qPrintable(QStringLiteral("active: ") + active));
        QVERIFY(boxOnTheMainWindow);
        QVERIFY(p.answerer.texts.join(u'\n').contains(p.blockedFile));
        QTRY_VERIFY_WITH_TIMEOUT(!ctx.registry.find(WindowName::Form2), 5000);
        if (teamOpens) {
            QVERIFY(ctx.registry.find(WindowName::frmTeam));
        } else {
            QTRY_VERIFY(ctx.registry.find(WindowName::filefrm));
            QTRY_COMPARE(QApplication::activeWindow(), ctx.registry.find(WindowName::filefrm));
        }
    }

    // A line with no blank to break at (a path, the addresses of a whole team, a command
    // line) wraps within the box: the box stays on the screen, its text is laid out within
    // its width, and it shows the text exactly as it is, so that what is copied from it is
    // what it says.
    void aLongLineWrapsWithinTheBox_data() {
        QTest::addColumn<QString>("line");
        QStringList addresses;
        for (int i = 1; i <= 40; ++i)
            addresses << QStringLiteral("player%1@example.org").arg(i);
        QTest::newRow("addresses") << QStringLiteral("xdg-email said: \"no method available for opening "
                                                     "'mailto:%1'\"")
                                          .arg(addresses.join(u','));
        QTest::newRow("a path") << QStringLiteral("/home/coach/") + QStringLiteral("Lineups").repeated(60) +
                                       QStringLiteral("/schedule.htm");
        QTest::newRow("no mark to break after") << QStringLiteral("x").repeated(400);
    }
    void aLongLineWrapsWithinTheBox() {
        QFETCH(QString, line);
        const QString text = QStringLiteral("The message could not be composed:\n") + line;
        WidgetPrompter prompter;
        BoxAnswerer answerer(kMostABoxWaits);
        bool checked = false;
        QString fault, shown, boxShows;
        answerer.answerWhen = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            const auto* shownText = box ? box->findChild<QTextEdit*>(QStringLiteral("boxText")) : nullptr;
            if (!shownText || !box->isVisible() || !shownText->isVisible()) return false;
            const QRect screen = box->screen()->availableGeometry();
            const int laidOut = qCeil(shownText->document()->size().width());
            const int lines = shownText->document()->documentLayout()->documentSize().height() /
                              shownText->fontMetrics().lineSpacing();
            if (box->frameGeometry().width() > screen.width())
                fault = QStringLiteral("the box is %1 wide on a screen %2 wide")
                            .arg(box->frameGeometry().width())
                            .arg(screen.width());
            else if (laidOut > shownText->viewport()->width())
                fault = QStringLiteral("a line %1 wide in a text %2 wide")
                            .arg(laidOut)
                            .arg(shownText->viewport()->width());
            else if (shownText->height() < shownText->heightForWidth(shownText->width()))
                fault = QStringLiteral("%1 lines in a text %2 high").arg(lines).arg(shownText->height());
            shown = shownText->toPlainText();
            boxShows = box->text();
            checked = true;
            return true;
        };
        prompter.message(text, Prompter::Exclamation, QStringLiteral("email"));
        QVERIFY(checked);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(shown, text);
        QCOMPARE(boxShows, text);
    }

    // What a coach selects in a box and copies is exactly what the box says: the path of a
    // saved page in a long home folder, and the whole text.
    void whatIsCopiedFromABoxIsWhatItSays() {
        const QString path = QStringLiteral("/home/coach-of-the-north-shore-minor-hockey-association/"
                                            ".local/share/Puckbook/Reports/Eagles-Schedule.htm");
        const QString text = QStringLiteral("Would you like to view ") + path + u'?';
        WidgetPrompter prompter;
        BoxAnswerer answerer(kMostABoxWaits);
        QString selectionCopied, allCopied;
        answerer.answerWhen = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            auto* shownText = box ? box->findChild<QTextEdit*>(QStringLiteral("boxText")) : nullptr;
            if (!shownText || !shownText->isVisible()) return false;
            QTextCursor cursor = shownText->document()->find(path);
            if (cursor.isNull()) return true;
            shownText->setTextCursor(cursor);
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(shownText, Qt::Key_C, Qt::ControlModifier);
            selectionCopied = QGuiApplication::clipboard()->text();
            shownText->selectAll();
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(shownText, Qt::Key_C, Qt::ControlModifier);
            allCopied = QGuiApplication::clipboard()->text();
            return true;
        };
        prompter.message(text, Prompter::Question | Prompter::YesNo);
        QCOMPARE(selectionCopied, path);
        QCOMPARE(allCopied, text);
    }

    // A form's 500 ms timer closes the other forms while a box shown over one of them is up:
    // the form stays until the box is answered, then closes.
    void registryWaitsForTheBox() {
        TeamFixture fx;
        FixedClock clock(kNow);
        WidgetPrompter prompter;
        ProgramContext ctx(fx.paths(), clock, prompter);
        ctx.state.noTeam = true;
        ctx.mainWindow()->show();
        ctx.registry.closeAllExcept(WindowName::MDIForm1);
        ctx.registry.registerForm(
            WindowName::Velmora, [] { return new QWidget; }, WindowRegistry::Placement::TopLevel);
        QWidget* other = ctx.registry.show(WindowName::Velmora);
        QTRY_COMPARE(QApplication::activeWindow(), other);

        BoxAnswerer answerer(600);
        bool openWhileBoxUp = false;
        QTimer::singleShot(200, [&] { ctx.registry.closeAllExcept(WindowName::MDIForm1); });
        QTimer::singleShot(400, [&] { openWhileBoxUp = ctx.registry.find(WindowName::Velmora) != nullptr; });
        prompter.message(QStringLiteral("Something to read"));
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("Something to read")});
        QVERIFY(openWhileBoxUp);
        QVERIFY(answerer.orphans.isEmpty());
        QTRY_VERIFY(!ctx.registry.find(WindowName::Velmora));
    }
};

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
