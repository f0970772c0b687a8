// Compiled, not run: the windows that read what the Stats Manager shows (the graphs, the
// stat sheets, the game filter, the main window) find it through StatsManagerLink, and may
// read it and connect to it, but not write it; what they may ask of the Stats Manager goes
// through the requests they were given, and each writes the hand-over only through its own
// steps. With any one of the names tested below defined the compiler must refuse this
// file; without any it must accept it, so each refusal comes from that write alone.
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

bool readAndAsk(const WindowRegistry& registry, StatsManagerState::Requests requests,
                StatsHandOver::TeamGraphSteps teamGraph) {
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
#elif defined(FILTER_BUTTON)
    shown->handOver().statsFilterButton(7);
#elif defined(STATS_CLOSED)
    shown->handOver().statsManagerClosed();
#elif defined(FORGET_HANDOVER)
    shown->handOver().forgetTeam();
#elif defined(STEPS)
    StatsHandOver::StatsManagerSteps(shown->handOver()).statsFilterButton(7);
#elif defined(OTHER_STEPS)
    teamGraph.statsFilterButton(7);
#endif
    QObject::connect(shown, &StatsManagerState::viewSwitched, [](StatsManagerState::ViewSwitchBy) {});
    const bool read = shown->cellText(StatColumn::T4, shown->totalsRow()).isEmpty() && shown->gameChosen() &&
                      shown->filterDescription().isEmpty() && shown->handOver().graphStatIndex() == 0 &&
                      shown->handOver().filterGameIndex() == 0;
    // The requests, and the team graph's own part of the hand-over.
    requests.chooseGame(1);
    teamGraph.statisticDrawn(3);
    return read && requests.switchView(StatsManagerState::ViewSwitchBy::TeamGraph) &&
           requests.applyFilter({});
}
