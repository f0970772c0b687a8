#pragma once

#include "stats/StatColumns.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the Stats Manager shows, as the statistics page needs it: the texts of the screen
// at the moment of writing (nothing is computed again but the winning percentage).
struct StatsPageInput {
    StatView view = StatView::Skater; // the player page or the goalie page
    bool totals = false;              // the totals over the filtered games, else one game
    QString teamName;
    // One game: the selector's caption of the game shown, its date and time captions.
    QString gameCaption, dateCaption, timeCaption;
    // The totals: the filter's description.
    QString filterDescription;
    QString homeCaption, awayCaption;
    QStringList homeScores, awayScores; // boxes 1 to 5 (periods 1, 2, 3, OT, total)
    QStringList rowCaptions;            // the players in grid order, then TOTALS
    QList<QStringList> cells;           // per row, the texts by StatColumn
    int wins = 0, losses = 0, ties = 0; // the totals' games won, lost and tied
    QString creditCell;                 // ReportPage::creditCellAt
};

// The statistics page: one game or the totals, in the skater or the goalie view. The lines
// hold a text fixed to the character (the doubled "</tr>" and "<b>...<b>" included); every
// text from the team's data is escaped. Windows-1252, CR LF after every line.
namespace StatsPage {

// The text the page is named after: the game's caption, two blanks, its date and time
// captions (one game), or the filter's description (totals).
QString baseText(const StatsPageInput& in);
// The page's name: the base text with only "-", blanks, digits and the letters A-Z, a-z.
QString pageName(const StatsPageInput& in);
// The file name proposed in Save As: "PL-" (skater view) or "GO-" (goalie view) and the
// page name, without an extension.
QString proposedName(const StatsPageInput& in);

// Won, lost and tied as the winning percentage in per mille ("667", "063", "1000"); empty
// when no game was played.
QString winPercent(int wins, int losses, int ties);

// The header code and the grid column of each column of a page, in the page's order.
struct PageColumn {
    const char* code;
    int column;
};
QList<PageColumn> columns(StatView view);
// The definitions under the table.
QStringList definitions(StatView view);

QStringList lines(const StatsPageInput& in);
QByteArray bytes(const StatsPageInput& in);

} // namespace StatsPage
