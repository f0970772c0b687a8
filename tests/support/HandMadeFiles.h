#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What a test case puts in a folder tree before the program looks at it, one item a line:
// "link PATH > TARGET", "folder PATH", "file PATH > TEXT", "sealed PATH > BODY" (BODY
// sealed as the program seals its records), "copy PATH > FROM" (the bytes FROM holds now)
// or "pipe PATH". Each path, target and body goes through `resolve` first; the folders on
// the way are made. False when an item cannot be made.
bool makeHandMadeFiles(const QStringList& items, const std::function<QString(const QString&)>& resolve);
