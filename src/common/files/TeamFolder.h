#pragma once

#include <QString>
#include <QStringList>

// Team folders: a subfolder of the program folder holding an admin.dah. The active team
// is stored in Teams.ini as "\" + folder name + "\" and turned into a path only here.
namespace TeamFolder {

// The folder of the program folder where restore keeps the files it replaced and the
// records of restores and backups; never a team.
inline const QString BackupFolder = QStringLiteral("BACKUP");

// True when the name can be one folder: not blank, not "." or "..", no '/', '\', NUL or
// other control character, only characters Windows-1252 can hold, and not longer than a
// file name may be.
bool isValidName(const QString& name);
// The message shown when a name is refused.
QString invalidNameMessage(const QString& name);

// "\Eagles\" -> "Eagles" (blanks around the value removed first); empty when the value
// holds no usable folder name.
QString nameFromStoredValue(const QString& stored);
QString storedValue(const QString& folderName);

// The folders directly in `programFolder` (hidden ones too), by name without regard to
// case: where a team's folder is looked for.
QStringList subfolders(const QString& programFolder);

// The folder among `folders` that a team name means: the one of exactly that name, else
// the first whose name differs from it only in case (the team files come from a file
// system where case does not tell folders apart); empty when none.
QString match(const QStringList& folders, const QString& name);

} // namespace TeamFolder
