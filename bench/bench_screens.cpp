// Opening the three screens that list every game in a selector, as the coach opens them,
// on a team of 300, 4,096 and 32,767 games: Window > Stats Manager, the Stats Manager's
// Graph button (the team graph) and Window > Lineup Manager, each timed from the command
// to the window shown and painted (the offscreen platform paints an exposed window as a
// screen does). Beside them, in the same run, the floor of such a list: a bare QComboBox
// given the same captions, with the widest one measured, shown and painted. "cpu_ms" is the
// CPU time of one opening; "us_per_game" shows the growth: it stays flat when the opening
// grows no faster than the number of games.
#include "BenchPrompter.h"
#include "BenchTeam.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/Clock.h"
#include "common/TeamLoader.h"
#include "shell/WindowHelpers.h"
#include "stats/GameLists.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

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
        settle();
    }
    // Runs the events for as long as a coach takes to reach the menu: the close-others
    // timer of the window just opened has fired, and cannot close the next one opened.
    static void settle() {
        QEventLoop wait;
        QTimer::singleShot(CloseOthersDelayMs + 100, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // Closes the form and lets the activation settle on the main window, so that no late
    // deactivation reaches the next opening, and destroys it.
    void close(WindowName form) {
        ctx.registry.close(form);
        for (int round = 0; round < 100 && QApplication::activeWindow() != main; ++round)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The closed window goes now, not during the next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

// Notes the first paint of a widget of the given name, wherever the opening paints it: a
// window of its own is painted as soon as it is shown.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(const QString& name) : m_name(name) { qApp->installEventFilter(this); }
    ~PaintSeen() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == m_name) painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_name;
};

// Runs the events posted until the seen widget has been painted (its children are
// painted in the same pass); false when it never is.
bool untilPainted(const PaintSeen& seen) {
    for (int round = 0; round < 1000 && !seen.painted; ++round)
        QCoreApplication::processEvents();
    return seen.painted;
}

// Opens the form by `open` at every iteration, timing that and its painting alone, and
// closes it between.
void timeOpenings(benchmark::State& st, Program& p, const std::function<void()>& open, WindowName form) {
    OpeningClock clock(st);
    for (auto _ : st) {
        clock.start();
        bool painted = false;
        {
            const PaintSeen seen(form.text());
            open();
            painted = untilPainted(seen);
        }
        clock.stop();
        if (!painted) {
            st.SkipWithError(qPrintable(form.text() + QStringLiteral(" did not open and paint")));
            break;
        }
        st.PauseTiming();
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
    Program::settle();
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
    OpeningClock clock(st);
    for (auto _ : st) {
        clock.start();
        auto box = std::make_unique<QComboBox>();
        bool painted = false;
        {
            const PaintSeen seen(QStringLiteral("bare"));
            box->setObjectName(QStringLiteral("bare"));
            box->addItem(GameLists::FilterItem);
            box->addItems(captions);
            const QFontMetrics metrics(box->view()->font());
            int widest = 0;
            for (const QString& c : std::as_const(captions))
                widest = std::max(widest, metrics.horizontalAdvance(c));
            box->view()->setMinimumWidth(widest);
            box->show();
            painted = untilPainted(seen);
        }
        clock.stop();
        if (!painted) {
            st.SkipWithError("the bare selector was not painted");
            break;
        }
        st.PauseTiming();
        box.reset(); // as the openings are timed without their window's closing
        st.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenStatsManager)
    ->ArgName("games")
    ->Arg(300)
    ->Arg(4096)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTeamGraph)->ArgName("games")->Arg(300)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLineupManager)
    ->ArgName("games")
    ->Arg(300)
    ->Arg(4096)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectorFill)
    ->ArgName("games")
    ->Arg(300)
    ->Arg(4096)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);
