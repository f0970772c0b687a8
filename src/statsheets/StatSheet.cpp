#include "statsheets/StatSheet.h"

#include "common/print/FittedText.h"
#include "common/print/PrintSurface.h"
#include "common/records/RecordFields.h"
#include "statsheets/NotesWrap.h"
#include "statsheets/SheetPrinting.h"
#include "statsheets/SheetTitle.h"
#include "statsheets/StatSheetColumns.h"

using RecordText::trimBlanks;
using namespace SheetPrinting;

namespace {

constexpr int LeftX = 800;
constexpr int NotesX = 1200;
constexpr int NotesColumn = 11;
const QString ScoreDashes(157, u'-');
const QString TableDashes(173, u'-');

void printHeadings(PrintSurface& s, bool goalieView) {
    const auto& columns = StatSheetColumns::forView(goalieView);
    for (qsizetype i = 0; i < columns.size(); ++i)
        printAt(s, columns[i].headingX, columns[i].heading, i + 1 == columns.size());
}

// A value of the score rows or of a grid row, printed at x with the room up to a gap of a
// point before `nextX`, where the next column's values start (0: the last column, whose
// room ends at the edge of the page). A longer value (a total over many games) is printed
// smaller to fit, down to 5 points, and past that cut with "…", so that it never runs
// into its neighbour.
constexpr double CellGap = 20;
constexpr double SmallestCellPoints = 5;

void printInColumn(PrintSurface& s, double x, double nextX, const QString& text) {
    const double end = nextX > 0 ? nextX - CellGap : s.scaleWidth();
    FittedText::print(s, x, text, end - x, PrintSurface::Advance::KeepPosition, SmallestCellPoints);
}

// The score boxes stand 500 apart from 4500: periods 1 to 3, overtime, the game.
constexpr int ScoreBoxes = 5;
double scoreX(int box) {
    return 4500 + 500 * box;
}

void printScoreRow(PrintSurface& s, const QString& name, const std::array<QString, ScoreBoxes>& goals) {
    printAt(s, LeftX, name);
    for (int k = 0; k < ScoreBoxes; ++k)
        printInColumn(s, scoreX(k), k + 1 < ScoreBoxes ? scoreX(k + 1) : 0, goals[k]);
    s.printLine();
}

} // namespace

QString StatSheet::title() const {
    return filterView ? SheetTitle::forFilter(teamName, goalieView, filterText)
                      : SheetTitle::forGame(teamName, goalieView, gameText, date, time);
}

bool StatSheet::printBody(PrintSurface& s) const {
    s.setFontSize(10);
    s.printLine(); // still bold from the title
    s.setFontBold(false);
    s.printLine();

    s.setFontSize(11);
    const QString scoreHeadings[] = {QStringLiteral(" 1 "), QStringLiteral(" 2 "), QStringLiteral(" 3 "),
                                     QStringLiteral("OT"), QStringLiteral("G")};
    for (int k = 0; k < ScoreBoxes; ++k)
        printAt(s, scoreX(k), scoreHeadings[k], k + 1 == ScoreBoxes);
    s.printLine();

    s.setFontSize(10);
    printScoreRow(s, home, homeGoals);
    printScoreRow(s, away, awayGoals);
    printAt(s, LeftX, ScoreDashes, true);
    for (int i = 0; i < 3; ++i)
        s.printLine();

    s.setFontSize(9);
    s.setFontBold(false);
    printHeadings(s, goalieView);
    printAt(s, LeftX, TableDashes, true);

    // An empty line before every second row, counted over the totals row too.
    const auto& columns = StatSheetColumns::forView(goalieView);
    const int last = playerCount + 1;
    int pair = 0;
    for (int i = 1; i <= last; ++i) {
        if (i == last) printAt(s, LeftX, TableDashes, true);
        if (++pair == 2) {
            pair = 0;
            s.printLine();
        }
        if (i > rows.size()) return false;
        const Row& row = rows.at(i - 1);
        s.setFontBold(true);
        printAt(s, LeftX, trimBlanks(row.name));
        s.setFontBold(false);
        for (qsizetype k = 0; k < columns.size(); ++k)
            printInColumn(s, columns[k].cellX, k + 1 < columns.size() ? columns[k + 1].cellX : 0,
                          trimBlanks(row.cells.at(columns[k].grid)));
        s.printLine();
    }
    printAt(s, LeftX, TableDashes, true);

    printHeadings(s, goalieView);
    s.printLine();
    // The totals view has no notes of its own: the notes box still holds the last game's.
    if (!filterView) {
        s.setCurrentX(NotesX);
        for (const QString& line : NotesWrap::lines(notes)) {
            s.tab(NotesColumn);
            s.print(line);
        }
    }
    return true;
}
