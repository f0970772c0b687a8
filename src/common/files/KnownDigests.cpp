#include "common/files/KnownDigests.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
namespace knownDigests {

// A file by its device and inode, whatever name (or link) it was reached by.
using Key = std::pair<quint64, quint64>;

struct Known {
    off_t size = 0;
    timespec modified{}, changed{};
    Digest digest;
};

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

Key keyOf(const struct stat& st) {
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

bool unchanged(const Known& k, const struct stat& st) {
    return k.size == st.st_size && sameTime(k.modified, st.st_mtim) && sameTime(k.changed, st.st_ctim);
}

// A team's files, its lineups included, and the files of a restore or a backup: more
// than a run holds of them at once is forgotten and read again when asked.
constexpr qsizetype MostKept = 1 << 16;

struct Table {
    QMutex lock;
    QHash<Key, Known> byFile;
};

Table& table() {
    static Table t;
    return t;
}

void keep(const struct stat& st, const Digest& digest) {
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    if (!S_ISREG(st.st_mode) || !digest.present || st.st_size != digest.size) {
        t.byFile.remove(keyOf(st));
        return;
    }
    if (t.byFile.size() >= MostKept) t.byFile.clear();
    t.byFile.insert(keyOf(st), {st.st_size, st.st_mtim, st.st_ctim, digest});
}

} // namespace knownDigests
} // namespace

void KnownDigests::remember(const QByteArray& nativePath, const Digest& digest) {
    using namespace knownDigests;
    struct stat st {};
    if (::lstat(nativePath.constData(), &st) == 0) keep(st, digest);
}

void KnownDigests::rememberRead(int fd, const struct stat& before, const Digest& digest) {
    using namespace knownDigests;
    // Only what tells a change: a read leaves the access time stale, and on a FUSE volume
    // asking for it would cost a round trip.
    struct statx now {};
    constexpr unsigned Asked = STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
    if (::statx(fd, "", AT_EMPTY_PATH, Asked, &now) != 0 || (now.stx_mask & Asked) != Asked) return;
    const auto time = [](const statx_timestamp& t) { return timespec{t.tv_sec, long(t.tv_nsec)}; };
    struct stat after {};
    after.st_dev = makedev(now.stx_dev_major, now.stx_dev_minor);
    after.st_ino = now.stx_ino;
    after.st_size = off_t(now.stx_size);
    after.st_mtim = time(now.stx_mtime);
    after.st_ctim = time(now.stx_ctime);
    if (after.st_dev == before.st_dev && after.st_ino == before.st_ino &&
        unchanged({before.st_size, before.st_mtim, before.st_ctim, {}}, after))
        keep(before, digest);
}

std::optional<Digest> KnownDigests::known(const struct stat& st) {
    using namespace knownDigests;
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    const auto at = t.byFile.constFind(keyOf(st));
    if (at == t.byFile.cend() || !S_ISREG(st.st_mode) || !unchanged(*at, st)) return std::nullopt;
    return at->digest;
}

std::optional<Digest> KnownDigests::knownAt(const QByteArray& nativePath) {
    struct stat st {};
    if (::lstat(nativePath.constData(), &st) != 0) return std::nullopt;
    return known(st);
}

void KnownDigests::forgetAll() {
    using namespace knownDigests;
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    t.byFile.clear();
}
