// The player graph's work when it opens: the list of games with statistics and one fill
// (a player's points over a season of 300 games, 25 players a game), beside a plain loop
// summing the same field of the same player over the same records. The ratio is what
// matters: the fill also sorts, labels and scales.
#include "BenchFloor.h"
#include "common/team/TeamState.h"
#include "graphs/PlayerGraphSeries.h"
#include "stats/GameLists.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Games = 300;
constexpr int GraphPlayers = 25;
constexpr qint16 Shown = 13; // a player in the middle of the slots

TeamState& graphSeason() {
    static TeamState* state = [] {
        auto* s = new TeamState;
        const QDate opening(2003, 10, 1);
        for (int g = 0; g < Games; ++g) {
            ScheduleRecord game;
            game.GameId = qint16(g + 1);
            // Two games a day now and then, so the sort has ties to keep in order.
            game.GameDate.setDate(opening.addDays(g - g / 7));
            game.GameType = ScheduleRecord::Game;
            s->scheduleRecords.append(game);

            GameStatsRecord stats;
            // Saved in another order than the schedule's.
            stats.GameId = qint16((g * 7) % Games + 1);
            for (int p = 0; p < GraphPlayers; ++p) {
                stats.PlayerIds[p] = qint16(p + 1);
                stats.Points[p] = qint16((g + p) % 4);
            }
            s->statsRecords.append(stats);
        }
        return s;
    }();
    return *state;
}

PlayerGraphSeries::Series buildAndFill(TeamState& s) {
    GameLists::BuildStatGames(s);
    PlayerGraphSeries::Input in;
    in.stats = &s.statsRecords;
    in.games = &s.statGames;
    in.playerId = Shown;
    in.playerCaption = QStringLiteral("13  Ann  Lee");
    in.index = 0; // points
    in.minutesPerGame = 45;
    in.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return PlayerGraphSeries::fill(in);
}

qint64 plainSum(const TeamState& s) {
    qint64 total = 0;
    for (const GameStatsRecord& r : s.statsRecords)
        for (int slot = 0; slot < GraphPlayers; ++slot)
            if (r.PlayerIds[slot] == Shown) {
                total += r.Points[slot];
                break;
            }
    return total;
}

void BM_PlayerGraphStatGamesAndFill(benchmark::State& st) {
    TeamState& s = graphSeason();
    const qint64 start = processCpuNs();
    for (auto _ : st)
        benchmark::DoNotOptimize(buildAndFill(s));
    reportFloorRun(st, "plain loop", double(processCpuNs() - start),
                   [&] { benchmark::DoNotOptimize(plainSum(s)); });
    st.counters["points"] = double(s.statGames.size());
    if (buildAndFill(s).footer != QStringLiteral("Total = %1").arg(plainSum(s)))
        st.SkipWithError("the fill and the plain loop disagree");
}

void BM_PlainLoopSameField(benchmark::State& st) {
    const TeamState& s = graphSeason();
    for (auto _ : st)
        benchmark::DoNotOptimize(plainSum(s));
}

} // namespace

BENCHMARK(BM_PlayerGraphStatGamesAndFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopSameField)->Unit(benchmark::kMicrosecond);
