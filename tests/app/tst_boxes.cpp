// Real message boxes over windows that close while the box is up: the box outlives them,
// and the window registry waits for the box before it closes a form.
#include "BoxAnswerer.h"
#include "TeamFixture.h"
#include "app/AppContext.h"
#include "app/Form2.h"
#include "app/MDIForm1.h"
#include "common/WidgetPrompter.h"

#include <QDir>
#include <QTest>

namespace {

const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 30));

} // namespace

class TestBoxes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The active team's admin.dah cannot be written: the Team Manager's opening save
    // fails while the splash is up, and its message stays open past the splash's 3 s.
    void startupMessageOutlivesTheSplash() {
        TeamFixture fx;
        const QString folder = fx.makeTeam(QStringLiteral("Eagles"));
        QFile::remove(folder + QStringLiteral("admin.dah"));
        QDir().mkpath(folder + QStringLiteral("admin.dah"));
        fx.activate(QStringLiteral("Eagles"));
        FixedClock clock(kNow);
        WidgetPrompter prompter;
        AppContext ctx(fx.paths(), clock, prompter);
        BoxAnswerer answerer(Form2::MainWindowDelayMs + 600);

        auto* splash = new Form2(ctx);
        ctx.registry.adopt(splash);
        splash->show();
        // The splash runs the load that shows the box: it stays until the load is done,
        // rather than being destroyed from under its own handler at 3 s.
        QPointer<Form2> splashWatch(splash);
        bool splashDuringTheBox = false, mainWindowDuringTheBox = false;
        QTimer::singleShot(Form2::MainWindowDelayMs + 300, [&] {
            splashDuringTheBox = splashWatch && QApplication::activeModalWidget();
            mainWindowDuringTheBox = ctx.existingMainWindow() && ctx.existingMainWindow()->isVisible();
        });
        QTRY_VERIFY_WITH_TIMEOUT(answerer.texts.size() >= 1, 10000);
        QVERIFY(splashDuringTheBox);
        QVERIFY(mainWindowDuringTheBox);
        QTRY_VERIFY_WITH_TIMEOUT(!ctx.registry.find(QStringLiteral("Form2")), 5000);
        QVERIFY(ctx.existingMainWindow() && ctx.existingMainWindow()->isVisible());
        QVERIFY(ctx.registry.find(QStringLiteral("frmTeam")));
        QVERIFY2(answerer.orphans.isEmpty(), qPrintable(answerer.orphans.join(u'\n')));
        QVERIFY(answerer.texts.join(u'\n').contains(QStringLiteral("admin.dah")));
    }

    // A form's 500 ms timer closes the other forms while a box shown over one of them is up:
    // the form stays until the box is answered, then closes.
    void registryWaitsForTheBox() {
        TeamFixture fx;
        FixedClock clock(kNow);
        WidgetPrompter prompter;
        AppContext ctx(fx.paths(), clock, prompter);
        ctx.state.noTeam = 1;
        ctx.mainWindow()->show();
        ctx.registry.closeAllExcept(QStringLiteral("MDIForm1"));
        ctx.registry.registerForm(
            QStringLiteral("other"), [] { return new QWidget; }, WindowRegistry::Placement::TopLevel);
        QWidget* other = ctx.registry.show(QStringLiteral("other"));
        QTRY_COMPARE(QApplication::activeWindow(), other);

        BoxAnswerer answerer(600);
        bool openWhileBoxUp = false;
        QTimer::singleShot(200, [&] { ctx.registry.closeAllExcept(QStringLiteral("MDIForm1")); });
        QTimer::singleShot(400,
                           [&] { openWhileBoxUp = ctx.registry.find(QStringLiteral("other")) != nullptr; });
        prompter.message(QStringLiteral("Something to read"));
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("Something to read")});
        QVERIFY(openWhileBoxUp);
        QVERIFY(answerer.orphans.isEmpty());
        QTRY_VERIFY(!ctx.registry.find(QStringLiteral("other")));
    }
};

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
