#pragma once

#include "common/files/Digest.h"

#include <QByteArray>

#include <optional>

#include <sys/stat.h>

// The digests of the files this run of the program wrote or read whole, so that a digest
// asked again of a file unchanged since is not read again: a delete of one game at
// 32,767 games would otherwise read the whole statistics file only to tell what it held.
// A file counts as unchanged while the same device and inode have the same size and the
// same modification and change times. Whether those times can tell a change is learned
// from what they show:
// - Fine times (a part of a second below a millisecond: ext4, XFS, Btrfs, tmpfs) change
//   with every write, in place or under its name, as this kernel gives them: a file whose
//   times were looked at gets a later time at its next change, even within the same clock
//   tick (multigrain timestamps). A digest is trusted while they are the same.
// - Coarse times (whole seconds, or steps of milliseconds: FAT's 2 seconds, exFAT's 10 ms,
//   many FUSE and network volumes) do not move for a write within their step. A digest is
//   trusted only when both times were older than the moment it was kept by more than the
//   step and a minute (a volume's clock may run behind this one's): a later write then
//   falls in a later step and shows. A file this run has just written, or read within a
//   minute of its last change, is read again when asked.
// - A volume whose times do not move with a write (a file this run has just renamed into
//   place shows times more than a minute before that) is trusted in nothing for the rest
//   of the run.
// A kernel without multigrain timestamps gives fine times of its clock tick: a write in
// place by another program within one tick of this run's write or read, keeping the size,
// is not seen there. Only this run is at stake: this is kept in memory, never written
// down; a record on disk holds only the digest.
namespace KnownDigests {

// `digest` is what the file at `nativePath` holds now, this run having just written it and
// given it that name: kept with what the file's status says now. Nothing is kept when the
// name holds no plain file of the digest's size.
void remember(const QByteArray& nativePath, const Digest& digest);

// What tells a change of the file open as `fd` (its device, inode, type, size and
// modification and change times), asked of the open file: false when it cannot be had.
bool statusOf(int fd, struct stat& status);
// A reader has just read a file whole into `digest`; `before` is its status taken before
// the read, `after` after it: kept when nothing changed it meanwhile.
void rememberRead(const struct stat& before, const struct stat& after, const Digest& digest);
// As above, for the file open as `fd`, its status asked now.
void rememberRead(int fd, const struct stat& before, const Digest& digest);

// The digest of the plain file whose status is `st`, when this run wrote or read it, it is
// unchanged since and its volume's times can tell.
std::optional<Digest> known(const struct stat& st);
// As above, for the plain file at `nativePath` (never through a link); nothing is read.
// `status`, when given, gets what the name's status said (all zero when none could be had).
std::optional<Digest> knownAt(const QByteArray& nativePath, struct stat* status = nullptr);

// Forgets every digest, as a new run of the program starts knowing none. The program never
// calls it: a run keeps what it knows until it ends. The benchmarks' "first in run" items
// and the tests call it to play a run's first backup or delete check in one process, which
// reads the files that a later one in the same run is told from here.
void forgetAll();

} // namespace KnownDigests
