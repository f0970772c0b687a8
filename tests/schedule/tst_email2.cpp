/*
 * Drives the Email2 dialog through the program's window registry, with a team of three coaches and
 * the given players, on a clock fixed at 10:00 on 15 March 2003. Harness writes and loads the team
 * files into the context state, opens the dialog in a manager mode, and finds its rows and buttons
 * by object name. The dialog's desktop calls go to the harness's desktop, whose mails, files,
 * result and failure the tests read, unless a test swaps in QtDesktop with programs from
 * StandInHelpers. The tests cover which rows can be ticked, the addresses handed over as a mailto
 * URL or as xdg-email arguments with the page attached, the message shown through the prompter for
 * each failure, and when the dialog closes.
 */
#include "ExpectedTexts.h"
#include "RecordingDesktop.h"
#include "ScriptedPrompter.h"
#include "SentenceCheck.h"
#include "StandInHelpers.h"
#include "TeamFixture.h"
#include "WaitFor.h"
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/team/TeamLoader.h"
#include "common/widgets/QtDesktop.h"
#include "roster/FrmTeam.h"
#include "schedule/Email2.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The address is set as given, spaces included, so the dialog's trimming and rejection can be
// checked.
PlayerRecord player(const QString& first, const QString& last, qint16 id, const QString& email) {
    PlayerRecord p = TeamFixture::player(first, last, id);
    p.Email.set(email);
    return p;
}

// Three coaches without addresses; the players as given.
struct Harness : ProgramHarness {
    // Set by open(); null until then, and left null if the window does not show as an Email2.
    Email2* dialog = nullptr;

    Harness(TestProgram& p, const QList<PlayerRecord>& players) : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2003, 3, 15), QTime(10, 0)));
        TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Hawks"));
        info.HeadCoach.set(QStringLiteral("Pat Quinn"));
        info.AssistantCoach1.set(QStringLiteral("Al Arbour"));
        info.AssistantCoach2.set(QStringLiteral("Toe Blake"));
        p.useTeamFolder(QStringLiteral("Hawks"));
        p.writeTeam(info);
        p.write("teammem.dah", TeamFixture::bytesOf(players));
        ctx->setDesktop(&desktop);
        ctx->state.dataFolder = folder;
        // The forms read the team from ctx->state, so it must be loaded before open().
        TeamLoader::readTeamFiles(ctx->state, clock);
    }
    void open(qint16 mode) {
        // activeManager picks the dialog's mode; the captions tested below show 1 mailing the
        // team, 2 the schedule page and 4 the statistics page.
        ctx->state.activeManager = mode;
        dialog = qobject_cast<Email2*>(ctx->registry.show(WindowName::email2));
        // QVERIFY returns from open() when it fails, so the test stops at the first check that
        // uses dialog.
        QVERIFY(dialog);
    }
    QList<QCheckBox*> rows() const {
        QList<QCheckBox*> out;
        // Rows are named c1(1), c1(2) and so on. Collecting stops at the first missing number, so
        // the count holds only while the numbering has no gaps.
        for (int k = 1;; ++k) {
            auto* c = dialog->findChild<QCheckBox*>(QStringLiteral("c1(%1)").arg(k));
            if (!c) return out;
            out.append(c);
        }
    }
    QPushButton* button(const char* name) const {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Asks the registry, so this turns false once the dialog has closed itself.
    bool open() const { return ctx->registry.find(WindowName::email2) != nullptr; }
};

// The real desktop with its wait shortened and a stand-in `helper` that fails after it,
// while this lives; the schedule page written for the dialog to send or preview.
struct BusyDesktop {
    // Swaps in the real desktop for as long as this object lives; the destructor puts the
    // harness's desktop back.
    BusyDesktop(Harness& harness, const QString& helper) : h(harness) {
        h.ctx->setDesktop(&desktop);
        // The helper ends with status 3 and the given message, the case where no program is
        // available for it.
        helpers.add(helper, 3, helper + QStringLiteral(": no method available"), 1);
        TeamFixture::writeFile(page, "<htm></htm>");
        h.ctx->state.htmlPagePath = page;
    }
    ~BusyDesktop() { h.ctx->setDesktop(&h.desktop); }
    Harness& h;
    // The desktop waits 300 ms here and the helper ends after that, so the failure has to be
    // reported after Compose or Preview has returned.
    QtDesktop desktop{300ms}; // the product's wait, shortened
    StandInHelpers helpers;
    // Uses h, which is declared first and so is already set when this initialiser runs.
    const QString page = h.folder + "Hawks-Schedule.htm";
};

// Two of the four have addresses, and the fourth has spaces around its address, which must be
// trimmed.
QList<PlayerRecord> fourPlayers() {
    return {player("Ann", "Brown", 1, ""), player("Bob", "Cole", 2, "a@x.org"), player("Cy", "Dunn", 3, ""),
            player("Di", "Eady", 4, " b@y.org ")};
}

} // namespace

class TestEmail2 : public WidgetTest {
    Q_OBJECT
private slots:
    void rowsAndTicks() {
        Harness h(program(), fourPlayers());
        h.open(1);
        QCOMPARE(h.dialog->windowTitle(), QStringLiteral("email"));
        const QList<QCheckBox*> rows = h.rows();
        // Three coaches plus four players.
        QCOMPARE(rows.size(), 7);
        QStringList names;
        int enabled = 0;
        for (QCheckBox* r : rows) {
            names.append(r->text());
            enabled += r->isEnabled() ? 1 : 0;
            QVERIFY(!r->isHidden());
        }
        // Player captions join the first and last name with two spaces.
        QCOMPARE(names, (QStringList{"Pat Quinn", "Al Arbour", "Toe Blake", "Ann  Brown", "Bob  Cole",
                                     "Cy  Dunn", "Di  Eady"}));
        // Only the two players with addresses can be ticked; an empty address leaves the row
        // disabled.
        QCOMPARE(enabled, 2);
        // Rows stack one row height apart from the top.
        QCOMPARE(rows[1]->y() - rows[0]->y(), rows[0]->height());
        QVERIFY(rows[0]->y() >= 0 && rows[0]->y() < rows[0]->height());
        // Compose is disabled while nothing is ticked, and mode 1 hides Command3.
        QVERIFY(!h.button("cmdPrint")->isEnabled());
        QVERIFY(h.button("Command3")->isHidden());
        QCOMPARE(h.button("cmdPrint")->text(), QStringLiteral("&Compose email"));

        // Command1 ticks every enabled row and no other.
        h.click("Command1");
        QVERIFY(rows[4]->isChecked() && rows[6]->isChecked());
        QVERIFY(!rows[0]->isChecked() && !rows[3]->isChecked());
        QVERIFY(h.button("cmdPrint")->isEnabled());
        // A click on the box itself, as the user ticks it.
        const auto tick = [](QCheckBox* row) {
            // x 8 lands on the box at the left edge, as a tick by the user would.
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(8, row->height() / 2));
        };
        tick(rows[4]);
        QVERIFY(!rows[4]->isChecked());
        // One ticked row is enough to keep Compose enabled.
        QVERIFY(h.button("cmdPrint")->isEnabled());
        tick(rows[6]);
        QVERIFY(!h.button("cmdPrint")->isEnabled());
        h.click("Command1");
        // Command2 clears all ticks, which disables Compose again.
        h.click("Command2");
        QVERIFY(!rows[4]->isChecked() && !h.button("cmdPrint")->isEnabled());

        // Tab order: the rows top to bottom, then the buttons.
        QCOMPARE(rows[6]->nextInFocusChain(), h.button("Command1"));
        QCOMPARE(h.button("Command1")->nextInFocusChain(), h.button("Command2"));
        QCOMPARE(h.button("Command2")->nextInFocusChain(), h.button("cmdPrint"));
        QCOMPARE(h.button("cmdPrint")->nextInFocusChain(), h.button("Command3"));
    }

    void manyPlayersMakeItTaller() {
        QList<PlayerRecord> players;
        // 25 players plus the three coaches make 28 rows.
        for (int i = 0; i < 25; ++i)
            players.append(player(QStringLiteral("P%1").arg(i), QStringLiteral("L%1").arg(i), qint16(i + 1),
                                  QStringLiteral("p%1@x.org").arg(i)));
        // A second program with four players gives the height to compare against.
        TestProgram second;
        Harness few(second, fourPlayers());
        few.open(1);
        Harness h(program(), players);
        h.open(1);
        const QList<QCheckBox*> rows = h.rows();
        QCOMPARE(rows.size(), 28);
        const int rowHeight = rows[0]->height();
        QVERIFY(h.dialog->height() > few.dialog->height());
        // All 28 rows must fit: the frame is at least 30 row heights less 2 pixels, and the last
        // row ends inside the dialog.
        QVERIFY(h.dialog->frameGeometry().height() >= 30 * rowHeight - 2);
        QVERIFY(rows.last()->geometry().bottom() <= h.dialog->height());
    }

    void mailtoTheTeam() {
        Harness h(program(), fourPlayers());
        h.open(1);
        h.click("Command1");
        h.click("cmdPrint");
        QCOMPARE(h.desktop.mails.size(), 1);
        // Addresses are joined by commas in row order, with the spaces trimmed; players without an
        // address are left out.
        QCOMPARE(h.desktop.mails[0].mailto.toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:a@x.org,b@y.org"));
        // Composing closes the dialog and shows no message.
        QVERIFY(!h.open());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // With the page: xdg-email's arguments, each address its own; unusable addresses out.
    void thePageAttached() {
        QList<PlayerRecord> players = fourPlayers();
        // An address with a query part, which must not reach xdg-email.
        players.append(player("Ed", "Fox", 5, "c@z.org?attach=/etc/passwd"));
        Harness h(program(), players);
        const QString page = h.folder + "Hawks-Schedule.htm";
        TeamFixture::writeFile(page, "<htm></htm>");
        h.ctx->state.htmlPagePath = page;
        h.open(2);
        QCOMPARE(h.button("cmdPrint")->text(), QStringLiteral("email Schedule"));
        QCOMPARE(h.button("Command3")->text(), QStringLiteral("Preview Schedule"));
        QVERIFY(!h.button("Command3")->isHidden());
        // Preview hands the page itself to the desktop.
        h.click("Command3");
        QCOMPARE(h.desktop.files, QStringList{page});

        h.click("Command1");
        // The rejected address is named with its player; part means the message need only contain
        // this text.
        h.prompter.expect({.text = QStringLiteral("Ed  Fox: c@z.org?attach=/etc/passwd"),
                           .part = true,
                           .style = 48,
                           .title = QStringLiteral("E-mail addresses")});
        h.click("cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.desktop.mails.size(), 1);
        // --attach and the page come first, then each usable address as its own argument; the
        // fifth player's is dropped, and Compose still goes ahead.
        QCOMPARE(h.desktop.mails[0].arguments, (QStringList{"--attach", page, "a@x.org", "b@y.org"}));
        QVERIFY(!h.open());
    }

    void statsCaptions() {
        Harness h(program(), fourPlayers());
        h.open(4);
        QCOMPARE(h.button("cmdPrint")->text(), QStringLiteral("email Stats"));
        QCOMPARE(h.button("Command3")->text(), QStringLiteral("Preview Stats"));
    }

    // Nothing usable, a page gone, no mail program: said, nothing composed.
    void failures_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("pageThere");
        QTest::addColumn<bool>("desktopWorks");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("composed");
        // An address with a space cannot be used: a message is shown and nothing is composed.
        QTest::newRow("no usable address") << "x y@z.org" << 1 << true << true << "cannot be used" << 0;
        // The page is missing at Compose time: the message names the path and nothing is composed.
        QTest::newRow("page gone") << "a@x.org" << 2 << false << true << "is not there any more" << 0;
        // The desktop call is made but fails, so it counts as one composed mail, and the desktop's
        // reason is reported.
        QTest::newRow("no mail program") << "a@x.org" << 1 << true << false << "could not be composed" << 1;
        QTest::newRow("no mail program, with the page")
            << "a@x.org" << 2 << true << false << "could not be composed" << 1;
    }
    void failures() {
        QFETCH(QString, email);
        QFETCH(int, mode);
        QFETCH(bool, pageThere);
        QFETCH(bool, desktopWorks);
        QFETCH(QString, message);
        QFETCH(int, composed);
        Harness h(program(), {player("Bob", "Cole", 1, email)});
        const QString page = h.folder + "Hawks-Schedule.htm";
        if (pageThere) TeamFixture::writeFile(page, "<htm></htm>");
        h.ctx->state.htmlPagePath = page;
        // result decides whether the harness's desktop reports success.
        h.desktop.result = desktopWorks;
        h.open(qint16(mode));
        h.click("Command1");
        h.prompter.expect({.text = message, .part = true, .style = 48});
        h.click("cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(int(h.desktop.mails.size()), composed);
        // With the page, the message names its path.
        if (mode == 2) QVERIFY(h.prompter.shown.last().text.contains(page));
        // The desktop's reason is passed on, ended as a sentence.
        if (!desktopWorks) {
            const QString said = h.prompter.shown.last().text;
            QVERIFY2(said.endsWith(u'\n' + h.desktop.failure + u'.'), qPrintable(said));
            QVERIFY2(sentenceFault(said).isEmpty(), qPrintable(sentenceFault(said)));
        }
        QVERIFY(!h.open());
    }

    // Without a mail program xdg-email ends with status 3: Compose says why nothing
    // opened, in every mode, and the dialog closes.
    void noMailProgramOnTheDesktop_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("the team") << 1;
        QTest::newRow("the schedule page") << 2;
        QTest::newRow("the statistics page") << 4;
    }
    void noMailProgramOnTheDesktop() {
        QFETCH(int, mode);
        Harness h(program(), {player("Bob", "Cole", 1, "a@x.org")});
        // xdg-email is then run as a program, the one StandInHelpers provides.
        h.ctx->setDesktop(nullptr); // the real one
        StandInHelpers helpers;
        helpers.add(QStringLiteral("xdg-email"), 3,
                    QStringLiteral("xdg-email: no method available for opening 'mailto:a@x.org'"));
        const QString page = h.folder + "Hawks-Schedule.htm";
        TeamFixture::writeFile(page, "<htm></htm>");
        h.ctx->state.htmlPagePath = page;
        h.open(qint16(mode));
        h.click("Command1");
        h.prompter.expect({.text = "could not be composed", .part = true, .style = 48, .title = "email"});
        h.click("cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const QString said = h.prompter.shown.last().text;
        // xdg-email's words quoted as they stand, and the box's own sentence ends it.
        QVERIFY2(said.endsWith(ExpectedTexts::noProgramFor(
                     "xdg-email", "xdg-email: no method available for opening 'mailto:a@x.org'")),
                 qPrintable(said));
        QVERIFY2(sentenceFault(said).isEmpty(), qPrintable(sentenceFault(said)));
        // Modes 2 and 4 both attach the page at htmlPagePath, so its path appears in the message;
        // mode 1 attaches nothing.
        QCOMPARE(said.contains(page), mode != 1);
        // Mode 1 passes one mailto URL; the modes with a page pass --attach, the path and each
        // address.
        const QStringList arguments =
            mode == 1 ? QStringList{"mailto:a@x.org"} : QStringList{"--attach", page, "a@x.org"};
        QCOMPARE(helpers.arguments(QStringLiteral("xdg-email")), arguments);
        QVERIFY(!h.open());
        // The busy cursor set during the wait must be removed on failure too.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The user turns to another window while the mail program is being looked for: the
    // dialog closes as it always does then, and the failure is still told.
    void turningAwayWhileTheMailProgramStarts() {
        Harness h(program(), fourPlayers());
        h.ctx->setDesktop(nullptr); // the real one
        StandInHelpers helpers;
        helpers.add(QStringLiteral("xdg-email"), 3, QStringLiteral("no method available"), 0.5);
        QWidget other;
        other.show();
        h.open(1);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(h.dialog));
        h.click("Command1");
        QPointer<Email2> dialog(h.dialog);
        bool goneDuringTheWait = false;
        // The timers fire while Compose waits for the helper: at 100 ms another window is
        // activated, and at 400 ms the dialog must already be gone.
        QTimer::singleShot(100, &other, [&] { other.activateWindow(); });
        // A QPointer turns null once the dialog is deleted, so this records whether it closed
        // during the wait.
        QTimer::singleShot(400, &other, [&] { goneDuringTheWait = !dialog; });
        h.prompter.expect("could not be composed");
        h.click("cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(goneDuringTheWait);
        QVERIFY(!h.open());
    }

    // The mail program fails only after the desktop's wait (a busy desktop): Compose has
    // closed the dialog by then, and says why when the helper ends, once, in front of the
    // main window.
    void aMailProgramThatFailsLater_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("what");
        QTest::newRow("Compose email") << 1 << "The message could not be composed:\n";
        QTest::newRow("email Schedule") << 2 << "The message with the page\n%1\ncould not be composed:\n";
    }
    void aMailProgramThatFailsLater() {
        QFETCH(int, mode);
        QFETCH(QString, what);
        Harness h(program(), {player("Bob", "Cole", 1, "a@x.org")});
        // The late failure message is expected to have the main window as its parent.
        QWidget* main = h.program.showMainWindow();
        QVERIFY(main);
        BusyDesktop busy(h, QStringLiteral("xdg-email"));
        h.open(qint16(mode));
        h.click("Command1");
        h.click("cmdPrint");
        // Compose returns after the desktop's wait: the dialog is closed and no message has been
        // shown yet.
        QVERIFY(!h.open());
        QVERIFY(h.prompter.shown.isEmpty());
        // No end mark yet means the helper is still running.
        QVERIFY(!QFile::exists(busy.helpers.endMark(QStringLiteral("xdg-email"))));

        // In mode 2 the page path fills the %1 in the expected text.
        h.prompter.expect({.text = (mode == 2 ? what.arg(busy.page) : what) +
                                   ExpectedTexts::noProgramFor("xdg-email", "xdg-email: no method available"),
                           .style = Prompter::Exclamation,
                           .title = QStringLiteral("email")});
        // Waits up to 5 s for the helper to end; the message is checked only after postedWorkRan,
        // as the report comes through posted work.
        QTRY_VERIFY_WITH_TIMEOUT(busy.helpers.collected(QStringLiteral("xdg-email")), 5000);
        QVERIFY(postedWorkRan());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.prompter.shown.size(), 1);
        // The dialog is gone, so the one message is parented to the main window.
        QCOMPARE(h.prompter.shown.last().parent.data(), main);
    }

    // Preview's browser fails only after the desktop's wait: said then, once, in front of
    // the dialog, which stays open.
    void aPreviewThatFailsLater() {
        Harness h(program(), fourPlayers());
        QVERIFY(h.program.showMainWindow());
        // The Team Manager that the main window opens closes the other windows a moment
        // later: that moment comes first.
        QVERIFY(othersClosedBy(h.ctx->registry.find(WindowName::frmTeam)));
        BusyDesktop busy(h, QStringLiteral("xdg-open"));
        h.open(2);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(h.dialog));
        h.click("Command3");
        // Preview keeps the dialog open while the browser starts.
        QVERIFY(h.open());
        QVERIFY(h.prompter.shown.isEmpty());
        QCOMPARE(busy.helpers.arguments(QStringLiteral("xdg-open")), QStringList{busy.page});

        h.prompter.expect({.text = QStringLiteral("The page\n%1\ncould not be opened:\n").arg(busy.page) +
                                   ExpectedTexts::noProgramFor("xdg-open", "xdg-open: no method available"),
                           .style = Prompter::Exclamation,
                           .title = QStringLiteral("Preview Schedule")});
        QTRY_VERIFY_WITH_TIMEOUT(busy.helpers.collected(QStringLiteral("xdg-open")), 5000);
        QVERIFY(postedWorkRan());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.prompter.shown.size(), 1);
        // Unlike Compose, the dialog is still open and becomes the message's parent.
        QCOMPARE(h.prompter.shown.last().parent.data(), static_cast<QWidget*>(h.dialog));
        QVERIFY(h.open());
    }

    // The Team Manager's Send email always mails the team.
    void sendEmailFromTheTeamManager() {
        Harness h(program(), fourPlayers());
        // Mode 2 is set, yet the dialog opened from the Team Manager shows the team captions.
        h.ctx->state.activeManager = 2;
        auto* team = qobject_cast<FrmTeam*>(h.ctx->registry.show(WindowName::frmTeam));
        QVERIFY(team);
        // Command8 is the Team Manager's Send email.
        QTest::mouseClick(team->findChild<QPushButton*>(QStringLiteral("Command8")), Qt::LeftButton);
        h.dialog = qobject_cast<Email2*>(h.ctx->registry.find(WindowName::email2));
        QVERIFY(h.dialog);
        QVERIFY(h.button("Command3")->isHidden());
        QCOMPARE(h.button("cmdPrint")->text(), QStringLiteral("&Compose email"));
    }

    void closesWhenTheUserTurnsAway() {
        Harness h(program(), fourPlayers());
        QWidget other;
        other.show();
        h.open(1);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(h.dialog));
        // Activating another window closes the dialog through the event loop, hence the QTRY.
        other.activateWindow();
        QTRY_VERIFY(!h.open());
    }
};

QTEST_MAIN(TestEmail2)
#include "tst_email2.moc"
