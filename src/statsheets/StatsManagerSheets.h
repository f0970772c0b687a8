#pragma once

struct StatSheet;
struct TeamState;
struct Worksheet;
class StatsManagerState;

// The stat sheet and the blank worksheet of what the Stats Manager shows at this moment:
// its grid, captions, score boxes and notes as they stand (its StatsManagerState), and the
// shared team state. Read when Print is clicked, so that unsaved edits are printed as
// they show.
namespace StatsManagerSheets {

// Every grid row, the TOTALS row last. The sheet counts its rows by the roster: a grid
// with fewer rows (a roster longer than the grid can hold) ends that printout as a failure.
StatSheet statSheet(const StatsManagerState& stats, const TeamState& state);
// The game as the Stats Manager shows it; the rows are the roster's players.
Worksheet worksheet(const StatsManagerState& stats, const TeamState& state);

} // namespace StatsManagerSheets
