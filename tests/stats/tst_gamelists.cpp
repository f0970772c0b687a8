#include "CpuClock.h"
#include "GameIds.h"
#include "TeamFixture.h"
#include "stats/GameLists.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

ScheduleRecord entry(qint16 id, const QDate& date, const QString& opponent, qint16 type, qint16 home,
                     const QString& team = QStringLiteral("Eagles")) {
    ScheduleRecord r = TeamFixture::game(id, date, opponent);
    r.TeamName.set(team);
    r.GameType = type;
    r.HomeGame = home;
    r.GameTime.set(QStringLiteral("7:00 PM"));
    return r;
}

GameStatsRecord statsOf(qint16 id) {
    GameStatsRecord r;
    r.GameId = id;
    return r;
}

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// The reference order: the plain exchange sort run step by step over the games in the
// order of the statistics file.
QList<qint16> exchangeSorted(QList<GameListEntry> games) {
    for (qsizetype i = 0; i < games.size(); ++i)
        for (qsizetype j = 0; j <= i; ++j)
            if (games[i].GameDate < games[j].GameDate) games.swapItemsAt(i, j);
    return gameIdsOf(games);
}

// Game k + 1 on day dayOffsets[k] of a season, its statistics record k-th in the file.
struct Season {
    QList<ScheduleRecord> schedule;
    QList<GameStatsRecord> stats;
    QList<GameListEntry> inFileOrder;
};
Season seasonOf(const QList<int>& dayOffsets) {
    Season s;
    const QDate opening(2003, 10, 1);
    for (qsizetype k = 0; k < dayOffsets.size(); ++k) {
        const qint16 id = qint16(k + 1);
        ScheduleRecord r = entry(id, opening.addDays(dayOffsets[k]), QStringLiteral("Team %1").arg(id), 2, 1);
        // A schedule entry that was never given a date reads as no date at all.
        if (dayOffsets[k] < 0) r.GameDate = VariantDate();
        s.schedule.append(r);
        s.stats.append(statsOf(id));
        GameListEntry e;
        e.GameId = id;
        e.GameDate = r.GameDate.date();
        s.inFileOrder.append(e);
    }
    // The schedule in another order than the statistics file.
    std::reverse(s.schedule.begin(), s.schedule.end());
    return s;
}

} // namespace

class TestGameLists : public QObject {
    Q_OBJECT
private slots:
    void selectorCaptions_data() {
        QTest::addColumn<int>("home");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortCaption");
        QTest::newRow("home game") << 1 << "Hawks at Eagles  1/10/03"
                                   << "Hawks at Eagles";
        QTest::newRow("away game") << 0 << "Eagles at Hawks  1/10/03"
                                   << "Eagles at Hawks";
    }
    void selectorCaptions() {
        QFETCH(int, home);
        QFETCH(QString, caption);
        QFETCH(QString, shortCaption);
        const QList<ScheduleRecord> schedule = {entry(4, QDate(2003, 1, 10), "  Hawks ", 2, qint16(home))};
        const auto items = GameLists::selectorItems(schedule, kUs);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].caption, caption);
        QCOMPARE(items[0].shortCaption, shortCaption.leftJustified(50, u' '));
        QCOMPARE(items[0].gameId, qint16(4));
        QCOMPARE(items[0].date, QDate(2003, 1, 10));
        QCOMPARE(items[0].time, QStringLiteral("7:00 PM   "));
    }

    void selectorSkipsPracticesOnly() {
        const QList<ScheduleRecord> schedule = {
            entry(1, QDate(2003, 1, 1), "Owls", 1, 1), entry(2, QDate(2003, 1, 2), "Owls", 0, 1),
            entry(3, QDate(2003, 1, 3), "Owls", 3, 0), entry(4, QDate(2003, 1, 4), "Owls", 4, 1)};
        const auto items = GameLists::selectorItems(schedule, kUs);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].gameId, qint16(2)); // type 0 gets an item
        QCOMPARE(items[2].gameId, qint16(4));
        QCOMPARE(items[1].shortCaption.trimmed(), QStringLiteral("Eagles at Owls"));
    }

    void longCaptionIsCut() {
        const QList<ScheduleRecord> schedule = {
            entry(1, QDate(2003, 1, 1), QString(40, u'O'), 2, 1, QString(40, u'E'))};
        const auto items = GameLists::selectorItems(schedule, kUs);
        QCOMPARE(items[0].shortCaption, (QString(40, u'O') + " at " + QString(40, u'E')).left(50));
    }

    void statGamesOldestFirstByTheExchangeSort() {
        const QDate day(2003, 10, 12);
        const QList<ScheduleRecord> schedule = {entry(1, day, "A", 2, 1), entry(2, day, "B", 2, 1),
                                                entry(3, day, "C", 3, 1),
                                                entry(4, day.addDays(-7), "D", 4, 0)};
        const QList<GameStatsRecord> stats = {statsOf(1), statsOf(2), statsOf(3), statsOf(4)};
        const auto games = GameLists::statGames(stats, schedule);
        QCOMPARE(gameIdsOf(games), (QList<qint16>{4, 2, 3, 1}));
        QCOMPARE(games[0].Opponent.text(), QStringLiteral("D"));
        QCOMPARE(games[0].GameType, qint16(4));
        QCOMPARE(games[0].GameDate, day.addDays(-7));
    }

    // Games of one date end where the plain exchange sort puts them, whatever the dates
    // and the order of the statistics file (a day offset of -1: an entry without a date).
    void statGamesKeepTheExchangeOrderOfTies_data() {
        QTest::addColumn<QList<int>>("days");
        QTest::newRow("one date, then an earlier one") << QList<int>{5, 5, 5, 1};
        QTest::newRow("one date only") << QList<int>{3, 3, 3, 3, 3};
        QTest::newRow("oldest first") << QList<int>{1, 2, 2, 3, 3, 3};
        QTest::newRow("newest first") << QList<int>{9, 9, 7, 7, 5, 5, 3, 3, 1, 1};
        QTest::newRow("a run turned more often than it is long")
            << QList<int>{8, 8, 8, 1, 2, 3, 4, 5, 6, 7, 1};
        QTest::newRow("runs growing between turns")
            << QList<int>{6, 6, 2, 6, 4, 6, 6, 1, 4, 4, 6, 0, 6, 2, 4, 6};
        QTest::newRow("entries without a date") << QList<int>{4, -1, 4, -1, 2, 4, -1, 0};
        QRandomGenerator random(20031012);
        for (int row = 0; row < 40; ++row) {
            QList<int> days;
            const int dates = 1 + row % 6;
            const int games = 2 + int(random.bounded(60));
            for (int k = 0; k < games; ++k)
                days.append(int(random.bounded(dates)));
            QTest::addRow("random %d: %d games on %d dates", row, games, dates) << days;
        }
    }
    void statGamesKeepTheExchangeOrderOfTies() {
        QFETCH(QList<int>, days);
        const Season season = seasonOf(days);
        QCOMPARE(gameIdsOf(GameLists::statGames(season.stats, season.schedule)),
                 exchangeSorted(season.inFileOrder));
    }

    // Two records of one game, and one game number twice in the schedule, each give an
    // entry, in the order of the file and of the schedule.
    void statGamesKeepEveryMatch() {
        const QDate day(2003, 10, 12);
        const QList<ScheduleRecord> schedule = {entry(1, day, "A", 2, 1), entry(2, day, "B", 2, 1),
                                                entry(1, day.addDays(-1), "A again", 3, 1),
                                                entry(3, day.addDays(-1), "C", 2, 1)};
        const QList<GameStatsRecord> stats = {statsOf(2), statsOf(1), statsOf(3), statsOf(2)};
        const auto games = GameLists::statGames(stats, schedule);
        QList<QString> opponents;
        for (const GameListEntry& g : games)
            opponents.append(g.Opponent.text());
        // Joined: B, A, A again, C, B; then sorted as the exchange sort leaves them.
        QCOMPARE(opponents, (QList<QString>{"A again", "C", "B", "A", "B"}));
    }

    // The largest statistics file: 32,767 games, seven a day, the file newest first. The
    // list takes a few milliseconds (the nested join and the exchange sort took seconds).
    void statGamesAtTheLargestTeam() {
        QList<int> days;
        for (int k = 0; k < 32767; ++k)
            days.append((32767 - k) / 7);
        const Season season = seasonOf(days);
        const qint64 start = threadCpuMs();
        const auto games = GameLists::statGames(season.stats, season.schedule);
        const qint64 spentMs = threadCpuMs() - start;
        QCOMPARE(games.size(), 32767);
        QVERIFY2(spentMs < LargestTeamPassMs, qPrintable(QStringLiteral("%1 ms of CPU").arg(spentMs)));
        QVERIFY(std::is_sorted(games.begin(), games.end(),
                               [](const auto& a, const auto& b) { return a.GameDate < b.GameDate; }));
    }

    void statGamesLeaveOutUnscheduledAndUntyped() {
        const QList<ScheduleRecord> schedule = {entry(1, QDate(2003, 1, 3), "A", 0, 1),
                                                entry(2, QDate(2003, 1, 2), "B", 1, 1),
                                                entry(3, QDate(2003, 1, 1), "C", 2, 1)};
        const QList<GameStatsRecord> stats = {statsOf(1), statsOf(2), statsOf(3), statsOf(9)};
        QCOMPARE(gameIdsOf(GameLists::statGames(stats, schedule)), QList<qint16>{3});
        TeamState s;
        s.scheduleRecords = schedule;
        s.statsRecords = stats;
        GameLists::BuildStatGames(s);
        QCOMPARE(gameIdsOf(s.statGames), QList<qint16>{3});
        s.clearTeam();
        QVERIFY(s.statGames.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestGameLists)
#include "tst_gamelists.moc"
