#pragma once

#include "common/files/FileOps.h"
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
// is looked at again at the next start and when its team is next backed up or restored.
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
// record at `except` (the run under way) is left alone.
QStringList settleTeam(const QString& programFolder, const QString& team, FileOps& ops, bool act,
                       const QString& except = QString());

// What the coach reads of `team`, which a run stopped before it came to, not backed up to
// `folder` (shown as far as it is found on disk).
QString notReached(const QString& team, const QString& folder);

// Teams > Delete of `team`, or a new backup of it made whole: the records of runs in the
// program folder's BACKUP but the one at `except` (the run under way) no longer name it,
// and a record naming no team goes.
void forgetTeam(const QString& programFolder, const QString& team, FileOps& ops,
                const QString& except = QString());

} // namespace BackupRunRecord
