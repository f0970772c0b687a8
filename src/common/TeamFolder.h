#pragma once

#include <QString>

// Team folders: a subfolder of the program folder holding an admin.dah. The active team
// is stored in Teams.ini as "\" + folder name + "\" and turned into a path only here.
namespace TeamFolder {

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

} // namespace TeamFolder
