/*
 * Puts each printout through one frame: `owner` holds the dialogs for the whole job, a portrait
 * page opens with its title, the body prints, and then the frame finishes or aborts.
 */
#include "statsheets/SheetPrintouts.h"

#include "shell/AppContext.h"
#include "statsheets/StatDefinitions.h"
#include "statsheets/StatSheet.h"
#include "statsheets/Worksheet.h"

namespace SheetPrintouts {

namespace {

// The frame around a body that returns false when it cannot go on.
template <class Body>
void run(AppContext& ctx, QWidget* owner, const QString& document, const QString& title, double titleSize,
         Body body) {
    // `scope` lasts until run returns, so that ownership covers begin, the body and finish.
    const auto scope = ctx.ownDialogs(owner);
    PageFrame frame = ctx.pageFrame();
    // When begin returns false, run ends here, with no body printed and no abort.
    if (!frame.begin(PrintSurface::Orientation::Portrait, title, titleSize, document)) return;
    if (!body(frame.surface())) {
        // Only the stat sheet's body can return false; the worksheet and definitions bodies always
        // return true.
        frame.abort(false);
        return;
    }
    frame.finish();
}

} // namespace

void printStatSheet(AppContext& ctx, QWidget* owner, const StatSheet& sheet) {
    run(ctx, owner, QStringLiteral("Stat Sheet"), sheet.title(), StatSheet::TitleSize,
        [&](PrintSurface& s) { return sheet.printBody(s); });
}

void printWorksheet(AppContext& ctx, QWidget* owner, const Worksheet& sheet) {
    run(ctx, owner,
        sheet.goalieView ? QStringLiteral("Goalie Worksheet") : QStringLiteral("Player Worksheet"),
        sheet.title(), Worksheet::TitleSize, [&](PrintSurface& s) {
            sheet.printBody(s);
            return true;
        });
}

void printStatDefinitions(AppContext& ctx, QWidget* owner) {
    run(ctx, owner, QStringLiteral("Stat Definitions"), StatDefinitions::Title, StatDefinitions::TitleSize,
        [](PrintSurface& s) {
            StatDefinitions::printBody(s);
            return true;
        });
}

} // namespace SheetPrintouts
