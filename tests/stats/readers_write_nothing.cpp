// Compiled, not run: the windows that read what the Stats Manager shows (the graphs, the
// stat sheets, the game filter, the main window) find it through StatsManagerLink, and may
// read it and listen to it, but not write it: neither by a call of their own nor through
// Qt's calls, which take a const receiver and call any public member on it. What they may
// ask of the Stats Manager goes through the requests they were given, and each writes the
// hand-over only through its own steps. A const registry hands them no window that Qt
// would write either. With any one of the names tested below defined the compiler must
// refuse this file; without any it must accept it, so each refusal comes from that write
// alone.
#include "shell/WindowRegistry.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

#include <QTimer>

bool readAndAsk(const WindowRegistry& registry, StatsManagerState::Requests requests,
                StatsHandOver::TeamGraphSteps teamGraph, QObject& reader) {
    const StatsManagerState* shown = StatsManagerLink::find(registry);
    if (!shown) return false;
#if defined(EDITOR)
    StatsManagerState::Editor(*shown).startSheet({});
#elif defined(GRID)
    shown->sheet().grid().setText(StatColumn::T4, 0, QStringLiteral("9"));
#elif defined(VIEW)
    shown->setView(StatView::Goalie);
#elif defined(FORGET)
    shown->forgetTeam();
#elif defined(CHOOSE_GAME)
    shown->chooseGame(1);
#elif defined(SWITCH_VIEW)
    shown->switchView(StatsManagerState::ViewSwitchBy::TeamGraph);
#elif defined(APPLY_FILTER)
    shown->applyFilter({});
#elif defined(REQUESTS)
    StatsManagerState::Requests(*shown).chooseGame(1);
#elif defined(QT_SINGLE_SHOT)
    QTimer::singleShot(0, shown, &StatsManagerState::forgetTeam);
#elif defined(QT_CONNECT)
    QObject::connect(shown, &StatsManagerState::gameIndexChanged, shown, &StatsManagerState::forgetTeam);
#elif defined(QT_MEMBER)
    QTimer::singleShot(0, shown, &QObject::deleteLater);
#elif defined(REGISTRY)
    registry.find(WindowName::frmBatStats)->close();
#elif defined(REGISTRY_QT)
    QTimer::singleShot(0, registry.findAs<QWidget>(WindowName::frmBatStats), &QWidget::close);
#elif defined(FILTER_BUTTON)
    StatsHandOver::StatsManagerSteps(shown->handOver()).statsFilterButton(7);
#elif defined(STATS_CLOSED)
    StatsHandOver::StatsManagerSteps(shown->handOver()).statsManagerClosed();
#elif defined(FORGET_HANDOVER)
    shown->handOver().forgetTeam();
#elif defined(STEPS)
    StatsHandOver::FilterSteps(shown->handOver()).filterRetitledTeamGraph();
#elif defined(OTHER_STEPS)
    teamGraph.statsFilterButton(7);
#endif
    shown->listen(&StatsManagerSignals::viewSwitched, &reader, [](StatsManagerState::ViewSwitchBy) {});
    const bool read = shown->cellText(StatColumn::T4, shown->totalsRow()).isEmpty() && shown->gameChosen() &&
                      shown->filterDescription().isEmpty() && shown->handOver().graphStatIndex() == 0 &&
                      shown->handOver().filterGameIndex() == 0;
    // The requests, and the team graph's own part of the hand-over.
    requests.chooseGame(1);
    teamGraph.statisticDrawn(3);
    return read && requests.switchView(StatsManagerState::ViewSwitchBy::TeamGraph) &&
           requests.applyFilter({});
}
