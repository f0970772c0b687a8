#pragma once

#include "common/files/FileOps.h"
#include "common/recovery/ChangeRecord.h"

#include <QList>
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
    QString file;         // the file or folder that failed
    QString reason;       // the system's words
    QStringList settled;  // earlier changes of the team finished or undone first, as told
    bool changed = false; // one of them changed the team's files (TeamChanges::TeamSettled::changed)
};

// One team of a run: its folder in the program folder, and the backup folder it goes to.
struct Planned {
    QString source;
    QString target;
};

// Copies the team's files (TeamFiles: every plain file, not hidden, not a link) into
// its backup folder as one set (BackupChange): each file is first written under a hidden
// name ending in ".part" and checked against the source's size; once every copy is on the
// medium the folder's record names each with the digest of what it replaces and of the
// copy, and each copy takes its file's name in one rename, replacing the file of that name
// (so that each file holds its earlier bytes or its new ones at every moment, a kill
// included) and leaving others; then the record goes. Until all are in, each earlier file
// keeps a second, hidden name ending in ".old" (a hard link, where the volume has them),
// by which a failure puts it back. On any failure the earlier contents of the folder are
// as they were and a folder this run made is gone, or the reason says exactly what it now
// holds. What an earlier backup cut off left there is finished or cleared first.
// The run as a whole is kept in a record in the program folder's BACKUP (BackupRunRecord),
// made when missing, so that the next start finishes the backup folder a run cut off left
// unfinished and names every team of it that was not backed up.
class Run {
public:
    Run(FileOps& ops, QString recordFolder);
    // The record goes: what the run did has been told.
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Notes every team of the run, in order, before any is copied; a failure when the
    // record cannot be written (nothing is copied then).
    Result begin(const QList<Planned>& teams);
    // Backs up team `k` of the run. A change of the team that waits (a schedule delete) is
    // settled first; one that still waits refuses the team. A backup folder of the team an
    // earlier run left to finish is finished first where it is found, or told again.
    Result copy(qsizetype k);
    // What the coach reads of each team of the run after team `k`, where the run stopped:
    // not backed up, unless its backup folder holds it as it is now.
    QStringList notReached(qsizetype k) const;

private:
    Result copyFiles(qsizetype k);
    void note(qsizetype k, ChangeRecord::RunTeam::State state);

    FileOps& m_ops;
    QString m_folder;
    QList<Planned> m_teams;
    QString m_path; // the run's record; empty until it is written
    ChangeRecord m_record;
};

// A run of one team.
Result copyTeam(FileOps& ops, const QString& source, const QString& target, const QString& recordFolder);

} // namespace BackupCopy
