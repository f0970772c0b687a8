#pragma once

#include "common/FileJournal.h"
#include "common/FileOps.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The program folder's record of one backup run (BACKUP/.backup-<n>.journal): each team of
// the run with the folder its backup goes to and how far it got, and the run's mark. Each
// team's backup keeps a journal of its own in its backup folder (FileJournal::Kind::Backup,
// bearing the same mark), so that the folder itself says that its set is unfinished, on
// this computer or any other. The record lets the next start find those folders, finish
// what is there to finish, and name every team of the run that was not backed up. A team
// the record names is acted on only through the journal in its folder, and only when that
// journal bears the run's mark.
class BackupRecord {
public:
    enum class State {
        Waiting,   // not committed: its backup folder holds the earlier backup, unless its
                   // journal there, bearing the run's mark, says otherwise
        Committed, // its journal is in its folder: the copies are taking their names
        Done,      // backed up
        Failed,    // a copy could not take its name: the earlier files are being put back
        Stopped,   // not backed up, and the coach was told why
    };
    struct Team {
        QString name;   // the team's folder name
        QString target; // its backup folder (absolute, clean)
        State state = State::Waiting;
        // Committed: the copies taking their names, as the backup folder's journal has them.
        QList<FileJournal::Step> renames;
        bool operator==(const Team&) const = default;
    };

    BackupRecord(QString path, QString token);

    const QString& path() const { return m_path; }
    const QString& token() const { return m_token; }
    QList<Team> teams;

    // Writes the record whole and synced.
    FileResult write() const;
    // Removes it and syncs its folder.
    FileResult remove(FileOps& ops) const;
    QByteArray bytes() const;

    // Reads a record (not through a link); nothing, and `why`, when it cannot be read, is
    // not whole, or names what no backup run does.
    static std::optional<BackupRecord> read(const QString& path, QString* why);
    static std::optional<BackupRecord> parse(const QByteArray& bytes, const QString& path, QString* why);

    // At a start: what each team of the run came to, finishing through its backup folder's
    // journal what can be finished. The teams still open (a folder that cannot be reached,
    // or another folder at its place) stay in the record for the next start; once none is,
    // the record goes. One paragraph for the coach.
    static QString settle(const QString& path, FileOps& ops);

    // A name not yet taken in `folder` for a new record.
    static QString newPath(const QString& folder);
    // A new mark for a run: 128 random bits as hex.
    static QString newToken();
    // ".backup-<n>.journal"
    static bool isRecordName(const QString& fileName);
    // The journal a team's backup keeps in its backup folder.
    static QString journalIn(const QString& target);

    // Drops from every record in `folder` but `except` the team `name` backed up to
    // `target`: a new backup of it there has taken the place of an unfinished one.
    static void forget(const QString& folder, const QString& except, const QString& name,
                       const QString& target, FileOps& ops);

private:
    static std::optional<BackupRecord> fromBody(const QByteArray& body, const QString& path, QString* why);

    QString m_path;
    QString m_token;
};
