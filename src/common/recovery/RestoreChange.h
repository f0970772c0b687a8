#pragma once

#include "common/files/FileOps.h"
#include "common/recovery/ChangeRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A team restored (or imported) from a backup, as its record in the program folder's
// BACKUP keeps it: "BACKUP/.restore-<stamp>-<n>.journal", a ChangeRecord of kind Restore
// naming the team and, for each team file the restore puts in place or removes, the bytes
// the name held before and the bytes it holds once restored. Where the files are comes
// from the names alone:
//  - the team's folder: "<program folder>/<team>", a real folder directly in the program
//    folder (or none yet, for an import);
//  - the new copies: "BACKUP/staging-<stamp>/<team>/<file>";
//  - the files replaced: kept in "BACKUP/restore-<stamp>/<team>/<file>".
// A restore writes the record before its first copy (not committed: the names and what
// they hold now), and again once every copy is on the disk (committed: what they will
// hold). Cut off before the commit, the copies go; after it, each file still old is kept
// in the safety folder and replaced by its copy, each already new stays, and a file that
// holds neither stops it all, with nothing changed. A file whose bytes the backup holds
// as they are is still old while its copy waits: every file the restore replaces is
// kept, wherever it was cut off.
class RestoreChange {
public:
    // The change of `record` in the program folder; `stamp` names its run's folders.
    RestoreChange(const QString& programFolder, const QString& stamp, ChangeRecord record);

    const ChangeRecord& record() const { return m_record; }
    ChangeRecord& record() { return m_record; }
    const QString& teamFolder() const { return m_team; }
    const QString& stagedFolder() const { return m_staged; } // BACKUP/staging-<stamp>/<team>
    const QString& keptFolder() const { return m_kept; }     // BACKUP/restore-<stamp>/<team>
    QString stagingFolder() const;                           // BACKUP/staging-<stamp>
    QString safetyFolder() const;                            // BACKUP/restore-<stamp>
    QString staged(const QString& name) const { return m_staged + u'/' + name; }
    QString kept(const QString& name) const { return m_kept + u'/' + name; }
    QString inTeam(const QString& name) const { return m_team + u'/' + name; }

    // Why the change may not act on its folders, as the coach reads it: the team is not a
    // folder directly in the program folder (a file, a link), one of the run's folders is
    // a link, or the record names a file a restore never touches. Empty when it may.
    QString refusal() const;

    // The first file that holds neither what it held before nor what the restore puts
    // there, as the coach reads it; empty when every file is done or still to do. `toDo`
    // gets, per file, whether it is still to do.
    QString conflict(QList<bool>* toDo) const;

    // Puts the files marked in `toDo` in place: the old bytes of each kept in the safety
    // folder (unless they are kept already), then each copy renamed over its name, then
    // the files that go removed; then the folders whose names changed are synced.
    struct Progress {
        QString failure;       // why it stopped, as the coach reads it; empty when all ran
        QString stop;          // the same, the file quoted in its folder, as a change that waits tells it
        QList<int> keptCopies; // the files whose old bytes were kept by this run
        QList<int> replaced;   // the files renamed over or removed, in order
    };
    Progress carryOut(FileOps& ops, const QList<bool>& toDo) const;

    // Removes the copies the record names that are left in the staging folder, and the
    // staging folders once empty; nothing outside them.
    void dropCopies(FileOps& ops) const;

    // The record's name in BACKUP, and back: the stamp of ".restore-<stamp>-<n>.journal"
    // (a date and time, "yyyyMMdd-HHmmss", and "-<k>" for a later run of the same second).
    static QString recordName(const QString& stamp, int n);
    static std::optional<QString> stampOf(const QString& recordName);
    // A name the start looks at as a restore's record: ".restore-....journal".
    static bool isRecordName(const QString& fileName);
    static QString stagingName(const QString& stamp);
    static QString safetyName(const QString& stamp);

    // What a record found later comes to (at a start, or before its team is read).
    static SettledChange settle(const QString& programFolder, const QString& recordPath, FileOps& ops);
    // The team a readable record at `recordPath` names; empty otherwise.
    static QString teamOf(const QString& recordPath);
    // Teams > Delete of the record's team: its copies go with the record; the files it
    // replaced stay. A record whose folders may not be acted on is set aside.
    static void drop(const QString& programFolder, const QString& recordPath, FileOps& ops);

private:
    ChangeRecord m_record;
    QString m_program, m_backup, m_stamp, m_team, m_staged, m_kept;
};
