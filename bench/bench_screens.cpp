// Opening the three screens that list every game in a selector, as the coach opens them,
// on a team of 300, 4,096 and 32,767 games against 12 opponents, and of 4,096 and 32,767
// games against one (every caption "Hawks at Eagles  d MMM yyyy" or the other way round):
// Window > Stats Manager, the Stats Manager's Graph button (the team graph) and Window >
// Lineup Manager, each timed from the command to the window shown and painted (the
// offscreen platform paints an exposed window as a screen does), in CPU time of the
// process.
// - Opened again and again in one program, beside the floor of such a list: the Stats
//   Manager's captions made from the schedule and put into a bare QComboBox in one model,
//   shown and painted (for the team graph, which lists the captions the Stats Manager
//   made, those captions listed). "us_per_game" shows the growth: it stays flat when the opening
//   grows no faster than the number of games.
// - Opened the first time, in a fresh process of this program (FirstOpening.h), beside a
//   bare Qt window of the same widgets opened the same way.
#include "BenchFloor.h"
#include "BenchPlain.h"
#include "BenchProgram.h"
#include "BenchTeam.h"
#include "FirstOpening.h"
#include "stats/GameLists.h"

#include <QComboBox>
#include <QLocale>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

namespace {

BenchProgram& program(int games, int opponents) {
    static std::map<std::pair<int, int>, std::unique_ptr<BenchProgram>> all;
    auto& p = all[{games, opponents}];
    if (!p) {
        // The windows go before the application does.
        if (all.size() == 1) qAddPostRoutine([] { all.clear(); });
        p = std::make_unique<BenchProgram>(games, opponents);
    }
    return *p;
}

BenchProgram& program(const benchmark::State& st) {
    return program(int(st.range(0)), int(st.range(1)));
}

// The Stats Manager's captions as a plain program makes them: the filter item, then
// "Hawks at Eagles  1 Sep 2003" for each game, the home team second.
QStringList plainCaptions(const QList<ScheduleRecord>& schedule) {
    const QLocale locale;
    QStringList captions;
    captions.reserve(schedule.size() + 1);
    captions.append(GameLists::FilterItem);
    for (const ScheduleRecord& e : schedule) {
        if (e.isPractice()) continue;
        const QString team = e.TeamName.text().trimmed(), opponent = e.Opponent.text().trimmed();
        const bool home = e.HomeGame == 1;
        captions.append((home ? opponent : team) + QStringLiteral(" at ") + (home ? team : opponent) +
                        QStringLiteral("  ") +
                        locale.toString(e.GameDate.date(), QLocale::ShortFormat).trimmed());
    }
    return captions;
}

// The team graph's items as a plain program lists them: the filter item, then the short
// caption the Stats Manager made for each game.
QStringList plainShortCaptions(const QList<GameLists::SelectorItem>& made) {
    QStringList items;
    items.reserve(made.size() + 1);
    items.append(GameLists::FilterItem);
    for (const GameLists::SelectorItem& item : made)
        items.append(item.shortCaption.trimmed());
    return items;
}

// The floor of a selector of every game: its items made, put into a bare QComboBox the
// cheapest way (one model, and a size that measures no item), shown and painted. The CPU
// time of the process that took, -1 when it was not painted.
qint64 bareSelectorNs(const std::function<QStringList()>& items) {
    const qint64 start = processCpuNs();
    bool painted = false;
    auto box = std::make_unique<QComboBox>();
    {
        PaintSeen seen(QStringLiteral("bare"));
        box->setObjectName(QStringLiteral("bare"));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setModel(new QStringListModel(items(), box.get()));
        box->show();
        painted = untilPainted(seen);
    }
    const qint64 spent = processCpuNs() - start;
    return painted ? spent : -1;
}

// The plain captions are the program's.
bool sameCaptions(const BenchProgram& p) {
    QStringList program{GameLists::FilterItem};
    for (const GameLists::SelectorItem& item :
         GameLists::selectorItems(p.ctx.state.scheduleRecords, QLocale()))
        program.append(item.caption);
    return program == plainCaptions(p.ctx.state.scheduleRecords);
}

// Opens the screen by `open` at every iteration, timing that and its painting alone, and
// closes it between; then the floor as many times: the Stats Manager's captions made from
// the schedule, or for the team graph, which lists the captions the Stats Manager made, the
// list of those.
void timeOpenings(benchmark::State& st, BenchProgram& p, const std::function<void()>& open, Screen screen) {
    const WindowName form = formOf(screen);
    qint64 spent = 0;
    for (auto _ : st) {
        const qint64 start = processCpuNs();
        bool painted = false;
        {
            PaintSeen seen(form.text());
            open();
            painted = untilPainted(seen);
        }
        spent += processCpuNs() - start;
        if (!painted) {
            st.SkipWithError(qPrintable(form.text() + QStringLiteral(" did not open and paint")));
            return;
        }
        st.PauseTiming();
        p.close(form);
        st.ResumeTiming();
    }
    const QList<ScheduleRecord>& schedule = p.ctx.state.scheduleRecords;
    const QList<GameLists::SelectorItem> made = GameLists::selectorItems(schedule, QLocale());
    const bool listed = screen == Screen::TeamGraph;
    qint64 floor = 0;
    for (benchmark::IterationCount i = 0; i < st.iterations(); ++i) {
        const qint64 bare = listed ? bareSelectorNs([&] { return plainShortCaptions(made); })
                                   : bareSelectorNs([&] { return plainCaptions(schedule); });
        if (bare < 0) return st.SkipWithError("the bare selector was not painted");
        floor += bare;
    }
    const double runs = double(std::max<benchmark::IterationCount>(1, st.iterations()));
    reportFloor(st, listed ? "bare selector, captions listed" : "bare selector, captions made",
                double(spent) / runs, double(floor) / runs);
    st.counters["us_per_game"] = double(spent) / runs / 1e3 / double(st.range(0));
}

void BM_OpenScreen(benchmark::State& st, Screen screen) {
    BenchProgram& p = program(st);
    QString why;
    const std::function<void()> open = prepareOpening(p, screen, why);
    if (!open) return st.SkipWithError(qPrintable(why));
    timeOpenings(st, p, open, screen);
    if (screen == Screen::TeamGraph) p.close(WindowName::frmBatStats);
}

void BM_BareSelectorFill(benchmark::State& st) {
    BenchProgram& p = program(st);
    if (!sameCaptions(p)) return st.SkipWithError("the plain captions are not the program's");
    qint64 spent = 0;
    for (auto _ : st) {
        const qint64 bare = bareSelectorNs([&p] { return plainCaptions(p.ctx.state.scheduleRecords); });
        if (bare < 0) return st.SkipWithError("the bare selector was not painted");
        spent += bare;
    }
    st.counters["cpu_ms"] = double(spent) / double(st.iterations()) / 1e6;
}

// The first opening in a fresh process beside the bare window of the same widgets, each
// in a process of its own at every iteration; the widgets are those of the screen as this
// program opens it.
void BM_FirstOpen(benchmark::State& st, Screen screen) {
    BenchProgram& p = program(st);
    const QString widgets = p.dir.filePath(argumentOf(screen) + QStringLiteral(".widgets"));
    {
        QString why;
        const std::function<void()> open = prepareOpening(p, screen, why);
        if (!open) return st.SkipWithError(qPrintable(why));
        PaintSeen seen(formOf(screen).text());
        open();
        QWidget* form = p.ctx.registry.find(formOf(screen));
        if (!untilPainted(seen) || !form) return st.SkipWithError("the screen did not open");
        FirstOpening::writeWidgets(form, widgets);
        p.close(formOf(screen));
        if (screen == Screen::TeamGraph) p.close(WindowName::frmBatStats);
    }
    const QString folder = p.ctx.state.dataFolder;
    double item = 0, floor = 0;
    for (auto _ : st) {
        const double itemNs = FirstOpening::inFreshProcess(argumentOf(screen), folder);
        const double floorNs = FirstOpening::inFreshProcess(argumentOf(screen), folder, widgets);
        if (itemNs < 0 || floorNs < 0) return st.SkipWithError("a fresh process failed");
        item += itemNs;
        floor += floorNs;
        st.SetIterationTime(itemNs / 1e9);
    }
    const double runs = double(st.iterations());
    reportFloor(st, "bare window, same widgets", item / runs, floor / runs);
}

void warmSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"games", "opponents"})
        ->Args({300, BenchTeam::MostOpponents})
        ->Args({4096, BenchTeam::MostOpponents})
        ->Args({32767, BenchTeam::MostOpponents})
        ->Args({4096, 1})
        ->Args({32767, 1})
        ->Unit(benchmark::kMillisecond);
}

void firstSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"games", "opponents"})
        ->Args({300, BenchTeam::MostOpponents})
        ->Args({4096, BenchTeam::MostOpponents})
        ->Args({32767, BenchTeam::MostOpponents})
        ->Args({32767, 1})
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(BM_OpenScreen, StatsManager, Screen::StatsManager)
    ->Name("BM_OpenStatsManager")
    ->Apply(warmSizes);
BENCHMARK_CAPTURE(BM_OpenScreen, TeamGraph, Screen::TeamGraph)->Name("BM_OpenTeamGraph")->Apply(warmSizes);
BENCHMARK_CAPTURE(BM_OpenScreen, LineupManager, Screen::LineupManager)
    ->Name("BM_OpenLineupManager")
    ->Apply(warmSizes);
BENCHMARK(BM_BareSelectorFill)->Apply(warmSizes);
BENCHMARK_CAPTURE(BM_FirstOpen, StatsManager, Screen::StatsManager)
    ->Name("BM_FirstOpenStatsManager")
    ->Apply(firstSizes);
BENCHMARK_CAPTURE(BM_FirstOpen, TeamGraph, Screen::TeamGraph)
    ->Name("BM_FirstOpenTeamGraph")
    ->Apply(firstSizes);
BENCHMARK_CAPTURE(BM_FirstOpen, LineupManager, Screen::LineupManager)
    ->Name("BM_FirstOpenLineupManager")
    ->Apply(firstSizes);
