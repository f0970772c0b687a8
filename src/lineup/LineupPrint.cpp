#include "lineup/LineupPrint.h"

#include "shell/AppContext.h"

#include <functional>

namespace LineupPrint {

namespace {

constexpr double TitleSize = 10;

// One portrait printout: the frame with `emptyLines` after its header, the title, the body.
// The print dialog proposes `documentName` (the title when empty) for a PDF.
void run(AppContext& ctx, const QString& title, const QString& documentName, int emptyLines,
         const std::function<void(PrintSurface&)>& body) {
    PageFrame frame = ctx.pageFrame();
    frame.setEmptyLinesAfterHeader(emptyLines);
    if (!frame.begin(PrintSurface::Orientation::Portrait, title, TitleSize, documentName)) return;
    body(frame.surface());
    frame.finish();
}

} // namespace

void PrintLine(AppContext& ctx, const LineupPrintouts::PrintedLine& line) {
    run(ctx, LineupPrintouts::lineTitle(line), LineupPrintouts::lineDocumentName(line), 0,
        [&line](PrintSurface& s) { LineupPrintouts::printLine(s, line); });
}

void PrintLineupSummary(AppContext& ctx, const QString& gameLine, const QString& dateLine,
                        const QStringList& rows) {
    run(ctx, LineupPrintouts::linesSummaryTitle(gameLine, dateLine), QString(), 2,
        [&rows](PrintSurface& s) { LineupPrintouts::printLinesSummary(s, rows); });
}

void PrintPlayerList(AppContext& ctx, const QString& gameLine, const QString& dateLine,
                     const QStringList& rows) {
    run(ctx, LineupPrintouts::playerListTitle(gameLine, dateLine), QString(), 2,
        [&rows](PrintSurface& s) { LineupPrintouts::printPlayerList(s, rows); });
}

} // namespace LineupPrint
