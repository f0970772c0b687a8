#pragma once

#include "common/team/TeamState.h"
#include "stats/StatColumns.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

// The Stats Manager's grid without widgets: the texts of the cells, score boxes and
// notes, the value of each typed cell, and the editing rules that keep the TOTALS row
// and the computed columns current. The form mirrors it box for box.
//
// A write into a cell behaves like a write into a text box with a change handler: when the
// text really changes, the cell's change handling runs before the write returns, and it
// may write other cells (the column's TOTALS cell, the computed cells), whose handling
// runs in turn. Two fill flags make the handling hold back while code fills the grid: one
// while a game is loaded or the view switched, one while the filter totals are written
// (raised and put back by GridFill); every edit sets the team's changesMade.
//
// Rows are 0-based: players 0 .. playerRows() - 1 in roster order, then the TOTALS row.
class StatGrid {
public:
    enum Side { Home = 0, Away = 1 };
    static constexpr int ScoreBoxes = 5; // periods 1-3, overtime, the game total
    static constexpr int TotalBox = 4;

    StatGrid(TeamState& state, int playerRows);

    int playerRows() const { return m_players; }
    int totalsRow() const { return m_players; }
    int rowCount() const { return m_players + 1; }
    // The view the cells are of: skaters (the default) or goalies.
    StatView view() const { return m_view; }
    void setView(StatView view) { m_view = view; }

    // The flags that hold the editing rules back while code fills the grid.
    struct Fill {
        bool loading = false; // a game load or the view switch
        bool totals = false;  // the totals over filtered games
    };
    Fill fill() const { return m_fill; }
    void setFill(Fill fill) { m_fill = fill; }
    // A fill that leaves the grid as stored: the team's screen is unchanged.
    void markUnchanged() { m_state.changesMade = false; }

    const QString& text(int column, int row) const { return m_text[column][row]; }
    // A write into a cell, typed or from code.
    void setText(int column, int row, const QString& text);
    // The number each typed cell holds (the TOTALS row: the column's sum).
    float value(int column, int row) const { return m_value[column][row]; }
    void setValue(int column, int row, float v) { m_value[column][row] = v; }
    void clearValues();
    // The number a cell's text begins with.
    double cellNumber(int column, int row) const;

    const QString& score(Side side, int box) const { return m_score[side][box]; }
    // A write into a score box from code.
    void setScore(Side side, int box, const QString& text);
    // A user's edit of a score box: a change of a period box renews the total at once.
    void editScore(Side side, int box, const QString& text);
    // A key released in a score box (not an arrow key): the total is summed again, also
    // over what was typed into the total box itself.
    void scoreKeyReleased(Side side);
    // Box 5 = the sum of boxes 1-4, rounded to a whole number after each box, whole
    // however large (the sums over filtered games go far past 16 bits).
    void sumGoals(Side side);

    const QString& notes() const { return m_notes; }
    void setNotes(const QString& text);

    // A key released in a W, L or T cell of the goalie view while a game is chosen: a
    // value above 0 becomes "1" and empties the row's other two of W, L and T.
    void winLossTieKeyReleased(int column, int row, bool gameChosen);

    // Told after a text changed (before its change handling runs), so a view can follow.
    std::function<void(int column, int row)> cellChanged;
    std::function<void(Side side, int box)> scoreChanged;
    std::function<void()> notesChanged;

private:
    void cellChange(int column, int row);
    // Stores the cell's value, sums the column into its TOTALS cell; sets changesMade.
    void storeAndTotal(int column, int row);
    void runDerived(int column, int row);

    void RecalcShootingPct(int row);
    void RecalcPoints(int row);
    void RecalcFaceOffPct(int row);
    void RecalcGoalsAgainst(int row);
    void RecalcGoalsAgainstAvg(int row);
    void RecalcSaves(int row);
    void RecalcSavePct(int row);

    bool goalie() const { return view() == StatView::Goalie; }

    TeamState& m_state;
    int m_players;
    StatView m_view = StatView::Skater;
    Fill m_fill;
    std::array<QList<QString>, StatColumn::Count> m_text;
    std::array<QList<float>, StatColumn::Count> m_value;
    std::array<std::array<QString, ScoreBoxes>, 2> m_score;
    QString m_notes;
};
