// The player graph's fill over a small team: one row per member family and per edge that
// matters (rounding of the axis, slots 26-30, duplicates, zero divisors, Plus/Minus, an
// empty list).
#include "CpuClock.h"
#include "common/records/ScheduleRecord.h"
#include "graphs/PlayerGraphSeries.h"
#include "stats/GameLists.h"

#include <QTest>

using PlayerGraphSeries::Series;
using Values = QList<std::optional<double>>;

namespace {

// Player ids seated in the records below; the test rows look them up by these values, while 42 is
// a player seated nowhere and 99 is never drawn.
constexpr qint16 Ann = 5, Bo = 7, Cy = 9;

// Builds a schedule entry with only id, date and type set; with the record list, these decide
// which games reach the game list.
ScheduleRecord game(qint16 id, QDate date, qint16 type) {
    ScheduleRecord g;
    g.GameId = id;
    g.GameDate.setDate(date);
    g.GameType = type;
    return g;
}

// Puts a player into a slot (0-based) and returns the slot for the values.
size_t seat(GameStatsRecord& r, int slot, qint16 player) {
    r.PlayerIds[size_t(slot)] = player;
    return size_t(slot);
}

// Shared fixture: a seven-game schedule, seven stats records and the game list built from both.
// Each test builds a fresh Team, so a test's changes to the lists stay in that test.
struct Team {
    QList<ScheduleRecord> schedule;
    QList<GameStatsRecord> stats;
    QList<GameListEntry> games;

    Team() {
        // Dates are out of id order and games 1 and 6 share 10 January. The expected list leaves
        // out game 3 (type 1), game 8 (type 0) and game 5, which has no record.
        schedule = {game(4, {2003, 1, 5}, 4),  game(1, {2003, 1, 10}, 2), game(6, {2003, 1, 10}, 2),
                    game(3, {2003, 1, 12}, 1), game(2, {2003, 1, 17}, 3), game(8, {2003, 1, 20}, 0),
                    game(5, {2003, 1, 24}, 2)};
        // Records in file order: games 2, 1, 3, 4, 9 (not scheduled), 6, 8.
        GameStatsRecord g2, g1, g3, g4, g9, g6, g8;
        g2.GameId = 2, g1.GameId = 1, g3.GameId = 3, g4.GameId = 4, g9.GameId = 9, g6.GameId = 6,
        g8.GameId = 8;

        // Game 2 (17 January) is the newest listed game, so Ann's values here become the fourth
        // point. Cy is seated with nothing set, which gives his goalie rows a 0 rather than a gap.
        size_t s = seat(g2, 0, Ann);
        g2.Points[s] = 2, g2.ShotsOnGoal[s] = 4, g2.PlusMinus[s] = -3.5f;
        s = seat(g2, 1, Bo);
        g2.MinutesPlayed[s] = 30000;
        seat(g2, 2, Cy);

        s = seat(g1, 0, Bo);
        g1.Points[s] = 1, g1.MinutesPlayed[s] = 30000;
        s = seat(g1, 1, Cy);
        // Cy's goalie line for game 1 is 45 minutes, 2 goals against in period 2 and 15 saves.
        // These feed the GAA, save % and period-2 rows.
        g1.GoalieMinutesPlayed[s] = 45, g1.GoalsAgainstP2[s] = 2, g1.GoalsAgainst[s] = 2, g1.Saves[s] = 15;
        g1.GoalieTies[s] = 0.1f, g1.SavePercent[s] = 882;

        // Game 3 is not in the game list, yet its 36.5 periods still set the Periods Played axis
        // top to 40.
        s = seat(g3, 0, Bo);
        g3.Points[s] = 37, g3.PeriodsPlayed[s] = 36.5f;

        // Ann's game 4 is the oldest listed game. One goal on four shots and one face-off won of
        // two are part of the sums behind the shooting % and face-off % footers.
        s = seat(g4, 0, Ann);
        g4.Points[s] = 1, g4.FaceoffsWon[s] = 1, g4.FaceoffsLost[s] = 1, g4.Goals[s] = 1,
        g4.ShotsOnGoal[s] = 4;
        g4.PlusMinus[s] = 1.5f, g4.PeriodsPlayed[s] = 2.5f, g4.FaceoffPercent[s] = 500;
        s = seat(g4, 1, Cy);
        g4.GoalieMinutesPlayed[s] = 45, g4.GoalsAgainstP1[s] = 1, g4.GoalsAgainst[s] = 1, g4.Saves[s] = 12;
        g4.GoalieTies[s] = 0.2f;

        // Game 9 has no schedule entry, so Ann's 3 points here reach neither a value nor the
        // total.
        s = seat(g9, 0, Ann);
        g9.Points[s] = 3;

        // Bo sits in slot 0 with no numbers, so his Points value for game 6 is 0, not a gap.
        seat(g6, 0, Bo);
        s = seat(g6, 25, Ann); // slot 26
        g6.Points[s] = 5, g6.FaceoffsWon[s] = 1, g6.PeriodsPlayed[s] = 5, g6.FaceoffPercent[s] = 1000;
        s = seat(g6, 26, 99); // slot 27: the highest and lowest values of all
        // Player 99's 60 points set every Points axis top to 60, and its -20 puts the Plus/Minus
        // bottom at -21, though no row draws player 99.
        g6.Points[s] = 60, g6.PlusMinus[s] = -20;

        // Game 8 is out of the list, so Ann's 9 points are not part of her total of 8.
        s = seat(g8, 0, Ann);
        g8.Points[s] = 9;

        // This order is file order; playerInTwoSlots reaches game 4 through index 3.
        stats = {g2, g1, g3, g4, g9, g6, g8};
        // Built once here; a test that later changes stats, such as twoRecordsOfOneGame, keeps
        // this list unless it rebuilds it.
        games = GameLists::statGames(stats, schedule);
    }

    // Wraps PlayerGraphSeries::fill around the fixture's lists. Index picks the statistic and
    // goalie picks the view. The English default locale pins labels and footers such as "Jan05/03"
    // and "Total = 7.5".
    Series fill(qint16 player, const QString& caption, int index, bool goalie, int minutesPerGame = 45,
                const QLocale& locale = QLocale(QLocale::English)) const {
        PlayerGraphSeries::Input in;
        in.stats = &stats;
        in.games = &games;
        in.playerId = player;
        in.playerCaption = caption;
        in.index = index;
        in.goalieView = goalie;
        in.minutesPerGame = minutesPerGame;
        in.locale = locale;
        return PlayerGraphSeries::fill(in);
    }
};

const QString annCaption = QStringLiteral("12  Ann  Lee");
const QString boCaption = QStringLiteral("4  Bo  Ruiz");
const QString cyCaption = QStringLiteral("30  Cy  Tam");
// An empty optional: the expected value where the player has no slot in a listed game's record.
const std::optional<double> gap;

} // namespace

class TestPlayerGraphSeries : public QObject {
    Q_OBJECT
private slots:
    // Only games both scheduled and recorded appear, oldest first. Games 1 and 6 share a date and
    // come in this order.
    void gamesOldestFirst() {
        Team t;
        QList<qint16> ids;
        for (const GameListEntry& e : t.games)
            ids << e.GameId;
        QCOMPARE(ids, (QList<qint16>{4, 1, 6, 2}));
    }

    // Each row gives the expected values in game-list order 4, 1, 6, 2, then the axis range and
    // the two texts. Totals in the footers add only values of listed games.
    void members_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("goalie");
        QTest::addColumn<int>("minutesPerGame");
        QTest::addColumn<Values>("values");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("footer");

        // Ann has 1 in game 4, no slot in game 1, 5 from slot 26 of game 6 and 2 in game 2: 1 + 5
        // + 2 = 8.
        QTest::newRow("points, a gap and slot 26")
            << int(Ann) << annCaption << 0 << false << 45 << Values{1, gap, 5, 2} << 0.0 << 60.0
            << "Points for #12  Ann  Lee"
            << "Total = 8";
        // Bo is seated in games 6 and 2 without points, so those give 0. He is absent from game 4,
        // which gives a gap.
        QTest::newRow("points of another player")
            << int(Bo) << boCaption << 0 << false << 45 << Values{gap, 1, 0, 0} << 0.0 << 60.0
            << "Points for #4  Bo  Ruiz"
            << "Total = 1";
        // A player seated nowhere still gets a title and four gaps. The total is left empty rather
        // than written as 0.
        QTest::newRow("no slot anywhere")
            << 42 << "1  No  One" << 0 << false << 45 << Values{gap, gap, gap, gap} << 0.0 << 60.0
            << "Points for #1  No  One"
            << "Total = ";
        // Ann's periods add to 2.5 + 5 + 0 = 7.5. The axis follows Bo's 36.5 in the unlisted game
        // 3.
        QTest::newRow("single sum, 36.5 rounds to 36 then 40")
            << int(Ann) << annCaption << 1 << false << 45 << Values{2.5, gap, 5, 0} << 0.0 << 40.0
            << "Periods Played for #12  Ann  Lee"
            << "Total = 7.5";
        // 30000 + 30000 = 60000 does not fit a qint16. The axis top 30000 is already a multiple of
        // 10.
        QTest::newRow("total past 32767")
            << int(Bo) << boCaption << 2 << false << 45 << Values{gap, 30000, 0, 30000} << 0.0 << 30000.0
            << "Minutes Played for #4  Bo  Ruiz"
            << "Total = 60000";
        // The largest shot count in any record is 4, which rounds up to an axis top of 10.
        QTest::newRow("shots on goal") << int(Ann) << annCaption << 3 << false << 45 << Values{4, gap, 0, 4}
                                       << 0.0 << 10.0 << "Shots on Goal for #12  Ann  Lee"
                                       << "Total = 8";
        // Nothing is set anywhere for this statistic, so both ends of the axis are 0.
        QTest::newRow("all zero") << int(Ann) << annCaption << 8 << false << 45 << Values{0, gap, 0, 0} << 0.0
                                  << 0.0 << "Overtime Goals for #12  Ann  Lee"
                                  << "Total = 0";
        // The footer shows the sum 1.5 + 0 - 3.5 = -2 as Current. The bottom sits one below player
        // 99's -20, and the largest value, 1.5, rounds up to a top of 10.
        QTest::newRow("plus minus") << int(Ann) << annCaption << 16 << false << 45
                                    << Values{1.5, gap, 0, -3.5} << -21.0 << 10.0
                                    << "Plus/Minus for #12  Ann  Lee"
                                    << "Current = -2";
        // The average comes from face-off counts, not from the stored percentages. Ann won 2 of 3
        // taken in games 4 and 6, which is 0.667, written as 667.
        QTest::newRow("face-off %") << int(Ann) << annCaption << 17 << false << 45
                                    << Values{500, gap, 1000, 0} << 0.0 << 1000.0
                                    << "Face-Off % for #12  Ann  Lee"
                                    << "Current Average = 667";
        // No face-off taken leaves a zero divisor, and the footer then reads 000.
        QTest::newRow("face-off % without face-offs")
            << int(Bo) << boCaption << 17 << false << 45 << Values{gap, 0, 0, 0} << 0.0 << 1000.0
            << "Face-Off % for #4  Bo  Ruiz"
            << "Current Average = 000";
        // The values are Ann's stored shooting percentages, all 0, while the footer divides goals
        // by shots: 1 of 4 + 4 = 0.125, shown as 125.
        QTest::newRow("shooting %") << int(Ann) << annCaption << 19 << false << 45 << Values{0, gap, 0, 0}
                                    << 0.0 << 0.0 << "Shooting % for #12  Ann  Lee"
                                    << "Current Shooting % = 125";
        // In the goalie view, 3 goals against over 90 goalie minutes, at 45 minutes a game, is
        // 1.50, shown as 150. Cy has no slot in game 6.
        QTest::newRow("goals against average")
            << int(Cy) << cyCaption << 15 << true << 45 << Values{0, 0, gap, 0} << 0.0 << 0.0
            << "Goals Against Average for #30  Cy  Tam"
            << "Average = 150";
        // With 0 minutes a game, the average falls to 000.
        QTest::newRow("goals against average, 0 minutes a game")
            << int(Cy) << cyCaption << 15 << true << 0 << Values{0, 0, gap, 0} << 0.0 << 0.0
            << "Goals Against Average for #30  Cy  Tam"
            << "Average = 000";
        // 27 saves against 3 goals is 27 of 30 shots, or 0.900, shown as 900. The top rounds 882
        // up to 890.
        QTest::newRow("save %") << int(Cy) << cyCaption << 17 << true << 45 << Values{0, 882, gap, 0} << 0.0
                                << 890.0 << "Save % for #30  Cy  Tam"
                                << "Average = 900";
        QTest::newRow("goals against period 2")
            << int(Cy) << cyCaption << 4 << true << 45 << Values{0, 2, gap, 0} << 0.0 << 10.0
            << "Goals Against Period 2 -30  Cy  Tam"
            << "Total = 2";
        // Fractional ties add to 0.3. The largest, 0.2, still gives an axis top of 0.
        QTest::newRow("games tied") << int(Cy) << cyCaption << 12 << true << 45 << Values{0.2f, 0.1f, gap, 0}
                                    << 0.0 << 0.0 << "Games Tied for #30  Cy  Tam"
                                    << "Total = 0.3";
    }
    // Every row expects four points labelled by the listed games' dates, in list order, in the
    // English locale.
    void members() {
        QFETCH(int, player);
        QFETCH(QString, caption);
        QFETCH(int, index);
        QFETCH(bool, goalie);
        QFETCH(int, minutesPerGame);
        QFETCH(Values, values);
        QFETCH(double, bottom);
        QFETCH(double, top);
        QFETCH(QString, title);
        QFETCH(QString, footer);
        Team t;
        const Series s = t.fill(qint16(player), caption, index, goalie, minutesPerGame);
        QVERIFY(s.drawn);
        QCOMPARE(s.pointCount, 4);
        QCOMPARE(s.labels, (QList<QString>{"Jan05/03", "Jan10/03", "Jan10/03", "Jan17/03"}));
        QCOMPARE(s.values.size(), values.size());
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(s.values[i].has_value(), values[i].has_value());
            // Values are compared at float precision, since fields such as GoalieTies and
            // PeriodsPlayed hold floats.
            if (values[i]) QCOMPARE(float(*s.values[i]), float(*values[i]));
        }
        QCOMPARE(s.scaleBottom, bottom);
        QCOMPARE(s.scaleTop, top);
        QCOMPARE(s.title, title);
        QCOMPARE(s.footer, footer);
    }

    // Statistics without an entry (skater 13 and 20, goalie 0, 13 and 19) leave the graph undrawn
    // with the default 0 to 100 axis. pointCount still reports the four listed games.
    void noEntryLeavesAnEmptyGraph() {
        Team t;
        for (auto [index, goalie] : {std::pair{13, false}, {13, true}, {0, true}, {19, true}, {20, false}}) {
            const Series s = t.fill(Ann, annCaption, index, goalie);
            QVERIFY(!s.drawn);
            QCOMPARE(s.pointCount, 4);
            QVERIFY(s.labels.isEmpty() && s.values.isEmpty());
            QVERIFY(s.title.isEmpty() && s.footer.isEmpty());
            QCOMPARE(s.scaleBottom, 0.0);
            QCOMPARE(s.scaleTop, 100.0);
        }
    }

    // With no listed games there are no points, yet the title, axis and footers are still
    // produced. The ratio footers fall back to 000.
    void emptyLists() {
        Team t;
        t.games.clear();
        Series s = t.fill(Ann, annCaption, 0, false);
        QCOMPARE(s.pointCount, 0);
        QVERIFY(s.labels.isEmpty());
        QCOMPARE(s.title, QStringLiteral("Points for #12  Ann  Lee")); // written even without a game
        QCOMPARE(s.footer, QStringLiteral("Total = "));
        QCOMPARE(s.scaleTop, 60.0); // the axis still comes from every record
        QCOMPARE(t.fill(Ann, annCaption, 17, false).footer, QStringLiteral("Current Average = 000"));
        QCOMPARE(t.fill(Ann, annCaption, 19, false).footer, QStringLiteral("Current Shooting % = 000"));
        // With no records either, the Plus/Minus axis runs from -1 to 0, one below a lowest value
        // of 0.
        t.stats.clear();
        s = t.fill(Ann, annCaption, 16, false);
        QCOMPARE(s.scaleBottom, -1.0);
        QCOMPARE(s.scaleTop, 0.0);
        QCOMPARE(s.footer, QStringLiteral("Current = "));
    }

    // A second record for game 2 is appended after the game list was built, so the list still
    // holds four games.
    void twoRecordsOfOneGame() {
        Team t;
        GameStatsRecord again;
        again.GameId = 2;
        const size_t s = seat(again, 0, Ann);
        again.Points[s] = 4;
        t.stats.append(again);
        const Series series = t.fill(Ann, annCaption, 0, false);
        QCOMPARE(series.pointCount, 4);
        // Each record of a listed game adds a point, so four games give five labels. The extra one
        // carries game 2's date.
        QCOMPARE(series.labels.size(), 5);
        QCOMPARE(series.labels.last(), QStringLiteral("Jan17/03"));
        QCOMPARE(series.values.last().value(), 4.0);
        // The total adds every point: 8 plus the second record's 4.
        QCOMPARE(series.footer, QStringLiteral("Total = 12"));
    }

    // The largest statistics file: 32,767 games, each with its record. A fill finds each
    // game's records at once (a pass over every record per game took seconds).
    void fillAtTheLargestTeam() {
        QList<ScheduleRecord> schedule;
        QList<GameStatsRecord> stats;
        // Ids run from 32767 down to 1, and each date is 1920-01-01 plus the id in days. Records
        // therefore come newest first, and oldest-first order must reverse them.
        for (int k = 0; k < 32767; ++k) {
            const qint16 id = qint16(32767 - k);
            schedule.append(game(id, QDate(1920, 1, 1).addDays(id), 2));
            GameStatsRecord r;
            r.GameId = id;
            // Ann moves through slots 0 to 24 in turn, so her slot differs from game to game.
            r.Points[seat(r, k % 25, Ann)] = qint16(k % 7);
            stats.append(r);
        }
        const QList<GameListEntry> games = GameLists::statGames(stats, schedule);
        PlayerGraphSeries::Input in;
        in.stats = &stats;
        in.games = &games;
        in.playerId = Ann;
        in.playerCaption = annCaption;
        const qint64 start = threadCpuMs();
        const Series series = PlayerGraphSeries::fill(in);
        const qint64 spentMs = threadCpuMs() - start;
        QCOMPARE(series.pointCount, 32767);
        QCOMPARE(series.values.size(), 32767);
        // The oldest game is id 1, written at k = 32766, so the first value is 32766 % 7. The last
        // is id 32767 at k = 0, which is 0.
        QCOMPARE(series.values.first().value(), double(32766 % 7));
        QCOMPARE(series.values.last().value(), 0.0);
        // The clock covers only the fill; statGames ran before it started.
        QVERIFY2(spentMs < LargestTeamPassMs, qPrintable(QStringLiteral("%1 ms of CPU").arg(spentMs)));
    }

    // Ann is seated twice in game 4: in slot 0 from the fixture and in slot 5 here.
    void playerInTwoSlots() {
        Team t;
        // Index 3 of stats is game 4 by the fixture's file order, and the check guards that order.
        GameStatsRecord& g4 = t.stats[3];
        QCOMPARE(g4.GameId, qint16(4));
        const size_t s = seat(g4, 5, Ann);
        g4.Points[s] = 70, g4.FaceoffsWon[s] = 3, g4.FaceoffsLost[s] = 0, g4.FaceoffPercent[s] = 1000;
        // Totals take the first slot; the ratio members add both and show the later one.
        const Series points = t.fill(Ann, annCaption, 0, false);
        QCOMPARE(points.values.first().value(), 1.0);
        QCOMPARE(points.footer, QStringLiteral("Total = 8"));
        // The axis reads both slots, so slot 5's 70 raises the top to 70 while the value stays 1.
        QCOMPARE(points.scaleTop, 70.0);
        // Face-offs add across both slots and game 6: won 1 + 3 + 1 and lost 1.
        const Series fo = t.fill(Ann, annCaption, 17, false);
        QCOMPARE(fo.values.first().value(), 1000.0);
        QCOMPARE(fo.footer, QStringLiteral("Current Average = 833")); // 5 of 6
    }

    // A player held in slot 26 to 30 is drawn, and the axis makes room for the value.
    void laterSlotsRaiseTheAxis_data() {
        QTest::addColumn<int>("slot"); // from 0
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        // 95 rounds up to 100, whichever of slots 26 to 30 holds it.
        QTest::newRow("points in slot 26") << 25 << 0 << 95.0 << 0.0 << 100.0;
        QTest::newRow("points in slot 30") << 29 << 0 << 95.0 << 0.0 << 100.0;
        // 84.5 periods round down to 84, then up to 90.
        QTest::newRow("periods played in slot 28") << 27 << 1 << 84.5 << 0.0 << 90.0;
        // -30.5 puts the bottom one lower, at -31.5. No value above 0 leaves the top at 0.
        QTest::newRow("plus/minus in slot 30") << 29 << 16 << -30.5 << -31.5 << 0.0;
    }
    void laterSlotsRaiseTheAxis() {
        QFETCH(int, slot);
        QFETCH(int, index);
        QFETCH(double, value);
        QFETCH(double, bottom);
        QFETCH(double, top);
        GameStatsRecord r;
        r.GameId = 6;
        seat(r, 0, Bo);
        const size_t s = seat(r, slot, Ann);
        if (index == 0) r.Points[s] = qint16(value);
        if (index == 1) r.PeriodsPlayed[s] = float(value);
        if (index == 16) r.PlusMinus[s] = float(value);
        Team t;
        t.stats = {r};
        // Only game 6 is both scheduled and recorded now, so the graph has a single point.
        t.games = GameLists::statGames(t.stats, t.schedule);
        const Series series = t.fill(Ann, annCaption, index, false);
        QCOMPARE(series.values, Values{value});
        QCOMPARE(series.scaleBottom, bottom);
        QCOMPARE(series.scaleTop, top);
    }

    // roundedTop rounds up to a multiple of 10, keeping 0 and any multiple as they are. 32767 goes
    // to 32770, past the qint16 range.
    void axisTop_data() {
        QTest::addColumn<int>("largest");
        QTest::addColumn<int>("top");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("37") << 37 << 40;
        QTest::newRow("40") << 40 << 40;
        QTest::newRow("1") << 1 << 10;
        QTest::newRow("32767") << 32767 << 32770;
    }
    void axisTop() {
        QFETCH(int, largest);
        QFETCH(int, top);
        QCOMPARE(PlayerGraphSeries::roundedTop(largest), top);
    }

    // A label is the month's short name, the two-digit day, a separator and the two-digit year.
    void labels() {
        QCOMPARE(PlayerGraphSeries::pointLabel(QDate(2003, 1, 5), QLocale(QLocale::English)),
                 QStringLiteral("Jan05/03"));
        QCOMPARE(PlayerGraphSeries::pointLabel(QDate(2010, 12, 31), QLocale(QLocale::English)),
                 QStringLiteral("Dec31/10"));
    }

    // The labels take the system's date separator, a fractional total its decimal
    // separator; whole totals and the "#000" of the ratios have none.
    void separatorsOfTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("footers"); // periods played, games tied, points, face-off %
        const QStringList slashes{"Jan05/03", "Jan10/03", "Jan10/03", "Jan17/03"};
        const QStringList english{"Total = 7.5", "Total = 0.3", "Total = 8", "Current Average = 667"};
        const QStringList comma{"Total = 7,5", "Total = 0,3", "Total = 8", "Current Average = 667"};
        // The C locale and the US and UK English locales keep the slash in labels and the point in
        // fractions.
        QTest::newRow("C") << QLocale::c() << slashes << english;
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << slashes << english;
        QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << slashes << english;
        QTest::newRow("en_CA") << QLocale(QLocale::English, QLocale::Canada)
                               << QStringList{"Jan05-03", "Jan10-03", "Jan10-03", "Jan17-03"} << english;
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                               << QStringList{"Jan05.03", "Jan10.03", "Jan10.03", "Jan17.03"} << comma;
        // Hungarian's lowercase month name is kept, and the blanks after its dots are dropped from
        // the label.
        QTest::newRow("hu_HU, blanks after the dots")
            << QLocale(QLocale::Hungarian, QLocale::Hungary)
            << QStringList{"jan05.03", "jan10.03", "jan10.03", "jan17.03"} << comma;
        const QString jan = QString::fromUtf8("\u064a\u0646\u0627"); // the first three letters of January
        QTest::newRow("ar_EG, direction marks left out")
            << QLocale(QLocale::Arabic, QLocale::Egypt)
            << QStringList{jan + "05/03", jan + "10/03", jan + "10/03", jan + "17/03"}
            << QStringList{QString::fromUtf8("Total = 7\u066b5"), QString::fromUtf8("Total = 0\u066b3"),
                           "Total = 8", "Current Average = 667"};
    }
    void separatorsOfTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, footers);
        Team t;
        // Periods Played (7.5) and games tied (0.3) carry fractions, so the decimal separator
        // shows. Points and face-off % footers have none.
        const Series periods = t.fill(Ann, annCaption, 1, false, 45, locale);
        QCOMPARE(periods.labels, labels);
        QCOMPARE(periods.footer, footers[0]);
        QCOMPARE(t.fill(Cy, cyCaption, 12, true, 45, locale).footer, footers[1]);
        QCOMPARE(t.fill(Ann, annCaption, 0, false, 45, locale).footer, footers[2]);
        QCOMPARE(t.fill(Ann, annCaption, 17, false, 45, locale).footer, footers[3]);
        // The labels of a fill are those of pointLabel.
        QCOMPARE(PlayerGraphSeries::pointLabel(QDate(2003, 1, 17), locale), labels[3]);
    }
};

QTEST_MAIN(TestPlayerGraphSeries)
#include "tst_playergraphseries.moc"
