#pragma once

#include "common/TeamState.h"
#include "stats/StatGrid.h"

#include <QList>

#include <array>

// The Stats Manager's data without widgets: the grid, the player of each grid row, the
// game shown with the index of its record, and the values of the view not shown (kept
// so that a save from one view writes the other view's block as it was). The form
// mirrors the grid and adds captions, buttons and questions.
class StatsSheet {
public:
    // The grid is built for these players, one row each, in roster order.
    StatsSheet(TeamState& state, QList<qint16> rowPlayerIds);

    StatGrid& grid() { return m_grid; }
    const StatGrid& grid() const { return m_grid; }
    const QList<qint16>& rowPlayerIds() const { return m_rowPlayerIds; }
    int playerRows() const { return int(m_rowPlayerIds.size()); }

    qint16 SelectedGameId = 0;
    int StatsRecordIndex = -1; // 0-based index in statsRecords of the game shown; -1 none

    // Loads a game's record into the grid in the view screenMode names: the cells and
    // their values, the TOTALS row, the score boxes, the notes and the other view's
    // values. A game without a record leaves everything empty. Returns whether a record
    // was found (StatsRecordIndex then names it). Clears changesMade.
    bool loadGame(qint16 gameId);

    // The value the shown game's record holds for the view not shown, by column and row.
    double cached(int column, int row) const { return m_cache[column][row]; }

private:
    void clearCaches();
    void fillRow(const GameStatsRecord& record, int slot, int row);
    void writeTotals(const std::array<double, StatColumn::Count>& sums,
                     const std::array<bool, StatColumn::Count>& added);
    void deriveTotals();
    void emptyZeros();

    TeamState& m_state;
    QList<qint16> m_rowPlayerIds;
    StatGrid m_grid;
    std::array<QList<double>, StatColumn::Count> m_cache;
};
