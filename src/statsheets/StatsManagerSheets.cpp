/*
 * Copies what the Stats Manager shows, together with the team name and roster, into a StatSheet or
 * a Worksheet for printing. Captions, score texts, cell texts and notes are copied as they stand,
 * with no recomputing. The stat sheet takes its rows from the grid, and the worksheet takes them
 * from the roster.
 */
#include "statsheets/StatsManagerSheets.h"

#include "common/team/TeamState.h"
#include "stats/StatColumns.h"
#include "stats/StatsManagerState.h"
#include "statsheets/StatSheet.h"
#include "statsheets/Worksheet.h"

namespace StatsManagerSheets {

StatSheet statSheet(const StatsManagerState& stats, const TeamState& state) {
    StatSheet sheet;
    sheet.teamName = state.teamName;
    sheet.goalieView = stats.goalieView();
    sheet.filterView = stats.filterChosen();
    sheet.gameText = stats.gameText();
    sheet.date = stats.dateCaption();
    sheet.time = stats.timeCaption();
    sheet.filterText = stats.filterDescription();
    sheet.home = stats.homeCaption();
    sheet.away = stats.awayCaption();
    // Five score boxes for each team, indexed 0 to 4, are read as the text they show.
    for (int box = 0; box < 5; ++box) {
        sheet.homeGoals[box] = stats.scoreText(StatGrid::Home, box);
        sheet.awayGoals[box] = stats.scoreText(StatGrid::Away, box);
    }
    sheet.playerCount = state.playerCount();
    // The bound is inclusive, so the TOTALS row is copied too. With totalsRow 12, the sheet gets
    // 13 rows.
    for (int row = 0; row <= stats.totalsRow(); ++row) {
        StatSheet::Row r;
        r.name = stats.rowCaption(row);
        // The sheet numbers the columns as the control arrays: T1..T19, 13 for t13.
        for (int column = 0; column < StatColumn::Count; ++column)
            r.cells[column + 1] = stats.cellText(column, row);
        // Rows are appended top to bottom, so the TOTALS row ends the list.
        sheet.rows.append(r);
    }
    sheet.notes = stats.notesText();
    return sheet;
}

Worksheet worksheet(const StatsManagerState& stats, const TeamState& state) {
    Worksheet sheet;
    sheet.teamName = state.teamName;
    sheet.goalieView = stats.goalieView();
    sheet.gameText = stats.gameText();
    sheet.date = stats.dateCaption();
    sheet.time = stats.timeCaption();
    sheet.home = stats.homeCaption();
    sheet.away = stats.awayCaption();
    // The roster is copied as it is, so the worksheet has one row per player even where the grid
    // holds fewer rows.
    sheet.players = state.playerRecords;
    return sheet;
}

} // namespace StatsManagerSheets
