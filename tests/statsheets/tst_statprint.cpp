// The "Print Stats" dialog driven as a coach drives it: opened over the Stats Manager,
// its captions by view, the sheet and the worksheet of what the Stats Manager shows, the
// ways it closes and the ways a printout ends.
#include "ExpectedTexts.h"
#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "WaitFor.h"
#include "WidgetTest.h"
#include "app/HelpWindow.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "shell/Help.h"
#include "stats/FrmFilter.h"
#include "stats/StatsManagerState.h"
#include "statsheets/StatPrint.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

namespace {

// Drives the Print Stats dialog through a Harness, which writes a team, a three-player roster, a
// two-game schedule and stats files, loads them, opens the Stats Manager and chooses the first
// game. Tests open the dialog with the Stats Manager's Print button, choose an option and click
// Print through Harness::print, which scripts the prompter's answers to the print dialog and to
// any failure message. Output lands on a recording surface and is looked up by exact x and y, so
// the column positions and row names in the data tables must match the sheet's layout exactly.
// Every test builds its own Harness, so no state passes between tests.
const QString FixtureNotes =
    QStringLiteral("Strong first period by the whole team. Brown scored twice and Adams set "
                   "up the winner with a clean pass from the corner. Cote made 25 saves.");

// Takes the fixture's player and sets its sweater number, which the sheet prints ahead of the
// names in each row's name cell, as in "7  Zoë  Adams".
PlayerRecord player(const QString& number, const QString& first, const QString& last, qint16 id) {
    PlayerRecord p = TeamFixture::player(first, last, id);
    p.SweaterNumber.set(number);
    return p;
}

// "Hawks at Eagles": Adams shot once and scored, won 3 face-offs of 4; Côté kept goal.
GameStatsRecord hawksGame() {
    // Slots 0, 1 and 2 of the per-player arrays belong to players 11, 12 and 13. Slot 2 carries
    // only goalie columns.
    GameStatsRecord r;
    r.GameId = 1;
    r.PlayerIds[0] = 11;
    r.PlayerIds[1] = 12;
    r.PlayerIds[2] = 13;
    r.ShotsOnGoal[0] = 1;
    r.Goals[0] = 1;
    r.Points[0] = 1;
    r.FaceoffsWon[0] = 3;
    r.FaceoffsLost[0] = 1;
    // Percentages are kept in thousandths: 3 face-offs won of 3 + 1 gives 750, and one goal on one
    // shot gives 1000.
    r.FaceoffPercent[0] = 750;
    r.ShootingPercent[0] = 1000;
    r.ShotsOnGoal[1] = 4;
    r.Goals[1] = 2;
    r.Points[1] = 2;
    // 2 goals on 4 shots gives 500.
    r.ShootingPercent[1] = 500;
    r.GoaliePeriodsPlayed[2] = 3;
    r.GoalieMinutesPlayed[2] = 60;
    r.GoalsAgainstP1[2] = 1;
    r.GoalsAgainstP2[2] = 1;
    r.SavesP1[2] = 9;
    r.SavesP2[2] = 8;
    r.SavesP3[2] = 8;
    r.GoalieWins[2] = 1;
    r.GoalsAgainst[2] = 2;
    // 2 goals against over 60 minutes, stored as 200.
    r.GoalsAgainstAverage[2] = 200;
    r.Saves[2] = 25;
    // 25 saves of 25 + 2 shots faced is 0.926, stored as 926.
    r.SavePercent[2] = 926;
    // Per-period goals first, then the total last. titleAndScoreBox reads 1, 1 and 1 for the first
    // three and 3 for the total.
    r.TeamGoals = {1, 1, 1, 0, 3};
    r.OpponentGoals = {0, 1, 0, 0, 1};
    r.GameNotes.set(FixtureNotes);
    return r;
}

QList<PlayerRecord> fixturePlayers() {
    return {player("7", QStringLiteral("Zoë"), "Adams", 11), player("12", "Ann", "Brown", 12),
            player("30", "Luc", QStringLiteral("Côté"), 13)};
}

// Sweater numbers run from 1 to n, and last names are padded to two digits, so player 29's row
// reads "29  P  Last29".
QList<PlayerRecord> manyPlayers(int n) {
    QList<PlayerRecord> out;
    for (int i = 1; i <= n; ++i)
        out.append(player(QString::number(i), "P", QStringLiteral("Last%1").arg(i, 2, 10, QLatin1Char('0')),
                          qint16(i)));
    return out;
}

struct Harness : ProgramHarness {
    // Set once the Stats Manager opens. The dialog's captions and sheets follow the view and the
    // game it holds.
    const StatsManagerState* stats = nullptr;

    explicit Harness(TestProgram& p, const QList<PlayerRecord>& players = fixturePlayers())
        : ProgramHarness(p) {
        // A fixed clock keeps anything dated by the program the same on every run.
        clock.set(QDateTime(QDate(2003, 2, 1), QTime(10, 0)));
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles"), 60));
        p.write("teammem.dah", TeamFixture::bytesOf(players));
        // Two home games: the first has a start time and the second has none, which
        // titleAndScoreBox expects as an empty title suffix.
        const QList<ScheduleRecord> schedule = {
            TeamFixture::homeGame(1, QDate(2003, 1, 10), "Hawks", "7:00 PM", "Eagles"),
            TeamFixture::homeGame(2, QDate(2003, 2, 1), "Owls", "", "Eagles")};
        p.write("schedule.dah", TeamFixture::bytesOf(schedule));
        // The second game holds only player 11's 2 shots, which the filtered totals add to the
        // first game's 1.
        GameStatsRecord owls;
        owls.GameId = 2;
        owls.PlayerIds[0] = 11;
        owls.ShotsOnGoal[0] = 2;
        p.write("stats.dah", TeamFixture::bytesOf(QList<GameStatsRecord>{hawksGame(), owls}));
        // Every printout goes to the recording surface instead of a printer.
        ctx->setPrintSurface(&surface);
        StandInForm::registerAs(*ctx, {WindowName::frmTeam});
        p.startupLoad();
        QVERIFY(p.showMainWindow());
        // Opening the Stats Manager with more players than its grid holds brings up a message. It
        // is scripted before the opening, matched on part of its text and answered OK.
        if (players.size() > StatsManagerState::MaxGridPlayers)
            prompter.expect({.text = QStringLiteral("This team has %1 players").arg(players.size()),
                             .part = true,
                             .answer = Prompter::Ok});
        stats = program.openStatsManager();
        QVERIFY(othersClosedBy(program.statsManagerWindow()));
        program.statsRequests().chooseGame(1); // its buttons wait for a game: "Hawks at Eagles"
    }

    // The Stats Manager's Print button; through the registry when the Stats Manager is gone.
    StatPrint* open() {
        if (ctx->registry.find(WindowName::frmBatStats))
            QTest::mouseClick(
                program.statsManagerWindow()->findChild<QPushButton*>(QStringLiteral("cmdPrint")),
                Qt::LeftButton);
        else
            ctx->registry.show(WindowName::statprint);
        // The dialog is looked up in the registry either way. One that never gets exposed gives
        // null, so tests stop at QVERIFY(d) instead of clicking a hidden window.
        StatPrint* d = dialog();
        if (d && !QTest::qWaitForWindowExposed(d)) return nullptr;
        return d;
    }
    // Null once the dialog has closed, which tests poll to see it go.
    StatPrint* dialog() const { return qobject_cast<StatPrint*>(ctx->registry.find(WindowName::statprint)); }
    // Selects an option and clicks Print: the print dialog answered, and the failure
    // message when the printout is to fail.
    enum Outcome { Printed, Cancelled, Failed };
    // Cancelled answers the printer prompt with cancel. Failed answers it with print and also
    // expects the OK-only failure message under the program name, with no beep.
    void print(int option, Outcome outcome = Printed) {
        QTest::mouseClick(dialog()->Option1[option], Qt::LeftButton);
        prompter.expectPrinter(outcome != Cancelled);
        if (outcome == Failed)
            prompter.expect({.text = ExpectedTexts::PrintFailure,
                             .style = Prompter::OkOnly,
                             .title = ExpectedTexts::ProgramName,
                             .answer = Prompter::Ok,
                             .beep = false});
        QTest::mouseClick(dialog()->Command1, Qt::LeftButton);
    }
    // The game selector's text is the game, two blanks, then more. Section 1 is the part after the
    // first double blank, which the titles repeat.
    QString selectorDate() const { return stats->gameText().section(QStringLiteral("  "), 1); }
    // The recorded texts standing at x.
    QStringList textsAt(double x) const {
        // x is compared exactly, so callers must pass the layout's own values, as the data tables
        // do.
        QStringList out;
        for (const auto& t : surface.texts)
            if (t.x == x) out.append(t.text);
        return out;
    }
    // Returns the first text at exactly (x, y), or null. Tests use it to read a grid cell on a
    // name's row.
    const RecordingSurface::Text* textAt(double x, double y) const {
        for (const auto& t : surface.texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
};

} // namespace

class TestStatPrint : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A fixed locale keeps the month names and numbers in the expected titles the same on any
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void opening_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("worksheet");
        QTest::newRow("skater view") << false << "Print Offensive Stats"
                                     << "Print Blank Player Worksheet";
        QTest::newRow("goalie view") << true << "Print Goalie Stats"
                                     << "Print Blank Goalie Worksheet";
    }
    // Captions of the view the Stats Manager shows, the first option chosen and in focus,
    // Print the default button, and the focus going round in the dialog's own order.
    void opening() {
        QFETCH(bool, goalies);
        QFETCH(QString, sheet);
        QFETCH(QString, worksheet);
        Harness h(program());
        if (goalies) h.program.statsRequests().switchView(StatsManagerState::ViewSwitchBy::StatsManager);
        StatPrint* d = h.open();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Print Stats"));
        QCOMPARE(d->Option1[0]->text(), sheet);
        QCOMPARE(d->Option1[1]->text(), worksheet);
        QCOMPARE(d->Option1[2]->text(), QStringLiteral("Print Stats Definitions"));
        QCOMPARE(d->Command1->text(), QStringLiteral("Print"));
        QCOMPARE(d->Command2->text(), QStringLiteral("Exit"));
        QVERIFY(d->Option1[0]->isChecked());
        QVERIFY(!d->Option1[1]->isChecked() && !d->Option1[2]->isChecked());
        QVERIFY(d->Command1->isDefault());
        // Focus arrives after the window is shown, so this retries until it does.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->Option1[0]));
        // The expected focus chain from the first option. Widgets with no focus policy are skipped
        // while walking it.
        const QList<QWidget*> order = {d->Option1[1], d->Command1, d->Command2, d->Option1[2], d->Option1[0]};
        QWidget* w = d->Option1[0];
        for (QWidget* next : order) {
            do
                w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus);
            QCOMPARE(w, next);
        }
        // Tab stops at the chosen option only.
        QTest::keyClick(d->Option1[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->Command1));
        QTest::keyClick(d->Command1, Qt::Key_Tab);
        QTest::keyClick(d->Command2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->Option1[0]));
        // One group: choosing one clears the others.
        QTest::mouseClick(d->Option1[2], Qt::LeftButton);
        QVERIFY(d->Option1[2]->isChecked());
        QVERIFY(!d->Option1[0]->isChecked());
        // Choosing an option prints nothing; only Print does.
        QVERIFY(h.surface.texts.isEmpty());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // The next opening shows the view shown then, with nothing carried over.
    void reopensAfresh() {
        Harness h(program());
        StatPrint* d = h.open();
        QTest::mouseClick(d->Option1[2], Qt::LeftButton);
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        // The dialog closes after the click returns, so this waits for the registry to lose it.
        QTRY_VERIFY(!h.dialog());
        h.program.statsRequests().switchView(StatsManagerState::ViewSwitchBy::StatsManager);
        // Reopened over the goalie view, the dialog shows the goalie caption with the first option
        // checked, not the definitions chosen before Exit.
        d = h.open();
        QVERIFY(d);
        QCOMPARE(d->Option1[0]->text(), QStringLiteral("Print Goalie Stats"));
        QVERIFY(d->Option1[0]->isChecked());
    }

    void theSheetOfTheGameShown_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("row"); // the name cell of the row the text is on
        QTest::addColumn<QString>("text");
        QTest::newRow("Adams SOG") << false << 4230.0 << "7  Zoë  Adams"
                                   << "1";
        QTest::newRow("Adams FO%") << false << 10070.0 << "7  Zoë  Adams"
                                   << "750";
        QTest::newRow("Adams Sh%") << false << 10480.0 << "7  Zoë  Adams"
                                   << "1000";
        QTest::newRow("Brown G") << false << 4640.0 << "12  Ann  Brown"
                                 << "2";
        // 1 shot plus 4 shots in the game shown. The other game's 2 shots are not counted.
        QTest::newRow("skater totals SOG") << false << 4230.0 << "TOTALS"
                                           << "5";
        QTest::newRow("Côté GA") << true << 9328.0 << "30  Luc  Côté"
                                 << "2";
        QTest::newRow("Côté SV%") << true << 10784.0 << "30  Luc  Côté"
                                  << "926";
        QTest::newRow("Côté SV1") << true << 6164.0 << "30  Luc  Côté"
                                  << "9";
    }
    // What the Stats Manager's grid shows, under its headings, on its player's line.
    void theSheetOfTheGameShown() {
        QFETCH(bool, goalies);
        QFETCH(double, x);
        QFETCH(QString, row);
        QFETCH(QString, text);
        Harness h(program());
        if (goalies) h.program.statsRequests().switchView(StatsManagerState::ViewSwitchBy::StatsManager);
        h.open();
        h.print(0);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.prompter.printerDocNames, QStringList{"Stat Sheet"});
        // A row is found by its bold name cell at x 800, and the cell is then read on that row's
        // y.
        const RecordingSurface::Text* name = h.surface.find(row);
        QVERIFY(name);
        QCOMPARE(name->x, 800.0);
        QVERIFY(name->font.bold);
        const RecordingSurface::Text* cell = h.textAt(x, name->y);
        QVERIFY(cell);
        QCOMPARE(cell->text, text);
        QCOMPARE(h.surface.ends, 1);
        // Printing leaves the dialog open.
        QVERIFY(h.dialog());
    }

    void titleAndScoreBox_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("time");
        QTest::newRow("with a time") << 1 << " at 7:00 PM";
        QTest::newRow("without a time") << 2 << "";
    }
    void titleAndScoreBox() {
        QFETCH(int, game);
        QFETCH(QString, time);
        Harness h(program());
        h.program.statsRequests().chooseGame(game);
        h.open();
        h.print(0);
        const QString opponent = game == 1 ? QStringLiteral("Hawks") : QStringLiteral("Owls");
        const QString date = game == 1 ? QStringLiteral("Jan. 10, 2003") : QStringLiteral("Feb. 01, 2003");
        // Parts are separated by two blanks. Game 2 has no time, so %4 is empty and the title ends
        // at the date.
        const QString title = QStringLiteral("Eagles Offensive Stats for  %1 at Eagles  %2  %3%4")
                                  .arg(opponent, h.selectorDate(), date, time);
        // Texts 0 and 1 are the header, and the title follows them.
        const RecordingSurface::Text& t = h.surface.texts.at(2);
        QCOMPARE(t.text, title);
        QCOMPARE(t.font.size, 12.0);
        QVERIFY(t.font.bold);
        if (game == 1) {
            const RecordingSurface::Text* home = h.surface.find(QStringLiteral("Eagles"));
            QVERIFY(home);
            QCOMPARE(home->x, 800.0);
            // The home row has its name at x 800, periods 1 to 3 at 4500, 5000 and 5500, and the
            // total of 3 at 6500.
            QCOMPARE(h.textAt(4500, home->y)->text, QStringLiteral("1"));
            QCOMPARE(h.textAt(5000, home->y)->text, QStringLiteral("1"));
            QCOMPARE(h.textAt(5500, home->y)->text, QStringLiteral("1"));
            QCOMPARE(h.textAt(6500, home->y)->text, QStringLiteral("3"));
            QVERIFY(h.surface.find(QStringLiteral("Strong first period"), true));
        }
    }

    // The goalie sheet prints nothing of the columns that view hides.
    void goalieSheetLeavesTheHiddenColumns() {
        Harness h(program());
        h.program.statsRequests().switchView(StatsManagerState::ViewSwitchBy::StatsManager);
        h.open();
        h.print(0);
        // 10480 is where the skater sheet prints Sh% (see the data table). Nothing is printed at
        // that x, or at 3000, on the goalie sheet.
        QVERIFY(h.textsAt(3000).isEmpty());
        QVERIFY(h.textsAt(10480).isEmpty());
        // Printed twice: once in the headings above the rows and once in the closing headings.
        QCOMPARE(h.surface.strings().count(QStringLiteral("SV%")), 2);
    }

    // Over the filtered totals the notes box still holds the game shown before: the sheet
    // leaves it out and ends with the closing headings.
    void filterTotalsPrintNoNotes() {
        Harness h(program());
        h.program.statsRequests().chooseGame(0); // "Game Filter": the filter dialog opens
        auto* filter = qobject_cast<FrmFilter*>(h.ctx->registry.find(WindowName::frmFilter));
        QVERIFY(filter);
        QTest::mouseClick(filter->findChild<QPushButton*>(QStringLiteral("cmdApply")), Qt::LeftButton);
        QCOMPARE(h.stats->filterChosen(), true);
        // The notes box still holds the first game's notes even though the totals are shown.
        QVERIFY(h.stats->notesText().startsWith(QStringLiteral("Strong first period")));
        h.open();
        h.print(0);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The title is the filter's description, trimmed, after the same prefix a single game's
        // title has.
        QCOMPARE(h.surface.texts.at(2).text,
                 (QStringLiteral("Eagles Offensive Stats for  ") + h.stats->filterDescription().trimmed())
                     .trimmed());
        QCOMPARE(
            h.surface.texts.at(2).text,
            QStringLiteral(
                "Eagles Offensive Stats for  2  Games with All Teams from Jan. 10, 2003 to Feb. 01, 2003"));
        QVERIFY(!h.surface.find(QStringLiteral("Strong first period"), true));
        // The sheet ends on the closing headings, with no notes after them.
        QCOMPARE(h.surface.texts.last().text, QStringLiteral("Sh%"));
        // The totals of both games: Adams's shots 1 + 2.
        const RecordingSurface::Text* adams = h.surface.find(QStringLiteral("7  Zoë  Adams"));
        QVERIFY(adams);
        QVERIFY(h.textAt(4230, adams->y));
        // 1 shot in the first game plus 2 in the second makes 3.
        QCOMPARE(h.textAt(4230, adams->y)->text, QStringLiteral("3"));
        QCOMPARE(h.surface.ends, 1);
    }

    // Notes typed in the Stats Manager's box with a line break: the break counts two blanks
    // on the sheet, so a first line of 74 characters ends with the break, whether the notes
    // are printed as typed (Print saves them first) or saved and shown again.
    void typedLineBreaksCountTwoBlanks_data() {
        QTest::addColumn<bool>("shownAgain");
        QTest::newRow("as typed") << false;
        QTest::newRow("saved and shown again") << true;
    }
    void typedLineBreaksCountTwoBlanks() {
        QFETCH(bool, shownAgain);
        Harness h(program());
        QTest::mouseClick(
            h.program.statsManagerWindow()->findChild<QPushButton*>(QStringLiteral("cmdGNotes")),
            Qt::LeftButton);
        auto* box = h.program.statsManagerWindow()->findChild<QPlainTextEdit*>(QStringLiteral("txtGNotes"));
        QVERIFY(box && box->isVisible());
        // Select all and Delete empty the box before typing.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        const QString first =
            QStringLiteral("Two goals in the first period and a long power play kept the pressure high");
        // Counted with the break's two blanks, this line is printed on its own with the blanks
        // appended, as the end of the test checks.
        QCOMPARE(first.size(), 74);
        QTest::keyClicks(box, first);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("Cote made 25 saves."));
        if (shownAgain) {
            // Save: the game has a record, so the update's button shows.
            auto* save = h.program.statsManagerWindow()->findChild<QPushButton*>(QStringLiteral("Command4"));
            QVERIFY(save->isVisible());
            QTest::mouseClick(save, Qt::LeftButton);
            // The break is saved as CR LF.
            QCOMPARE(h.ctx->state.statsRecords.at(0).GameNotes.text(),
                     first + QStringLiteral("\r\nCote made 25 saves."));
            // Moving to the other game and back reloads the box from the saved record, where the
            // break reads as a single newline.
            h.program.statsRequests().chooseGame(2);
            h.program.statsRequests().chooseGame(1);
            QCOMPARE(box->toPlainText(), first + QStringLiteral("\nCote made 25 saves."));
        }
        h.open();
        h.print(0);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const auto& texts = h.surface.texts;
        // The second-last text is the first line followed by the two blanks the break counts for.
        QCOMPARE(texts.at(texts.size() - 2).text, first + QStringLiteral("  "));
        QCOMPARE(texts.last().text, QStringLiteral("Cote made 25 saves."));
    }

    void worksheet_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("word");
        QTest::addColumn<double>("lastHeadingX");
        QTest::addColumn<int>("rules");
        QTest::newRow("skaters") << false << "Player Worksheet"
                                 << " Offensive Stats for  " << 10650.0 << 10 + 4 + 1 + 17;
        QTest::newRow("goalies") << true << "Goalie Worksheet"
                                 << " Goalie Stats for  " << 10000.0 << 10 + 4 + 1 + 14;
    }
    // The roster's rows under the game's title, whatever the grid holds.
    void worksheet() {
        QFETCH(bool, goalies);
        QFETCH(QString, document);
        QFETCH(QString, word);
        QFETCH(double, lastHeadingX);
        QFETCH(int, rules);
        Harness h(program());
        if (goalies) h.program.statsRequests().switchView(StatsManagerState::ViewSwitchBy::StatsManager);
        h.open();
        h.print(1);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.prompter.printerDocNames, QStringList{document});
        const RecordingSurface::Text& title = h.surface.texts.at(2);
        QCOMPARE(title.text, QStringLiteral("Eagles") + word + QStringLiteral("Hawks at Eagles  ") +
                                 h.selectorDate() + QStringLiteral("  Jan. 10, 2003 at 7:00 PM"));
        QCOMPARE(title.font.size, 10.0);
        // Column 1200 holds the two score-row team names, then each roster name. Column 800 holds
        // the sweater numbers padded to four characters.
        QCOMPARE(h.textsAt(1200), (QStringList{"Eagles", "Hawks", "Zoë  Adams", "Ann  Brown", "Luc  Côté"}));
        QCOMPARE(h.textsAt(800), (QStringList{"7   ", "12  ", "30  "}));
        QCOMPARE(h.textsAt(lastHeadingX).size(), 2);
        QCOMPARE(h.surface.lines.size(), rules);
        // Rows start at 2600 and are 456 apart, so with three players the last rule ends at 2600 +
        // 3 × 456 = 3968.
        QCOMPARE(h.surface.lines.last().to.y(), 2600.0 + 3 * 456);
        QCOMPARE(h.surface.ends, 1);
    }

    void twoClicksPrintTwice() {
        Harness h(program());
        StatPrint* d = h.open();
        h.print(0);
        const QStringList first = h.surface.strings();
        h.prompter.expectPrinter(true);
        // A second Print with the same option prints the same sheet again.
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.surface.ends, 2);
        // Both printouts are identical and each ends its own page; the dialog and its choice stay
        // as they were.
        QCOMPARE(h.surface.strings(), first + first);
        QVERIFY(d->Option1[0]->isChecked());
        QCOMPARE(h.dialog(), d);
    }

    void cancelLeavesTheDialogOpen_data() {
        QTest::addColumn<int>("option");
        QTest::newRow("stat sheet") << 0;
        QTest::newRow("worksheet") << 1;
        QTest::newRow("definitions") << 2;
    }
    void cancelLeavesTheDialogOpen() {
        QFETCH(int, option);
        Harness h(program());
        StatPrint* d = h.open();
        h.print(option, Harness::Cancelled);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // No message of any kind: a cancel is not treated as a failure.
        QVERIFY(h.prompter.shown.isEmpty());
        QVERIFY(h.surface.texts.isEmpty());
        QVERIFY(h.surface.lines.isEmpty());
        QCOMPARE(h.surface.ends, 0);
        QCOMPARE(h.dialog(), d);
        // The chosen option is still checked after the cancel.
        QVERIFY(d->Option1[option]->isChecked());
    }

    void exitPrintsNothing() {
        Harness h(program());
        StatPrint* d = h.open();
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QTRY_VERIFY(!h.dialog());
        // The main window is left enabled after Exit.
        QVERIFY(h.ctx->mainWindow()->isEnabled());
        QVERIFY(h.surface.texts.isEmpty());
        QVERIFY(h.prompter.printerDocNames.isEmpty());
    }

    // Turning to the Stats Manager closes the dialog; its own print dialog does not.
    void clickingTheStatsManagerClosesIt() {
        Harness h(program());
        StatPrint* d = h.open();
        // Waits until the dialog is the active window, so turning to the Stats Manager is a real
        // change of activation.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(d));
        QTest::mouseClick(h.program.statsManagerWindow(), Qt::LeftButton);
        // Activation is also requested directly. The dialog goes once the Stats Manager is active.
        h.program.statsManagerWindow()->activateWindow();
        QTRY_VERIFY(!h.dialog());
    }

    void itsOwnPrintDialogKeepsItOpen() {
        Harness h(program());
        StatPrint* d = h.open();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(d));
        bool openUnderTheDialog = false;
        QWidget* parentOfTheDialog = nullptr;
        // Runs while the printer prompt is up. It opens a modal dialog over the program's dialog
        // parent, as a print dialog would be opened.
        h.prompter.whilePrinterShown = [&] {
            parentOfTheDialog = h.ctx->dialogParent();
            QDialog printDialog(parentOfTheDialog);
            // Queued so it runs inside exec()'s loop. It brings the dialog to the front, waits for
            // that, lets posted work run, then records whether the print dialog is still active
            // and the Print Stats dialog still open.
            QTimer::singleShot(0, &printDialog, [&] {
                printDialog.activateWindow();
                const bool inFront =
                    QTest::qWaitFor([&] { return QApplication::activeWindow() == &printDialog; });
                // The deactivation is decided on the next turns of the loop.
                const bool decided = inFront && postedWorkRan();
                openUnderTheDialog =
                    decided && QApplication::activeWindow() == &printDialog && h.dialog() == d;
                // Accepting ends exec(), so the printout goes on.
                printDialog.accept();
            });
            printDialog.exec();
        };
        h.print(0);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The print dialog's parent is the Print Stats dialog itself.
        QCOMPARE(parentOfTheDialog, static_cast<QWidget*>(d));
        QVERIFY(openUnderTheDialog);
        QCOMPARE(h.surface.ends, 1);
        QVERIFY(postedWorkRan()); // the print dialog's going is decided on the next turn of the loop
        QCOMPARE(h.dialog(), d);
    }

    // It prints the Stats Manager's grid: without it, it has nothing to print.
    void closesWithTheStatsManager() {
        Harness h(program());
        h.open();
        // Closing the Stats Manager through the registry takes the dialog with it, after the event
        // loop turns.
        QVERIFY(h.ctx->registry.close(WindowName::frmBatStats));
        QTRY_VERIFY(!h.dialog());
    }

    void f1ShowsItsHelp() {
        Harness h(program());
        StatPrint* d = h.open();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(d));
        // F1 opens the help window at the dialog's own page.
        QTest::keyClick(d, Qt::Key_F1);
        HelpWindow* help = findHelpWindow();
        QVERIFY(help);
        QCOMPARE(help->helpBrowser->source(), QUrl(helpPage(422)));
        // Deleted so the help window does not carry over into later tests.
        delete help;
    }

    // A roster longer than the grid (a file made elsewhere): the sheet runs out of rows and
    // ends as a failure, with what was printed so far; the worksheet, from the roster, is whole.
    void aRosterLongerThanTheGrid() {
        const int players = StatsManagerState::MaxGridPlayers + 1;
        // The Harness scripts the too-many-players message for this roster.
        Harness h(program(), manyPlayers(players));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The grid stops at its maximum, one player short of the roster.
        QCOMPARE(h.stats->playerRows(), StatsManagerState::MaxGridPlayers);
        StatPrint* d = h.open();
        h.print(0, Harness::Failed);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The last grid row is printed before the failure.
        QVERIFY(h.surface.find(QStringLiteral("29  P  Last29")));
        // "Pts" appears once, in the top headings only, because the closing headings are never
        // reached.
        QCOMPARE(h.surface.strings().count(QStringLiteral("Pts")), 1);
        QCOMPARE(h.surface.ends, 1);
        // The dialog is still open after the failure.
        QCOMPARE(h.dialog(), d);

        // Cleared so the worksheet is checked on its own.
        h.surface.clear();
        h.print(1);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The player the grid dropped is on the worksheet, which reads the roster.
        QVERIFY(h.surface.find(QStringLiteral("P  Last30")));
        // One rule per roster row: the last ends at 2600 + 456 × players.
        QCOMPARE(h.surface.lines.last().to.y(), 2600.0 + 456 * players);
    }

    // Opened without the Stats Manager there is no grid to print: the definitions only.
    void withoutTheStatsManager() {
        Harness h(program());
        QVERIFY(h.ctx->registry.close(WindowName::frmBatStats));
        // The Stats Manager closes after the event loop turns, so this waits for the registry to
        // lose it.
        QTRY_VERIFY(!h.ctx->registry.find(WindowName::frmBatStats));
        StatPrint* d = h.open();
        QVERIFY(d);
        // Both grid options are disabled and the definitions are chosen from the start.
        QVERIFY(!d->Option1[0]->isEnabled());
        QVERIFY(!d->Option1[1]->isEnabled());
        QVERIFY(d->Option1[2]->isChecked());
        // Only the printer prompt is scripted, and it is answered with print.
        h.prompter.expectPrinter(true);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The definitions title follows the two header texts, so the page printed is the
        // definitions.
        QCOMPARE(h.surface.texts.at(2).text, QStringLiteral("STAT DEFINITIONS"));
    }
};

QTEST_MAIN(TestStatPrint)
#include "tst_statprint.moc"
