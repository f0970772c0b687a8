#pragma once

#include "common/FileIdentity.h"
#include "common/FileOps.h"
#include "common/RecordFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A change over several files (a schedule entry deleted with its statistics and lineup, a
// team restored, a team backed up) made so that a kill or a power cut at any moment leaves
// it old or new as a whole:
//  1. begin(): the journal is written, naming the files made only for the change;
//  2. those files are written (the new contents under names of their own);
//  3. commit(): the journal is written again with the steps that put them in place, each
//     with the identity of the file it moves and of the file it replaces, each of which
//     can be run again without harm (a kept copy first, then a rename over the old name,
//     so that every file always holds its old bytes or its new ones);
//  4. carryOut() runs the steps and syncs the folders they changed; end() removes the
//     journal.
// A journal found later (settle) undoes a begun change (its files are removed, nothing
// else was touched) and finishes a committed one, once every step is found either done
// (its name holds the file the change wrote) or still to do (its names hold what the
// change found): a file changed since stops it, and nothing is done.
// A journal is outside input like any file: it is sealed (SealedText), must hold every
// key it needs, and may name only its own kind of change's files, in that change's own
// folders (JournalShape). Paths are kept relative to the journal's folder.
class FileJournal {
public:
    enum class Kind {
        Delete,  // ".delete.journal" in a team folder: plain names in that folder
        Restore, // ".restore-....journal" in the program folder's BACKUP: one team's files,
                 // and the staging and safety folders of the run in BACKUP
        Backup,  // ".puckbook-backup.journal" in a team's backup folder: its copies taking
                 // their names there
    };
    enum class Op {
        MakeFolder, // makes the folder `to` unless it is there
        Keep,       // `from` is kept as `to` (a hard link, else a synced copy), unless `to` is
                    // there or `from` is not
        Rename,     // `from` takes the name `to`, replacing it, unless `from` is gone
        Remove,     // removes the file `to` unless it is gone
    };
    struct Step {
        Op op = Op::Rename;
        QString from;          // absolute
        QString to;            // absolute
        bool mayFail = false;  // a failure is told and the next step runs
        FileIdentity moved;    // Keep, Rename: what `from` holds, which `to` holds once done
        FileIdentity replaced; // Rename, Remove: what `to` holds before the step (Missing: nothing)
        bool operator==(const Step&) const = default;
    };

    FileJournal(Kind kind, QString path, QString what);

    Kind kind() const { return m_kind; }
    const QString& path() const { return m_path; }
    // What the change is, as the coach reads it: "Deleting the game of Oct. 05, 2024".
    const QString& what() const { return m_what; }
    // Made only for the change (absolute paths): removed when it is undone and after it is
    // finished, in this order; a folder only when it is empty.
    QStringList temporaries;
    QList<Step> steps;
    // Restore: the team folder's name, and the names of the run's staging and safety
    // folders in BACKUP.
    QString team, staging, safety;
    // Backup: the mark of the run, which the program folder's record of the run holds too.
    QString token;
    bool committed() const { return m_committed; }

    // Writes the journal as begun, synced: a change cut off from here is undone.
    FileResult begin();
    // Writes it again as committed, with the steps: a change cut off from here is finished.
    FileResult commit();
    // After a change stopped with `done` steps run, keeps only the steps left to run (as
    // committed), so that a later change of the files those steps put in place is never
    // taken for their undoing.
    FileResult keepFrom(qsizetype done);

    struct Outcome {
        QString failure;     // the step that stopped the run and why; empty when all ran
        QStringList skipped; // steps that may fail and did, each with its reason
        int done = 0;        // the steps that ran (a step found done counts)
        bool whole() const { return failure.isEmpty(); }
    };
    // Runs the steps in order, stopping at the first that fails unless it may fail, then
    // syncs every folder a step changed; a folder that cannot be synced is a failure.
    Outcome carryOut(FileOps& ops) const;
    // Why the steps cannot be finished as they stand, as the coach reads it: a name that
    // holds neither what the change found there nor what it put there, or a folder on the
    // way that is a link. Empty when every step is done or still to do.
    QString conflict() const;
    // Removes the temporaries that are left (a folder only when empty).
    void dropTemporaries(FileOps& ops) const;
    // Removes the journal and syncs its folder; a folder made for the change alone (among the
    // temporaries) goes too when nothing else is left in it.
    FileResult end(FileOps& ops) const;

    // Reads a journal of `kind` from its file (not through a link); nothing, and `why`,
    // when it cannot be read, is not whole, or is not a journal of that kind in its place.
    static std::optional<FileJournal> read(const QString& path, Kind kind, QString* why);
    // The same from its bytes, as if read from `path`.
    static std::optional<FileJournal> parse(const QByteArray& bytes, const QString& path, Kind kind,
                                            QString* why);
    // The bytes the journal is written as (sealed).
    QByteArray bytes() const;

    // What a journal found later comes to.
    struct Settled;
    // Undoes or finishes the journal at `path`, or sets it aside (setAside) when it
    // cannot be used or a file changed since, saying which.
    static Settled settle(const QString& path, Kind kind, FileOps& ops);
    // Moves a journal that cannot be used out of the way, under a name of its own beside it
    // that is read no more; the new name, or empty when it could not be moved.
    static QString setAside(const QString& path, FileOps& ops);
    // The journals set aside under the name of `path`, as setAside names them in turn.
    static QStringList setAsideAt(const QString& path);

    // Writes a journal's sealed bytes whole; a failure names the folder, not the hidden file.
    static FileResult noted(const QString& path, const QByteArray& bytes);

    // ".delete.journal", ".restore-....journal", ".backup-....journal": hidden, ".journal".
    static bool isJournalName(const QString& fileName);
    static const QString DeleteName;
    static const QString BackupName;

private:
    FileResult write() const;
    static std::optional<FileJournal> fromBody(const QByteArray& body, const QString& path, Kind kind,
                                               QString* why);

    Kind m_kind;
    QString m_path;
    QString m_what;
    bool m_committed = false;
};

// What a journal found later comes to.
struct FileJournal::Settled {
    enum class How {
        Undone,   // begun: the files made for it removed
        Finished, // committed: every step done
        Waiting,  // a step could not be done now: the journal stays for a later try
        SetAside, // unusable, or a file changed since: nothing done, the journal moved
                  // out of the way
    } how = How::Undone;
    QString told;                       // for the coach
    std::optional<FileJournal> journal; // as read, when it could be
};
