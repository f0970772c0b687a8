/*
 * Puts a graph on a printed page. printGraphPage opens the page through the frame and spaces down
 * with empty lines; PrintMetafile then draws the graph through Graph::render into a fixed area
 * given in 1/300 inch and converted to twips. A failed drawing is reported through the prompter
 * unless the surface had already failed.
 */
#include "graphs/GraphPrint.h"

#include "common/print/PageFrame.h"
#include "common/seams/Prompter.h"
#include "graphs/Graph.h"

namespace GraphPrint {

namespace {
// Multiplying a figure in 1/300 inch by this gives twips.
constexpr double TwipsPer300Dpi = PrintSurface::TwipsPerInch / 300;
// The printer error the page reports when the graph could not be drawn on it.
constexpr int PrinterError = 482;
} // namespace

QRectF area() {
    return QRectF(QPointF(187 * TwipsPer300Dpi, 380 * TwipsPer300Dpi),
                  QPointF(2280 * TwipsPer300Dpi, 2200 * TwipsPer300Dpi));
}

QString failureMessage(int errorNumber) {
    return QStringLiteral("Function PrintMetafile has failed with error number ") +
           QString::number(errorNumber) + QStringLiteral(" - recheck your parameters");
}

void PrintMetafile(PrintSurface& surface, const Graph& graph, Prompter& prompter) {
    surface.print(QStringLiteral(" "));
    surface.setScaleMode(PrintSurface::ScaleMode::Pixels);
    // The lambda holds the graph by reference, so it has to be called inside paint() while the
    // graph is alive.
    const bool drawn = surface.paint(
        area(), [&graph](QPainter& painter, const QRectF& where) { graph.render(painter, where); });
    // A page that failed before is the frame's to report, once.
    if (!drawn && !surface.failed()) prompter.message(failureMessage(PrinterError), Prompter::OkOnly);
}

void printGraphPage(PageFrame& frame, const Graph& graph, const QString& title, double titleSize,
                    Prompter& prompter) {
    // If the frame cannot begin, nothing is printed and no message is shown here.
    if (!frame.begin(PrintSurface::Orientation::Portrait, title, titleSize)) return;
    PrintSurface& s = frame.surface();
    for (int i = 0; i < 3; ++i)
        s.printLine();
    s.setScaleMode(PrintSurface::ScaleMode::Pixels);
    s.printLine();
    s.printLine();
    PrintMetafile(s, graph, prompter);
    frame.finish();
}

} // namespace GraphPrint
