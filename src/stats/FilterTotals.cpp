#include "stats/FilterTotals.h"

#include "stats/GameFilter.h"
#include "stats/StatNumber.h"

#include <QHash>

#include <optional>

using namespace StatColumn;
using StatNumber::format000;
using StatNumber::Val;

namespace {

// How a column's sum grows: a single-precision sum; a whole-number sum that a Single field
// joins rounded (halves to even) as each game is added; or a plain whole-number sum.
enum class Sum { Single, Rounded, Whole };

Sum sumOf(StatView view, int column) {
    if (column == T1 || column == T7 || column == T12) return Sum::Single;
    return StatFields::field(view, column).isSingle() ? Sum::Rounded : Sum::Whole;
}

constexpr std::array<int, 16> kSummed = {T1, T2,  T3,  T4,  T5,  T6,  T7,  T8,
                                         T9, T10, T11, T12, T14, T15, T16, T18};

} // namespace

FilterTotals::Result FilterTotals::compute(const Input& in) {
    const int players = int(in.rowPlayerIds.size());
    const int totalsRow = players;
    Result result;

    // Sums by column and row, the TOTALS row last; whole-number sums are exact in a double.
    std::array<QList<double>, Count> sums;
    std::array<Sum, Count> kinds{};
    std::array<StatField, Count> fields{};
    for (int c : kSummed) {
        sums[c] = QList<double>(players + 1, 0.0);
        kinds[c] = sumOf(in.view, c);
        fields[c] = StatFields::field(in.view, c);
    }
    std::array<std::array<double, 4>, 2> goals{};

    if (in.conditions && in.games && in.records) {
        // The record of each game: the one the game's load shows.
        QHash<qint16, int> recordOf;
        for (int s = 0; s < in.records->size(); ++s)
            recordOf.insert((*in.records)[s].GameId, s);
        const GameFilter::Match matches(*in.conditions);
        QList<int> slotOfRow(players, -1);
        for (const GameListEntry& game : *in.games) {
            if (game.GameType < 2) continue;
            const auto found = recordOf.constFind(game.GameId);
            if (found == recordOf.constEnd() || !matches(game)) continue;
            const GameStatsRecord& record = (*in.records)[*found];
            ++result.games;
            for (int box = 0; box < 4; ++box) {
                goals[0][size_t(box)] += record.TeamGoals[box];
                goals[1][size_t(box)] += record.OpponentGoals[box];
            }
            // Won, lost or tied by the game totals as stored.
            const qint16 own = record.TeamGoals[4], other = record.OpponentGoals[4];
            if (own > other)
                ++result.wins;
            else if (own < other)
                ++result.losses;
            else
                ++result.ties;

            for (int row = 0; row < players; ++row)
                slotOfRow[row] = record.slotOf(in.rowPlayerIds[row]);
            for (int c : kSummed) {
                double* column = sums[c].data();
                const StatField& field = fields[c];
                for (int row = 0; row < players; ++row) {
                    const int slot = slotOfRow[row];
                    if (slot < 0) continue; // a player the game does not list
                    const double v = field.get(record, slot);
                    double& sum = column[row];
                    switch (kinds[c]) {
                    case Sum::Single:
                        sum = double(float(sum) + float(v));
                        break;
                    case Sum::Rounded:
                        sum = StatNumber::roundHalfEven(sum + v);
                        break;
                    case Sum::Whole:
                        sum += v;
                        break;
                    }
                }
            }
        }
    }

    // The TOTALS row: the sum of the rows, so a player reaches it only through a row.
    for (int c : kSummed) {
        double total = 0;
        for (int row = 0; row < players; ++row)
            total =
                kinds[c] == Sum::Single ? double(float(total) + float(sums[c][row])) : total + sums[c][row];
        sums[c][totalsRow] = total;
    }

    // The texts: every summed cell its sum; the rates "0" until worked out.
    for (int c = 0; c < Count; ++c)
        result.cells[c] = QStringList(players + 1);
    for (int row = 0; row <= players; ++row) {
        for (int c : kSummed)
            result.cells[c][row] = kinds[c] == Sum::Single ? StatNumber::singleText(float(sums[c][row]))
                                                           : StatNumber::doubleText(sums[c][row]);
        result.cells[T17][row] = QStringLiteral("0");
        result.cells[T19][row] = QStringLiteral("0");
    }

    // Derived cells from the texts just written.
    for (int row = 0; row <= players; ++row) {
        const auto value = [&](int c) { return Val(result.cells[c][row]); };
        if (in.view == StatView::Skater) {
            const auto rate = [](double part, double whole) {
                return format000(double(StatNumber::roundedRate(part, whole)));
            };
            const double shots = value(T3);
            result.cells[T19][row] = shots > 0 ? rate(value(T4), shots) : QString();
            const double faceoffs = value(T14) + value(T15);
            result.cells[T17][row] = faceoffs > 0 ? rate(value(T14), faceoffs) : QString();
            const double points = value(T10) + value(T4);
            result.cells[T13][row] = points > 0 ? StatNumber::doubleText(points) : QString();
        } else {
            const double minutes = value(T2);
            // Without minutes (or minutes per game) there is no average: a sum of the games'
            // averages would mean nothing.
            if (minutes != 0 && in.minutesPerGame != 0) {
                const QString average = format000(100 * value(T14) / (minutes / in.minutesPerGame));
                if (!average.isEmpty()) result.cells[T15][row] = average;
            } else {
                result.cells[T15][row].clear();
            }
            const double saves = value(T16), faced = saves + value(T14);
            if (faced > 0) result.cells[T17][row] = format000(1000 * saves / faced);
        }
    }

    // Zero sums and rates show as empty cells, in the TOTALS row too.
    for (int row = 0; row <= players; ++row)
        for (int c = 0; c < Count; ++c)
            if (c != T13 && Val(result.cells[c][row]) == 0) result.cells[c][row].clear();

    if (result.games > 0)
        for (int side = 0; side < 2; ++side)
            for (int box = 0; box < 4; ++box)
                result.periods[size_t(side)][size_t(box)] =
                    StatNumber::doubleText(goals[size_t(side)][size_t(box)]);
    return result;
}
