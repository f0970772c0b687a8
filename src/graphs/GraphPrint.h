#pragma once

#include <QRectF>
#include <QString>

class Graph;
class PageFrame;
class PrintSurface;
class Prompter;

// A graph on the printed page.
namespace GraphPrint {

// Where the graph goes: from 187, 380 to 2280, 2200 in 1/300 inch, read as two corners,
// from the printable area's top-left; in twips, the same on every printer.
QRectF area();

// Prints a line holding one blank, switches the page to pixels and draws the graph into
// the fixed area as vectors. A failure is reported with its own message and the caller
// goes on with its page.
void PrintMetafile(PrintSurface& surface, const Graph& graph, Prompter& prompter);
QString failureMessage(int errorNumber);

// One page: the frame with `title` centred at `titleSize` points, three empty lines, the
// switch to pixels, two empty lines and the graph; then the document is sent. Cancel
// ends silently; other failures get the frame's message.
void printGraphPage(PageFrame& frame, const Graph& graph, const QString& title, double titleSize,
                    Prompter& prompter);

} // namespace GraphPrint
