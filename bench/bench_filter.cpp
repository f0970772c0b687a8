// The games with statistics (the join of the statistics records to the schedule, in date
// order) and the game filter as it opens (that list built, then one count over it), on
// teams of 300, 4,096 and 32,767 games whose statistics file is in another order than the
// schedule and where some dates hold two games. Beside them, in the same run, the floor:
// a plain hash join of the same tables and a stable sort by date.
#include "BenchFloor.h"
#include "BenchTeam.h"
#include "stats/GameFilter.h"
#include "stats/GameLists.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

const TeamState& team(int games) {
    static std::map<int, TeamState> teams;
    auto it = teams.find(games);
    if (it == teams.end()) it = teams.emplace(games, BenchTeam::tables(games)).first;
    return it->second;
}

// "items_per_second" is games per second: it stays flat while the work grows no faster
// than the number of games.
void perGame(benchmark::State& st) {
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

// The same join with a QHash of the schedule by game number, and std::stable_sort.
void hashJoin(const TeamState& s) {
    QHash<qint16, const ScheduleRecord*> byId;
    byId.reserve(s.scheduleRecords.size());
    for (const ScheduleRecord& r : s.scheduleRecords)
        if (r.GameType > ScheduleRecord::Practice) byId.insert(r.GameId, &r);
    QList<GameListEntry> games;
    games.reserve(s.statsRecords.size());
    for (const GameStatsRecord& g : s.statsRecords)
        if (const ScheduleRecord* r = byId.value(g.GameId)) {
            GameListEntry e;
            e.GameId = r->GameId;
            e.Opponent = r->Opponent;
            e.GameType = r->GameType;
            e.GameDate = r->GameDate.date();
            games.append(e);
        }
    std::stable_sort(games.begin(), games.end(),
                     [](const GameListEntry& a, const GameListEntry& b) { return a.GameDate < b.GameDate; });
    benchmark::DoNotOptimize(games.data());
}

void BM_StatGames(benchmark::State& st) {
    const TeamState& s = team(int(st.range(0)));
    const qint64 start = processCpuNs();
    for (auto _ : st)
        benchmark::DoNotOptimize(GameLists::statGames(s.statsRecords, s.scheduleRecords));
    reportFloorRun(st, "hash join", double(processCpuNs() - start), [&] { hashJoin(s); });
    perGame(st);
}

void BM_FilterOpen(benchmark::State& st) {
    TeamState s = team(int(st.range(0)));
    const GameFilter::Conditions all{QDate(1900, 1, 1), QDate(2200, 1, 1), GameFilter::AllTeams,
                                     GameFilter::AllTypes};
    const qint64 start = processCpuNs();
    for (auto _ : st) {
        GameLists::BuildStatGames(s);
        const GameFilter::Count c = GameFilter::recount(s.statGames, all);
        benchmark::DoNotOptimize(c.games);
    }
    reportFloorRun(st, "hash join", double(processCpuNs() - start), [&] { hashJoin(s); });
    perGame(st);
}

void BM_HashJoinBaseline(benchmark::State& st) {
    const TeamState& s = team(int(st.range(0)));
    for (auto _ : st)
        hashJoin(s);
    perGame(st);
}

} // namespace

BENCHMARK(BM_StatGames)->ArgName("games")->Arg(300)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterOpen)->ArgName("games")->Arg(300)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HashJoinBaseline)
    ->ArgName("games")
    ->Arg(300)
    ->Arg(4096)
    ->Arg(32767)
    ->Unit(benchmark::kMicrosecond);
