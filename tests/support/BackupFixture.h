#pragma once

#include <QString>
#include <QStringList>

// Team folders as the backup and restore tests use them.
namespace BackupFixture {

inline const QStringList SixFiles = {"admin.dah",    "fields.dah", "playercnt.dah",
                                     "schedule.dah", "stats.dah",  "teammem.dah"};
// What a backup copies of the folder writeEagles makes, in name order.
inline const QStringList EaglesCopied = {" 2.dah",        "admin.dah",    "fields.dah", "notes.txt",
                                         "playercnt.dah", "schedule.dah", "stats.dah",  "teammem.dah"};

// A team folder with the six team files, a lineup file and a note, plus what a backup
// leaves out: hidden files (".x.dah" and a Mac's "._admin.dah" among them), a file whose
// name holds a tab, a subfolder and a link. Returns the folder with a '/'.
QString writeEagles(const QString& folder);

} // namespace BackupFixture
