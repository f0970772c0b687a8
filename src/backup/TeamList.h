#pragma once

#include <QList>
#include <QString>

// The teams a folder holds, as the backup and restore dialogs list them.
namespace TeamList {

struct Entry {
    QString folder; // the folder's own name, which the copy uses
    QString shown;  // the name without blanks at either end, as the list shows it
};

// A folder with a team information of a kind that is not read, so its team is not listed.
struct LeftOut {
    QString folder; // the folder's own name
    QString reason; // "its admin.dah is a link, which is not read"
};

struct Listing {
    QList<Entry> teams;
    QList<LeftOut> leftOut; // by folder name, as the folder list orders them
};

// Each non-hidden subfolder holding an admin.dah of its own, a plain file and not a link
// (in any letter case when `anyCase`, as a backup on a FAT stick may have it), except
// "BACKUP" and "Long" (exact names after the blanks are removed); ordered by name without
// regard to case. A subfolder whose admin.dah is there but is a link or no plain file is
// left out with the reason.
Listing read(const QString& folder, bool anyCase);
// The teams alone.
inline QList<Entry> teamsIn(const QString& folder, bool anyCase) {
    return read(folder, anyCase).teams;
}

// The folder where the program keeps restore's safety copies; never a team.
inline const QString BackupFolder = QStringLiteral("BACKUP");

} // namespace TeamList
