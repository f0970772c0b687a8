// The team graph driven as a coach drives it: opened from the Stats Manager over a game,
// stat buttons, bar order, the view switch, another game, the filter, and its closing.
#include "DefaultLocale.h"
#include "RecordingDesktop.h"
#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "WaitFor.h"
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/files/IniFile.h"
#include "graphs/FrmGDif.h"
#include "graphs/Graph.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Game 1: SOG 1 (Adams), 5 (Brown), Côté without a slot; Brown also had 2 assists and
// kept goal for one period.
GameStatsRecord gameOne() {
    GameStatsRecord r;
    // Slot 0 holds Adams (11) and slot 1 Brown (12). Côté (13) is in no slot, so the graph's bars
    // give him 0 while he still counts toward the team average.
    r.GameId = 1;
    r.PlayerIds[0] = 11;
    r.PlayerIds[1] = 12;
    r.ShotsOnGoal[0] = 1;
    r.ShotsOnGoal[1] = 5;
    r.Assists[1] = 2;
    r.Points[1] = 2;
    r.GoaliePeriodsPlayed[1] = 1;
    // Period-one goals against equal the game total of 7. With Brown as the only goalie row, the
    // Goals Against Period 1 footer reads Team Total = 7 and Team Average = 7.000.
    r.GoalsAgainstP1[1] = 7;
    r.GoalsAgainst[1] = 7;
    return r;
}

GameStatsRecord gameTwo() {
    // Only Côté plays game 2, with 4 shots. Switching the graph to this game therefore gives bars
    // 0, 0, 4 in roster order.
    GameStatsRecord r;
    r.GameId = 2;
    r.PlayerIds[0] = 13;
    r.ShotsOnGoal[0] = 4;
    return r;
}

// Writes a three-player team with two home games and their stats to disk, loads it, shows the main
// window and opens the Stats Manager. The tests then drive the team graph from that state.
struct Harness : ProgramHarness {
    // Set by the constructor from the opened Stats Manager. The helpers read the game index, the
    // selector text and the hand-over state through it.
    const StatsManagerState* stats = nullptr;

    explicit Harness(TestProgram& p) : ProgramHarness(p) {
        // The clock is fixed so that anything the program derives from today's date comes out the
        // same on every run.
        clock.set(QDateTime(QDate(2003, 2, 1), QTime(10, 0)));
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles"), 45));
        // Ids 11 to 13 tie these players to the PlayerIds in the game records. The accented names
        // check that non-ASCII text reaches the bar labels intact.
        const QList<PlayerRecord> players = {
            TeamFixture::player("Al", "Adams", 11), TeamFixture::player("Bo", "Brown", 12),
            TeamFixture::player(QString::fromUtf8("Cé"), QString::fromUtf8("Côté"), 13)};
        p.write("teammem.dah", TeamFixture::bytesOf(players));
        // Game 1 has a time and game 2 has none. anotherGameFromTheGraph relies on this to see a
        // caption that ends with the date alone.
        const QList<ScheduleRecord> schedule = {
            TeamFixture::homeGame(1, QDate(2003, 1, 10), "Hawks", "7:00 PM", "Eagles"),
            TeamFixture::homeGame(2, QDate(2003, 2, 1), "Owls", "", "Eagles")};
        p.write("schedule.dah", TeamFixture::bytesOf(schedule));
        p.write("stats.dah", TeamFixture::bytesOf(QList<GameStatsRecord>{gameOne(), gameTwo()}));
        ctx->setDesktop(&desktop);
        StandInForm::registerAs(*ctx, {WindowName::frmTeam}, &log);
        StandInForm::registerAs(*ctx, {WindowName::frmFilter, WindowName::playergraph}, &log,
                                WindowRegistry::Placement::TopLevel);
        // Loading comes before the main window and the Stats Manager so that both find the team,
        // schedule and stats records in place.
        p.startupLoad();
        QVERIFY(p.showMainWindow());
        stats = program.openStatsManager();
        QVERIFY(othersClosedBy(program.statsManagerWindow()));
    }

    // The Stats Manager's Team Graphs button.
    FrmGDif* openGraph() {
        // Mirrors the Team Graphs button: the hand-over learns the Stats Manager's current game
        // before the registry shows the form.
        StatsHandOver::StatsManagerSteps(program.handOver()).graphsOpenedFromStats(stats->gameIndex());
        auto* g = qobject_cast<FrmGDif*>(ctx->registry.show(WindowName::frmGDif));
        // A form that fails the cast comes back as null for the caller to check. A form that is
        // never exposed fails the test here.
        if (g && !QTest::qWaitForWindowExposed(g))
            QTest::qFail("the team graph was never shown", __FILE__, __LINE__);
        return g;
    }
    // Only looks the form up and never creates it. Tests use a null result to see that the graph
    // has closed.
    FrmGDif* graphForm() const { return qobject_cast<FrmGDif*>(ctx->registry.find(WindowName::frmGDif)); }
    template <class W> W* w(const QString& name) const {
        // A missing control ends the whole run with qFatal rather than returning null, since every
        // caller dereferences the result. The graph form must also exist when this is called.
        W* found = graphForm()->findChild<W*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    void click(const QString& name) { QTest::mouseClick(w<QPushButton>(name), Qt::LeftButton); }
    // The index is the button's place in the current view's row. The same index can name different
    // statistics: 3 is Shots On Goal in the skater view and GA1 in the goalie view.
    void stat(int index) { click(QStringLiteral("c1_%1").arg(index)); }
    Graph* graph() const { return graphForm()->graph(); }
    // The labels of the bars as they are drawn, left to right.
    QStringList barOrder() const {
        QStringList out;
        // drawOrder yields zero-based point indexes while pointLabelAt counts from one, hence the
        // i + 1.
        for (int i : graph()->drawOrder())
            out.append(graph()->pointLabelAt(i + 1));
        return out;
    }
    QList<double> values() const {
        QList<double> out;
        // Values come in point order, which follows the roster and not the drawn order. A point
        // without a value shows as -999, so a missing bar fails a comparison instead of vanishing.
        for (int p = 1; p <= graph()->pointCount(); ++p)
            out.append(graph()->pointValueAt(p).value_or(-999));
        return out;
    }
    // The text after the first double blank of the selector entry, which the captions embed. Tests
    // read it from here instead of fixing its format.
    QString selectorDate() const { return stats->gameText().section(QStringLiteral("  "), 1); }
};

// In the Stats Manager's place, a window that shows the program's values and nothing
// else: the test fills them as the Stats Manager's window does.
class ValuesWindow : public QWidget, public StatsManagerLink::Window {
public:
    // Keeps a reference, so the state must outlive the window. The test passes the program's own
    // Stats Manager state.
    explicit ValuesWindow(const StatsManagerState& values) : m_values(values) {}
    const StatsManagerState& values() const override { return m_values; }
    // Does nothing, as this window has no game selector to show.
    void showGameSelector() override {}

private:
    const StatsManagerState& m_values;
};

} // namespace

// Each slot drives the team graph through its controls by object name. It then checks the bars,
// caption, footer and the Stats Manager's hand-over after each step.
class TestFrmGDif : public WidgetTest {
    Q_OBJECT
private slots:
    // US English by default, so the expected dates and decimal points match. footerInTheLocale
    // sets its own locale per row.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void opensOverTheGameShown() {
        Harness h(program());
        // Index 1 is the first game. Index 0 is the Game Filter entry, as cb1's items show, and -1
        // means no game is chosen.
        h.program.statsRequests().chooseGame(1);
        // The Stats Manager's Team Graphs button.
        QTest::mouseClick(h.program.statsManagerWindow()->findChild<QPushButton*>(QStringLiteral("Command5")),
                          Qt::LeftButton);
        FrmGDif* g = h.graphForm();
        QVERIFY(g);
        QVERIFY(g->isWindow());
        QCOMPARE(g->size(), QSize(778, 536));
        QVERIFY(h.ctx->registry.find(WindowName::frmGDif));
        // Opened over a single game, the graph is marked to take a later filter Apply. No
        // statistic has come from the player graph yet.
        QCOMPARE(h.stats->handOver().teamGraphTakesFilter(), true);
        QCOMPARE(h.stats->handOver().statisticHandedOver(), false);
        QCOMPARE(h.ctx->state.helpContext, qint16(422));
        // Game 1's caption: team, view, opponent at home team, two blanks, the selector date, two
        // blanks, then the long date and " at " and the time.
        QCOMPARE(g->caption(), QStringLiteral("Eagles Offensive Stats for Hawks at Eagles  ") +
                                   h.selectorDate() + QStringLiteral("  Jan. 10, 2003 at 7:00 PM"));
        QCOMPARE(g->windowTitle(), g->caption());
        auto* cb1 = h.w<QComboBox>("cb1");
        // Game Filter plus one entry for each of the two games.
        QCOMPARE(cb1->count(), 3);
        QCOMPARE(cb1->itemText(0), QStringLiteral("Game Filter"));
        QCOMPARE(cb1->itemText(1), QStringLiteral("Hawks at Eagles"));
        QCOMPARE(cb1->currentIndex(), 1);
        QCOMPARE(h.w<QPushButton>("Command1")->text(), QStringLiteral("Alphabetical"));
        QCOMPARE(h.w<QPushButton>("Command3")->text(), QStringLiteral("Goalie Stats"));
        QVERIFY(h.w<QPushButton>("Command2")->isEnabled());
        // Index 13 has a button that is hidden in the skater view. indexWithoutEntryKeepsTheGraph
        // calls that index directly.
        QVERIFY(h.w<QPushButton>("c1_13")->isHidden());
        QCOMPARE(h.w<QPushButton>("c1_0")->text(), QStringLiteral("P"));
        QCOMPARE(h.w<QPushButton>("c1_19")->text(), QStringLiteral("Sh%"));
        // The first opening of the run draws Points, bars most to least.
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Points"));
        QCOMPARE(h.graph()->sortStyle(), Graph::SortStyle::MostToLeast);

        h.stat(3);
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Shots On Goal"));
        // In roster order: Adams 1, Brown 5, and Côté 0 because he has no slot. Most-to-least
        // draws Brown first, and labels are first name, two blanks, last name.
        QCOMPARE(h.values(), (QList<double>{1, 5, 0}));
        QCOMPARE(h.barOrder(), (QStringList{"Bo  Brown", "Al  Adams", QString::fromUtf8("Cé  Côté")}));
        // 1 + 5 + 0 = 6 over three players gives 2.000, so a player without a slot still counts in
        // the divisor.
        QCOMPARE(h.graph()->footerText(), QStringLiteral("Team Total = 6     Team Average = 2.000"));
        QCOMPARE(h.stats->handOver().graphStatIndex(), qint16(3));

        // The button toggles the bar order and its text names the other order. Only the drawing
        // order changes, never the values.
        h.click("Command1");
        QCOMPARE(h.barOrder(), (QStringList{"Al  Adams", "Bo  Brown", QString::fromUtf8("Cé  Côté")}));
        QCOMPARE(h.values(), (QList<double>{1, 5, 0}));
        QCOMPARE(h.w<QPushButton>("Command1")->text(), QStringLiteral("Most to Least"));
        h.click("Command1");
        QCOMPARE(h.w<QPushButton>("Command1")->text(), QStringLiteral("Alphabetical"));
        QCOMPARE(h.barOrder().first(), QStringLiteral("Bo  Brown"));
        // No message box or prompt came up that the script did not expect.
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // The line under the graph has the user's decimal separator; the rest stays.
    void footerInTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shots");
        QTest::addColumn<QString>("assists");
        // Shots: 6 / 3 = 2.000. Assists: Brown's 2 / 3 = 0.667. Only the decimal separator changes
        // from row to row.
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << "Team Total = 6     Team Average = 2.000"
                               << "Team Total = 2     Team Average = 0.667";
        QTest::newRow("C") << QLocale::c() << "Team Total = 6     Team Average = 2.000"
                           << "Team Total = 2     Team Average = 0.667";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                               << "Team Total = 6     Team Average = 2,000"
                               << "Team Total = 2     Team Average = 0,667";
    }
    void footerInTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, shots);
        QFETCH(QString, assists);
        // Kept for the whole test, so the harness, the Stats Manager and the graph are all built
        // under this locale.
        const DefaultLocale scope(locale);
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        h.openGraph();
        h.stat(3);
        QCOMPARE(h.graph()->footerText(), shots);
        h.stat(10);
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Assists"));
        QCOMPARE(h.graph()->footerText(), assists);
    }

    void indexWithoutEntryKeepsTheGraph() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        FrmGDif* g = h.openGraph();
        h.stat(3);
        // Index 13 has no skater statistic. The bars stay on Shots On Goal, but the footer becomes
        // a single blank.
        g->c1_Click(13);
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Shots On Goal"));
        QCOMPARE(h.values(), (QList<double>{1, 5, 0}));
        QCOMPARE(h.graph()->footerText(), QStringLiteral(" "));
        // The unused index is still stored in both views of the hand-over. This is why the next
        // redraw falls back instead of keeping Shots On Goal.
        QCOMPARE(h.stats->handOver().graphStatIndex(), qint16(13));
        QCOMPARE(h.program.handOver().teamGraphStatIndex(), qint16(13));
        // Drawn again through the redraw trigger, the view's first statistic shows.
        g->lck_Change();
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Points"));
    }

    void viewButtonSwitchesBoth() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        FrmGDif* g = h.openGraph();
        h.stat(3);
        // Collects each view-switch signal. This shows that the graph's button switched the Stats
        // Manager once and named the team graph as the source.
        QList<StatsManagerState::ViewSwitchBy> heard;
        h.stats->listen(&StatsManagerSignals::viewSwitched, g,
                        [&heard](StatsManagerState::ViewSwitchBy by) { heard.append(by); });
        h.click("Command3");
        QCOMPARE(heard, QList{StatsManagerState::ViewSwitchBy::TeamGraph});
        QCOMPARE(h.stats->view(), StatView::Goalie);
        QVERIFY(h.w<QPushButton>("c1_0")->isHidden() && h.w<QPushButton>("c1_19")->isHidden());
        QCOMPARE(h.w<QPushButton>("c1_3")->text(), QStringLiteral("GA1"));
        // The switch redraws with the goalie view's first statistic instead of keeping index 3.
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Periods Played"));
        // After a switch the caption has two blanks before the game, unlike the single blank of
        // the first opening. The test pins both forms.
        QCOMPARE(g->caption(), QStringLiteral("Eagles Goalie Stats for  Hawks at Eagles  ") +
                                   h.selectorDate() + QStringLiteral("  Jan. 10, 2003 at 7:00 PM"));
        QCOMPARE(h.w<QPushButton>("Command3")->text(), QStringLiteral("Offense Stats"));
        // Brown kept goal: one goalie row.
        h.stat(3);
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Goals Against Period 1"));
        // 7 over one goalie row gives 7.000, so the goalie footer divides by goalie rows and not
        // by all three players.
        QCOMPARE(h.graph()->footerText(), QStringLiteral("Team Total = 7     Team Average = 7.000"));
        h.click("Command3");
        QCOMPARE(h.stats->view(), StatView::Skater);
        QVERIFY(!h.w<QPushButton>("c1_0")->isHidden() && !h.w<QPushButton>("c1_19")->isHidden());
        // Switching back also starts at the view's first statistic, Points, and not at the Shots
        // On Goal chosen earlier.
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Points"));
        QCOMPARE(g->caption(), QStringLiteral("Eagles Offensive Stats for  Hawks at Eagles  ") +
                                   h.selectorDate() + QStringLiteral("  Jan. 10, 2003 at 7:00 PM"));
        QCOMPARE(h.w<QPushButton>("Command3")->text(), QStringLiteral("Goalie Stats"));
    }

    // The Stats Manager's own view button switches the Stats Manager only: it stays on the
    // game the coach chose there, opens no filter, and the graph, which drew another game
    // (or the filtered totals) from the grid, goes.
    void statsManagersOwnSwitch_data() {
        QTest::addColumn<bool>("graphOnFilter");
        QTest::newRow("a game picked in the graph") << false;
        QTest::newRow("the graph on the filtered totals") << true;
    }
    void statsManagersOwnSwitch() {
        QFETCH(bool, graphOnFilter);
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        FrmGDif* g = h.openGraph();
        h.stat(3);
        auto* cb1 = h.w<QComboBox>("cb1");
        cb1->setFocus();
        if (graphOnFilter) {
            // Home moves cb1 to Game Filter, and the Stats Manager's game index follows it to 0.
            QTest::keyClick(cb1, Qt::Key_Home);
            QCOMPARE(h.stats->gameIndex(), 0);
            // The filter's Apply over both games.
            QVERIFY(h.program.statsRequests().applyFilter(
                {{QDate(2003, 1, 1), QDate(2003, 12, 31), " ALL TEAMS", 0},
                 2,
                 "2  Games with All Teams from Jan. 10, 2003 to Feb. 01, 2003"}));
            // The step the filter's Apply reaches. The graph redraws over the filtered totals, and
            // its caption takes the filter's description.
            TeamGraphLink::filterApplied(*h.ctx, StatsHandOver::FilterSteps(h.program.handOver()));
            QVERIFY(g->caption().startsWith(QStringLiteral("Eagles  Offensive - 2  Games")));
            h.ctx->registry.close(WindowName::frmFilter);
        } else {
            // Down moves both cb1 and the Stats Manager to game 2, so the graph and the grid no
            // longer show game 1.
            QTest::keyClick(cb1, Qt::Key_Down);
            QCOMPARE(h.stats->gameIndex(), 2);
        }
        // The coach turns to the Stats Manager and chooses the first game there.
        QWidget* stats = h.program.statsManagerWindow();
        auto* games = stats->findChild<QComboBox*>(QStringLiteral("cboGame"));
        games->setFocus();
        // From Game Filter (0), Down reaches game 1. From game 2, Up does.
        QTest::keyClick(games, graphOnFilter ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(h.stats->gameIndex(), 1);
        // Cleared so the check after the switch sees only what the switch itself opened.
        h.log.clear();

        QTest::mouseClick(stats->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
        QCOMPARE(h.stats->view(), StatView::Goalie);
        QCOMPARE(h.stats->gameIndex(), 1);
        QCOMPARE(games->currentIndex(), 1);
        QCOMPARE(h.stats->dateCaption(), QStringLiteral("Jan. 10, 2003"));
        QVERIFY(!h.stats->totalsShown());
        QCOMPARE(h.log, QStringList{});
        QVERIFY(!h.ctx->registry.find(WindowName::frmFilter));
        // QTRY because the graph goes after the click returns, not during it.
        QTRY_VERIFY(!h.graphForm());
        QCOMPARE(h.stats->handOver().teamGraphTakesFilter(), false);
    }

    void anotherGameFromTheGraph() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        FrmGDif* g = h.openGraph();
        h.stat(3);
        auto* cb1 = h.w<QComboBox>("cb1");
        cb1->setFocus();
        // Choosing a game in the graph moves the Stats Manager to it too, and the hand-over
        // records the index.
        QTest::keyClick(cb1, Qt::Key_Down);
        QCOMPARE(cb1->currentIndex(), 2);
        QCOMPARE(h.stats->gameIndex(), 2);
        QCOMPARE(h.stats->handOver().graphGameIndex(), qint16(2));
        // No time for that game: the caption ends with its date.
        QVERIFY(g->caption().endsWith(QStringLiteral("Feb. 01, 2003")));
        QVERIFY(g->caption().startsWith(QStringLiteral("Eagles Offensive Stats for  Owls at Eagles")));
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Shots On Goal"));
        // Only Côté's 4 shots in game 2, in roster order. The statistic chosen before the change
        // is kept.
        QCOMPARE(h.values(), (QList<double>{0, 0, 4}));
    }

    void statisticLivesOnAcrossOpenings() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        h.openGraph();
        h.stat(10);
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Assists"));
        // Closing with Exit clears the flag that lets a filter Apply redraw the graph.
        h.click("cmdcancel");
        QTRY_VERIFY(!h.graphForm());
        QVERIFY(!h.ctx->registry.find(WindowName::frmGDif));
        QCOMPARE(h.stats->handOver().teamGraphTakesFilter(), false);
        // The form is gone, but the stored statistic index outlives it, so reopening draws Assists
        // again.
        h.openGraph();
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Assists"));
    }

    void handedOverInTheGoalieView_data() {
        // In the goalie view, 0, 19 and 13 give no goalie statistic, so they fall back to the
        // first, Periods Played. 7 names a goalie statistic and is kept.
        QTest::addColumn<int>("handed");
        QTest::addColumn<QString>("title");
        QTest::newRow("0") << 0 << "Periods Played";
        QTest::newRow("19") << 19 << "Periods Played";
        QTest::newRow("13") << 13 << "Periods Played";
        QTest::newRow("7") << 7 << "Saves in Period 2";
    }
    void handedOverInTheGoalieView() {
        QFETCH(int, handed);
        QFETCH(QString, title);
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        // The view is switched before the hand-over, so the handed index is read against the
        // goalie buttons.
        h.program.statsRequests().switchView(StatsManagerState::ViewSwitchBy::StatsManager);
        StatsHandOver& s = h.program.handOver();
        StatsHandOver::PlayerGraphSteps(s).playerGraphOpensTeamGraph(handed, 0);
        h.openGraph();
        QCOMPARE(h.graph()->chartTitle(), title);
        // Opening uses up the hand-over: the flag is cleared whether or not the index named a
        // statistic.
        QCOMPARE(s.statisticHandedOver(), false);
    }

    void playerGraphsHandsOver() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        h.openGraph();
        h.stat(4);
        h.click("Command2");
        QVERIFY(h.log.contains("open playergraph"));
        QTRY_VERIFY(!h.graphForm());
        QCOMPARE(h.stats->handOver().statisticHandedOver(), true);
        QCOMPARE(h.stats->handOver().graphStatIndex(), qint16(4));
        QCOMPARE(h.stats->handOver().graphGameIndex(), qint16(1));
        // Closed another way than Exit: a later Apply finds nothing to redraw.
        QCOMPARE(h.stats->handOver().teamGraphTakesFilter(), false);
        // With the flag cleared, Apply finds no graph to redraw and leaves the Stats Manager on
        // game 1.
        TeamGraphLink::filterApplied(*h.ctx, StatsHandOver::FilterSteps(h.program.handOver()));
        QVERIFY(!h.graphForm());
        QCOMPARE(h.stats->gameIndex(), 1);
    }

    void filterFromTheGraph() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        FrmGDif* g = h.openGraph();
        h.stat(3);
        const QString before = g->caption();
        // Opening the filter saves game 1 as the game to return to on Cancel. It then moves cb1
        // and the Stats Manager to Game Filter.
        h.click("Command4");
        QWidget* filter = h.ctx->registry.find(WindowName::frmFilter);
        QVERIFY(filter && filter->isVisible());
        QCOMPARE(h.stats->handOver().filterGameIndex(), qint16(1));
        QCOMPARE(h.w<QComboBox>("cb1")->currentIndex(), 0);
        QCOMPARE(h.stats->gameIndex(), 0);
        QCOMPARE(h.stats->handOver().teamGraphTakesFilter(), true);
        QVERIFY(g->caption().contains(QStringLiteral("Game Filter")));
        QVERIFY(g->caption() != before);
        // Apply: the caption names the filtered games and the graph is drawn again.
        h.program.statsEditor().keepAppliedFilter(
            {{}, 0, QStringLiteral("2  Games with All Teams from Jan. 10, 2003 to Feb. 01, 2003")});
        // Overwritten so the check below proves that Apply redrew the chart.
        h.graph()->setChartTitle(QStringLiteral("stale"));
        TeamGraphLink::filterApplied(*h.ctx, StatsHandOver::FilterSteps(h.program.handOver()));
        // Filtered caption: team, two blanks, the view, " - ", then the filter's description as
        // kept.
        QCOMPARE(g->caption(),
                 QStringLiteral("Eagles  Offensive - 2  Games with All Teams from Jan. 10, 2003 to "
                                "Feb. 01, 2003"));
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Shots On Goal"));
        QCOMPARE(h.stats->handOver().statisticHandedOver(), true);
    }

    void filterCancelKeepsTheGraph() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        FrmGDif* g = h.openGraph();
        h.stat(3);
        h.click("Command4");
        const QString caption = g->caption();
        const QList<double> values = h.values();
        // The filter's Cancel: the Stats Manager goes back to the game, the filter closes.
        h.program.statsRequests().chooseGame(h.stats->handOver().filterGameIndex());
        h.ctx->registry.close(WindowName::frmFilter);
        // cb1 stays on Game Filter even though the Stats Manager went back to game 1. Caption and
        // bars stay as they were once the filter opened.
        QCOMPARE(h.w<QComboBox>("cb1")->currentIndex(), 0);
        QCOMPARE(g->caption(), caption);
        QCOMPARE(h.values(), values);
        QVERIFY(h.graphForm());
    }

    void staysOpenWhenTheStatsManagerIsClicked() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        FrmGDif* g = h.openGraph();
        QVERIFY(g->isActiveWindow() || QTest::qWaitForWindowActive(g));
        h.ctx->existingMainWindow()->activateWindow();
        QTRY_VERIFY(h.ctx->existingMainWindow()->isActiveWindow());
        // Deactivation is handled through posted work. Once that has run, the graph is still there
        // because a game was chosen.
        QVERIFY(postedWorkRan());
        QVERIFY(h.graphForm());
    }

    void closesOnDeactivationWithoutAGame() {
        Harness h(program());
        // No game is chosen, so the graph opens with no entry in cb1 and is not marked to take a
        // filter Apply.
        QCOMPARE(h.stats->gameIndex(), -1);
        FrmGDif* g = h.openGraph();
        QVERIFY(g);
        QCOMPARE(h.w<QComboBox>("cb1")->currentIndex(), -1);
        QCOMPARE(h.stats->handOver().teamGraphTakesFilter(), false);
        QVERIFY(QTest::qWaitForWindowActive(g));
        h.ctx->existingMainWindow()->activateWindow();
        // Without a game, losing activation closes the graph. The close comes later, hence QTRY.
        QTRY_VERIFY(!h.graphForm());
    }

    void closesWithTheStatsManager() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        h.openGraph();
        // frmBatStats is the Stats Manager's registry name. Closing it takes the graph with it.
        h.ctx->registry.close(WindowName::frmBatStats);
        QTRY_VERIFY(!h.graphForm());
        QVERIFY(!h.ctx->registry.find(WindowName::frmGDif));
        // Apply after the graph is gone touches nothing.
        TeamGraphLink::filterApplied(*h.ctx, StatsHandOver::FilterSteps(h.program.handOver()));
        QVERIFY(!h.graphForm());
    }

    void printsUnderItsCaption() {
        Harness h(program());
        RecordingSurface surface;
        h.ctx->setPrintSurface(&surface);
        h.program.statsRequests().chooseGame(1);
        FrmGDif* g = h.openGraph();
        h.stat(3);
        // Scripts the print prompt to accept. Below, false scripts a cancel, which must print
        // nothing.
        h.prompter.expectPrinter(true);
        h.click("cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The caption prints as a 12-point bold title above one picture of the chart. The
        // picture's first text is the chart title, and exactly one document end follows.
        const auto* title = surface.find(g->caption());
        QVERIFY(title);
        QCOMPARE(title->font.size, 12.0);
        QVERIFY(title->font.bold);
        QCOMPARE(surface.pictures.size(), 1);
        QCOMPARE(surface.pictures[0].texts.first(), QStringLiteral("Shots On Goal"));
        QCOMPARE(surface.ends, 1);
        // Cancel: nothing at all.
        surface.clear();
        h.prompter.expectPrinter(false);
        h.click("cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(surface.texts.isEmpty() && surface.pictures.isEmpty());
        // Reset because the surface is local to this test and would dangle afterwards.
        h.ctx->setPrintSurface(nullptr);
    }

    void savesUnderAProposedName() {
        Harness h(program());
        h.program.statsRequests().chooseGame(1);
        h.openGraph();
        h.stat(3);
        // A non-default scale, so the checks after each save show the graph's size comes back
        // unchanged.
        h.graph()->setTextScale(90);
        const QString reports = h.fx.paths().defaultReportsFolder();
        // Accepts the file name the program proposes.
        h.prompter.expectFile(ScriptedPrompter::kProposal);
        h.click("Command5");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The proposed name is team, chart title and game joined by hyphens, as a .jpg in the
        // default reports folder. It is saved at 761 by 473 pixels.
        const QString file = reports + QStringLiteral("Eagles-Shots On Goal-Hawks at Eagles.jpg");
        QVERIFY(QFile::exists(file));
        QCOMPARE(QImageReader(file).size(), QSize(761, 473));
        // The folder of the last save is kept in the settings file under these keys.
        QCOMPARE(GetIniValue(h.fx.paths().settingsFile(), "dELTA", "ddir"), reports);
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Shots On Goal"));
        QCOMPARE(h.graph()->textScale(), 90);
        // An extension the graphs cannot be saved as: the message, no file, the old title.
        h.prompter.expectFile(reports + QStringLiteral("g.png"))
            .expect({.text = QStringLiteral("Graphs can be saved as .wmf, .bmp, .jpg or .gif files."),
                     .title = QStringLiteral("Save Graph")});
        h.click("Command5");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(!QFile::exists(reports + QStringLiteral("g.png")));
        // Cancel brings title and size back.
        h.prompter.expectFile(QString());
        h.click("Command5");
        QCOMPARE(h.graph()->chartTitle(), QStringLiteral("Shots On Goal"));
        QCOMPARE(h.graph()->textScale(), 90);
    }

    // The bars are the values the grid shows, typed and not yet saved ones included, under
    // the rows' captions; the graph goes when the Stats Manager lets its values go.
    void barsAreTheGridsValues() {
        TestProgram& p = program();
        // State is set directly instead of through the harness. The Stats Manager is a
        // ValuesWindow that only exposes the program's values.
        p.ctx->state.teamName = QStringLiteral("Eagles");
        p.ctx->state.playerRecords = {TeamFixture::player("Al", "Adams", 11),
                                      TeamFixture::player("Bo", "Brown", 12),
                                      TeamFixture::player("Cy", "Cole", 13)};
        p.ctx->state.scheduleRecords = {
            TeamFixture::homeGame(1, QDate(2003, 1, 10), "Hawks", "7:00 PM", "Eagles")};
        p.ctx->registry.registerForm(
            WindowName::frmBatStats, [&p] { return new ValuesWindow(p.ctx->statsManager); },
            WindowRegistry::Placement::TopLevel);
        p.ctx->registry.show(WindowName::frmBatStats);
        StatsManagerState::Editor edit = p.statsEditor();
        // Selector items are built in the default locale (US English here), which gives the
        // 1/10/03 in the caption.
        edit.setGames(GameLists::selectorItems(p.ctx->state.scheduleRecords, QLocale()), true);
        edit.startSheet({11, 12, 13});
        edit.setGameIndex(1);
        edit.setDateAndTime(QStringLiteral("Jan. 10, 2003"), QStringLiteral("7:00 PM"));
        // Typed into the grid's cells for rows 0 and 1 and never saved. Row 2, Cole, stays empty.
        edit.grid().setText(StatColumn::T3, 0, QStringLiteral("4"));
        edit.grid().setText(StatColumn::T3, 1, QStringLiteral("9"));
        StatsHandOver::StatsManagerSteps(p.handOver()).graphsOpenedFromStats(1);

        auto* g = qobject_cast<FrmGDif*>(p.ctx->registry.show(WindowName::frmGDif));
        QVERIFY(g);
        QCOMPARE(
            g->caption(),
            QStringLiteral("Eagles Offensive Stats for Hawks at Eagles  1/10/03  Jan. 10, 2003 at 7:00 PM"));
        g->c1_Click(3);
        Graph* graph = g->graph();
        QCOMPARE(graph->chartTitle(), QStringLiteral("Shots On Goal"));
        QCOMPARE(graph->pointCount(), 3);
        QCOMPARE(graph->pointLabelAt(2), QStringLiteral("Bo  Brown"));
        QCOMPARE(graph->pointValueAt(1), std::optional<double>(4));
        QCOMPARE(graph->pointValueAt(2), std::optional<double>(9));
        // 4 + 9 + 0 = 13 over three rows gives 4.333.
        QCOMPARE(graph->footerText(), QStringLiteral("Team Total = 13     Team Average = 4.333"));
        // No stats record exists, so the bars can only have come from the grid.
        QVERIFY(p.ctx->state.statsRecords.isEmpty());

        // Letting the values go closes the graph at once, so no QTRY is needed.
        edit.release();
        QVERIFY(!p.ctx->registry.find(WindowName::frmGDif));
        p.ctx->state.changesMade = false;
    }

    void plainTextCaptions() {
        Harness h(program());
        // "[*]" is Qt's window-modified placeholder in titles and "&" a mnemonic marker. Both must
        // reach the caption and the native window title as written.
        h.ctx->state.teamName = QStringLiteral("R&D [*] Eagles");
        h.program.statsRequests().chooseGame(1);
        FrmGDif* g = h.openGraph();
        QVERIFY(g->caption().startsWith(QStringLiteral("R&D [*] Eagles Offensive")));
        QVERIFY(g->windowHandle());
        QVERIFY(g->windowHandle()->title().startsWith(QStringLiteral("R&D [*] Eagles Offensive")));
    }
};

// Creates the QApplication and runs each private slot, with data rows, in order.
QTEST_MAIN(TestFrmGDif)
#include "tst_frmgdif.moc"
