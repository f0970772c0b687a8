// The stat sheet and the blank worksheet as they read the Stats Manager's values, filled
// here through the values' writing side as the Stats Manager's window fills them, without
// the window: the title follows the selector, the cells, score boxes and notes are what
// the grid holds (typed values included), and the worksheet takes the game's captions.
#include "TeamFixture.h"
#include "stats/StatsManagerState.h"
#include "statsheets/StatSheet.h"
#include "statsheets/StatsManagerSheets.h"
#include "statsheets/Worksheet.h"

#include <QTest>

using namespace StatColumn;

namespace {

// Eagles: Adams (11) and Brown (12); game 1 "Hawks at Eagles" on Jan. 10, 2003 with a
// record (Adams 2 goals, Brown 1), game 2 "Owls at Eagles" without one.
struct Values {
    TeamState team;
    StatsHandOver handOver;
    StatsManagerState values{team, handOver};
    StatsManagerState::Editor edit{values};

    Values() {
        team.teamName = QStringLiteral("Eagles");
        team.playerRecords = {TeamFixture::player("Al", "Adams", 11), TeamFixture::player("Bo", "Brown", 12)};
        team.scheduleRecords = {TeamFixture::homeGame(1, QDate(2003, 1, 10), "Hawks", "7:00 PM", "Eagles"),
                                TeamFixture::homeGame(2, QDate(2003, 2, 1), "Owls", "", "Eagles")};
        GameStatsRecord r;
        r.GameId = 1;
        r.PlayerIds[0] = 11;
        r.PlayerIds[1] = 12;
        r.Goals[0] = 2;
        r.Goals[1] = 1;
        r.TeamGoals = {1, 2, 0, 0, 3};
        r.OpponentGoals = {0, 1, 0, 0, 1};
        r.GameNotes.set(QStringLiteral("Close game"));
        team.statsRecords = {r};
        GameLists::BuildStatGames(team);
        edit.attach(noActions);
        edit.setGames(GameLists::selectorItems(team.scheduleRecords, QLocale()), true);
        edit.startSheet({11, 12});
    }
    ~Values() { edit.release(); }
    // A game chosen and loaded, as the selector's handler does it.
    void showGame(int index) {
        const GameLists::SelectorItem& item = values.games()[index - 1];
        edit.setGameIndex(index);
        edit.setDateAndTime(QStringLiteral("Jan. 10, 2003"), RecordText::trimBlanks(item.time));
        edit.setTeams(QStringLiteral("Eagles"), QStringLiteral("Hawks"));
        edit.loadGame(index, item.gameId);
    }
    void applyFilter() {
        edit.setGameIndex(0);
        edit.keepAppliedFilter(
            {{QDate(2003, 1, 1), QDate(2003, 12, 31), " ALL TEAMS", 0},
             1,
             QStringLiteral("1  Game with All Teams from Jan. 10, 2003 to Jan. 10, 2003")});
        edit.setTeams(team.teamInfoRecords[0].TeamName.text(), QString());
        edit.showTotals();
    }
    StatSheet sheet() const { return StatsManagerSheets::statSheet(values, team); }

    struct NoActions : StatsManagerState::Actions {
        void chooseGame(int) override {}
        bool switchView(StatsManagerState::ViewSwitchBy) override { return false; }
        bool applyFilter(const StatsManagerState::AppliedFilter&) override { return false; }
    } noActions;
};

const QString GameTitle =
    QStringLiteral("Eagles Offensive Stats for  Hawks at Eagles  1/10/03  Jan. 10, 2003 at 7:00 PM");
const QString FilterTitle =
    QStringLiteral("Eagles Offensive Stats for  1  Game with All Teams from Jan. 10, 2003 to Jan. 10, 2003");

} // namespace

class TestStatsManagerSheets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The sheet is titled by the selector: "Game Filter" names the filter kept, also while
    // the grid still shows the game chosen before; the rows are what the grid holds.
    void titleFollowsTheSelector_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("filterView");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("home");
        QTest::addColumn<QStringList>("away");
        const QStringList gameHome = {"1", "2", "", "", "3"}, gameAway = {"", "1", "", "", "1"};
        QTest::newRow("a game") << "game" << false << GameTitle << gameHome << gameAway;
        QTest::newRow("the totals") << "totals" << true << FilterTitle << QStringList{"1", "2", "0", "0", "3"}
                                    << QStringList{"0", "1", "0", "0", "1"};
        QTest::newRow("Game Filter over the game")
            << "game, then Game Filter" << true << FilterTitle << gameHome << gameAway;
    }
    void titleFollowsTheSelector() {
        QFETCH(QString, shown);
        QFETCH(bool, filterView);
        QFETCH(QString, title);
        QFETCH(QStringList, home);
        QFETCH(QStringList, away);
        Values v;
        v.showGame(1);
        if (shown == u"totals") v.applyFilter();
        if (shown == u"game, then Game Filter") {
            v.edit.keepAppliedFilter(
                {{}, 1, QStringLiteral("1  Game with All Teams from Jan. 10, 2003 to Jan. 10, 2003")});
            v.edit.setGameIndex(0);
        }
        const StatSheet sheet = v.sheet();
        QCOMPARE(sheet.filterView, filterView);
        QCOMPARE(sheet.title(), title);
        QCOMPARE(sheet.playerCount, 2);
        QCOMPARE(sheet.rows.size(), 3);
        QCOMPARE(sheet.rows[0].name, QStringLiteral("  Al  Adams"));
        QCOMPARE(sheet.rows[0].cells[4], QStringLiteral("2"));
        QCOMPARE(sheet.rows[2].name, QStringLiteral("TOTALS"));
        QCOMPARE(sheet.rows[2].cells[4], QStringLiteral("3"));
        QCOMPARE(QStringList(sheet.homeGoals.begin(), sheet.homeGoals.end()), home);
        QCOMPARE(QStringList(sheet.awayGoals.begin(), sheet.awayGoals.end()), away);
        // The notes box keeps the game's notes over the totals; the sheet leaves them out then.
        QCOMPARE(sheet.notes, QStringLiteral("Close game"));
        QCOMPARE(v.values.totalsShown(), shown == u"totals");
    }

    // A value typed and not yet saved is printed as the grid shows it, its TOTALS as well.
    void typedValuesPrintAsShown() {
        Values v;
        v.showGame(1);
        v.edit.grid().setText(T4, 1, QStringLiteral("4"));
        QCOMPARE(v.team.changesMade, true);
        const StatSheet sheet = v.sheet();
        QCOMPARE(sheet.rows[1].cells[4], QStringLiteral("4"));
        QCOMPARE(sheet.rows[2].cells[4], QStringLiteral("6"));
        QCOMPARE(v.team.statsRecords[0].Goals[1], qint16(1));
    }

    // The worksheet takes the game's captions from the values and the roster from the team.
    void worksheetOfTheGameShown() {
        Values v;
        v.showGame(1);
        const Worksheet sheet = StatsManagerSheets::worksheet(v.values, v.team);
        QCOMPARE(sheet.teamName, QStringLiteral("Eagles"));
        QCOMPARE(sheet.gameText, QStringLiteral("Hawks at Eagles  1/10/03"));
        QCOMPARE(sheet.date, QStringLiteral("Jan. 10, 2003"));
        QCOMPARE(sheet.time, QStringLiteral("7:00 PM"));
        QCOMPARE(sheet.home, QStringLiteral("Eagles"));
        QCOMPARE(sheet.away, QStringLiteral("Hawks"));
        QCOMPARE(sheet.players.size(), 2);
    }

    // Once the window lets go, nothing of the game is left to print, while the selector's
    // games and the filter last applied stay for the next opening; a team change forgets
    // those too.
    void whatTheWindowLeavesBehind() {
        Values v;
        v.showGame(1);
        v.applyFilter();
        QObject listener;
        int released = 0;
        v.values.listen(&StatsManagerSignals::released, &listener, [&released] { ++released; });
        v.edit.release();
        QCOMPARE(released, 1);
        QVERIFY(!v.values.isOpen() && !v.values.hasSheet());
        QCOMPARE(v.values.gameIndex(), -1);
        QCOMPARE(v.values.content(), StatsManagerState::Content::Nothing);
        QCOMPARE(v.values.view(), StatView::Skater);
        QVERIFY(!v.values.storedRecord());
        const StatSheet sheet = v.sheet();
        QCOMPARE(sheet.rows.size(), 1);
        QCOMPARE(sheet.gameText, QString());
        QCOMPARE(sheet.date, QString());
        QCOMPARE(sheet.home, QString());
        QCOMPARE(sheet.notes, QString());

        QCOMPARE(v.values.games().size(), 2);
        QCOMPARE(v.values.itemTexts().first(), QStringLiteral("Game Filter"));
        QCOMPARE(v.values.filterDescription(),
                 QStringLiteral("1  Game with All Teams from Jan. 10, 2003 to Jan. 10, 2003"));
        QCOMPARE(v.values.filterMatchCount(), 1);
        QCOMPARE(v.values.appliedFilter()->conditions.to, QDate(2003, 12, 31));

        v.edit.forgetTeam();
        QVERIFY(v.values.games().isEmpty() && v.values.itemTexts().isEmpty());
        QVERIFY(!v.values.appliedFilter());
        QCOMPARE(v.values.filterDescription(), QString());
    }
};

QTEST_MAIN(TestStatsManagerSheets)
#include "tst_statsmanagersheets.moc"
