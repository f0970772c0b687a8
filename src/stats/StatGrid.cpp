#include "stats/StatGrid.h"

#include "stats/StatNumber.h"

#include <cmath>

using namespace StatColumn;
using StatNumber::format000;
using StatNumber::Val;

StatGrid::StatGrid(TeamState& state, int playerRows) : m_state(state), m_players(playerRows) {
    for (int c = 0; c < Count; ++c) {
        m_text[c] = QList<QString>(rowCount());
        m_value[c] = QList<float>(rowCount(), 0.0f);
    }
    for (auto& side : m_score)
        side.fill(QStringLiteral("0"));
}

void StatGrid::clearValues() {
    for (auto& column : m_value)
        column.fill(0.0f);
}

double StatGrid::cellNumber(int column, int row) const {
    return Val(m_text[column][row]);
}

void StatGrid::setText(int column, int row, const QString& text) {
    if (m_text[column][row] == text) return;
    m_text[column][row] = text;
    if (cellChanged) cellChanged(column, row);
    cellChange(column, row);
}

// ---------------------------------------------------------------------------------------
// Cell change handling

void StatGrid::cellChange(int column, int row) {
    TeamState& s = m_state;
    switch (column) {
    case T13:
    case T17:
        s.changesMade = true;
        return;
    case T19:
        if (!m_fill.totals) s.changesMade = true;
        return;
    case T6:
        if (!goalie()) break;
        // GAO keeps the row's GA current even while a game is loaded.
        if (m_fill.totals) return;
        if (!m_fill.loading) storeAndTotal(column, row);
        RecalcGoalsAgainst(row);
        return;
    case T15:
        if (!goalie()) break;
        // GAA is computed: a change only marks the game.
        if (!m_fill.totals && !m_fill.loading) s.changesMade = true;
        return;
    case T16:
        if (!goalie()) break;
        // SV is computed: it only renews the row's SV%, also while loading.
        if (!m_fill.totals) RecalcSavePct(row);
        return;
    default:
        break;
    }
    if (m_fill.totals || m_fill.loading) return;
    storeAndTotal(column, row);
    runDerived(column, row);
}

void StatGrid::storeAndTotal(int column, int row) {
    m_state.changesMade = true;
    m_value[column][row] = StatNumber::toSingle(Val(m_text[column][row]));
    float sum = 0;
    for (int r = 0; r < m_players; ++r)
        sum += m_value[column][r];
    // A changed TOTALS text runs this handling once more for the TOTALS row.
    setText(column, totalsRow(), StatNumber::singleText(sum));
    m_value[column][totalsRow()] = sum;
}

void StatGrid::runDerived(int column, int row) {
    if (goalie()) {
        switch (column) {
        case T2:
            RecalcGoalsAgainstAvg(row);
            break;
        case T3:
        case T4:
        case T5:
            RecalcGoalsAgainst(row);
            break;
        case T18:
        case T7:
        case T8:
        case T9:
            RecalcSaves(row);
            break;
        case T14:
            RecalcGoalsAgainstAvg(row);
            RecalcSavePct(row);
            break;
        default:
            break;
        }
        return;
    }
    switch (column) {
    case T3:
        RecalcShootingPct(row);
        break;
    case T4:
        RecalcShootingPct(row);
        RecalcPoints(row);
        break;
    case T10:
        RecalcPoints(row);
        break;
    case T14:
    case T15:
        RecalcFaceOffPct(row);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Derived statistics. Every division is checked first: nothing here may leave "inf" or
// "nan" in a cell.

void StatGrid::RecalcShootingPct(int row) {
    const double shots = m_value[T3][row];
    if (shots > 0 && !goalie()) setText(T19, row, format000(double(m_value[T4][row]) * 1000 / shots));
    // No shots, or a negative count: no rate, and no stale one either.
    if (shots <= 0) setText(T19, row, QString());
    if (cellNumber(T19, row) == 0) setText(T19, row, QString());
    const double totalShots = cellNumber(T3, totalsRow());
    if (totalShots <= 0) return;
    // The TOTALS rate stays even when it is "000".
    setText(T19, totalsRow(), format000(cellNumber(T4, totalsRow()) * 1000 / totalShots));
}

void StatGrid::RecalcPoints(int row) {
    setText(T13, row, StatNumber::doubleText(cellNumber(T4, row) + cellNumber(T10, row)));
}

void StatGrid::RecalcFaceOffPct(int row) {
    if (goalie()) return;
    const float won = m_value[T14][row];
    const float total = won + m_value[T15][row];
    // The total taken as a whole number, as the rate has always been computed; a total
    // that rounds to 0 gives no rate.
    const double divisor = StatNumber::roundHalfEven(total);
    if (total > 0 && divisor != 0) {
        const float rate = float(won / float(divisor)) * 1000.0f;
        setText(T17, row, format000(rate));
    } else {
        setText(T17, row, QString());
    }
    if (cellNumber(T17, row) == 0) setText(T17, row, QString());
}

void StatGrid::RecalcGoalsAgainst(int row) {
    const auto sumOf = [this](int r) {
        return StatNumber::doubleText(cellNumber(T3, r) + cellNumber(T4, r) + cellNumber(T5, r) +
                                      cellNumber(T6, r));
    };
    setText(T14, row, sumOf(row));
    // While a game is loaded its TOTALS row is built from the rows' values alone.
    if (m_fill.loading) return;
    setText(T14, totalsRow(), sumOf(totalsRow()));
}

void StatGrid::RecalcGoalsAgainstAvg(int row) {
    const double minutes = cellNumber(T2, row);
    const double perGame = m_state.minutesPerGame;
    if (minutes == 0 || perGame == 0) {
        setText(T15, row, QString());
        return;
    }
    setText(T15, row, format000(100 * cellNumber(T14, row) / (minutes / perGame)));
}

void StatGrid::RecalcSaves(int row) {
    setText(T16, row,
            StatNumber::doubleText(cellNumber(T18, row) + cellNumber(T7, row) + cellNumber(T8, row) +
                                   cellNumber(T9, row)));
}

void StatGrid::RecalcSavePct(int row) {
    const double against = cellNumber(T14, row);
    const double saves = cellNumber(T16, row);
    const double faced = saves + against;
    setText(T17, row, faced > 0 ? format000(1000 * saves / faced) : QString());
}

// ---------------------------------------------------------------------------------------
// W/L/T, score boxes and notes

void StatGrid::winLossTieKeyReleased(int column, int row, bool gameChosen) {
    if (!goalie() || !gameChosen) return;
    if (column != T10 && column != T11 && column != T12) return;
    if (!(cellNumber(column, row) > 0)) return;
    const int order[3][3] = {{T10, T11, T12}, {T11, T10, T12}, {T12, T11, T10}};
    const int* cells = order[column - T10];
    setText(cells[0], row, QStringLiteral("1"));
    setText(cells[1], row, QString());
    setText(cells[2], row, QString());
}

void StatGrid::setScore(Side side, int box, const QString& text) {
    if (m_score[side][box] == text) return;
    m_score[side][box] = text;
    if (scoreChanged) scoreChanged(side, box);
    m_state.changesMade = true;
}

void StatGrid::editScore(Side side, int box, const QString& text) {
    setScore(side, box, text);
    if (box < TotalBox) sumGoals(side);
}

void StatGrid::scoreKeyReleased(Side side) {
    sumGoals(side);
}

void StatGrid::sumGoals(Side side) {
    // A running total, rounded to a whole number after each box. It is kept in a double,
    // which holds every whole number up to 2^53 exactly: far past the largest totals the
    // files can give (four periods of 32,767 games at the field's limits, about ±4.3
    // billion), so no sum is capped. Whether a game's total fits its field is the save's question.
    double total = 0;
    for (int box = 0; box < TotalBox; ++box)
        total = StatNumber::roundHalfEven(total + Val(m_score[side][box]));
    setScore(side, TotalBox, StatNumber::doubleText(total));
}

void StatGrid::setNotes(const QString& text) {
    if (m_notes == text) return;
    m_notes = text;
    if (notesChanged) notesChanged();
    m_state.changesMade = true;
}
