#pragma once

#include "common/FileOps.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Bringing teams back from a backup folder into the program folder: each team's ".dah"
// files replace the team's files of the same names, all of them or none, or make a new
// team; the team's other files stay. The files replaced are kept in the program folder's
// BACKUP/restore-<date-time>/<team>/. A team counts as restored once the folders whose
// names it changed are synced (FileOps::syncFolder).
class RestoreCopy {
public:
    RestoreCopy(FileOps& ops, QString programFolder, QString sourceFolder, const QDateTime& startedAt);
    ~RestoreCopy(); // removes what the run made only for itself

    struct Outcome {
        enum Kind { Restored, Imported, NotRestored } kind = NotRestored;
        QString reason;        // why it was not restored
        bool replaced = false; // files of the team went to the safety folder
    };

    // Restores the team of the source folder whose folder is `name` (its real name).
    // A team that is not restored is left exactly as it was; so is one whose backup holds
    // a ".dah" that is not read (a link, a folder, a file that cannot be read).
    Outcome restoreTeam(const QString& name);

    // The folder keeping the files this run replaced; empty while none were.
    QString safetyFolder() const { return m_safetyUsed ? m_safety : QString(); }

    // True when restoring from `source` would read the program's own team folders: the
    // source is the program folder, or one of `names` is the same folder in both.
    static bool readsProgramFolder(const QString& source, const QString& programFolder,
                                   const QStringList& names);

private:
    bool ensureFolder(const QString& path, FileOpResult* why);
    Outcome notRestored(const QString& reason) const;

    FileOps& m_ops;
    QString m_program;
    QString m_source;
    QString m_backup;  // program/BACKUP
    QString m_staging; // program/BACKUP/staging-<stamp>
    QString m_safety;  // program/BACKUP/restore-<stamp>
    bool m_madeBackup = false, m_madeStaging = false, m_safetyUsed = false, m_madeSafety = false;
};
