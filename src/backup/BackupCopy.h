#pragma once

#include "common/FileOps.h"

#include <QString>
#include <QStringList>

// Copying one team folder of the program folder to a backup folder.
namespace BackupCopy {

// The folder the team folders go into: the parent of the opened destination when the
// destination bears the exact name of a listed team (so that backing up again into
// .../Hawks does not make .../Hawks/Hawks), the destination itself otherwise, and always
// at the root of a drive entry, which has no parent of its own.
QString baseFolder(const QString& destination, const QString& driveRoot, const QStringList& teamNames);
// base/team (no trailing '/').
QString teamTarget(const QString& base, const QString& team);
// True when both paths name one folder on disk.
bool sameFolder(const QString& a, const QString& b);

struct Result {
    bool ok = true;
    bool diskFull = false;
    QString file;   // the file or folder that failed
    QString reason; // the system's words
};

// Copies every ordinary file of `source` (not hidden, not a folder, not a link) into
// `target` as one set: each file is first written under a hidden name ending in ".part"
// and checked against the source's size; only then does each copy take its file's name
// in one rename, replacing the file of that name (so that each file of the set holds its
// earlier bytes or its new ones at every moment, a kill included) and leaving others.
// The copies are on the medium before they replace anything. Until all are in, each
// earlier file keeps a second, hidden name ending in ".old" (a hard link, where the volume
// has them), by which a failure puts it back. On any failure the earlier contents of
// `target` are as they were and a `target` this call made is gone, or the reason says
// exactly what `target` now holds. The hidden files of this pattern that a run cut off by
// a kill left are removed first.
// The run is kept in a journal (FileJournal) in `journalFolder`, a folder of the program
// folder that is made when it is missing: a run cut off before the copies take their
// names is undone at the next start, one cut off later is finished, so that the backup
// holds the earlier set or the new one.
Result copyTeam(FileOps& ops, const QString& source, const QString& target, const QString& journalFolder);

} // namespace BackupCopy
