#pragma once

#include <QList>
#include <QString>

// The blank worksheet's columns and ruled grid, in twips. Skaters have 16 columns at a
// step of 450, goalies 13 at 500; both start from x0 = 3000, and the rules are drawn on the
// same x0 and step so that every heading sits just right of the rule on its left.
namespace WorksheetLayout {

constexpr int X0 = 3000;
constexpr int SkaterStep = 450;
constexpr int GoalieStep = 500;

int step(bool goalieView);

struct Heading {
    QString text;
    int x;
};
// The score box headings " 1 ", " 2 ", " 3 ", "OT" (60 twips left of its place), "G".
QList<Heading> scoreHeadings(bool goalieView);
// The statistic headings: skaters "Ppl" at 3900 to "+/-" at 10650; goalies "Ppl" at 4000
// to " T" at 10000.
QList<Heading> columnHeadings(bool goalieView);

struct Rule {
    int x1, y1, x2, y2;
    bool operator==(const Rule&) const = default;
};
// The score box and the roster box with one row of 456 twips per player, in drawing
// order. Positions are plain ints: a long roster read from elsewhere cannot overflow them.
QList<Rule> rules(bool goalieView, int playerCount);

} // namespace WorksheetLayout
