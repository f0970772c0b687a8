#pragma once

#include <QString>

// Makes a folder's own entries durable: a file renamed into it (or out of it) keeps its
// new name through a power cut only once the folder is synced, as fsync does for a
// file's bytes. The folder is opened read-only, synced and closed. Returns 0, or the
// system's error number. A volume that cannot sync a folder at all (the system answers
// EINVAL or EBADF) keeps its names as it can, and that is no error.
int syncFolder(const QString& folder);
