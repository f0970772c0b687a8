#pragma once

#include <QString>

// A damaged record file (its length is not a whole number of records) is copied aside as
// it is before a save can write over it, to the first free name of "<file>.damaged",
// "<file>.damaged.2", ... Once a copy holds the file as it is, the file's next in-place
// save drops the torn tail (RecordFile::rewriteInPlace): the damage is named and copied
// once. Until then no write drops the tail: one that would makes the copy first, and
// is refused while it cannot be made (RecordFile::keepTornEnd).
namespace DamagedCopy {

struct Copy {
    QString path;  // where the copy is; empty when it could not be made
    QString error; // why it could not be made
};

// Copies the file aside (read and written a block at a time), unless one of its copies
// already holds the same bytes; the copy's path, or the reason it failed.
Copy keep(const QString& path);

// True when one of the file's copies holds the file's bytes as they are now.
bool holdsFile(const QString& path);

} // namespace DamagedCopy
