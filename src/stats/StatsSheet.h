#pragma once

#include "common/team/TeamState.h"
#include "common/text/UnstorableText.h"
#include "stats/FilterConditions.h"
#include "stats/StatGrid.h"

#include <QList>

#include <array>
#include <functional>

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
    // The 0-based index in statsRecords of the record of the game shown; -1 while it has
    // none. The one place that says whether the game has a stored record: the game load
    // and the saves set it, and tell storedRecordChanged whenever that changes.
    int statsRecordIndex() const { return StatsRecordIndex; }
    bool hasStoredRecord() const { return StatsRecordIndex >= 0; }
    // Its one listener (the Stats Manager's values, which signal it on).
    std::function<void(bool stored)> storedRecordChanged;

    // Loads a game's record into the grid in the grid's view: the cells and
    // their values, the TOTALS row, the score boxes, the notes and the other view's
    // values. A game without a record leaves everything empty and has no record index.
    // Returns whether a record was found. Clears changesMade.
    bool loadGame(qint16 gameId);
    // The table was read again: the record of the game shown is found anew (none, when it
    // is gone). The grid stays as it is.
    void findStoredRecord();

    // Shows each player's totals over the games of statGames that meet the conditions
    // (with none, over no game), in the grid's view: every cell, the TOTALS row,
    // the summed period goals with their total, and the games won, lost and tied. The
    // values of the game shown before and the other view's values stay as they were.
    // Clears changesMade.
    void showFilterTotals(const FilterConditions* conditions);
    // Whether the grid shows totals over filtered games (until a game is loaded).
    bool totalsShown() const { return m_totalsShown; }
    // The games of the totals shown that were won, lost and tied.
    int FilterWins = 0, FilterLosses = 0, FilterTies = 0;

    // The value the shown game's record holds for the view not shown, by column and row.
    double cached(int column, int row) const { return m_cache[column][row]; }

    // What a refused or failed save did not save.
    inline static const QString kNotSaved = QStringLiteral("The statistics were not saved.");
    // The boxes whose text the record keeps as text: the game notes.
    QList<UnstorableText::Box> textBoxes() const;

    // Saving what the grid shows. Every value is checked against its field first: notes
    // that the team files cannot hold (UnstorableText's refusal) or a value that does not
    // fit (a message naming the player and column) refuse the save, which stores nothing
    // and keeps the edits. A failed write leaves the table as the file is.
    struct SaveOutcome {
        enum Kind { NothingEntered, Created, Updated, Deleted, Refused, Failed } kind = NothingEntered;
        QString message; // what went wrong, for Refused and Failed
        bool ok() const { return kind != Refused && kind != Failed; }
    };
    // A new record for the game shown (nothing is stored when nothing is entered).
    SaveOutcome saveNew();
    // Rewrites the game's record from the view shown and the other view's kept values;
    // deletes the record when nothing at all is left in it.
    SaveOutcome saveUpdate();
    // Whether anything counts as entered: any value that is not zero, in a cell or score
    // box (and, for an update, in the other view's kept values), or notes that are not
    // blank. Only a game with none of these is empty.
    bool somethingEntered(bool withOtherView) const;

    // The notes box's text as the record keeps it: trimmed, each line break as CR LF.
    static QString notesForRecord(const QString& notes);

private:
    void setStatsRecordIndex(int index);
    // The message for what the record cannot hold (a letter of the notes outside its
    // character set, then the first value that its field cannot hold), or an empty text.
    QString whatCannotBeStored(bool update) const;
    QString firstValueOutOfRange(bool update) const;
    QString playerName(int row) const;
    void fillScores(GameStatsRecord& record, bool allBoxes) const;
    void fillShownBlock(GameStatsRecord& record, int row) const;
    void clearCaches();
    void fillRow(const GameStatsRecord& record, int slot, int row);
    void writeTotals(const std::array<double, StatColumn::Count>& sums,
                     const std::array<bool, StatColumn::Count>& added);
    void deriveTotals();
    void emptyZeros();

    TeamState& m_state;
    int StatsRecordIndex = -1;
    QList<qint16> m_rowPlayerIds;
    StatGrid m_grid;
    std::array<QList<double>, StatColumn::Count> m_cache;
    bool m_totalsShown = false;
};
