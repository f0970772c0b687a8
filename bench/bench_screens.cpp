// Opening the three screens that list every game in a selector, as the coach opens them,
// on a team of 300, 4,096 and 32,767 games against 12 opponents, and of 4,096 and 32,767
// games against one (every caption "Hawks at Eagles  d MMM yyyy" or the other way round):
// Window > Stats Manager, the Stats Manager's Graph button (the team graph) and Window >
// Lineup Manager, each timed from the command to the window shown and painted (the
// offscreen platform paints an exposed window as a screen does), in CPU time of the
// process, beside the floor of such a window: a bare Qt window of the screen's widgets,
// its selectors of every game filled from the team's rows by the plain jobs inside the
// clock (BareWindow.h, PlainItems.h), shown and painted where the screen is.
// - Opened again and again in one program, the bare window as many times after, each
//   closed between. "us_per_game" shows the growth: it stays flat when the opening
//   grows no faster than the number of games.
// - Opened the first time, in a fresh process of this program (FirstOpening.h), beside
//   the bare window opened the same way.
// - The Stats Manager's game selector alone: its captions made from the schedule and put
//   into a bare QComboBox in one model, shown and painted.
#include "BareWindow.h"
#include "BenchFloor.h"
#include "BenchPlain.h"
#include "BenchProgram.h"
#include "BenchTeam.h"
#include "FirstOpening.h"
#include "PlainItems.h"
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

// A selector of every game alone: its items made, put into a bare QComboBox the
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

// The rows the plain jobs make a screen's game lists from, and the games the Stats
// Manager made (for the team graph, which lists them).
struct PlainRows {
    QList<GameLists::SelectorItem> made;
    PlainItems::Rows rows;
    explicit PlainRows(const BenchProgram& p)
        : made(GameLists::selectorItems(p.ctx.state.scheduleRecords, QLocale())),
          rows{p.ctx.state.scheduleRecords, made, p.ctx.state.dataFolder} {}
};

// The plain captions are the program's.
bool sameCaptions(const BenchProgram& p) {
    QStringList program{GameLists::FilterItem};
    for (const GameLists::SelectorItem& item :
         GameLists::selectorItems(p.ctx.state.scheduleRecords, QLocale()))
        program.append(item.caption);
    const PlainRows plain(p);
    return program == PlainItems::make(PlainItems::Job::Captions, plain.rows);
}

// Opens the screen by `open` at every iteration, timing that and its painting alone, and
// closes it between; then its floor as many times, opened and closed the same way: the
// bare window of the screen's widgets, its selectors of every game filled by the plain
// jobs.
void timeOpenings(benchmark::State& st, BenchProgram& p, const std::function<void()>& open, Screen screen) {
    const WindowName form = formOf(screen);
    const PlainRows plain(p);
    BareWindow::Widgets widgets;
    bool collected = false;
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
        QString why;
        if (!collected) collected = BareWindow::collect(p.ctx.registry.find(form), plain.rows, widgets, why);
        p.close(form);
        st.ResumeTiming();
        if (!collected) return st.SkipWithError(qPrintable(why));
    }
    qint64 floor = 0;
    for (benchmark::IterationCount i = 0; i < st.iterations(); ++i) {
        const qint64 start = processCpuNs();
        QWidget* window = nullptr;
        bool painted = false;
        {
            PaintSeen seen(BareWindow::Name);
            window = BareWindow::show(p, widgets, plain.rows);
            painted = untilPainted(seen);
        }
        floor += processCpuNs() - start;
        if (!painted) return st.SkipWithError("the bare window was not painted");
        p.close(window);
    }
    const double runs = double(std::max<benchmark::IterationCount>(1, st.iterations()));
    reportFloor(st, "bare window, same widgets", double(spent) / runs, double(floor) / runs);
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
    const PlainRows plain(p);
    qint64 spent = 0;
    for (auto _ : st) {
        const qint64 bare =
            bareSelectorNs([&] { return PlainItems::make(PlainItems::Job::Captions, plain.rows); });
        if (bare < 0) return st.SkipWithError("the bare selector was not painted");
        spent += bare;
    }
    st.counters["cpu_ms"] = double(spent) / double(st.iterations()) / 1e6;
}

// The first opening in a fresh process beside the bare window of the same widgets, each
// in a process of its own at every iteration; the widgets are those of the screen as this
// program opens it. The iteration's time is the fresh process's CPU time, set by hand
// (both the console's Time and CPU columns show it, HandTimed.h).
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
        BareWindow::Widgets copied;
        if (!BareWindow::collect(form, PlainRows(p).rows, copied, why))
            return st.SkipWithError(qPrintable(why));
        BareWindow::write(copied, widgets);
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
