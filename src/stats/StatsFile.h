#pragma once

#include "common/RecordFile.h"
#include "common/TeamState.h"

// The statistics table and stats.dah. The table has no order: a new record goes to the
// end, and a removed record's place takes the last one.
namespace StatsFile {

inline const QString FileName = QStringLiteral("stats.dah");

// Both are refused while a schedule delete of the team waits (TeamJournals::waitingDelete).
// Rewrites records 1..n of stats.dah in place (RecordFile::rewriteInPlace).
FileResult WriteStatsFile(const TeamState& state);
// Removes record k (0-based): the last record moves into its place, and stats.dah is
// rebuilt to hold exactly the table. When the file cannot be written the table is put
// back as it was.
FileResult RemoveStatsRecord(TeamState& state, int k);

} // namespace StatsFile
