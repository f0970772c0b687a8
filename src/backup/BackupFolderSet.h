#pragma once

#include "common/files/Digest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The ".dah" files of a team's backup folder that a restore copies, read as the folder
// will be once a backup cut off there is finished, and without writing a byte there (a
// stick may be read-only, or a copy of one). The folder's own record of its backup
// (".puckbook-backup.journal", a ChangeRecord of kind Backup) names, for each file the
// backup puts in place, what "<name>" held before and what its new copy ".<name>.part"
// holds:
//  - no record: the files as they are;
//  - not committed: the earlier backup as it was, the new copies left alone;
//  - committed: each file it names judged as the backup judges it (BackupChange::stateOf):
//    from its new copy while "<name>" holds what it held before, from "<name>" once it
//    holds the copy (renamed before the cut), else the team is refused; the files it does
//    not name as they are.
// Anything but a plain file in the record's place (the program never makes one) is no
// record: alone, the files are read as they are; beside the backup's new copies it is a
// backup cut off whose record is damaged, and refuses the team, as does a record that
// cannot be read.
struct BackupFolderSet {
    struct File {
        QString name;                   // the name it takes in the team, lower-case
        QString named;                  // its name in the backup folder
        QString from;                   // the file to copy
        std::optional<Digest> expected; // what the finished backup holds; none: as it is
    };
    // A backup cut off in the folder: none, before it replaced any file (the earlier backup
    // is taken as it is), or after (the files as that backup leaves them once finished).
    enum class Cut { None, BeforeReplacing, WhileReplacing };

    QString folder;
    QList<File> files;
    QString refusal; // why the team is not restored; empty when it may be
    Cut cut = Cut::None;

    static BackupFolderSet read(const QString& folder);

    // What the coach reads of a team restored (or, with `imported`, imported) from the
    // folder when a backup had been cut off there; empty when none was.
    QString told(bool imported) const;

    // The reason a copy of `name` holds neither the earlier bytes nor the new ones.
    static QString unfinishable(const QString& folder, const QString& name);
};
