#pragma once

#include "common/files/Digest.h"

#include <QByteArray>

#include <optional>

#include <sys/stat.h>

// The digests of the files this run of the program wrote or read whole, so that a digest
// asked again of a file unchanged since is not read again: a delete of one game at
// 32,767 games would otherwise read the whole statistics file only to tell what it held.
// A file counts as unchanged while the same device and inode have the same size and the
// same modification and change times, to the nanosecond. It rests on those times changing
// with every write, in place or under its name, as this kernel gives them: a file whose
// times were looked at gets a later time at its next change, even within the same clock
// tick (the multigrain timestamps of recent Linux kernels on ext4, XFS, Btrfs and tmpfs).
// Where they do not (an older kernel, a volume with coarse times: FAT, many FUSE and
// network volumes), a write in place by another program within one tick of this run's
// write or read that leaves the size as it was is not seen: the digest known is told for
// bytes that no longer hold it, and a change's recovery may take that file for old or new.
// Only writes within this run are at stake: this is kept in memory for the run, never
// written down; a record on disk holds only the digest.
namespace KnownDigests {

// `digest` is what the file at `nativePath` holds now (just written and renamed there, or
// just read whole): kept with what the file's status says now. Nothing is kept when the
// name holds no plain file of the digest's size.
void remember(const QByteArray& nativePath, const Digest& digest);
// As above, for the file open as `fd` that a reader has just read whole into `digest`,
// when its status is still `before`, taken before the read: nothing changed it meanwhile.
void rememberRead(int fd, const struct stat& before, const Digest& digest);

// The digest of the plain file whose status is `st`, when this run wrote or read it and
// it is unchanged since.
std::optional<Digest> known(const struct stat& st);
// As above, for the plain file at `nativePath` (never through a link); nothing is read.
std::optional<Digest> knownAt(const QByteArray& nativePath);

// Forgets every digest, as a new run of the program starts knowing none. The program never
// calls it: a run keeps what it knows until it ends. The benchmarks' "first in run" items
// and the tests call it to play a run's first backup or delete check in one process, which
// reads the files that a later one in the same run is told from here.
void forgetAll();

} // namespace KnownDigests
