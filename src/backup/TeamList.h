#pragma once

#include "common/files/TeamFolder.h"

#include <QList>
#include <QString>

// The teams a folder holds, as the backup and restore dialogs list them.
namespace TeamList {

struct Entry {
    QString folder; // the folder's own name, which the copy uses
    QString shown;  // the name without blanks at either end, as the list shows it
};

// A folder holding a team that is not read, so its team is not listed.
struct LeftOut {
    QString folder; // the folder's own name
    QString reason; // "its admin.dah is a link, which is not read"
};

// Where the teams are read from. The program folder holds the program's own teams: a
// team folder there may be a link, and its admin.dah has that exact name. A backup
// folder comes from a medium: its admin.dah may be in any letter case (as a FAT stick
// may have it), and a team folder that is a link is not read.
enum class Source { ProgramFolder, Backup };

// Why a backup's team folder that is a link is not read.
inline const QString LinkedFolderReason = QStringLiteral("its folder is a link, which is not read");

struct Listing {
    QList<Entry> teams;
    QList<LeftOut> leftOut; // by folder name, as the folder list orders them
};

// Each non-hidden subfolder holding an admin.dah of its own, a plain file and not a link,
// except "BACKUP" and "Long" (exact names after the blanks are removed); ordered by name
// without regard to case. A subfolder whose admin.dah is there but is a link or no plain
// file is left out with the reason, and so is a backup's subfolder that holds an
// admin.dah but is itself a link.
Listing read(const QString& folder, Source source);

// The folder where the program keeps restore's safety copies; never a team.
inline const QString BackupFolder = TeamFolder::BackupFolder;

} // namespace TeamList
