#pragma once

#include "common/FileOps.h"
#include "common/RecordFile.h"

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
//     of which can be run again without harm (a kept copy first, then a rename over the
//     old name, so that every file always holds its old bytes or its new ones);
//  4. carryOut() runs the steps and syncs the folders they changed; end() removes the
//     journal.
// A journal found at the next start (settleAll) undoes a begun change (its files are
// removed, nothing else was touched) and finishes a committed one.
// Journals are hidden files ending in ".journal" in a folder of the program folder (a
// team folder, BACKUP). Paths are kept relative to the journal's folder.
class FileJournal {
public:
    enum class Op {
        MakeFolder, // makes the folder `to` unless it is there
        Keep,       // `from` is kept as `to` (a hard link, else a synced copy), unless `to` is
                    // there or `from` is not
        Rename,     // `from` takes the name `to`, replacing it, unless `from` is gone
        Remove,     // removes the file `to` unless it is gone
    };
    struct Step {
        Op op = Op::Rename;
        QString from;         // absolute
        QString to;           // absolute
        bool mayFail = false; // a failure is told and the next step runs
        bool operator==(const Step&) const = default;
    };

    FileJournal(QString path, QString what);

    const QString& path() const { return m_path; }
    // What the change is, as the coach reads it: "Deleting the game of Oct. 05, 2024".
    const QString& what() const { return m_what; }
    // Told after the change is finished at a later start ("The files it replaced are in ...").
    QString afterwards;
    // Made only for the change (absolute paths): removed when it is undone and after it is
    // finished, in this order; a folder only when it is empty.
    QStringList temporaries;
    QList<Step> steps;
    bool committed() const { return m_committed; }

    // Writes the journal as begun, synced: a change cut off from here is undone.
    FileResult begin();
    // Writes it again as committed, with the steps: a change cut off from here is finished.
    FileResult commit();

    struct Outcome {
        QString failure;     // the step that stopped the run and why; empty when all ran
        QStringList skipped; // steps that may fail and did, each with its reason
        int done = 0;        // the steps that ran (a step found done counts)
        bool whole() const { return failure.isEmpty(); }
    };
    // Runs the steps in order, stopping at the first that fails unless it may fail, then
    // syncs every folder a step changed; a folder that cannot be synced is a failure.
    Outcome carryOut(FileOps& ops) const;
    // Removes the temporaries that are left (a folder only when empty).
    void dropTemporaries(FileOps& ops) const;
    // Removes the journal and syncs its folder.
    FileResult end(FileOps& ops) const;

    // Reads a journal; empty (and `why`) when it cannot be read or is not one of ours.
    static std::optional<FileJournal> read(const QString& path, QString* why);

    // Settles every journal left in the folders of the program folder: a begun change is
    // undone, a committed one finished, and each journal removed once that is done. One
    // line per journal for the coach, in the order found; empty when none was left.
    static QStringList settleAll(const QString& programFolder, FileOps& ops);
    // The same for one journal.
    static QString settle(const QString& journalPath, FileOps& ops);

    static bool isJournalName(const QString& fileName);

private:
    FileResult write() const;

    QString m_path;
    QString m_what;
    bool m_committed = false;
};
