#pragma once

#include <QByteArray>
#include <QString>

// A save killed between its two steps, as kill -9 or a power cut can catch it: a child
// process writes `bytes` to `path` through RecordFile and is killed the moment it asks
// the system to rename anything, that is once the new bytes are written somewhere and
// before they take the file's name.
enum class CutOff {
    Done,        // killed there
    Unavailable, // the system lets no process trace its child (a locked-down container)
    Missed,      // the save ended without renaming anything
};
CutOff cutOffSave(const QString& path, const QByteArray& bytes);
