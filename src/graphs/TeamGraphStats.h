#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

// The team graph's statistics: which grid column each stat button draws in each view,
// with its title and the line under the graph, and the one fill that reads the
// Stats Manager's grid. Button indexes are 0-19; index k reads the grid column of
// control array Tk (t13 for k = 0).
namespace TeamGraphStats {

enum class Footer { TotalAndAverage, TotalAndAveragePerGoalie, TotalOnly, AverageCell };

struct StatChoice {
    QString caption; // the stat button's text
    QString title;   // the graph's title
    Footer footer;
};

constexpr int ButtonCount = 20;

// The entry of a button in a view; none for index 13, for 0 and 19 in the goalie view,
// and for any index outside 0-19.
std::optional<StatChoice> choice(int index, bool goalieView);
// The first statistic of a view: what an index without an entry is drawn as.
int firstIndex(bool goalieView);

// A grid cell's text by button index and 0-based row (players first, then TOTALS);
// nullopt when the cell is not there.
using CellReader = std::function<std::optional<QString>(int index, int row)>;

// Rows among the first `playerRows` with a number above 0 in any of the thirteen goalie
// entry cells (Ppl, Min, GA1-GA3, GAO, Sv1-Sv3, SvO, W, L, T); the computed columns GA,
// GAA, Sv and Sv% are not looked at.
int goalieCount(int playerRows, const CellReader& cell);

// The line under the graph from the TOTALS cell's text; " " when there is nothing to
// show (no TOTALS cell, or an average over no players or no goalies). Its numbers have
// the locale's decimal separator.
QString footerText(Footer rule, const QString& totals, int playerRows, int goalies,
                   const QLocale& locale = QLocale());

// Numbers as the footer writes them, with the locale's decimal separator: the total in
// plain form ("6", "-1", "2.5"), the average "#0.000" with halves away from zero
// ("1.500", "0.063"; "1,500" in German).
QString plainNumber(double value, const QLocale& locale = QLocale());
QString averageText(double value, const QLocale& locale = QLocale());

struct Fill {
    bool drawn = false; // the index has an entry in the view
    QString title;
    QList<std::optional<double>> values; // per player row; nullopt: the cell is not there
    QString footer = QStringLiteral(" ");
};
// One statistic over the grid as it is shown now; the cells are read with "." as their
// decimal point, the footer written in the locale.
Fill fill(int index, bool goalieView, int playerRows, const CellReader& cell,
          const QLocale& locale = QLocale());

} // namespace TeamGraphStats
