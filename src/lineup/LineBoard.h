#pragma once

#include "common/records/LineRecord.h"
#include "lineup/Lineup.h"

#include <QList>
#include <QString>

#include <array>

struct PlayerRecord;

// One row of the bench: a player of the roster and where he stands.
struct BenchRow {
    qint16 playerId = 0;
    QString text;  // the bench entry (Lineup::benchRowText)
    QString mark;  // his position's abbreviation on the line on the board, or empty
    QString order; // his order slot, kept from the file; shown only through `bold`
    std::array<QString, Lineup::LineCount> cells; // his abbreviation on lines 1..6 (the grid)
    bool bold = true;                             // plain when an order slot names him
    bool operator==(const BenchRow&) const = default;
};

// The board of the Lineup Manager without its widgets: the six ice positions of the line
// shown, the bench and the per-line grid, with the rules of showing, dropping and taking
// off players and of storing the board in a line record. Lines are numbered 1..6 as on
// screen, positions 0..5, bench rows 0..n-1 (record slot row + 1).
class LineBoard {
public:
    // One bench row per player in roster order, at most Lineup::MaxBenchRows.
    void setRoster(const QList<PlayerRecord>& players);

    const QList<BenchRow>& rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    // The caption of an ice position: its name, or the entry of the player put there.
    QString position(int p) const { return m_positions[p]; }
    // Names stand at 12 pt, players at 8 pt.
    static int pointSizeFor(const QString& caption) { return Lineup::isPositionName(caption) ? 12 : 8; }

    // Positions back to their names; no marks, no order slots. The grid stays.
    void reset();
    // Resets the board and shows line `line` from each record carrying it, in file order
    // (only the first when `firstOnly`). Returns the index of the last record shown, -1
    // when no record carries the line (the board then stays empty).
    int showLine(const QList<LineRecord>& records, int line, bool firstOnly);
    // Every entry named by an order slot in normal weight, the others bold.
    void markBold();
    // Rebuilds the grid: column n from record n of the table by its place in the file.
    void refreshGrid(const QList<LineRecord>& records);
    bool columnEmpty(int line) const;
    // Empties the board and the line 1 column (a game without lines, its edits dropped).
    void clearFirstLine();

    // A bench entry dropped on a position of line `line`; false when nothing changed
    // (the text is no bench entry, or the player already stands there).
    bool drop(int position, const QString& dragText, int line);
    // Takes the player off a position; false when it showed its name already.
    bool takeOff(int position, int line);

    // Writes the board into a record: the ice captions and, for every bench row, its
    // entry, order slot, player number and mark (only a goalie's mark when `goalieOnly`).
    // Slots above the bench and every other field keep their bytes.
    void storeInto(LineRecord& record, bool goalieOnly) const;

private:
    void applyRecord(const LineRecord& record);
    void cleanOrderSlots();
    int rowWithText(const QString& text) const;

    std::array<QString, Lineup::PositionCount> m_positions;
    QList<BenchRow> m_rows;
    QString m_templateOrder; // order slot 0, kept as read
};
