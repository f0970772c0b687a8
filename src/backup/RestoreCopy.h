#pragma once

#include "common/FileJournal.h"
#include "common/FileOps.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Bringing teams back from a backup folder into the program folder: each team's ".dah"
// files replace the team's files of the same names, all of them or none, or make a new
// team; the team's other files stay. The files replaced are kept in the program folder's
// BACKUP/restore-<date-time>/<team>/.
// Each team goes through a journal in BACKUP (FileJournal): begun before its files are
// copied to BACKUP/staging-<date-time>/<team>/, committed once the copies are checked and
// on the disk, with the steps that keep each old file in the safety folder (a hard link)
// and then rename the new one over it. So a kill or a power cut at any moment leaves every
// team file with its old bytes or its new ones, and the next start finishes the restore
// or, cut off before the commit, removes the copies.
class RestoreCopy {
public:
    RestoreCopy(FileOps& ops, QString programFolder, QString sourceFolder, const QDateTime& startedAt);
    ~RestoreCopy(); // removes what the run made only for itself

    struct Outcome {
        enum Kind { Restored, Imported, NotRestored } kind = NotRestored;
        QString reason;        // why it was not restored
        bool replaced = false; // files of the team went to the safety folder
        QStringList settled;   // earlier changes finished or undone first, as told
    };

    // Restores the team of the source folder whose folder is `name` (its real name).
    // A team that is not restored is left exactly as it was; so is one whose backup holds
    // a ".dah" that is not read (a link, a folder, a file that cannot be read).
    // First a change of the team that waits (a delete, an earlier restore) is finished or
    // undone (TeamJournals::settleTeam); one that still waits refuses the team. A backup
    // folder that says its set is unfinished (its backup's journal is there) is finished
    // first, in that folder; one that cannot be finished refuses the team.
    Outcome restoreTeam(const QString& name);

    // The folder keeping the files this run replaced; empty while none were.
    QString safetyFolder() const { return m_safetyUsed ? m_safety : QString(); }

    // True when restoring from `source` would read the program's own team folders: the
    // source is the program folder, or one of `names` is the same folder in both.
    static bool readsProgramFolder(const QString& source, const QString& programFolder,
                                   const QStringList& names);

private:
    Outcome restoreOne(const QString& name, QStringList* settled);
    bool ensureFolder(const QString& path, FileOpResult* why);
    Outcome notRestored(const QString& reason) const;
    // Finishes the backup cut off in the backup folder `source`; empty when there was none
    // or it is finished now (`told` says so), else why the team cannot be restored.
    QString finishBackup(const QString& source, QStringList* told);
    QString journalPath();
    // Drops a journal that changed nothing in the team (its copies and the journal).
    Outcome abandon(const FileJournal& journal, const QString& reason);
    // Takes back the steps of `journal` that ran, through a journal of its own, so that a
    // kill meanwhile is settled the same way at the next start.
    Outcome putBack(const FileJournal& journal, int done, const QString& team, bool madeTeam,
                    const QString& keep, const QString& why);

    FileOps& m_ops;
    QString m_program;
    QString m_source;
    QString m_backup;  // program/BACKUP
    QString m_staging; // program/BACKUP/staging-<stamp>
    QString m_safety;  // program/BACKUP/restore-<stamp>
    int m_journals = 0;
    bool m_madeBackup = false, m_safetyUsed = false;
};
