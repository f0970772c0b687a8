#pragma once

#include "common/files/Digest.h"
#include "common/files/FileOps.h"
#include "common/files/RecordFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The record of a change over several files, kept while the change is under way so that a
// kill or a power cut at any moment leaves it old or new as a whole: the next start, or
// the next write of the team, finishes it or undoes it.
// A record holds data only: which kind of change, of which team, of which game, and for
// each file the change puts in place, the bytes it replaces and the bytes it puts there
// (Digest). It holds no path and no operation: which files a change touches, and where,
// is known from the kind alone (src/common/recovery), so a record handed over with a
// team folder, a program folder or a stick can do nothing but its own change.
// Every record is sealed (SealedText) and read strictly: its format, every key with its
// type, no other key.
class ChangeRecord {
public:
    enum class Kind {
        GameDelete, // an entry deleted from a team's schedule with its statistics and lineup
        Restore,    // a team's files replaced by (or a team made from) a backup's
        Backup,     // a team's copies taking their names in its backup folder
        BackupRun,  // the teams of one Backup command, and where each went
        TeamDelete, // Teams > Delete of a team
    };
    // A file the change puts in place, by its name in the folder the kind names.
    struct File {
        QString name;
        Digest before; // what the name held before the change (none: nothing)
        Digest after;  // what it holds once the change is done (none: the file goes)

        // Where the file stands, by the bytes its names hold, the one judgement of every
        // kind: new when its name `at` holds what the change puts there; old when the name
        // still holds what it held before, and the bytes the change puts there wait whole
        // at `copy` (nothing waits for a file that goes); neither otherwise, and
        // `neither`, when given, gets the path that holds neither (`at` or `copy`).
        enum class State { Old, New, Neither };
        State stateAt(const QString& at, const QString& copy, QString* neither = nullptr) const;

        bool operator==(const File&) const = default;
    };
    // A team of a backup run.
    struct RunTeam {
        // Superseded: cut off, and the team has been backed up elsewhere since; its folder is
        // still finished where it is found, but no longer told while it cannot be found.
        enum class State { Begun, Done, Failed, Superseded };
        QString team;
        QString folder; // where its copies go, as the coach chose it: "<chosen>/<team>"; acted on
                        // there only through that folder's own record and the team's bytes
        State state = State::Begun;
        bool operator==(const RunTeam&) const = default;
    };

    Kind kind = Kind::GameDelete;
    QString team;           // the team's folder name (empty in a backup run, which names its teams)
    int game = 0;           // GameDelete: the game's number (1 ... 32767); 0 otherwise
    QString entry;          // GameDelete: the entry as the coach reads it ("the game of Oct. 05, 2024")
    bool committed = false; // from here the change is finished, before it is undone
    QList<File> files;
    QList<RunTeam> run; // BackupRun only

    // The sealed bytes of the record.
    QByteArray bytes() const;
    // Writes the record whole and synced at `path`, replacing what was there; a failure
    // names the folder, since the record's own name is hidden.
    FileResult write(const QString& path) const;

    // Why a record cannot be used, as a value: its words are said by state() alone.
    struct Unusable {
        enum class Is {
            Damaged,        // not whole, or not of its kind's shape
            Empty,          // no byte at all
            EarlierVersion, // whole, but written by an earlier version: never carried out
            OtherKind,      // a record of another kind than the place keeps
            OtherTeam,      // a record of another team's folder
            Unread,         // its bytes could not be read (`unread` says why)
        };
        Is is = Is::Damaged;
        FileFault unread;
        // As it follows "its record in <folder>": "is damaged", "was written by an earlier
        // version of Puckbook", "is a folder", "cannot be read: <the system's reason>" ...
        QString state() const;
        // As state(), where only an earlier version's record is told apart and any other is
        // told as damaged (a restore's, a backup folder's).
        QString versionOrDamaged() const;
    };

    // Reads a record of `kind` from `path` (a plain file, not through a link, never waiting
    // on a pipe); nothing, and `why`, when it is not one.
    static std::optional<ChangeRecord> read(const QString& path, Kind kind, Unusable* why);
    // The same from the sealed bytes.
    static std::optional<ChangeRecord> parse(const QByteArray& sealed, Kind kind, Unusable* why);

    // The file of `name`, or nullptr.
    const File* file(const QString& name) const;

    // Removes the record at `path` and syncs its folder; false when it is still there.
    static bool remove(const QString& path, FileOps& ops);
    // Moves a record that cannot be used out of the way, beside it, under a name that is
    // read no more ("<name>.set-aside", "<name>.set-aside-2" ...); the new name, or empty
    // when it could not be moved.
    static QString setAside(const QString& path, FileOps& ops);
    // True when `name` is one setAside gives a record named `recordName`.
    static bool isSetAside(const QString& name, const QString& recordName);

    bool operator==(const ChangeRecord&) const = default;
};

// What a change over several files found later came to (at a start, or before its team is
// read), the one shape for every kind.
struct SettledChange {
    enum class How {
        None,     // no record
        Undone,   // not committed: its new files and its record removed
        Finished, // committed: every file now holds what the change put there
        Waiting,  // a file could not be put in place now: the record stays for a later try
        Left,     // a Teams > Delete ended, but files it did not name, or that changed, stay
        SetAside, // the record cannot be used, or a file holds neither: nothing changed
    };
    How how = How::None;
    QString told; // one paragraph for the coach; empty with None
};
