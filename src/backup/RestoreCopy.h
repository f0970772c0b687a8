#pragma once

#include "common/files/FileOps.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class RestoreChange;

// Bringing teams back from a backup folder into the program folder: each team's ".dah"
// files replace the team's files of the same names, all of them or none, or make a new
// team; the team's other files stay. The files replaced are kept in the program folder's
// BACKUP/restore-<date-time>/<team>/.
// Each team goes through a record in BACKUP (RestoreChange): written before its files are
// copied to BACKUP/staging-<date-time>/<team>/, committed once the copies are checked and
// on the disk, with the digest of every file's old and new bytes; then each old file is
// kept in the safety folder (a hard link) and the new one renamed over it. So a kill or a
// power cut at any moment leaves every team file with its old bytes or its new ones, and
// the next start finishes the restore or, cut off before the commit, removes the copies.
// Nothing is ever written in the folder restored from.
class RestoreCopy {
public:
    RestoreCopy(FileOps& ops, QString programFolder, QString sourceFolder, const QDateTime& startedAt);
    ~RestoreCopy(); // removes what the run made only for itself

    struct Outcome {
        enum Kind { Restored, Imported, NotRestored } kind = NotRestored;
        QString reason;        // why it was not restored
        bool replaced = false; // files of the team went to the safety folder
        QStringList settled;   // earlier changes finished or undone first, as told
        QString told;          // more of the team restored or imported (from a cut-off backup)
    };

    // Restores the team of the source folder whose folder is `name` (its real name).
    // A team that is not restored is left exactly as it was; so is one whose backup holds
    // a ".dah" that is not read (a link, a folder, a file that cannot be read).
    // First a change of the team that waits (a delete, an earlier restore) is finished or
    // undone (TeamChanges::settleTeam); one that still waits refuses the team. A backup
    // cut off in the folder restored from is read as it will be when finished
    // (BackupFolderSet); one that cannot be read so refuses the team.
    Outcome restoreTeam(const QString& name);

    // The folder keeping the files this run replaced; empty while none were.
    QString safetyFolder() const;

    // True when restoring from `source` would read the program's own team folders: the
    // source is the program folder, or one of `names` is the same folder in both.
    static bool readsProgramFolder(const QString& source, const QString& programFolder,
                                   const QStringList& names);

private:
    Outcome restoreOne(const QString& name, QStringList* settled);
    Outcome notRestored(const QString& reason) const;
    QString nextRecordPath();
    // Drops a change that touched no team file yet: its copies, what it moved aside (put
    // back), and its record.
    Outcome abandon(const RestoreChange& change, const QString& record, const QStringList& movedAside,
                    const QString& reason);
    // After a failure while the files took their names: each file put back as it was, old
    // or new at every moment; a kill meanwhile is finished by the next start.
    Outcome putBack(const RestoreChange& change, const QString& record, const QStringList& movedAside,
                    const QList<int>& keptCopies, const QList<int>& replaced, bool madeTeam,
                    const QString& why);

    FileOps& m_ops;
    QString m_program;
    QString m_source;
    QString m_backup; // program/BACKUP
    QString m_stamp;  // names the run's folders in BACKUP: staging-<stamp>, restore-<stamp>
    int m_records = 0;
    bool m_madeBackup = false, m_safetyUsed = false;
};
