// The Stats Manager's totals over the filtered games for a long season: 300 games of 25
// players, every game with a record, in the skater and the goalie view. Beside it, in the
// same run, reading the same stats.dah bytes with one plain read call; "x_floor" is the CPU
// time of the totals over the CPU time of that read, the two in turn at every iteration (a
// few times is what summing every column of every record costs; much more would mean
// records decoded again or texts built in the loop).
#include "BenchFloor.h"
#include "BenchPlain.h"
#include "common/files/RecordFile.h"
#include "common/team/TeamState.h"
#include "stats/FilterConditions.h"
#include "stats/GameLists.h"
#include "stats/StatsSheet.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int SeasonSize = 300;
constexpr int Players = 25;

TeamState season() {
    TeamState s;
    s.minutesPerGame = 45;
    for (int i = 0; i < SeasonSize; ++i) {
        ScheduleRecord r;
        r.GameId = qint16(i + 1);
        r.Opponent.set(QStringLiteral("Opponent number %1").arg(i % 12));
        r.GameDate.setDate(QDate(2003, 9, 1).addDays(i));
        r.GameType = qint16(2 + i % 3);
        s.scheduleRecords.append(r);
        GameStatsRecord g;
        g.GameId = qint16(i + 1);
        for (int p = 0; p < Players; ++p) {
            g.PlayerIds[p] = qint16(p + 1);
            g.Goals[p] = qint16((i + p) % 3);
            g.ShotsOnGoal[p] = qint16((i * p) % 7);
            g.Assists[p] = qint16(p % 2);
            g.PlusMinus[p] = float((i + p) % 5) / 2 - 1;
            g.PeriodsPlayed[p] = 3;
            g.GoalieMinutesPlayed[p] = p == 0 ? 45 : 0;
            g.GoalsAgainst[p] = p == 0 ? qint16(i % 5) : 0;
            g.Saves[p] = p == 0 ? qint16(20 + i % 9) : 0;
            g.GoalsAgainstOT[p] = p == 0 ? 0.5f : 0;
        }
        g.TeamGoals = {1, 1, qint16(i % 3), 0, qint16(2 + i % 3)};
        g.OpponentGoals = {1, 0, 1, 0, 2};
        s.statsRecords.append(g);
    }
    GameLists::BuildStatGames(s);
    return s;
}

void BM_FilterTotals300(benchmark::State& st) {
    TeamState s = season();
    QList<qint16> ids;
    for (int p = 1; p <= Players; ++p)
        ids.append(qint16(p));
    StatsSheet sheet(s, ids);
    sheet.grid().setView(st.range(0) ? StatView::Goalie : StatView::Skater);
    const FilterConditions all{QDate(2003, 1, 1), QDate(2005, 1, 1), QStringLiteral(" ALL TEAMS"), 0};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stats.dah"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) st.SkipWithError("cannot write stats.dah");
        for (const QByteArray& bytes : RecordFile::encodeAll(s.statsRecords))
            f.write(bytes);
    }

    InTurn turns;
    for (auto _ : st) {
        turns.floor(st, [&] { benchmark::DoNotOptimize(plainRead(path)); });
        turns.item(st, [&] {
            sheet.showFilterTotals(&all);
            benchmark::DoNotOptimize(sheet.FilterWins);
        });
    }
    turns.report(st, "plain read");
}

} // namespace

BENCHMARK(BM_FilterTotals300)->ArgName("goalies")->Arg(0)->Arg(1)->MeasureProcessCPUTime();
