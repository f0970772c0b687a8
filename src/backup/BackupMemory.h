#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What the backup and restore dialogs keep from one opening to the next for the whole
// run (each dialog is destroyed when it closes). The program context owns one and hands
// it to both dialogs.
struct BackupMemory {
    QStringList teamNames;                // the backup list's team folders, in list order
    QString lastFolder;                   // where the last backup went; stored when the dialog closes
    QHash<QString, QString> driveFolders; // the folder last opened on each drive entry, by its root
};
