#include "common/files/KnownDigests.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
namespace knownDigests {

// A file by its device and inode, whatever name (or link) it was reached by.
using Key = std::pair<quint64, quint64>;

constexpr qint64 NsPerSecond = 1000000000;

struct Known {
    off_t size = 0;
    timespec modified{}, changed{};
    Digest digest;
    qint64 keptAtNs = 0; // the coarse clock when it was kept (as a volume stamps a write)
};

qint64 ns(const timespec& t) {
    return qint64(t.tv_sec) * NsPerSecond + t.tv_nsec;
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

Key keyOf(const struct stat& st) {
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

bool unchanged(const Known& k, const struct stat& st) {
    return k.size == st.st_size && sameTime(k.modified, st.st_mtim) && sameTime(k.changed, st.st_ctim);
}

// The step of a volume's times, as a file's two times show it: the largest power of ten
// of nanoseconds that both are whole multiples of; whole seconds are taken as FAT's two.
// A fine time is a multiple of 1 ms by chance once in a million.
qint64 stepOf(const struct stat& st) {
    const long parts[] = {st.st_mtim.tv_nsec, st.st_ctim.tv_nsec};
    if (parts[0] == 0 && parts[1] == 0) return 2 * NsPerSecond;
    qint64 step = 1;
    while (step < NsPerSecond && parts[0] % (step * 10) == 0 && parts[1] % (step * 10) == 0)
        step *= 10;
    return step;
}

constexpr qint64 CoarseFrom = 1000000; // 1 ms: a step this long or longer is coarse
// How far behind this computer's clock a volume's may run (a FUSE or network volume's
// server) and still have its times taken as moving with a write; a file renamed into place
// takes its time at the rename, within this too on a loaded machine.
constexpr qint64 BehindAtMost = 60 * NsPerSecond;

qint64 coarseClockNs() {
    // The clock a volume stamps a write with: a time read from it is never ahead of one
    // a later write gets.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return ns(now);
}

// True when a digest kept of a file of status `st` at `keptAtNs` still tells its bytes
// while the status stays the same.
bool timesTell(const struct stat& st, qint64 keptAtNs) {
    const qint64 step = stepOf(st);
    if (step < CoarseFrom) return true;
    const qint64 settled = keptAtNs - step - BehindAtMost;
    return ns(st.st_mtim) < settled && ns(st.st_ctim) < settled;
}

// A team's files, its lineups included, and the files of a restore or a backup: more
// than a run holds of them at once is forgotten and read again when asked.
constexpr qsizetype MostKept = 1 << 16;

struct Table {
    QMutex lock;
    QHash<Key, Known> byFile;
    QSet<quint64> timesStill; // the devices whose times do not move with a write
};

Table& table() {
    static Table t;
    return t;
}

void keep(const struct stat& st, const Digest& digest, bool justWritten) {
    const qint64 now = coarseClockNs();
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    // A file just renamed into place after its write shows times of that moment, unless
    // the volume's do not move.
    if (justWritten && S_ISREG(st.st_mode) &&
        std::max(ns(st.st_mtim), ns(st.st_ctim)) < now - stepOf(st) - BehindAtMost)
        t.timesStill.insert(quint64(st.st_dev));
    if (!S_ISREG(st.st_mode) || !digest.present || st.st_size != digest.size ||
        t.timesStill.contains(quint64(st.st_dev))) {
        t.byFile.remove(keyOf(st));
        return;
    }
    if (t.byFile.size() >= MostKept) t.byFile.clear();
    t.byFile.insert(keyOf(st), {st.st_size, st.st_mtim, st.st_ctim, digest, now});
}

} // namespace knownDigests
} // namespace

void KnownDigests::remember(const QByteArray& nativePath, const Digest& digest) {
    using namespace knownDigests;
    struct stat st {};
    if (::lstat(nativePath.constData(), &st) == 0) keep(st, digest, true);
}

bool KnownDigests::statusOf(int fd, struct stat& status) {
    // Only what tells a change: a read leaves the access time stale, and on a FUSE volume
    // asking for it would cost a round trip.
    struct statx now {};
    constexpr unsigned Asked = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
    if (::statx(fd, "", AT_EMPTY_PATH, Asked, &now) != 0 || (now.stx_mask & Asked) != Asked) return false;
    const auto time = [](const statx_timestamp& t) { return timespec{t.tv_sec, long(t.tv_nsec)}; };
    status = {};
    status.st_dev = makedev(now.stx_dev_major, now.stx_dev_minor);
    status.st_ino = now.stx_ino;
    status.st_mode = now.stx_mode;
    status.st_size = off_t(now.stx_size);
    status.st_mtim = time(now.stx_mtime);
    status.st_ctim = time(now.stx_ctime);
    return true;
}

void KnownDigests::rememberRead(const struct stat& before, const struct stat& after, const Digest& digest) {
    using namespace knownDigests;
    if (after.st_dev == before.st_dev && after.st_ino == before.st_ino &&
        unchanged({before.st_size, before.st_mtim, before.st_ctim, {}, 0}, after))
        keep(before, digest, false);
}

void KnownDigests::rememberRead(int fd, const struct stat& before, const Digest& digest) {
    struct stat after {};
    if (statusOf(fd, after)) rememberRead(before, after, digest);
}

std::optional<Digest> KnownDigests::known(const struct stat& st) {
    using namespace knownDigests;
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    const auto at = t.byFile.constFind(keyOf(st));
    if (at == t.byFile.cend() || !S_ISREG(st.st_mode) || !unchanged(*at, st) || !timesTell(st, at->keptAtNs))
        return std::nullopt;
    return at->digest;
}

std::optional<Digest> KnownDigests::knownAt(const QByteArray& nativePath, struct stat* status) {
    struct stat st {};
    const bool stated = ::lstat(nativePath.constData(), &st) == 0;
    if (status) {
        *status = {};
        if (stated) *status = st;
    }
    if (!stated) return std::nullopt;
    return known(st);
}

void KnownDigests::forgetAll() {
    using namespace knownDigests;
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    t.byFile.clear();
    t.timesStill.clear();
}
