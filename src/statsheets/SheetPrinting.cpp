/*
 * Sets the current x before each print, so every piece of a row lands in its own column.
 */
#include "statsheets/SheetPrinting.h"

#include "common/print/PrintSurface.h"

namespace SheetPrinting {

void printAt(PrintSurface& s, double x, const QString& text, bool endLine) {
    s.setCurrentX(x);
    s.print(text, endLine ? PrintSurface::Advance::NextLine : PrintSurface::Advance::KeepPosition);
}

} // namespace SheetPrinting
