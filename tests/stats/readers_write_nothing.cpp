// Compiled, not run: the windows that read what the Stats Manager shows (the graphs, the
// stat sheets, the game filter, the main window) find it through StatsManagerLink, and may
// read it, connect to it and make its three requests, but not write it. With EDITOR,
// GRID, VIEW or FORGET the compiler must refuse this file; without any it must accept it,
// so each refusal comes from that write alone.
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

bool readAndAsk(const WindowRegistry& registry) {
    const StatsManagerState* shown = StatsManagerLink::find(registry);
    if (!shown) return false;
#if defined(EDITOR)
    StatsManagerState::Editor(*shown).setView(StatView::Goalie);
#elif defined(GRID)
    shown->sheet().grid().setText(StatColumn::T4, 0, QStringLiteral("9"));
#elif defined(VIEW)
    shown->setView(StatView::Goalie);
#elif defined(FORGET)
    shown->forgetTeam();
#endif
    QObject::connect(shown, &StatsManagerState::viewSwitched, [] {});
    const bool read = shown->cellText(StatColumn::T4, shown->totalsRow()).isEmpty() && shown->gameChosen() &&
                      shown->filterDescription().isEmpty() && shown->handOver().graphStatIndex() == 0;
    // The requests, and the graphs' part of the hand-over.
    shown->chooseGame(1);
    shown->handOver().statisticDrawn(3);
    return read && shown->switchView() && shown->applyFilter({});
}
