// The game filter as it opens: the games with statistics built from the tables, then one
// count over them, for a long season (300 statistics records, 300 scheduled games). Beside
// it, a bare loop joining the same game numbers, as the floor such a join can reach. The
// "frames" counter is the time per run as a share of one 16 ms frame.
#include "common/TeamState.h"
#include "stats/GameFilter.h"
#include "stats/GameLists.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int SeasonSize = 300;
constexpr double FrameMs = 16.0;

TeamState season() {
    TeamState s;
    for (int i = 0; i < SeasonSize; ++i) {
        ScheduleRecord r;
        r.GameId = qint16(i + 1);
        r.TeamName.set(QStringLiteral("Eagles"));
        r.Opponent.set(QStringLiteral("Opponent number %1").arg(i % 12));
        // Newest first, as the schedule is often kept, so the sort has work to do.
        r.GameDate.setDate(QDate(2003, 9, 1).addDays(SeasonSize - i));
        r.GameType = qint16(2 + i % 3);
        s.scheduleRecords.append(r);
        GameStatsRecord g;
        g.GameId = qint16((i * 7) % SeasonSize + 1); // file order differs from schedule order
        s.statsRecords.append(g);
    }
    return s;
}

void reportFrames(benchmark::State& st, const QElapsedTimer& clock) {
    st.counters["frames"] = double(clock.nsecsElapsed()) / 1e6 / double(st.iterations()) / FrameMs;
}

void BM_FilterOpen300(benchmark::State& st) {
    TeamState s = season();
    const GameFilter::Conditions all{QDate(2003, 1, 1), QDate(2005, 1, 1), GameFilter::AllTeams,
                                     GameFilter::AllTypes};
    QElapsedTimer clock;
    clock.start();
    for (auto _ : st) {
        GameLists::BuildStatGames(s);
        const GameFilter::Count c = GameFilter::recount(s.statGames, all);
        benchmark::DoNotOptimize(c.games);
    }
    reportFrames(st, clock);
}

void BM_PlainJoin300(benchmark::State& st) {
    const TeamState s = season();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : st) {
        int matches = 0;
        for (const GameStatsRecord& g : s.statsRecords)
            for (const ScheduleRecord& r : s.scheduleRecords)
                if (g.GameId == r.GameId && r.GameType > ScheduleRecord::Practice) ++matches;
        benchmark::DoNotOptimize(matches);
    }
    reportFrames(st, clock);
}

} // namespace

BENCHMARK(BM_FilterOpen300);
BENCHMARK(BM_PlainJoin300);
