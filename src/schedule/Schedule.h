#pragma once

#include "common/files/RecordFile.h"
#include "common/team/TeamState.h"

#include <optional>

// The schedule table and schedule.dah.
namespace Schedule {

// Date order, oldest first, by the same plain exchange sort as the roster's (no second
// key), whose order of entries of one date the file keeps.
void SortSchedule(QList<ScheduleRecord>& entries);
// SortSchedule's result, exchange for exchange, without the steps that exchange nothing.
// Each of the sort's passes leaves the entries up to its own in date order, so a pass
// exchanges only when its entry is earlier than the one before it, and then first with
// the first entry of a later date, found by going back from it; an entry whose date
// compares with nothing (a NaN read from a damaged file) is never exchanged. On a table
// in date order but for one entry, as a save of a new entry or of an edited one leaves
// it, that is a step or two for each entry instead of the sort's n * n steps; on any
// other table, one for each entry and each pair of entries out of order.
void sortChanged(QList<ScheduleRecord>& entries);
// The delete's change of the table: the last entry copied over entry `index`, the last
// dropped, then SortSchedule. On a table in date order (as every save and delete leaves
// it) the sort moves only that entry, so its result is found in one pass instead of the
// sort's n * n steps; any other table is sorted by sortChanged.
void removeEntry(QList<ScheduleRecord>& entries, qsizetype index);
// Rewrites records 1..n of schedule.dah in place.
FileResult WriteScheduleFile(const TeamState& state);

// lastGameId + 1, or empty when that would not fit in the 16-bit field.
std::optional<qint16> nextGameId(const TeamState& state);
inline const QString kGameNumbersUsedUp =
    QStringLiteral("No more game numbers can be handed out for this team (the highest is 32767).");

// The list position (0-based) of the entry with this game number; the last one found
// when several share it; -1 when none.
int positionOfGame(const QList<ScheduleRecord>& entries, qint16 gameId);

} // namespace Schedule
