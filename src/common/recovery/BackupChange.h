#pragma once

#include "common/FileOps.h"
#include "common/recovery/ChangeRecord.h"

#include <QString>

// A team's backup in its backup folder, as a change over several files: each file of the
// team is first copied under a hidden name beside its own (".admin.dah.part"), and once
// every copy is on the medium the folder's record (ChangeRecord::Kind::Backup, committed)
// names each file with what it held before and the digest of its copy, taken as the copy
// was written. Then each copy takes its name in one rename, and the record goes.
// So a backup folder cut off at any moment holds the earlier set, the new set, or a
// committed record whose copies finish it: a later backup into the folder finishes it
// first, and a restore reads it through as it will be when finished, on any computer.
namespace BackupChange {

// The record's name in a backup folder.
extern const QString RecordName;

// "<folder>/.puckbook-backup.journal"
QString recordIn(const QString& folder);
// "<folder>/.<name>.part": where the copy of `name` waits for its name.
QString partIn(const QString& folder, const QString& name);

// What a file of a backup's record is found to be in its folder.
enum class FileState {
    Old,     // its copy waits, whole, beside what the name held before the backup
    New,     // the name holds the copy
    Neither, // anything else: the record cannot be finished
};
FileState stateOf(const QString& folder, const ChangeRecord::File& file);

// Before a backup of `team` into `folder`, a folder that exists: an earlier backup cut off
// there is finished when its record is whole, committed, of this team, and every file it
// names is old or new; anything else at the record's name is removed (the new backup
// writes every file anyway), and so are the records set aside there by earlier versions.
// Empty, or why the team cannot be backed up into that folder (a folder that holds files
// at the record's name, a copy that cannot take its name).
QString clearEarlier(const QString& folder, const QString& team, FileOps& ops);

} // namespace BackupChange
