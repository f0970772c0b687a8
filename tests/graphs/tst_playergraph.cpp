// The player graph driven as a coach drives it: opened from the Stats Manager, a player
// and a statistic, bars and line, the view switch, the team graph and back, closing.
#include "DefaultLocale.h"
#include "PdfText.h"
#include "RecordingDesktop.h"
#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "WaitFor.h"
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "graphs/FrmGDif.h"
#include "graphs/Graph.h"
#include "graphs/PlayerGraph.h"
#include "stats/StatsManagerState.h"

#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Player ids shared by the roster and the stats records; they are ids, not roster positions.
constexpr qint16 Ann = 5, Bo = 7, Cy = 9;

// Adds a sweater number to the fixture's player, since titles and radio buttons show it as
// #number.
PlayerRecord player(const QString& number, const QString& first, const QString& last, qint16 id) {
    PlayerRecord p = TeamFixture::player(first, last, id);
    p.SweaterNumber.set(number);
    return p;
}

// A schedule entry for the home team with a given game type; the five games use four different
// types.
ScheduleRecord game(qint16 id, QDate date, qint16 type) {
    ScheduleRecord g = TeamFixture::game(id, date, QStringLiteral("Hawks"));
    g.TeamName.set(QStringLiteral("Eagles"));
    g.GameType = type;
    return g;
}

// Stats for four of the five scheduled games; game 3 has none. The player with id Ann is in slot 0
// except in game 6, where slot 25 checks that a player is found anywhere in a record. In schedule
// order, games 4, 1, 6 and 2, Ann's points are 1, absent, 5 and 2, total 8.
QList<GameStatsRecord> records() {
    GameStatsRecord g2, g1, g4, g6;
    g2.GameId = 2, g1.GameId = 1, g4.GameId = 4, g6.GameId = 6;
    g2.PlayerIds[0] = Ann, g2.Points[0] = 2, g2.FaceoffsLost[0] = 1;
    g2.PlayerIds[1] = Bo;
    g1.PlayerIds[0] = Bo, g1.Points[0] = 1;
    g1.PlayerIds[1] = Cy, g1.GoaliePeriodsPlayed[1] = 3, g1.GoalieMinutesPlayed[1] = 45;
    g4.PlayerIds[0] = Ann, g4.Points[0] = 1, g4.FaceoffsWon[0] = 1, g4.PeriodsPlayed[0] = 2.5f;
    // Ann's periods: 2.5 in game 4 plus 3 here make the 5.5 that the locale rows format.
    g2.PeriodsPlayed[0] = 3;
    g6.PlayerIds[0] = Bo;
    g6.PlayerIds[25] = Ann, g6.Points[25] = 5, g6.FaceoffsWon[25] = 1;
    return {g2, g1, g4, g6};
}

// Sets up a program on a fixed clock with three players, five games and four stats records, shows
// the main window and opens the Stats Manager, which must close every other window; each test then
// opens the graph through open().
struct Harness : ProgramHarness {
    const StatsManagerState* stats = nullptr;

    explicit Harness(TestProgram& p) : ProgramHarness(p) {
        // A fixed clock keeps anything derived from the current time the same on every run.
        clock.set(QDateTime(QDate(2003, 2, 1), QTime(10, 0)));
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles"), 45));
        p.write("teammem.dah", TeamFixture::bytesOf(QList<PlayerRecord>{player("12", "Ann", "Lee", Ann),
                                                                        player("4", "Bo", "Ruiz", Bo),
                                                                        player("30", "Cy", "Tam", Cy)}));
        p.write("schedule.dah",
                TeamFixture::bytesOf(QList<ScheduleRecord>{
                    game(4, {2003, 1, 5}, 4), game(1, {2003, 1, 10}, 2), game(6, {2003, 1, 10}, 2),
                    game(3, {2003, 1, 12}, 1), game(2, {2003, 1, 17}, 3)}));
        p.write("stats.dah", TeamFixture::bytesOf(records()));
        ctx->setDesktop(&desktop);
        StandInForm::registerAs(*ctx, {WindowName::frmTeam});
        p.startupLoad();
        QVERIFY(p.showMainWindow());
        stats = program.openStatsManager();
        QVERIFY(othersClosedBy(program.statsManagerWindow()));
    }

    // The Stats Manager's Player Graphs button.
    PlayerGraph* open() {
        // The hand-over step comes first, then the registry shows the form; a form that never
        // becomes active fails the test but is still returned, so callers check it.
        StatsHandOver::StatsManagerSteps(program.handOver()).graphsOpenedFromStats(stats->gameIndex());
        auto* g = qobject_cast<PlayerGraph*>(ctx->registry.show(WindowName::playergraph));
        if (g && !QTest::qWaitForWindowActive(g))
            QTest::qFail("the player graph never became active", __FILE__, __LINE__);
        return g;
    }
    PlayerGraph* form() const {
        return qobject_cast<PlayerGraph*>(ctx->registry.find(WindowName::playergraph));
    }
    // Finds a control by object name and aborts the whole run if it is missing, so a renamed
    // control fails loudly instead of crashing on a null pointer.
    template <class W> W* w(QWidget* in, const QString& name) const {
        W* found = in->findChild<W*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    void click(QWidget* in, const QString& name) {
        QTest::mouseClick(w<QAbstractButton>(in, name), Qt::LeftButton);
    }
    // Collects the x-axis labels; graph points are numbered from 1.
    QStringList labels() const {
        QStringList out;
        for (int p = 1; p <= form()->graph()->pointCount(); ++p)
            out.append(form()->graph()->pointLabelAt(p));
        return out;
    }
};

} // namespace

class TestPlayerGraph : public WidgetTest {
    Q_OBJECT
private slots:
    // Every test except the locale rows expects US date and number forms.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void aCoachsWalk() {
        Harness h(program());
        // Game index 2 is chosen before opening, so it is the index the Stats Manager must show
        // again after the graph closes at the end.
        h.program.statsRequests().chooseGame(2);
        PlayerGraph* g = h.open();
        QVERIFY(g);
        QCOMPARE(g->caption(), QStringLiteral("Eagles Offensive Stats for All Games"));
        // Game 3 has no stats record, so four of the five scheduled games are counted.
        QCOMPARE(int(h.ctx->state.statGames.size()), 4); // the games the graph counts
        QVERIFY(h.w<QRadioButton>(g, "o1_1")->isChecked());
        QCOMPARE(h.w<QRadioButton>(g, "o1_2")->text(), QStringLiteral("4  Bo  Ruiz"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(g));
        QCOMPARE(QApplication::focusWidget(), h.w<QWidget>(g, "o1_1"));
        QCOMPARE(h.w<QPushButton>(g, "Command3")->text(), QStringLiteral("Goalie Stats"));
        Graph* graph = g->graph();
        QCOMPARE(graph->chartTitle(), QStringLiteral("Points for #12  Ann  Lee"));
        // Labels follow schedule order, games 4, 1, 6 and 2; two games share a day and so share a
        // label.
        QCOMPARE(h.labels(), (QStringList{"Jan05/03", "Jan10/03", "Jan10/03", "Jan17/03"}));
        // Point 1 is game 4, where Ann scored 1; point 2 is game 1, which Ann did not play, so it
        // has no value rather than zero. The total is 1 + 5 + 2 = 8.
        QCOMPARE(graph->pointValueAt(1).value(), 1.0);
        QVERIFY(!graph->pointValueAt(2).has_value());
        QCOMPARE(graph->footerText(), QStringLiteral("Total = 8"));
        QCOMPARE(graph->scaleTop(), 10.0);
        QCOMPARE(graph->sortStyle(), Graph::SortStyle::PointOrder);

        // Another player: nothing of Ann's stays.
        h.click(g, "o1_2");
        // Bo is absent from game 4 and has 1 point in game 1; games 6 and 2 list him with no
        // points, so the total is 1.
        QCOMPARE(graph->chartTitle(), QStringLiteral("Points for #4  Bo  Ruiz"));
        QVERIFY(!graph->pointValueAt(1).has_value());
        QCOMPARE(graph->pointValueAt(2).value(), 1.0);
        QCOMPARE(graph->footerText(), QStringLiteral("Total = 1"));
        // The arrow keys move between players.
        QTest::keyClick(h.w<QWidget>(g, "o1_2"), Qt::Key_Up);
        // Up from the second player returns to the first, the player with id Ann.
        QCOMPARE(g->shownPlayerIndex(), 1);
        h.click(g, "c1_17");
        // Ann won face-offs in games 4 and 6 and lost one in game 2: two of three, shown as 667.
        QCOMPARE(graph->footerText(), QStringLiteral("Current Average = 667"));
        // The chosen statistic is written into the Stats Manager's hand-over at once.
        QCOMPARE(h.stats->handOver().graphStatIndex(), qint16(17));

        // Line, kept for the next opening.
        h.click(g, "Command5");
        QCOMPARE(graph->chartKind(), Graph::ChartKind::Line);
        // The chart kind is stored in program state, so the next opening starts as a line.
        QCOMPARE(h.ctx->state.playerGraphType, qint16(6));

        // Team Graphs and back: the same player and statistic.
        h.click(g, "Command1");
        // Opening the team graph closes the player graph; the team graph shows the same statistic.
        auto* team = qobject_cast<FrmGDif*>(h.ctx->registry.find(WindowName::frmGDif));
        QVERIFY(team);
        QTRY_VERIFY(!h.form());
        QCOMPARE(team->graph()->chartTitle(), QStringLiteral("Face-Off %"));
        // The team graph's Command2 comes back to a new player graph form, so g is fetched again
        // before use.
        QTest::mouseClick(h.w<QPushButton>(team, "Command2"), Qt::LeftButton);
        QTRY_VERIFY(h.form());
        g = h.form();
        QTRY_VERIFY(!h.ctx->registry.find(WindowName::frmGDif));
        QCOMPARE(g->shownPlayerIndex(), 1);
        QCOMPARE(g->shownStatIndex(), 17);
        QVERIFY(h.w<QRadioButton>(g, "o1_1")->isChecked());
        QCOMPARE(g->graph()->chartKind(), Graph::ChartKind::Line);
        // Once the way back has used it, the statistic is no longer marked as handed over.
        QCOMPARE(h.stats->handOver().statisticHandedOver(), false);

        // The goalie view: periods played, the caption with two blanks.
        h.click(g, "Command3");
        // Switching from inside the graph gives a caption with two blanks; opening already in
        // goalie view gives one, as goalieViewStartsOnPeriodsPlayed checks.
        QCOMPARE(h.stats->view(), StatView::Goalie);
        QCOMPARE(g->caption(), QStringLiteral("Eagles Goalie Stats for  All Games"));
        // The goalie view hides the first and last stat buttons, relabels the others, and moves
        // the title to periods played.
        QVERIFY(h.w<QPushButton>(g, "c1_0")->isHidden() && h.w<QPushButton>(g, "c1_19")->isHidden());
        QCOMPARE(h.w<QPushButton>(g, "c1_3")->text(), QStringLiteral("GA1"));
        QCOMPARE(g->graph()->chartTitle(), QStringLiteral("Periods Played for #12  Ann  Lee"));
        QCOMPARE(h.w<QPushButton>(g, "Command3")->text(), QStringLiteral("Offense Stats"));

        // Clicking the main window closes it; the Stats Manager shows its game again.
        h.program.statsRequests().chooseGame(1);
        // A game chosen while the graph is open is not kept: once the main window takes the
        // activation and the graph closes, the Stats Manager's index is 2 again.
        h.ctx->existingMainWindow()->activateWindow();
        QTRY_VERIFY(!h.form());
        QCOMPARE(h.stats->gameIndex(), 2);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // The labels have the system's date separator, a fractional total its decimal
    // separator, as the graph shows them.
    void separatorsOfTheLocale_data() {
        // Dates take the locale's date separator and fractions its decimal separator; the C locale
        // gives the same forms as US English.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("periods");
        const QStringList slashes{"Jan05/03", "Jan10/03", "Jan10/03", "Jan17/03"};
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << slashes
                               << "Total = 5.5";
        QTest::newRow("C") << QLocale::c() << slashes << "Total = 5.5";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                               << QStringList{"Jan05.03", "Jan10.03", "Jan10.03", "Jan17.03"}
                               << "Total = 5,5";
    }
    void separatorsOfTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, labels);
        QFETCH(QString, periods);
        // The locale is set before the harness, so the form is built under it.
        const DefaultLocale scope(locale);
        Harness h(program());
        PlayerGraph* g = h.open();
        QVERIFY(g);
        QCOMPARE(h.labels(), labels);
        // A whole-number total has no separator in any locale.
        QCOMPARE(g->graph()->footerText(), QStringLiteral("Total = 8"));
        // Periods played for the first player is 2.5 + 3 = 5.5, the only fractional total in the
        // data.
        h.click(g, "c1_1");
        QCOMPARE(g->graph()->chartTitle(), QStringLiteral("Periods Played for #12  Ann  Lee"));
        QCOMPARE(h.labels(), labels);
        QCOMPARE(g->graph()->footerText(), periods);
    }

    // The view switch is the Stats Manager's own: pending edits are asked about first,
    // and the graph stays open through the question. The switch says it came from here.
    void switchAsksAboutPendingEditsFirst() {
        // The switch runs through the Stats Manager, so pending edits are asked about while the
        // graph stays open.
        Harness h(program());
        h.program.statsRequests().chooseGame(2);
        PlayerGraph* g = h.open();
        QList<StatsManagerState::ViewSwitchBy> heard;
        // g is the context object, so the listener belongs to the form.
        h.stats->listen(&StatsManagerSignals::viewSwitched, g,
                        [&heard](StatsManagerState::ViewSwitchBy by) { heard.append(by); });
        // Pending edits make the Stats Manager ask before switching; answering No drops them and
        // the view still switches.
        h.ctx->state.changesMade = true;
        h.prompter.expect({.text = QStringLiteral("Changes have been made...Do you want to save Changes?"),
                           .style = Prompter::YesNo | Prompter::Question,
                           .title = QStringLiteral("Puckbook....Save Warning"),
                           .answer = Prompter::No,
                           .beep = true});
        h.click(g, "Command3");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The same pointer shows the form was not closed and reopened around the question.
        QCOMPARE(h.form(), g);
        QCOMPARE(h.stats->view(), StatView::Goalie);
        QCOMPARE(h.ctx->state.changesMade, false);
        QCOMPARE(g->caption(), QStringLiteral("Eagles Goalie Stats for  All Games"));
        QCOMPARE(h.w<QPushButton>(g, "Command3")->text(), QStringLiteral("Offense Stats"));
        // Exactly one switch is heard, marked as coming from the player graph.
        QCOMPARE(heard, QList{StatsManagerState::ViewSwitchBy::PlayerGraph});
    }

    // Tab goes from the chosen player through the visible stat buttons in index order and
    // the commands back to the player; Shift+Tab goes the same way back. Nothing else, seen
    // or unseen, takes the focus.
    void tabOrder_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<int>("player");
        QTest::newRow("skaters, first player") << false << 1;
        QTest::newRow("skaters, third player") << false << 3;
        QTest::newRow("goalies") << true << 2;
    }
    void tabOrder() {
        QFETCH(bool, goalies);
        QFETCH(int, player);
        Harness h(program());
        // Game 1 is chosen; for goalies the view is switched in the Stats Manager before opening,
        // so the graph opens in goalie view.
        h.program.statsRequests().chooseGame(1);
        if (goalies) h.program.statsRequests().switchView(StatsManagerState::ViewSwitchBy::StatsManager);
        PlayerGraph* g = h.open();
        QVERIFY(g);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(g));
        // Clicking another player moves the focus to that button, and the walk starts there.
        if (player != 1) h.click(g, QStringLiteral("o1_%1").arg(player));
        const QString chosen = QStringLiteral("o1_%1").arg(player);
        QCOMPARE(QApplication::focusWidget(), h.w<QWidget>(g, chosen));

        QStringList expected;
        // Stat button 13 never takes the focus; the goalie view also drops 0 and 19, which it
        // hides. That leaves 19 stops for skaters and 17 for goalies, then seven commands and the
        // chosen player.
        for (int k = 0; k < 20; ++k)
            if (k != 13 && !(goalies && (k == 0 || k == 19))) expected.append(QStringLiteral("c1_%1").arg(k));
        expected +=
            {"Command3", "Command4", "Command5", "Command1", "Command2", "cmdPrint", "cmdcancel", chosen};
        // Presses the key once per expected stop and checks that each stop is visible; the last
        // stop is the start, so a full cycle is required.
        const auto walk = [&](Qt::Key key) {
            QStringList seen;
            for (qsizetype i = 0; i < expected.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QWidget* focus = QApplication::focusWidget();
                QVERIFY2(focus && focus->isVisible(), "the focus went where nothing shows");
                seen.append(focus->objectName());
            }
            QCOMPARE(seen, expected);
        };
        walk(Qt::Key_Tab);
        if (QTest::currentTestFailed()) return;
        // Reverses all but the last entry: Shift+Tab visits the same stops backwards and still
        // ends on the chosen player.
        std::reverse(expected.begin(), expected.end() - 1);
        walk(Qt::Key_Backtab);
    }

    void handedOverPastTheRoster() {
        Harness h(program());
        StatsHandOver& s = h.program.handOver();
        // The hand-over names player index 9 on a three-player roster; the graph shows the first
        // player and does not count the statistic as handed over.
        StatsHandOver::PlayerGraphSteps(s).playerGraphOpensTeamGraph(0, 9);
        PlayerGraph* g = h.open();
        QCOMPARE(g->shownPlayerIndex(), 1);
        QCOMPARE(g->graph()->chartTitle(), QStringLiteral("Points for #12  Ann  Lee"));
        QCOMPARE(s.statisticHandedOver(), false);
    }

    void goalieViewStartsOnPeriodsPlayed() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        h.program.statsRequests().switchView(StatsManagerState::ViewSwitchBy::StatsManager);
        // Statistic 0 is handed over in goalie view, where button 0 is hidden; the graph starts on
        // index 1, periods played.
        StatsHandOver::PlayerGraphSteps(h.program.handOver()).statisticDrawn(0);
        PlayerGraph* g = h.open();
        // Opening already in goalie view gives the caption with a single blank.
        QCOMPARE(g->caption(), QStringLiteral("Eagles Goalie Stats for All Games"));
        QCOMPARE(g->shownStatIndex(), 1);
        h.click(g, "o1_3");
        QCOMPARE(g->graph()->chartTitle(), QStringLiteral("Periods Played for #30  Cy  Tam"));
        // The third player played 3 goalie periods in game 1 and none in any other game.
        QCOMPARE(g->graph()->footerText(), QStringLiteral("Total = 3"));
    }

    // A long name widens the list, which scrolls sideways; no name is cut.
    void longNamesAreNotCut() {
        Harness h(program());
        // Index 2 is the third player, whose button is o1_3.
        h.ctx->state.playerRecords[2].FirstName.set(QStringLiteral("Maximiliane-Josephine"));
        h.ctx->state.playerRecords[2].LastName.set(QStringLiteral("Featherstonehaugh-Worthington"));
        PlayerGraph* g = h.open();
        auto* longest = h.w<QRadioButton>(g, "o1_3");
        // The longest button gets at least its preferred width, every player button shares that
        // width, and it still ends inside its parent, which scrolls sideways.
        QVERIFY(longest->width() >= longest->sizeHint().width());
        QCOMPARE(h.w<QRadioButton>(g, "o1_1")->width(), longest->width());
        QVERIFY(longest->geometry().right() < longest->parentWidget()->width());
    }

    void savesUnderItsTitle() {
        Harness h(program());
        PlayerGraph* g = h.open();
        // Button c1_16 gives plus/minus, whose slash cannot stay in a file name.
        h.click(g, "c1_16");
        QCOMPARE(g->graph()->chartTitle(), QStringLiteral("Plus/Minus for #12  Ann  Lee"));
        h.prompter.expectFile(ScriptedPrompter::kProposal);
        // In the player graph Command2 saves; the dialog is answered with its own proposal.
        h.click(g, "Command2");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const QString file =
            h.fx.paths().defaultReportsFolder() + QStringLiteral("Plus-Minus for #12  Ann  Lee.jpg");
        QVERIFY(QFile::exists(file));
        QCOMPARE(QImageReader(file).format(), QByteArray("jpeg"));
        QVERIFY(h.form()); // its own dialog keeps it open
    }

    // One page under the caption: the notice without its mark, the title at 10 pt, the
    // graph in its fixed area, as large in inches at any resolution. Cancel: nothing.
    void prints_data() {
        QTest::addColumn<double>("dpi");
        QTest::newRow("300 dpi") << 300.0;
        QTest::newRow("600 dpi") << 600.0;
    }
    void prints() {
        QFETCH(double, dpi);
        Harness h(program());
        RecordingSurface surface;
        surface.resolution = dpi;
        // Drawing goes to a recording surface at the row's resolution, so positions can be checked
        // in twips.
        h.ctx->setPrintSurface(&surface);
        PlayerGraph* g = h.open();
        // The print dialog is accepted.
        h.prompter.expectPrinter(true);
        h.click(g, "cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));

        const auto* header = surface.find(QStringLiteral("Printed by Puckbook    "), true);
        QVERIFY(header);
        QCOMPARE(header->font.size, 8.0);
        const auto* notice = surface.find(QStringLiteral(" Puckbook"));
        QVERIFY(notice);
        QCOMPARE(notice->y, header->y);
        // The notice shares the header's line and ends at 0.94 of 11520, that is at 10828.8.
        QCOMPARE(notice->x + RecordingSurface::widthOf(notice->font, notice->text), 11520 * 0.94);
        // U+00A9 appears in no drawn string, the graph's texts included.
        for (const QString& text : surface.strings())
            QVERIFY2(!text.contains(QChar(0xA9)), qPrintable(text));

        const QString title = QStringLiteral("Eagles Offensive Stats for All Games");
        const auto* t = surface.find(title);
        QVERIFY(t);
        QCOMPARE(t->font.size, 10.0);
        QVERIFY(t->font.bold);
        // Centred: x is half of what the title's width leaves of 11520.
        QCOMPARE(t->x, (11520 - RecordingSurface::widthOf(t->font, title)) / 2);
        // The header line plus two empty 8 pt lines.
        QCOMPARE(t->y, header->y + 3 * RecordingSurface::lineHeightOf(8)); // two empty lines between

        QCOMPARE(surface.pictures.size(), 1);
        const RecordingSurface::Picture& graph = surface.pictures.first();
        // 187, 380 to 2280, 2200 at 300 dpi: 6.98 by 6.07 inches on any printer.
        QCOMPARE(graph.area.width() / PrintSurface::TwipsPerInch, (2280 - 187) / 300.0);
        QCOMPARE(graph.area.height() / PrintSurface::TwipsPerInch, (2200 - 380) / 300.0);
        // Dividing by twips per inch removes the resolution, so the 600 dpi row must give the same
        // inches; the left edge is 187 / 300, about 0.623 inch.
        QCOMPARE(graph.area.left() / PrintSurface::TwipsPerInch, 187 / 300.0);
        // The graph's own texts are drawn with its picture, the title first.
        QCOMPARE(graph.texts.first(), QStringLiteral("Points for #12  Ann  Lee"));
        QVERIFY(graph.texts.contains(QStringLiteral("Total = 8")));
        // One page is started and ended.
        QCOMPARE(surface.ends, 1);
        QCOMPARE(surface.pageCount(), 1);

        surface.clear();
        // The dialog is cancelled this time; nothing may be drawn and no page begun.
        h.prompter.expectPrinter(false);
        h.click(g, "cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(surface.texts.isEmpty() && surface.pictures.isEmpty());
        QCOMPARE(surface.pageCount(), 0);
        // The surface is local to the test, so the context must stop pointing at it before it goes
        // out of scope.
        h.ctx->setPrintSurface(nullptr);
    }

    void printsToPdf() {
        // The check needs an external PDF text extractor on the path; without one the test is
        // skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("no pdftotext");
        Harness h(program());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("player.pdf"));
        PlayerGraph* g = h.open();
        // The print dialog is accepted with the PDF file as its output.
        h.prompter.expectPrinter(true, pdf);
        h.click(g, "cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const PdfText text(pdf);
        QCOMPARE(text.pages(), 1);
        QVERIFY(text.contains(QStringLiteral("Eagles Offensive Stats for All Games")));
        // The extracted text shows single blanks where the title has two.
        QVERIFY(text.contains(QStringLiteral("Points for #12 Ann Lee")));
        QVERIFY(text.contains(QStringLiteral("Total = 8")));
        QVERIFY(!text.contains(QChar(0xA9)));
        // The dates from left to right.
        const QString all = text.all();
        // Each search starts after the previous hit, so the repeated label must occur twice and
        // all four must appear from left to right.
        qsizetype at = -1;
        for (const char* label : {"Jan05/03", "Jan10/03", "Jan10/03", "Jan17/03"}) {
            at = all.indexOf(QString::fromLatin1(label), at + 1);
            QVERIFY2(at >= 0, label);
        }
        // Setting this variable keeps a copy of the PDF outside the temporary folder.
        if (qEnvironmentVariableIsSet("PUCKBOOK_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("PUCKBOOK_KEEP_PDF"));
    }
};

QTEST_MAIN(TestPlayerGraph)
#include "tst_playergraph.moc"
