// Opening the three screens that list every game in a selector, as the coach opens them,
// on a team of 300 and one of 4,096 games: Window > Stats Manager, the Stats Manager's
// Graph button (the team graph) and Window > Lineup Manager. Beside them, in the same run,
// the floor of such a list: a bare QComboBox given the same captions, with the widest one
// measured once. "cpu_ms" is the CPU time of one opening; "us_per_game" shows the growth:
// it stays flat when the opening grows no faster than the number of games.
#include "BenchPrompter.h"
#include "BenchTeam.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/Clock.h"
#include "common/TeamLoader.h"
#include "stats/GameLists.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <map>
#include <memory>

namespace {

struct Program {
    QTemporaryDir dir;
    SystemClock clock;
    BenchPrompter prompter;
    ProgramContext ctx{
        AppPaths{dir.path() + QStringLiteral("/program"), dir.path() + QStringLiteral("/config")}, clock,
        prompter};
    MDIForm1* main = nullptr;

    explicit Program(int games) {
        ctx.paths.ensureFolders();
        const QString folder = ctx.paths.teamFolder(QStringLiteral("Eagles"));
        BenchTeam::write(folder, games);
        ctx.state.dataFolder = folder;
        TeamLoader::startupLoad(ctx.state, clock);
        main = ctx.mainWindow();
        main->show();
    }
    void close(WindowName form) {
        ctx.registry.close(form);
        QCoreApplication::processEvents();
    }
};

std::map<int, std::unique_ptr<Program>>& programs() {
    static std::map<int, std::unique_ptr<Program>> all;
    return all;
}

Program& program(int games) {
    auto& p = programs()[games];
    if (!p) {
        // The windows go before the application does.
        if (programs().size() == 1) qAddPostRoutine([] { programs().clear(); });
        p = std::make_unique<Program>(games);
    }
    return *p;
}

qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Times the opening alone (CPU time of this thread), and reports it per game.
class OpeningClock {
public:
    explicit OpeningClock(benchmark::State& st) : m_st(st) {}
    void start() { m_start = threadCpuNs(); }
    void stop() { m_spent += threadCpuNs() - m_start; }
    ~OpeningClock() {
        const double perRun =
            double(m_spent) / double(std::max<benchmark::IterationCount>(1, m_st.iterations()));
        m_st.counters["cpu_ms"] = perRun / 1e6;
        m_st.counters["us_per_game"] = perRun / 1e3 / double(m_st.range(0));
    }

private:
    benchmark::State& m_st;
    qint64 m_start = 0, m_spent = 0;
};

// Opens the form by `open` at every iteration, timing that alone, and closes it between.
void timeOpenings(benchmark::State& st, Program& p, const std::function<void()>& open, WindowName form) {
    OpeningClock clock(st);
    for (auto _ : st) {
        clock.start();
        open();
        clock.stop();
        st.PauseTiming();
        if (!p.ctx.registry.find(form))
            st.SkipWithError(qPrintable(form.text() + QStringLiteral(" did not open")));
        p.close(form);
        st.ResumeTiming();
    }
}

void BM_OpenStatsManager(benchmark::State& st) {
    Program& p = program(int(st.range(0)));
    timeOpenings(
        st, p, [&p] { p.main->mnuStats->trigger(); }, WindowName::frmBatStats);
}

// The Stats Manager stands on a game (its Graph button is enabled once one is shown).
void BM_OpenTeamGraph(benchmark::State& st) {
    Program& p = program(int(st.range(0)));
    p.main->mnuStats->trigger();
    QWidget* stats = p.ctx.registry.find(WindowName::frmBatStats);
    auto* games = stats->findChild<QComboBox*>(QStringLiteral("cboGame"));
    games->setCurrentIndex(1);
    emit games->activated(1);
    auto* graphButton = stats->findChild<QPushButton*>(QStringLiteral("Command5"));
    if (!graphButton->isEnabled()) st.SkipWithError("the Graph button is not enabled");
    timeOpenings(
        st, p, [graphButton] { graphButton->click(); }, WindowName::frmGDif);
    p.close(WindowName::frmBatStats);
}

void BM_OpenLineupManager(benchmark::State& st) {
    Program& p = program(int(st.range(0)));
    timeOpenings(
        st, p, [&p] { p.main->mnuLineup->trigger(); }, WindowName::frmLineup);
}

// The floor: the Stats Manager's captions into a bare, shown QComboBox, the widest
// measured once.
void BM_BareSelectorFill(benchmark::State& st) {
    Program& p = program(int(st.range(0)));
    QStringList captions;
    for (const GameLists::SelectorItem& item :
         GameLists::selectorItems(p.ctx.state.scheduleRecords, QLocale()))
        captions.append(item.caption);
    QComboBox box;
    box.show();
    OpeningClock clock(st);
    for (auto _ : st) {
        clock.start();
        box.clear();
        box.addItem(GameLists::FilterItem);
        box.addItems(captions);
        const QFontMetrics metrics(box.view()->font());
        int widest = 0;
        for (const QString& c : std::as_const(captions))
            widest = std::max(widest, metrics.horizontalAdvance(c));
        box.view()->setMinimumWidth(widest);
        clock.stop();
    }
}

} // namespace

BENCHMARK(BM_OpenStatsManager)->ArgName("games")->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTeamGraph)->ArgName("games")->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLineupManager)->ArgName("games")->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectorFill)->ArgName("games")->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
