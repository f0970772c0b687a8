/*
 * Maps each of the 20 stat buttons, in the skater view and the goalie view, to a caption, a graph
 * title and a footer rule, and turns one column of the grid into graph values and a footer line.
 * choice looks a button up in the view's table. fill uses that entry, reads every player row
 * through the CellReader and then the TOTALS row at index playerRows. footerText writes the TOTALS
 * row, and in the goalie view it divides by goalieCount. plainNumber and averageText format the
 * numbers, swapping "." for the locale's decimal separator.
 */
#include "graphs/TeamGraphStats.h"

#include "common/text/LeadingNumber.h"
#include "graphs/SystemSeparators.h"

#include <array>
#include <cmath>

namespace TeamGraphStats {

namespace {

// One button's entry in a view. A null caption marks a button with no entry, and choice turns that
// into nullopt.
struct Entry {
    const char* caption;
    const char* title;
    Footer footer;
};

using F = Footer;
// A placeholder for buttons without a statistic. Its footer is never read, because choice returns
// nullopt before it gets that far.
constexpr Entry kNone{nullptr, nullptr, F::TotalOnly};

// Indexed by button index 0-19. Index 13 holds kNone. No skater entry uses the per-goalie footer,
// so a skater's goalie count is never needed.
constexpr std::array<Entry, ButtonCount> kSkater = {{
    {"P", "Points", F::TotalAndAverage},
    {"Ppl", "Periods Played", F::TotalAndAverage},
    {"Min", "Minutes Played", F::TotalAndAverage},
    {"SOG", "Shots On Goal", F::TotalAndAverage},
    {"Go", "Goals Scored", F::TotalAndAverage},
    {"PP", "Power-Play Goals", F::TotalAndAverage},
    {"SH", "Short-Handed Goals", F::TotalAndAverage},
    {"EN", "Empty Net Goals", F::TotalAndAverage},
    {"OT", "Overtime Goals", F::TotalAndAverage},
    {"UA", "Unassisted Goals", F::TotalAndAverage},
    {"A", "Assists", F::TotalAndAverage},
    {"Pen", "Penalties", F::TotalAndAverage},
    {"PIM", "Penalty Minutes", F::TotalAndAverage},
    kNone,
    {"FOW", "Face-Offs Won", F::TotalAndAverage},
    {"FOL", "Face-Offs Lost", F::TotalAndAverage},
    {"+/-", "Plus/Minus", F::TotalOnly},
    {"FO%", "Face-Off %", F::AverageCell},
    {"GW", "Game Winning Goals", F::TotalAndAverage},
    {"Sh%", "Shooting %", F::AverageCell},
}};

// Indexes 0, 13 and 19 hold kNone. Every entry that is a plain total is averaged over goalies; GAA
// and Sv% are averages already.
constexpr std::array<Entry, ButtonCount> kGoalie = {{
    kNone,
    {"Ppl", "Periods Played", F::TotalAndAveragePerGoalie},
    {"Min", "Minutes Played", F::TotalAndAveragePerGoalie},
    {"GA1", "Goals Against Period 1", F::TotalAndAveragePerGoalie},
    {"GA2", "Goals Against Period 2", F::TotalAndAveragePerGoalie},
    {"GA3", "Goals Against Period 3", F::TotalAndAveragePerGoalie},
    {"GAO", "Goals Against in Overtime", F::TotalAndAveragePerGoalie},
    {"Sv2", "Saves in Period 2", F::TotalAndAveragePerGoalie},
    {"Sv3", "Saves in Period 3", F::TotalAndAveragePerGoalie},
    {"SvO", "Saves in Overtime", F::TotalAndAveragePerGoalie},
    {"W", "Games Won", F::TotalAndAveragePerGoalie},
    {"L", "Games Lost", F::TotalAndAveragePerGoalie},
    {"T", "Games Tied", F::TotalAndAveragePerGoalie},
    kNone,
    {"GA", "Total Goals Against", F::TotalAndAveragePerGoalie},
    {"GAA", "Goals Against Average", F::AverageCell},
    {"Sv", "Total Saves", F::TotalAndAveragePerGoalie},
    {"Sv%", "Save %", F::AverageCell},
    {"Sv1", "Saves in Period 1", F::TotalAndAveragePerGoalie},
    kNone,
}};

// The goalie view's entry cells (by button index); GA, GAA, Sv and Sv% are computed.
constexpr std::array<int, 13> kGoalieEntryCells = {1, 2, 3, 4, 5, 6, 18, 7, 8, 9, 10, 11, 12};

} // namespace

// Rejects the index range first, then a null caption. For example, choice(13, false) and choice(0,
// true) both give nullopt.
std::optional<StatChoice> choice(int index, bool goalieView) {
    if (index < 0 || index >= ButtonCount) return std::nullopt;
    const Entry& e = (goalieView ? kGoalie : kSkater)[size_t(index)];
    if (!e.caption) return std::nullopt;
    return StatChoice{QString::fromLatin1(e.caption), QString::fromLatin1(e.title), e.footer};
}

// The goalie view starts at 1 because index 0 has no goalie entry.
int firstIndex(bool goalieView) {
    return goalieView ? 1 : 0;
}

// Each player row counts at most once. The break stops at the first of the thirteen cells with a
// positive leading number. A missing cell is skipped and does not end the search.
int goalieCount(int playerRows, const CellReader& cell) {
    int count = 0;
    for (int row = 0; row < playerRows; ++row)
        for (int index : kGoalieEntryCells) {
            const std::optional<QString> text = cell(index, row);
            if (text && LeadingNumber::of(*text) > 0) {
                ++count;
                break;
            }
        }
    return count;
}

// Non-finite values give an empty string. The 'g' format with 15 significant digits writes 6 as
// "6" and 2.5 as "2.5", with no trailing zeros.
QString plainNumber(double value, const QLocale& locale) {
    if (!std::isfinite(value)) return QString();
    // -0.0 compares equal to 0, so this assignment swaps it for +0.0 before it is written.
    if (value == 0) value = 0; // no "-0"
    return SystemSeparators::withDecimalSeparator(QString::number(value, 'g', 15), locale);
}

QString averageText(double value, const QLocale& locale) {
    if (!std::isfinite(value)) return QString();
    // Halves away from zero, as the format rounds: 1 of 16 players is 0.063.
    const double rounded = std::round(value * 1000) / 1000;
    // A tiny negative value such as -0.0004 rounds to -0.0. Testing it against 0 writes it as
    // "0.000" instead of "-0.000".
    return SystemSeparators::withDecimalSeparator(QString::number(rounded == 0 ? 0.0 : rounded, 'f', 3),
                                                  locale);
}

// The total is the leading number of the TOTALS cell. For example, TotalAndAverage with "12" over
// 8 player rows gives "Team Total = 12     Team Average = 1.500". For AverageCell the cell already
// holds the team average, so it is written plain and never divided.
QString footerText(Footer rule, const QString& totals, int playerRows, int goalies, const QLocale& locale) {
    const double tot = LeadingNumber::of(totals);
    const QString total = QStringLiteral("Team Total = ") + plainNumber(tot, locale);
    const auto withAverage = [&](int divisor) {
        if (divisor <= 0) return QStringLiteral(" "); // an average over nobody is no number
        return total + QStringLiteral("     Team Average = ") + averageText(tot / divisor, locale);
    };
    switch (rule) {
    case Footer::TotalAndAverage:
        return withAverage(playerRows);
    case Footer::TotalAndAveragePerGoalie:
        return withAverage(goalies);
    case Footer::TotalOnly:
        return total;
    case Footer::AverageCell:
        return QStringLiteral("Team Average = ") + plainNumber(tot, locale);
    }
    // Reached only by a Footer value outside the four named cases.
    return QStringLiteral(" ");
}

// With no entry, the default Fill is returned: not drawn, no values, footer " ". A missing cell
// gives nullopt rather than 0, so the graph can tell the two apart. The footer stays " " when
// there is no TOTALS row at index playerRows. goalieCount is only worked out in the goalie view.
Fill fill(int index, bool goalieView, int playerRows, const CellReader& cell, const QLocale& locale) {
    Fill f;
    const std::optional<StatChoice> c = choice(index, goalieView);
    if (!c) return f;
    f.drawn = true;
    f.title = c->title;
    for (int row = 0; row < playerRows; ++row) {
        const std::optional<QString> text = cell(index, row);
        f.values.append(text ? std::optional<double>(LeadingNumber::of(*text)) : std::nullopt);
    }
    if (const std::optional<QString> totals = cell(index, playerRows))
        f.footer = footerText(c->footer, *totals, playerRows, goalieView ? goalieCount(playerRows, cell) : 0,
                              locale);
    return f;
}

} // namespace TeamGraphStats
