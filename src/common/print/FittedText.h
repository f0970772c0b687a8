#pragma once

#include "common/print/PrintSurface.h"

#include <QString>

// A text printed within a width (to the right margin, or to the next column): as it is
// when it fits, else in the largest size of its font, in steps of a tenth of a point, that
// fits (not below 6 points), and past that cut at 6 points with "…". A smaller text stands
// at the foot of its line, and the position moves on as the full-size text would move it,
// so the lines below keep their places.
namespace FittedText {

inline constexpr double SmallestPoints = 6;

// `smallest` lowers the 6-point floor for texts that are read one at a time, such as a
// table's numbers.
void print(PrintSurface& s, double x, const QString& text, double room,
           PrintSurface::Advance advance = PrintSurface::Advance::NextLine, double smallest = SmallestPoints);

// The same within the room from `left`, centred on it: a text that fits as it is stands
// where plain centring puts it; a smaller or cut one is centred by its own width.
void printCentred(PrintSurface& s, double left, const QString& text, double room,
                  PrintSurface::Advance advance = PrintSurface::Advance::NextLine);

} // namespace FittedText
