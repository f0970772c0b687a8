#include "TeamFixture.h"
#include "stats/GameLists.h"

#include <QTest>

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

QList<qint16> idsOf(const QList<GameListEntry>& games) {
    QList<qint16> ids;
    for (const GameListEntry& g : games)
        ids.append(g.GameId);
    return ids;
}

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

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
        TeamState s;
        GameLists::setGameCaptions(s, items);
        QCOMPARE(s.gameCaptions.size(), 3);
        QCOMPARE(s.gameCaptions[1].trimmed(), QStringLiteral("Eagles at Owls"));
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
        QCOMPARE(idsOf(games), (QList<qint16>{4, 2, 3, 1}));
        QCOMPARE(games[0].Opponent.text(), QStringLiteral("D"));
        QCOMPARE(games[0].GameType, qint16(4));
        QCOMPARE(games[0].GameDate, day.addDays(-7));
    }

    void statGamesLeaveOutUnscheduledAndUntyped() {
        const QList<ScheduleRecord> schedule = {entry(1, QDate(2003, 1, 3), "A", 0, 1),
                                                entry(2, QDate(2003, 1, 2), "B", 1, 1),
                                                entry(3, QDate(2003, 1, 1), "C", 2, 1)};
        const QList<GameStatsRecord> stats = {statsOf(1), statsOf(2), statsOf(3), statsOf(9)};
        QCOMPARE(idsOf(GameLists::statGames(stats, schedule)), QList<qint16>{3});
        TeamState s;
        s.scheduleRecords = schedule;
        s.statsRecords = stats;
        GameLists::BuildStatGames(s);
        QCOMPARE(idsOf(s.statGames), QList<qint16>{3});
        s.clearTeam();
        QVERIFY(s.statGames.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestGameLists)
#include "tst_gamelists.moc"
