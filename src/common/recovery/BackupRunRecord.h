#pragma once

#include "common/files/FileOps.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/ChangeRecord.h"

#include <QString>
#include <QStringList>

// The program folder's record of one Backup command (BACKUP/.backup-<n>.journal,
// ChangeRecord::Kind::BackupRun): each team of the run in the order they are backed up,
// the folder it goes to as the coach chose it (the team's name under the folder chosen),
// and how far it got (begun, done, failed). The run removes it when it ends; one found at
// a start was cut off. The start deals with the backup folder of the team cut off
// (BackupChange::settleCutOff: finished there, or cleared, where it can be reached and
// written) and tells the coach, once, every team of the run that was not backed up or was
// left unfinished. A folder that cannot be reached or written now stays in the record, and
// is looked at again at the next start and when its team is next backed up or restored; once
// the team is backed up elsewhere it is superseded: still finished where it is found, but
// no longer told while it cannot be found.
// A record's team is told only where the program folder holds that team, and a folder
// only as far as it is found on disk.
namespace BackupRunRecord {

// ".backup-<n>.journal"
bool isRecordName(const QString& fileName);
// A name not yet taken in `backupFolder` for a new record.
QString newPath(const QString& backupFolder);

// At a start, the records of runs in the program folder's BACKUP `backupFolder`: for each,
// what the run left undone, as one paragraph for the coach (none when every team of it was
// backed up), and the record goes, or keeps only the folder still to look at. Anything at
// such a name that is not a whole record of a run (damaged, of an earlier version, a
// folder, a link) is set aside and told.
QStringList tellAll(const QString& backupFolder, FileOps& ops);

// Before `team` is backed up (`act`) or restored (nothing written): the backup folders of
// it that earlier runs left waiting are looked at again, each told in a paragraph; the
// record at `except` (the run under way) is left alone. With `atFolder`, what is found at
// `folder` (the folder backed up to, or restored from) goes there instead of the list, to be
// told by the command itself.
QStringList settleTeam(const QString& programFolder, const QString& team, FileOps& ops, bool act,
                       const QString& except = QString(), const QString& folder = QString(),
                       BackupChange::CutOff* atFolder = nullptr);

// What the coach reads of `team`, which a run stopped before it came to, not backed up to
// `folder` (shown as far as it is found on disk).
QString notReached(const QString& team, const QString& folder);

// A new backup of `team` made whole in `folder`: the records of runs in the program folder's
// BACKUP but the one at `except` (the run under way) no longer name that folder, and a
// folder of the team still to finish elsewhere is kept, superseded: finished where it is
// found, and no longer told while it cannot be found, so that a stick that never comes back
// can be let go. A record naming no team goes.
void backedUp(const QString& programFolder, const QString& team, const QString& folder, FileOps& ops,
              const QString& except = QString());

// Teams > Delete of `team`: the records of runs in the program folder's BACKUP no longer
// name it, and a record naming no team goes.
void forgetTeam(const QString& programFolder, const QString& team, FileOps& ops);

} // namespace BackupRunRecord
