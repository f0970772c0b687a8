#pragma once

#include <QString>

class PrintSurface;

// Small steps the printed sheets share.
namespace SheetPrinting {

// Prints `text` at x on the current line, staying on it unless `endLine`.
void printAt(PrintSurface& s, double x, const QString& text, bool endLine = false);

} // namespace SheetPrinting
