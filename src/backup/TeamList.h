#pragma once

#include <QList>
#include <QString>

// The teams a folder holds, as the backup and restore dialogs list them.
namespace TeamList {

struct Entry {
    QString folder; // the folder's own name, which the copy uses
    QString shown;  // the name without blanks at either end, as the list shows it
};

// Each non-hidden subfolder holding an admin.dah of its own, not a link (in any letter
// case when `anyCase`, as a backup on a FAT stick may have it), except "BACKUP" and "Long" (exact names after
// the blanks are removed); ordered by name without regard to case.
QList<Entry> teamsIn(const QString& folder, bool anyCase);

// The folder where the program keeps restore's safety copies; never a team.
inline const QString BackupFolder = QStringLiteral("BACKUP");

} // namespace TeamList
