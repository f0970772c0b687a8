#pragma once

#include <QList>
#include <QString>

// The body of the stat definitions page, line by line under its title: the two section
// headings at 12 pt bold, each followed by an empty 9 pt line, and the entries at 9 pt
// (term bold, formula and note regular, then their empty lines). The texts are printed
// exactly, trailing blanks included.
namespace StatDefinitionsText {

struct Line {
    QString text; // empty for an empty line
    int pointSize;
    bool bold; // bold carries over to empty lines, as the printer keeps it
    bool operator==(const Line&) const = default;
};

constexpr int LeftX = 1100;

const QList<Line>& body();

} // namespace StatDefinitionsText
