#pragma once

#include <QList>
#include <QString>

// Where the stat sheet puts each statistic: its heading and the row cells under it, in
// twips from the left of the printable area. `grid` is the number of the Stats Manager's
// grid column that holds it (13 is the points column `t13`, n is `Tn` otherwise).
namespace StatSheetColumns {

struct Column {
    QString heading;
    int headingX;
    int cellX;
    int grid;
};

constexpr int FirstX = 3000;
constexpr int SkaterStep = 410;
constexpr int GoalieStep = 452;

// Skaters: 19 columns from "Pts" at 3000. Goalies: 17 columns from "Ppl" at 3452, without
// the points and shooting columns.
const QList<Column>& skaters();
const QList<Column>& goalies();
const QList<Column>& forView(bool goalieView);

} // namespace StatSheetColumns
