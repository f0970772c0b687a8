#pragma once

#include "common/FileOps.h"
#include "common/recovery/ChangeRecord.h"

#include <QString>
#include <QStringList>

// The program folder's record of one Backup command (BACKUP/.backup-<n>.journal,
// ChangeRecord::Kind::BackupRun): each team of the run in the order they are backed up,
// the folder it goes to as the coach chose it, and how far it got (begun, done, failed).
// The run removes it when it ends; one found at a start was cut off, and the start tells
// the coach, once, every team of it that was not backed up or was left unfinished, and
// then removes it. The folders are only told, never looked at: the stick may be away, or
// another one at its path, and a backup folder finishes its own backup (BackupChange).
namespace BackupRunRecord {

// ".backup-<n>.journal"
bool isRecordName(const QString& fileName);
// A name not yet taken in `backupFolder` for a new record.
QString newPath(const QString& backupFolder);

// At a start, the records of runs in the program folder's BACKUP `backupFolder`: for each,
// what the run left undone, as one paragraph for the coach (none when every team of it was
// backed up), and the record goes. Anything at such a name that is not a whole record
// (damaged, of an earlier version, a folder, a link) is set aside and told.
QStringList tellAll(const QString& backupFolder, FileOps& ops);

// Teams > Delete of `team`: the records of runs in the program folder's BACKUP no longer
// name it, and a record naming no team goes.
void forgetTeam(const QString& programFolder, const QString& team, FileOps& ops);

} // namespace BackupRunRecord
