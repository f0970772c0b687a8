#pragma once

#include "stats/StatGrid.h"

#include <QtGlobal>

// Holds the grid's editing rules back while code writes its cells: raises the loading
// flag (a game load, the view switch) or the totals flag (the filter totals) for the
// scope, and on every way out puts both back as it found them, so an early return cannot
// leave change tracking off and a fill inside another keeps the outer one held back. A
// fill that leaves the grid as stored (ClearChanges) also marks the screen unchanged then.
class GridFill {
public:
    enum Flag { Loading, Totals };
    enum Exit { KeepChanges, ClearChanges };

    GridFill(StatGrid& grid, Flag flag, Exit exit = KeepChanges)
        : m_grid(grid), m_found(grid.fill()), m_exit(exit) {
        StatGrid::Fill raised = m_found;
        (flag == Loading ? raised.loading : raised.totals) = true;
        m_grid.setFill(raised);
    }
    ~GridFill() {
        if (m_exit == ClearChanges) m_grid.markUnchanged();
        m_grid.setFill(m_found);
    }
    Q_DISABLE_COPY_MOVE(GridFill)

private:
    StatGrid& m_grid;
    StatGrid::Fill m_found;
    Exit m_exit;
};
