/*
 * Prints the worksheet body below its title. In order, it prints the score box headings, the home
 * and away names, the statistic headings, one line per roster player, the headings again, and
 * finally the rules from WorksheetLayout. Font size and weight are set before each part, because
 * each print carries on from the surface's current state.
 */
#include "statsheets/Worksheet.h"

#include "common/print/PrintSurface.h"
#include "common/records/RecordFields.h"
#include "statsheets/SheetPrinting.h"
#include "statsheets/SheetTitle.h"
#include "statsheets/WorksheetLayout.h"

#include <cmath>

using RecordText::trimBlanks;
using SheetPrinting::printAt;

namespace {

// X positions for the sweater number and the name, and the height the away name is raised.
constexpr int NumberX = 800;
constexpr int NameX = 1200;
constexpr int AwayLift = 100;

// Called once above the roster lines and once below them, so the headings frame the player rows.
void printHeadings(PrintSurface& s, bool goalieView) {
    // Goalie headings keep the 10 pt of the score box.
    if (!goalieView) s.setFontSize(9);
    s.setFontBold(false);
    const auto headings = WorksheetLayout::columnHeadings(goalieView);
    for (qsizetype i = 0; i < headings.size(); ++i)
        printAt(s, headings[i].x, headings[i].text, i + 1 == headings.size());
    // Restores the 10 pt that the skater branch lowered to 9.
    if (!goalieView) s.setFontSize(10);
    s.setFontBold(false);
}

} // namespace

QString Worksheet::title() const {
    return SheetTitle::forGame(teamName, goalieView, gameText, date, time);
}

void Worksheet::printBody(PrintSurface& s) const {
    s.setFontSize(10);
    s.printLine(); // still bold from the title
    s.setFontBold(false);

    s.setFontSize(11);
    const auto scoreHeadings = WorksheetLayout::scoreHeadings(goalieView);
    for (qsizetype k = 0; k < scoreHeadings.size(); ++k)
        printAt(s, scoreHeadings[k].x, scoreHeadings[k].text, k + 1 == scoreHeadings.size());

    s.setFontSize(10);
    printAt(s, NameX, home, true);
    s.printLine();
    // The second team's name stands a little higher than its line; the lines below do not move.
    const double lineY = std::nearbyint(s.currentY());
    s.setCurrentY(lineY - AwayLift);
    printAt(s, NameX, away);
    s.setCurrentY(lineY);
    s.printLine();
    s.printLine();

    printHeadings(s, goalieView);
    s.printLine();
    for (const PlayerRecord& p : players) {
        // The number is padded on the right to four characters, so the name column starts at the
        // same place. A longer number is kept whole.
        printAt(s, NumberX, p.SweaterNumber.text().leftJustified(4, u' '));
        printAt(s, NameX,
                trimBlanks(p.FirstName.text()) + QStringLiteral("  ") + trimBlanks(p.LastName.text()), true);
        s.printLine();
    }
    printHeadings(s, goalieView);

    // The rules get the same player count as the lines printed above, so the roster box has one
    // ruled row per name. They are drawn after all the text.
    for (const auto& r : WorksheetLayout::rules(goalieView, int(players.size())))
        s.line(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2), 0);
}
