#include "stats/StatsSheet.h"

#include "stats/StatNumber.h"

using namespace StatColumn;
using StatNumber::doubleText;
using StatNumber::format000;
using StatNumber::singleText;

namespace {

// The order in which a row's cells are written; the change handling relies on it (GAO
// before GA, SV before SV%).
const QList<int> kSkaterWriteOrder = {T1,  T2,  T3,  T4,  T5,  T6,  T18, T7,  T8, T9,
                                      T10, T11, T12, T13, T14, T15, T16, T17, T19};
const QList<int> kGoalieWriteOrder = {T1,  T2,  T3,  T4,  T5,  T6,  T7,  T8, T9,
                                      T10, T11, T12, T14, T18, T15, T16, T17};
// The columns a row adds to the TOTALS row, in this order (T17 never; T19 in the skater view).
const QList<int> kSkaterSumOrder = {T1, T2, T3,  T4,  T5,  T6,  T18, T19, T7,
                                    T8, T9, T10, T11, T12, T13, T14, T16, T15};
const QList<int> kGoalieSumOrder = {T1, T2,  T3,  T4,  T5,  T6,  T18, T7, T8,
                                    T9, T10, T11, T12, T13, T14, T16, T15};

} // namespace

StatsSheet::StatsSheet(TeamState& state, QList<qint16> rowPlayerIds)
    : m_state(state), m_rowPlayerIds(std::move(rowPlayerIds)), m_grid(state, int(m_rowPlayerIds.size())) {
    for (auto& column : m_cache)
        column = QList<double>(playerRows(), 0.0);
}

void StatsSheet::clearCaches() {
    for (auto& column : m_cache)
        column.fill(0.0);
}

bool StatsSheet::loadGame(qint16 gameId) {
    TeamState& s = m_state;
    StatGrid& g = m_grid;
    s.loadingGrid = 1;
    clearCaches();
    g.setNotes(QString());
    g.clearValues();
    SelectedGameId = gameId;
    for (int row = 0; row < g.rowCount(); ++row)
        for (int c = 0; c < Count; ++c)
            g.setText(c, row, QString());
    for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
        for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
            g.setScore(side, box, QString());

    // One record per game; should a file hold two, the last is the one a save rewrites.
    int found = -1;
    for (int j = 0; j < s.statsCount(); ++j)
        if (s.statsRecords[j].GameId == gameId) found = j;
    if (found >= 0) {
        StatsRecordIndex = found;
        const GameStatsRecord& record = s.statsRecords[found];
        g.setNotes(RecordText::trimBlanks(record.GameNotes.text()));
        for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away}) {
            const GameStatsRecord::Ints& goals =
                side == StatGrid::Home ? record.TeamGoals : record.OpponentGoals;
            int total = 0;
            for (int box = 0; box < StatGrid::TotalBox; ++box) {
                g.setScore(side, box, QString::number(goals[box]));
                total += goals[box];
            }
            // The total is the sum of the periods, whatever the record's own total says.
            g.setScore(side, StatGrid::TotalBox, QString::number(total));
            for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
                if (StatNumber::Val(g.score(side, box)) == 0) g.setScore(side, box, QString());
        }

        const QList<int>& sumOrder = g.view() == StatView::Goalie ? kGoalieSumOrder : kSkaterSumOrder;
        std::array<double, Count> sums{};
        std::array<bool, Count> added{};
        for (int row = 0; row < playerRows(); ++row) {
            const int slot = record.slotOf(m_rowPlayerIds[row]);
            if (slot < 0) continue; // a player without a slot adds nothing
            fillRow(record, slot, row);
            for (int c : sumOrder) {
                sums[c] += g.cellNumber(c, row);
                added[c] = true;
            }
        }
        writeTotals(sums, added);
        deriveTotals();
        emptyZeros();
    }
    s.loadingGrid = 0;
    s.changesMade = 0;
    return found >= 0;
}

void StatsSheet::fillRow(const GameStatsRecord& record, int slot, int row) {
    StatGrid& g = m_grid;
    const StatView shown = g.view();
    const StatView other = shown == StatView::Goalie ? StatView::Skater : StatView::Goalie;
    for (int c = 0; c < Count; ++c) {
        // The other view's values, for the update save; whole-number caches round.
        if (c == T13 || (other == StatView::Goalie && (c == T13 || c == T19))) continue;
        const double v = StatFields::field(other, c).get(record, slot);
        m_cache[c][row] = StatFields::cacheIsSingle(other, c) ? v : StatNumber::roundHalfEven(v);
    }
    const QList<int>& order = shown == StatView::Goalie ? kGoalieWriteOrder : kSkaterWriteOrder;
    for (int c : order) {
        const StatField field = StatFields::field(shown, c);
        const double v = field.get(record, slot);
        // The rates show as "000" in the skater view, and their value is what they show.
        const bool formatted = (shown == StatView::Skater && (c == T17 || c == T19));
        QString text;
        if (formatted)
            text = format000(v);
        else
            text = field.isSingle() ? singleText(float(v)) : QString::number(qint64(v));
        g.setText(c, row, text);
        const bool valueOfFormat = formatted || (shown == StatView::Goalie && (c == T15 || c == T17));
        g.setValue(c, row, float(valueOfFormat ? StatNumber::Val(format000(v)) : v));
    }
}

void StatsSheet::writeTotals(const std::array<double, Count>& sums, const std::array<bool, Count>& added) {
    const int totals = m_grid.totalsRow();
    const QList<int>& order = m_grid.view() == StatView::Goalie ? kGoalieSumOrder : kSkaterSumOrder;
    for (int c : order)
        if (added[c]) m_grid.setText(c, totals, doubleText(sums[c]));
}

void StatsSheet::deriveTotals() {
    StatGrid& g = m_grid;
    const int t = g.totalsRow();
    if (g.view() == StatView::Skater) {
        const auto rate = [](double part, double whole) {
            return format000(double(StatNumber::roundedRate(part, whole)));
        };
        const double shots = g.cellNumber(T3, t);
        g.setText(T19, t, shots > 0 ? rate(g.cellNumber(T4, t), shots) : QString());
        const double faceoffs = StatNumber::roundHalfEven(g.cellNumber(T15, t) + g.cellNumber(T14, t));
        g.setText(T17, t, faceoffs > 0 ? rate(g.cellNumber(T14, t), faceoffs) : QString());
        return;
    }
    const double minutes = g.cellNumber(T2, t);
    const double perGame = m_state.minutesPerGame;
    // Without minutes the cell keeps the plain sum of the rows' averages.
    if (minutes != 0 && perGame != 0)
        g.setText(T15, t, format000(100 * g.cellNumber(T14, t) / (minutes / perGame)));
    const double faced = g.cellNumber(T16, t) + g.cellNumber(T14, t);
    if (faced != 0) g.setText(T17, t, format000(1000 * g.cellNumber(T16, t) / faced));
}

void StatsSheet::emptyZeros() {
    StatGrid& g = m_grid;
    for (int row = 0; row < playerRows(); ++row)
        for (int c = 0; c < Count; ++c)
            if (g.cellNumber(c, row) == 0) g.setText(c, row, QString());
}
