/*
 * Builds the stat sheet's skater and goalie column tables from fixed entries of heading, grid
 * number and nudges, placing the columns at even steps from FirstX. Each table is a function-local
 * static, built on its first call and then returned by reference. forView picks one of the two by
 * the view flag.
 */
#include "statsheets/StatSheetColumns.h"

namespace StatSheetColumns {

namespace {

// One column before placement: its heading, the grid column whose cells it prints, and the twips
// added to its step position for the heading and for the cells.
struct Entry {
    const char* heading;
    int grid;
    int headingNudge; // headings that sit off their step position
    int cellNudge;    // cells that sit off it
};

// Column i stands at FirstX + (i + first) * step, then moves by its nudges.
QList<Column> build(std::initializer_list<Entry> entries, int step, int first) {
    QList<Column> out;
    int i = first;
    for (const Entry& e : entries) {
        // Entries are placed in list order, whatever their grid number. For skaters, "Ppl" is at i
        // = 1, so 3000 + 410 = 3410, and its heading nudge of -50 puts the heading at 3360. "Sh%"
        // is at i = 18, so 3000 + 18 * 410 = 10380, and both of its nudges put it at 10480.
        const int x = FirstX + i++ * step;
        // Headings are plain ASCII literals, so the Latin-1 conversion keeps them as written.
        out.append({QString::fromLatin1(e.heading), x + e.headingNudge, x + e.cellNudge, e.grid});
    }
    return out;
}

} // namespace

const QList<Column>& skaters() {
    // Print order is not grid order: "Pts" is grid 13 and comes first, and "GW" is grid 18 between
    // "SH" (6) and "EN" (7). A column's index in this list therefore differs from its grid number.
    static const QList<Column> columns = build({{"Pts", 13, 0, 0},
                                                {"Ppl", 1, -50, 0},
                                                {"Min", 2, -20, 0},
                                                {"SOG", 3, -50, 0},
                                                {"G", 4, 20, 0},
                                                {"PP", 5, -20, 0},
                                                {"SH", 6, 0, 0},
                                                {"GW", 18, 0, 0},
                                                {"EN", 7, 0, 0},
                                                {"OT", 8, 0, 0},
                                                {"UA", 9, 0, 0},
                                                {"A", 10, 0, 0},
                                                {"Pen", 11, -50, 0},
                                                {"PIM", 12, -50, 0},
                                                {"FOW", 14, -50, 0},
                                                {"FOL", 15, 0, 0},
                                                {"+/-", 16, 0, 0},
                                                {"FO%", 17, 0, 100},
                                                {"Sh%", 19, 100, 100}},
                                               SkaterStep, 0);
    return columns;
}

const QList<Column>& goalies() {
    // Starting at 1 leaves the first step empty, where the skaters' "Pts" stands. The last entry,
    // "SV%", lands at 3000 + 17 * 452 + 100 = 10784.
    static const QList<Column> columns = build({{"Ppl", 1, 0, 0},
                                                {"Min", 2, 0, 0},
                                                {"GA1", 3, 0, 0},
                                                {"GA2", 4, 0, 0},
                                                {"GA3", 5, 0, 0},
                                                {"GAO", 6, 0, 0},
                                                {"SV1", 18, 0, 0},
                                                {"SV2", 7, 0, 0},
                                                {"SV3", 8, 0, 0},
                                                {"SVO", 9, 0, 0},
                                                {"W", 10, 0, 0},
                                                {"L", 11, 0, 0},
                                                {"T", 12, 0, 0},
                                                {"GA", 14, 0, 0},
                                                {"GAA", 15, 0, 0},
                                                {"SV", 16, 0, 0},
                                                {"SV%", 17, 100, 100}},
                                               GoalieStep, 1);
    return columns;
}

const QList<Column>& forView(bool goalieView) {
    // Both tables are static, so the reference stays valid after the call returns.
    return goalieView ? goalies() : skaters();
}

} // namespace StatSheetColumns
