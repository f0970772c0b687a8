#pragma once

#include "common/BackupRecord.h"
#include "common/FileOps.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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
    bool changed = false; // one of them changed the team's files (TeamJournals::Settled::changed)
};

// One team of a run: its folder in the program folder, and the backup folder it goes to.
struct Planned {
    QString source;
    QString target;
};

// Copies every ordinary file of a team folder (not hidden, not a folder, not a link) into
// its backup folder as one set: each file is first written under a hidden name ending in
// ".part" and checked against the source's size; only then does each copy take its file's
// name in one rename, replacing the file of that name (so that each file of the set holds
// its earlier bytes or its new ones at every moment, a kill included) and leaving others.
// The copies are on the medium before they replace anything. Until all are in, each
// earlier file keeps a second, hidden name ending in ".old" (a hard link, where the volume
// has them), by which a failure puts it back. On any failure the earlier contents of the
// folder are as they were and a folder this run made is gone, or the reason says exactly
// what it now holds. The hidden files of this pattern that a run cut off by a kill left
// are removed first, once a backup cut off there is finished if it can be.
// While the copies take their names, the backup folder holds the team's journal
// (FileJournal::Kind::Backup), so that the folder itself says its set is unfinished: the
// next start, or a restore from it on any computer, finishes it. The run as a whole is
// kept in a record in the program folder's BACKUP (BackupRecord), made when missing, so
// that the next start finds the folders of a run cut off and names every team of it that
// was not backed up. A backup of a team into a folder replaces an unfinished backup of it
// there, in the record too.
class Run {
public:
    Run(FileOps& ops, QString journalFolder);
    // The record goes: what the run did has been told.
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Notes every team of the run before any is copied; a failure when the record cannot
    // be written (nothing is copied then).
    Result begin(const QList<Planned>& teams);
    // Backs up team `k` of the run. A change of the team that waits (a schedule delete) is
    // settled first; one that still waits refuses the team.
    Result copy(qsizetype k);

private:
    Result copyFiles(qsizetype k);
    void note(qsizetype k, BackupRecord::State state);

    FileOps& m_ops;
    QString m_folder;
    QList<Planned> m_teams;
    std::optional<BackupRecord> m_record;
};

// A run of one team.
Result copyTeam(FileOps& ops, const QString& source, const QString& target, const QString& journalFolder);

} // namespace BackupCopy
