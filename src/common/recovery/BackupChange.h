#pragma once

#include "common/files/FileOps.h"
#include "common/recovery/ChangeRecord.h"

#include <QString>

// A team's backup in its backup folder, as a change over several files: each file of the
// team is first copied under a hidden name beside its own (".admin.dah.part"), and once
// every copy is on the medium the folder's record (ChangeRecord::Kind::Backup, committed)
// names each file with what it held before and the digest of its copy, taken as the copy
// was written. Then each copy takes its name in one rename, and the record goes.
// So a backup folder cut off at any moment holds the earlier set, the new set, or a
// committed record whose copies finish it: the next start finishes it there (the run's
// record in the program folder names the folder), as does a later backup into the folder,
// and a restore reads it through as it will be when finished, on any computer.
namespace BackupChange {

// The record's name in a backup folder.
extern const QString RecordName;

// "<folder>/.puckbook-backup.journal"
QString recordIn(const QString& folder);
// "<folder>/.<name>.part": where the copy of `name` waits for its name.
QString partIn(const QString& folder, const QString& name);
// "<folder>/.<name>.old": the second name of the earlier copy of `name` while the copies
// take their names (a hard link, where the volume has them).
QString oldIn(const QString& folder, const QString& name);

// Where a file of a backup's record stands in its folder, for the backup and the restore
// alike (ChangeRecord::File::stateAt, its copy waiting at partIn): old, its copy waiting
// whole beside what the name held before the backup; new, the name holds the copy;
// neither, anything else, and a record that would remove a file is no backup's.
ChangeRecord::File::State stateOf(const QString& folder, const ChangeRecord::File& file,
                                  QString* neither = nullptr);

// Why a cut-off backup's file `name` can be neither finished nor read, naming what differs:
// with `copy`, its new copy ("neither admin.dah there nor the new copy the backup was making
// of it holds what the backup put there"), else the file itself; for a start, a Backup and a
// Restore alike.
QString neitherOldNorNew(const QString& name, bool copy);

// Before a backup of `team` into `folder`, a folder that exists: an earlier backup cut off
// there is finished when its record is whole, committed, of this team, and every file it
// names is old or new; anything else at the record's name is removed (the new backup
// writes every file anyway), and so are the records set aside there by earlier versions.
// Empty, or why the team cannot be backed up into that folder (a folder that holds files
// at the record's name, a copy that cannot take its name: told in the words of a start that
// cannot finish it).
QString clearEarlier(const QString& folder, const QString& team, FileOps& ops);

// True when `folder` holds each file of the team in `teamFolder` (the program folder's)
// byte for byte: a backup of the team as it is now.
bool holdsTeam(const QString& folder, const QString& teamFolder);

// A backup of the team in `teamFolder` into `folder` that a run's record says was cut off,
// dealt with where the folder can be reached and written, so that it holds one set and
// none of the backup's hidden files: with a committed record of the team there, each copy
// still waiting takes its name while it holds what the record names; without one (cut off
// before every copy was made and checked), each copy goes only while it holds the start of
// the team's file of its name, and each second name of an earlier copy while it holds
// what that name holds. Anything else (a record that cannot be used, a copy that holds
// other bytes) is left as it is and told. Without `act` nothing is written: what the
// folder is found to hold is told (a restore never writes to a backup folder).
struct CutOff {
    enum class How {
        Whole,     // the folder holds the team as it is now: nothing to tell
        Finished,  // every copy has its name: the folder holds the new backup
        Cleared,   // the copies made before the cut went: the folder holds what it held before
        NoneThere, // none of its copies is there: cut off before the first, or another disk there;
                   // nothing there was changed, and the folder is looked at no more
        NotFound,  // nothing at its place: a stick that is not plugged in
        NotNow,    // it could not be finished or cleared now (a read-only stick)
        Unusable,  // its record there cannot be used, or its copies hold other bytes: left
    };
    How how = How::Whole;
    QString told; // one paragraph for the coach; empty when the folder holds the team

    // Looked at again at the next start, and when the team is next backed up or restored.
    bool waits() const { return how == How::NotFound || how == How::NotNow; }
};
CutOff settleCutOff(const QString& folder, const QString& teamFolder, FileOps& ops, bool act = true);

// How a folder a record names is shown: its path where there is something at it, else the
// nearest folder above it that is there ("a folder in /media/coach"), so that the coach
// reads only names found on disk.
QString shownPlace(const QString& folder);

} // namespace BackupChange
