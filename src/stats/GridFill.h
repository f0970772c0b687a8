#pragma once

#include "common/TeamState.h"

#include <QtGlobal>

// Holds the grid's editing rules back while code writes its cells: raises loadingGrid (a
// game load, the view switch) or totalsMode (the filter totals) for the scope, and on
// every way out lowers both, so an early return cannot leave change tracking off. A fill
// that leaves the grid as stored (ClearChanges) also marks the screen unchanged then.
class GridFill {
public:
    enum Flag { Loading, Totals };
    enum Exit { KeepChanges, ClearChanges };

    GridFill(TeamState& state, Flag flag, Exit exit = KeepChanges) : m_state(state), m_exit(exit) {
        (flag == Loading ? m_state.loadingGrid : m_state.totalsMode) = true;
    }
    ~GridFill() {
        if (m_exit == ClearChanges) m_state.changesMade = false;
        m_state.loadingGrid = false;
        m_state.totalsMode = false;
    }
    Q_DISABLE_COPY_MOVE(GridFill)

private:
    TeamState& m_state;
    Exit m_exit;
};
