#pragma once

#include "common/files/RecordFile.h"
#include "common/team/TeamState.h"

// The statistics table and stats.dah. The table has no order: a new record goes to the
// end, and a removed record's place takes the last one.
namespace StatsFile {

inline const QString FileName = QStringLiteral("stats.dah");

// Both are refused while the schedule delete of the game whose statistics they change
// waits (TeamChanges::waitingDeleteOf); every other game's go through.
// Rewrites records 1..n of stats.dah in place (RecordFile::rewriteInPlace); `game` is the
// game whose record changed (0: none in particular).
FileResult WriteStatsFile(const TeamState& state, qint16 game);
// Removes record k (0-based): the last record moves into its place, and stats.dah is
// rebuilt to hold exactly the table. When the file cannot be written the table is put
// back as it was.
FileResult RemoveStatsRecord(TeamState& state, int k);

} // namespace StatsFile
