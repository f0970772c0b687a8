/*
 * Loads game 5 of a small team into a StatsSheet and checks the grid texts, the totals row, the
 * score boxes and the cached values. Team holds a TeamState, the sheet built over player ids 11,
 * 12, and so on, and the shown view. Each test builds its record with recordFor, calls loadGame,
 * and then reads the grid. The cases cover three-digit rates, zeros that stay empty in player rows
 * but show in totals, players found by id rather than by slot, the other view's cached values, and
 * the state loadGame resets.
 */
#include "stats/StatNumber.h"
#include "stats/StatsSheet.h"

#include <QTest>

using namespace StatColumn;

namespace {

// A record of game 5 with the given players in slots 1, 2, ...
GameStatsRecord recordFor(const QList<qint16>& players) {
    GameStatsRecord r;
    r.GameId = 5;
    // Slot i holds players[i]; any later slots keep their default values.
    for (int i = 0; i < players.size(); ++i)
        r.PlayerIds[i] = players[i];
    return r;
}

struct Team {
    TeamState state;
    std::unique_ptr<StatsSheet> sheet;
    // The sheet is built only after the records and minutes are set in the state.
    Team(const QList<GameStatsRecord>& records, StatView view = StatView::Skater, int players = 3) {
        state.statsRecords = records;
        state.minutesPerGame = 60;
        QList<qint16> ids;
        // Row i belongs to player 11 + i, so the ids that recordFor places in slots decide which
        // row reads which slot.
        for (int i = 0; i < players; ++i)
            ids.append(qint16(11 + i));
        sheet = std::make_unique<StatsSheet>(state, ids);
        sheet->grid().setView(view);
    }
    StatGrid& grid() { return sheet->grid(); }
    QString totals(int column) { return grid().text(column, grid().totalsRow()); }
};

} // namespace

class TestGameLoad : public QObject {
    Q_OBJECT
private slots:
    void ratesShowAsThreeDigits() {
        GameStatsRecord r = recordFor({11});
        r.ShootingPercent[0] = 63;
        r.FaceoffPercent[0] = 62.5f;
        Team t({r});
        QVERIFY(t.sheet->loadGame(5));
        // A rate of 63 is padded to three digits as 063; 62.5 also reads back as 63, in both text
        // and value.
        QCOMPARE(t.grid().text(T19, 0), QStringLiteral("063"));
        QCOMPARE(t.grid().value(T19, 0), 63.0f);
        QCOMPARE(t.grid().text(T17, 0), QStringLiteral("063"));
        QCOMPARE(t.grid().value(T17, 0), 63.0f);
    }

    void zerosEmptyInRowsButNotInTotals() {
        GameStatsRecord r = recordFor({11, 12});
        r.Goals[0] = 0;
        r.Penalties[1] = 0;
        r.PeriodsPlayed[0] = 0;
        Team t({r});
        t.sheet->loadGame(5);
        // All three rows stay empty: zero values give no text, and player 13 has no slot at all.
        for (int c = 0; c < Count; ++c)
            for (int row = 0; row < 3; ++row)
                QCOMPARE(t.grid().text(c, row), QString());
        // The totals row shows 0 where the player rows show nothing.
        QCOMPARE(t.totals(T4), QStringLiteral("0"));
        QCOMPARE(t.totals(T11), QStringLiteral("0"));
        QCOMPARE(t.totals(T17), QString()); // no face-offs: no rate
        QCOMPARE(t.totals(T19), QString()); // no shots: no rate
    }

    void noRecordLeavesEverythingEmpty() {
        Team t({recordFor({11})});
        // Game 6 has no record, so the load fails and the index stays at -1.
        QVERIFY(!t.sheet->loadGame(6));
        QCOMPARE(t.sheet->statsRecordIndex(), -1);
        QCOMPARE(t.totals(T4), QString());
        QCOMPARE(t.grid().score(StatGrid::Home, StatGrid::TotalBox), QString());
        QCOMPARE(t.state.changesMade, false);
        QCOMPARE(t.grid().fill().loading, false);
    }

    void totalsShootingRate_data() {
        QTest::addColumn<int>("shots");
        QTest::addColumn<QString>("rate");
        // The rate is goals per thousand shots, so 1 of 6 gives 167, 1 of 16 gives 063, and 1 of 1
        // grows to four digits.
        QTest::newRow("1 on 3") << 3 << "333";
        QTest::newRow("1 on 6") << 6 << "167";
        QTest::newRow("1 on 16") << 16 << "063";
        QTest::newRow("1 on 1") << 1 << "1000";
        QTest::newRow("no shots") << 0 << "";
    }
    void totalsShootingRate() {
        QFETCH(int, shots);
        QFETCH(QString, rate);
        GameStatsRecord r = recordFor({11, 12});
        r.Goals[0] = 1;
        // Shots are split over the two slots, for example 3 as 2 and 1, so the rate comes from the
        // summed shots.
        r.ShotsOnGoal[0] = qint16(shots - shots / 2);
        r.ShotsOnGoal[1] = qint16(shots / 2);
        Team t({r});
        t.sheet->loadGame(5);
        QCOMPARE(t.totals(T19), rate);
    }

    void scoreTotalIsTheSumOfThePeriods() {
        GameStatsRecord r = recordFor({});
        r.TeamGoals = {1, 2, 0, 1, 99};
        r.OpponentGoals = {0, 0, 3, 0, 0};
        Team t({r});
        t.sheet->loadGame(5);
        // The fifth box is the sum of the four periods, 1+2+0+1 = 4, not the stored 99; zero
        // periods show empty.
        const QStringList home = {"1", "2", "", "1", "4"}, away = {"", "", "3", "", "3"};
        for (int box = 0; box < 5; ++box) {
            QCOMPARE(t.grid().score(StatGrid::Home, box), home[box]);
            QCOMPARE(t.grid().score(StatGrid::Away, box), away[box]);
        }
    }

    void playerWhoLeftAddsNothing() {
        GameStatsRecord r = recordFor({99, 12});
        r.Goals[0] = 5;
        r.Goals[1] = 2;
        Team t({r});
        t.sheet->loadGame(5);
        // Player 99 is not on the team, so his slot is ignored and row 0 (player 11) finds no
        // slot.
        QCOMPARE(t.grid().text(T4, 0), QString());
        QCOMPARE(t.grid().text(T4, 1), QStringLiteral("2"));
        QCOMPARE(t.totals(T4), QStringLiteral("2"));
    }

    void rowsFindTheirSlotByPlayer() {
        GameStatsRecord r = recordFor({13, 11, 13});
        r.Assists[0] = 4;
        r.Assists[1] = 1;
        r.Assists[2] = 7; // a second slot of the same player is never read
        Team t({r});
        t.sheet->loadGame(5);
        // Row 0 (player 11) reads slot 1 and row 2 (player 13) reads slot 0; the total is 1 + 4 =
        // 5, with no 7 from slot 2.
        QCOMPARE(t.grid().text(T10, 0), QStringLiteral("1"));
        QCOMPARE(t.grid().text(T10, 2), QStringLiteral("4"));
        QCOMPARE(t.totals(T10), QStringLiteral("5"));
    }

    void otherViewIsKept() {
        GameStatsRecord r = recordFor({11});
        r.GoalsAgainstOT[0] = 2.5f;
        r.GoalsAgainstAverage[0] = 3.5f;
        r.SavesP2[0] = 1.5f;
        r.PlusMinus[0] = 2.5f;
        r.FaceoffPercent[0] = 3.5f;
        r.PenaltyMinutes[0] = 4;
        {
            Team t({r}, StatView::Skater);
            t.sheet->loadGame(5);
            QCOMPARE(t.sheet->cached(T6, 0), 2.0); // whole-number caches round halves to even
            QCOMPARE(t.sheet->cached(T15, 0), 4.0);
            QCOMPARE(t.sheet->cached(T7, 0), 1.5);
            QCOMPARE(t.sheet->cached(T16, 0), 0.0); // the view shown is not kept
        }
        {
            // With the goalie view shown, the other view's values are the ones kept in the cache.
            Team t({r}, StatView::Goalie);
            t.sheet->loadGame(5);
            QCOMPARE(t.sheet->cached(T16, 0), 2.0);
            QCOMPARE(t.sheet->cached(T17, 0), 4.0);
            QCOMPARE(t.sheet->cached(T12, 0), 4.0);
            QCOMPARE(t.sheet->cached(T13, 0), 0.0); // points are worked out again when saved
        }
    }

    void goalieTotalsCountEachGoalOnce() {
        // A skater's slot of zeros, then a goalie: adding his GAO must not count his
        // goals twice in the TOTALS GA.
        GameStatsRecord r = recordFor({11, 12});
        r.GoalsAgainstP1[1] = 2;
        r.GoalsAgainstOT[1] = 1;
        r.GoalsAgainst[1] = 3;
        r.GoalieMinutesPlayed[1] = 60;
        r.SavesP1[1] = 27;
        r.Saves[1] = 27;
        r.SavePercent[1] = 900;
        Team t({r}, StatView::Goalie, 2);
        t.sheet->loadGame(5);
        // The total is the row's 3, not 3 plus the 1 again.
        QCOMPARE(t.totals(T14), QStringLiteral("3"));
        QCOMPARE(t.totals(T15), QStringLiteral("300"));
        // 27 saves of 30 shots gives 900.
        QCOMPARE(t.totals(T17), QStringLiteral("900"));
        QCOMPARE(t.grid().text(T14, 1), QStringLiteral("3"));
        QCOMPARE(t.grid().text(T17, 1), QStringLiteral("900"));
    }

    // No minutes, no average: not the sum of the rows' stored averages.
    void goalieAverageWithoutMinutesIsEmpty() {
        GameStatsRecord r = recordFor({11, 12});
        r.GoalsAgainstAverage[0] = 250;
        r.GoalsAgainstAverage[1] = 100;
        r.GoalsAgainst[0] = 2;
        Team t({r}, StatView::Goalie, 2);
        t.sheet->loadGame(5);
        // The stored averages of 250 and 100 are not summed; without minutes there is no average.
        QCOMPARE(t.totals(T15), QString());
        QCOMPARE(t.totals(T17), QStringLiteral("000")); // goals against, no saves
    }

    void notesAndIndex() {
        // Record a is game 4, so game 5 is found at index 1; its notes come back trimmed, and
        // loading clears changesMade.
        GameStatsRecord a = recordFor({11}), b = recordFor({11});
        a.GameId = 4;
        b.GameNotes.set(QStringLiteral("  Tight game  "));
        Team t({a, b});
        t.state.changesMade = true;
        QVERIFY(t.sheet->loadGame(5));
        QCOMPARE(t.sheet->statsRecordIndex(), 1);
        QCOMPARE(t.sheet->SelectedGameId, qint16(5));
        QCOMPARE(t.grid().notes(), QStringLiteral("Tight game"));
        QCOMPARE(t.state.changesMade, false);
    }
};

QTEST_APPLESS_MAIN(TestGameLoad)
#include "tst_gameload.moc"
