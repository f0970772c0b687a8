/*
 * Holds one line's state for the board: six position captions, the bench rows built from the
 * roster (each with an order slot, a mark and six grid cells) and the template row's order text.
 * setRoster builds the rows and clears them. showLine loads a line from its records, refreshGrid
 * fills the grid from the first six records, and drop and takeOff edit the line and report whether
 * anything changed. storeInto writes the board back into a LineRecord: slot 0 for the template row
 * and slot i + 1 for bench row i.
 */
#include "lineup/LineBoard.h"

#include "common/records/PlayerRecord.h"
#include "common/records/RecordFields.h"

namespace {

QString trimmed(const QString& s) {
    return RecordText::trimBlanks(s);
}

} // namespace

void LineBoard::setRoster(const QList<PlayerRecord>& players) {
    m_rows.clear();
    for (const PlayerRecord& p : players) {
        // Players past MaxBenchRows get no row and do not appear on the bench.
        if (m_rows.size() == Lineup::MaxBenchRows) break;
        BenchRow row;
        row.playerId = p.PlayerId;
        row.text = Lineup::benchRowText(p);
        m_rows.append(row);
    }
    reset();
}

// Clears the line but not the grid: each row's cells stay as refreshGrid or an edit left them.
void LineBoard::reset() {
    for (int p = 0; p < Lineup::PositionCount; ++p)
        m_positions[p] = Lineup::positionName(p);
    m_templateOrder.clear();
    for (BenchRow& row : m_rows) {
        row.mark.clear();
        row.order.clear();
    }
}

// Returns the index in records of the record shown: the first match with firstOnly, otherwise the
// last, each later match being applied over the earlier ones. Returns -1 when no record has that
// line, leaving a cleared board.
int LineBoard::showLine(const QList<LineRecord>& records, int line, bool firstOnly) {
    reset();
    int shown = -1;
    for (int r = 0; r < records.size(); ++r) {
        if (records[r].LineNumber != line) continue;
        shown = r;
        applyRecord(records[r]);
        if (firstOnly) break;
    }
    markBold();
    return shown;
}

void LineBoard::applyRecord(const LineRecord& record) {
    // Order slots go by slot number; positions go by player number, so that they land on
    // the right players although the bench rows move when the roster changes.
    m_templateOrder = trimmed(record.OrderText[0].text());
    for (int i = 0; i < rowCount(); ++i) {
        BenchRow& row = m_rows[i];
        row.order = trimmed(record.OrderText[i + 1].text());
        // A row whose player has no slot in this record keeps the mark it already had.
        if (const int slot = record.slotOfPlayer(row.playerId); slot > 0)
            row.mark = trimmed(record.BenchPos[slot].text());
    }
    cleanOrderSlots();
    // For each position, the first bench row in bench order that carries its abbreviation supplies
    // the caption.
    for (int p = 0; p < Lineup::PositionCount; ++p)
        for (const BenchRow& row : std::as_const(m_rows))
            if (row.mark == Lineup::abbreviation(p)) {
                m_positions[p] = trimmed(row.text);
                break;
            }
}

void LineBoard::cleanOrderSlots() {
    // A slot naming nobody on the bench is emptied, and of two slots naming the same
    // player only the first stays.
    for (BenchRow& row : m_rows)
        if (!row.order.isEmpty() && rowWithText(row.order) < 0) row.order.clear();
    for (int a = 0; a < rowCount(); ++a) {
        const QString text = m_rows[a].order;
        for (int b = a + 1; b < rowCount(); ++b)
            if (m_rows[b].order == text) {
                m_rows[b].order.clear();
                break;
            }
    }
}

void LineBoard::markBold() {
    for (BenchRow& row : m_rows) {
        const QString text = trimmed(row.text);
        bool named = trimmed(m_templateOrder) == text;
        for (const BenchRow& other : std::as_const(m_rows))
            named = named || trimmed(other.order) == text;
        // A row is bold only while no order slot, the template's included, names its player.
        row.bold = !named;
    }
}

void LineBoard::refreshGrid(const QList<LineRecord>& records) {
    for (BenchRow& row : m_rows)
        row.cells.fill(QString());
    // Record n fills column n + 1 in list order; its LineNumber is not read, and records past the
    // sixth are ignored.
    const int columns = std::min<int>(Lineup::LineCount, int(records.size()));
    for (int n = 0; n < columns; ++n)
        for (BenchRow& row : m_rows)
            if (const int slot = records[n].slotOfPlayer(row.playerId); slot > 0)
                row.cells[n] = trimmed(records[n].BenchPos[slot].text());
}

// line must be 1..6; it indexes the cells directly.
bool LineBoard::columnEmpty(int line) const {
    for (const BenchRow& row : m_rows)
        if (!row.cells[line - 1].isEmpty()) return false;
    return true;
}

// Clears column 1 and every row's mark and puts back each position's own name; order slots and the
// other columns stay.
void LineBoard::clearFirstLine() {
    for (BenchRow& row : m_rows) {
        row.cells[0].clear();
        row.mark.clear();
    }
    for (int p = 0; p < Lineup::PositionCount; ++p)
        m_positions[p] = Lineup::positionName(p);
}

int LineBoard::rowWithText(const QString& text) const {
    const QString wanted = trimmed(text);
    for (int i = 0; i < rowCount(); ++i)
        if (trimmed(m_rows[i].text) == wanted) return i;
    return -1;
}

bool LineBoard::drop(int position, const QString& dragText, int line) {
    const int r = rowWithText(dragText);
    if (r < 0) return false; // a heading dragged onto the ice is no player
    // A copy of positions and rows taken before the edit and compared at the end, so dropping a
    // player on the position he already holds returns false.
    const auto before = std::make_pair(m_positions, m_rows);
    const QString mark = Lineup::abbreviation(position);
    const int column = line - 1;
    m_positions[position] = dragText;
    m_rows[r].mark = mark;
    m_rows[r].cells[column] = mark;
    // He leaves the position he held on this line ...
    for (int q = 0; q < Lineup::PositionCount; ++q)
        if (q != position && trimmed(m_positions[q]) == trimmed(dragText))
            m_positions[q] = Lineup::positionName(q);
    // ... and whoever stood here goes back to the bench.
    for (int i = 0; i < rowCount(); ++i)
        if (i != r && m_rows[i].mark == mark) {
            m_rows[i].mark.clear();
            m_rows[i].cells[column].clear();
        }
    return std::make_pair(m_positions, m_rows) != before;
}

bool LineBoard::takeOff(int position, int line) {
    bool changed = false;
    if (const int r = rowWithText(m_positions[position]); r >= 0) {
        changed = !m_rows[r].mark.isEmpty() || !m_rows[r].cells[line - 1].isEmpty();
        m_rows[r].mark.clear();
        m_rows[r].cells[line - 1].clear();
    }
    const QString name = Lineup::positionName(position);
    // A position that already shows its own name, with no player row behind it, counts as
    // unchanged.
    changed = changed || m_positions[position] != name;
    m_positions[position] = name;
    return changed;
}

void LineBoard::storeInto(LineRecord& record, bool goalieOnly) const {
    for (int p = 0; p < Lineup::PositionCount; ++p)
        record.PositionText[p].set(trimmed(m_positions[p]));
    // Slot 0 is the template row: no entry, no player, no mark.
    record.OrderText[0].set(m_templateOrder);
    record.BenchText[0].set(QString());
    record.BenchPos[0].set(QString());
    record.PlayerIds[0] = 0;
    for (int i = 0; i < rowCount(); ++i) {
        const BenchRow& row = m_rows[i];
        const int slot = i + 1;
        record.OrderText[slot].set(trimmed(row.order));
        record.BenchText[slot].set(trimmed(row.text));
        record.PlayerIds[slot] = row.playerId;
        // With goalieOnly every mark but the goalie's is written empty; order text, bench entries
        // and player numbers are still written in full.
        const bool keep = !goalieOnly || row.mark == Lineup::GoalieMark;
        record.BenchPos[slot].set(keep ? row.mark : QString());
    }
}
