#pragma once

#include "common/files/FileOps.h"
#include "common/files/RecordFile.h"
#include "common/recovery/ChangeRecord.h"

#include <QString>
#include <QStringList>

#include <optional>

// A schedule entry deleted with its statistics and its lineup as one change, and the
// recovery of one cut off. The change touches three files of its team folder, by names
// fixed here: stats.dah, replaced by the new statso.dap (or removed with the last entry),
// the game's lineup file (LineupFileName), removed, and schedule.dah, replaced by the new
// schedule.dap (or removed with the last entry), in that order. Its record
// (ChangeRecord, kind GameDelete) waits in the team folder as ".delete.journal" while the
// change is under way; it holds the game and, for each file, the bytes it held and the
// bytes it is to hold (Digest).
namespace GameDeleteChange {

inline const QString RecordName = QStringLiteral(".delete.journal");
inline const QString StatsFile = QStringLiteral("stats.dah");
inline const QString ScheduleFile = QStringLiteral("schedule.dah");
// The new files, beside the files they replace.
inline const QString NewStatsFile = QStringLiteral("statso.dap");
inline const QString NewScheduleFile = QStringLiteral("schedule.dap");

// Where the record of the team folder's delete is kept.
QString recordPath(const QString& teamFolder);

// What the change is, as the coach reads it: "Deleting the game of Oct. 05, 2024 from the
// schedule of Eagles", `entry` as the schedule lists it (never as a record tells it); "a
// game" once the schedule lists it no more.
QString what(const QString& team, const QString& entry);

// --- The writing side ----------------------------------------------------------------

// A record of the delete of `game` (the entry as the coach reads it) from the team in
// `teamFolder`, not committed yet and naming no file.
ChangeRecord begun(const QString& teamFolder, qint16 game, const QString& entry);

// Writes the record whole and synced in the team folder.
FileResult write(const ChangeRecord& record, const QString& teamFolder);

struct Outcome {
    QString failure;  // the file that stopped the change and why; empty when it all ran
    QStringList done; // the names put in place (or removed), in the order done
    // What stopped it: the file (empty: the folder's sync), what it could not be
    // ("replaced", "removed") and the system's reason, when it gave one.
    QString file;
    QString could;
    QString reason;
    bool whole() const { return failure.isEmpty(); }
};
// Puts each file of the record in place, in the change's order (statistics, lineup,
// schedule), skipping `skip`, stopping at the first that fails, then syncs the team folder.
Outcome carryOut(const ChangeRecord& record, const QString& teamFolder, FileOps& ops,
                 const QStringList& skip = {});

// What stopped the last try in this run to carry out the delete of the team in
// `teamFolder` (carryOut), for the coach; nothing when none stopped. Kept in memory only.
std::optional<Outcome> lastStop(const QString& teamFolder);

// The delete that waits after `stop`, in the words used wherever it is told
// (ChangeTexts::deleteWaiting); `deleting` is what().
QString waitingText(const QString& deleting, const QString& teamFolder, const Outcome& stop);

// After a change stopped with the files `done` put in place, writes the record again with
// only the files still to do (the schedule always stays: it names the change), so that a
// later save of a file it already put in place (another game's statistics) is never
// taken for a file changed since.
FileResult keepToDo(ChangeRecord& record, const QStringList& done, const QString& teamFolder);

// The first file of the record still to be put in place, in the change's order; empty
// when every file is in place (only the folder's sync failed).
QString firstToDo(const ChangeRecord& record, const QString& teamFolder);

// Undoes a change that has changed no file of the team: the record is marked as not
// committed (else removed first), the new files go, then the record.
void undo(const ChangeRecord& record, const QString& teamFolder, FileOps& ops);

// Removes the record of a change that is done, and syncs the team folder; what the coach
// reads when either fails, as sentences (a record left is removed at the next start).
FileResult end(const QString& teamFolder, FileOps& ops);

// --- The recovery ----------------------------------------------------------------------

// The delete of the team in `teamFolder`, when its record waits: undone, finished, or
// set aside with what the team's files now hold (a record that is damaged, not this
// change's (its game not listed, its new files not the old ones less that game's), or a
// file that holds neither).
SettledChange settle(const QString& teamFolder, FileOps& ops);

// The record of a delete of the team that waits to be finished: committed, this change's
// own, every file still as it was or already as the change left it, the schedule it began
// from listing its game and the new files made from the old ones. Its `entry` is the
// game's as the schedule lists it (empty once it lists it no more). Nothing otherwise
// (none, or one that settle would set aside or undo).
std::optional<ChangeRecord> waiting(const QString& teamFolder);

} // namespace GameDeleteChange
