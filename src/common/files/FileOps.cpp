#include "common/files/FileOps.h"

#include "common/files/FolderSync.h"
#include "common/files/KnownDigests.h"
#include "common/files/RecordFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileOpResult fromErrno(int error) {
    FileOpResult r = FileOpResult::failure(errnoText(error), error == ENOSPC || error == EDQUOT);
    r.error = error;
    return r;
}

// Plain calls: a team's copy is thousands of small files, and each call the system makes
// for a file more is a cost of its own.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

ssize_t readSome(int fd, char* into, qsizetype most) {
    for (;;) {
        const ssize_t n = ::read(fd, into, size_t(most));
        if (n >= 0 || errno != EINTR) return n;
    }
}

// The file a copy reads, open, and its status once read to its end, when that is wanted.
struct Source {
    // Not blocking: a pipe of that name is read as empty, never waited on.
    explicit Source(const QString& from, bool statusWanted)
        : in{::open(native(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)},
          m_statusWanted(statusWanted) {}

    // Up to `most` bytes into `into`; 0 at the end. Where the status at the end is wanted
    // anyway, a read that fills less than it asked for is followed by it: when its size is
    // the count read, that is the end, and no read is made to be told so.
    ssize_t read(char* into, qsizetype most) {
        if (m_ended) return 0;
        const ssize_t n = readSome(in.fd, into, most);
        if (n <= 0) {
            m_ended = n == 0;
            return n;
        }
        m_got += n;
        if (m_statusWanted && n < most && !m_looked) {
            m_looked = true;
            struct stat now {};
            if (KnownDigests::statusOf(in.fd, now) && now.st_size == m_got) {
                m_ended = true;
                m_end = now;
            }
        }
        return n;
    }
    // The status once read to the end (asked now unless it was at the end); none when the
    // system did not tell.
    std::optional<struct stat> endStatus() {
        if (struct stat now{}; !m_end && KnownDigests::statusOf(in.fd, now)) m_end = now;
        return m_end;
    }

    Fd in;

private:
    bool m_statusWanted = false, m_ended = false, m_looked = false;
    qint64 m_got = 0;
    std::optional<struct stat> m_end;
};

// Writes `first`, then what is left to read of `from`, to a new file `to`, digesting what
// it reads into `digest` (when given). The system's error number, or 0. Written as it goes
// (no buffer of ours), so that a full disk shows at the write that meets it.
int writeOut(Source& from, const QString& to, QByteArrayView first, DigestBuilder* digest) {
    Fd out{::open(native(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (out.fd < 0) return errno;
    const auto writeAll = [&out](const char* bytes, qsizetype count) -> int {
        for (qsizetype done = 0; done < count;) {
            const ssize_t w = ::write(out.fd, bytes + done, size_t(count - done));
            if (w < 0 && errno == EINTR) continue;
            // A write that takes nothing is a full disk.
            if (w <= 0) return w < 0 ? errno : ENOSPC;
            done += w;
        }
        return 0;
    };
    if (const int error = writeAll(first.data(), first.size())) return error;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = from.read(chunk.data(), chunk.size());
        if (n < 0) return errno;
        if (n == 0) break;
        if (digest) digest->add(QByteArrayView(chunk.constData(), n));
        if (const int error = writeAll(chunk.constData(), n)) return error;
    }
    const int closed = ::close(out.fd);
    out.fd = -1;
    return closed != 0 ? errno : 0;
}

} // namespace

FileOpResult SystemFileOps::copy(const QString& from, const QString& to, Digest* copied, qint64* sizeAtEnd) {
    Source source(from, sizeAtEnd);
    if (source.in.fd < 0) return fromErrno(errno);
    DigestBuilder digest;
    if (const int error = writeOut(source, to, {}, copied ? &digest : nullptr)) return fromErrno(error);
    if (copied) *copied = digest.result();
    if (sizeAtEnd) {
        const std::optional<struct stat> end = source.endStatus();
        *sizeAtEnd = end ? qint64(end->st_size) : -1;
    }
    return {};
}

ChangedCopy SystemFileOps::copyIfChanged(const QString& from, const QString& to, const struct stat& status,
                                         const Digest& earlier) {
    Source source(from, true);
    if (source.in.fd < 0) return ChangedCopy::failed(fromErrno(errno));
    DigestBuilder digest;
    // A file small enough to hold, of the earlier copy's size, is read whole before
    // anything is written: when it holds the earlier copy's bytes, nothing is.
    constexpr qint64 HeldWholeAtMost = 1 << 20;
    QByteArray held;
    bool heldWhole = false;
    if (earlier.present && S_ISREG(status.st_mode) && status.st_size == earlier.size &&
        earlier.size <= HeldWholeAtMost) {
        // One byte more than the size: a file that grew meanwhile shows.
        held = QByteArray(qsizetype(earlier.size) + 1, Qt::Uninitialized);
        qsizetype got = 0;
        for (ssize_t n = 1; n > 0 && got < held.size(); got += n)
            if (n = source.read(held.data() + got, held.size() - got); n < 0)
                return ChangedCopy::failed(fromErrno(errno));
        held.truncate(got);
        heldWhole = got == earlier.size; // and so read to its end
        digest.add(held);
    }
    const bool heldAlready = heldWhole && digest.result() == earlier;
    if (!heldAlready)
        if (const int error = writeOut(source, to, held, &digest))
            return ChangedCopy::failed(fromErrno(error));
    ChangedCopy outcome{ChangedCopy::Is::Written, {}, digest.result(), -1};
    // The source as it stands once read: its size, and known by what it held when nothing
    // changed it meanwhile, so that the next comparison in the run need not read it.
    if (const std::optional<struct stat> end = source.endStatus()) {
        outcome.sizeAtEnd = end->st_size;
        KnownDigests::rememberRead(status, *end, outcome.source);
    }
    if (outcome.source != earlier) return outcome;
    // The earlier copy's bytes after all (a larger file): what was written goes again.
    if (!heldAlready && ::unlink(native(to).constData()) != 0) return ChangedCopy::failed(fromErrno(errno));
    outcome.is = ChangedCopy::Is::Unchanged;
    return outcome;
}

FileOpResult SystemFileOps::move(const QString& from, const QString& to) {
    if (std::rename(native(from).constData(), native(to).constData()) != 0) return fromErrno(errno);
    return {};
}

FileOpResult SystemFileOps::keep(const QString& from, const QString& to) {
    const FileOpResult linked = link(from, to);
    // No second name across volumes (a folder mounted on its own): a copy, as on FAT.
    if (linked || !(linked.unsupported || linked.error == EXDEV)) return linked;
    // A symbolic link is kept as a link to the same place, never followed to what it names.
    if (QFileInfo(from).isSymLink()) {
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(native(from).constData(), target.data(), size_t(target.size()));
        if (n < 0) return fromErrno(errno);
        target.truncate(n);
        if (::symlink(target.constData(), native(to).constData()) != 0) return fromErrno(errno);
        return {};
    }
    // The bytes copied instead, whole under a hidden name first: a failure or a kill leaves
    // no part of them under `to`.
    if (const FileResult r = RecordFile::copyWhole(from, to); !r) return FileOpResult::failure(r.error);
    return {};
}

FileOpResult SystemFileOps::link(const QString& from, const QString& to) {
    if (::link(native(from).constData(), native(to).constData()) == 0) return {};
    const int error = errno;
    FileOpResult r = fromErrno(error);
    r.unsupported = error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
    return r;
}

FileOpResult SystemFileOps::makeFolder(const QString& path) {
    if (::mkdir(native(path).constData(), 0777) != 0) return fromErrno(errno);
    return {};
}

FileOpResult SystemFileOps::removeFile(const QString& path) {
    if (::unlink(native(path).constData()) != 0) return fromErrno(errno);
    return {};
}

bool SystemFileOps::removeFolder(const QString& path) {
    return ::rmdir(native(path).constData()) == 0;
}

FileOpResult SystemFileOps::flush(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fromErrno(errno);
    const int r = ::syncfs(fd);
    const int error = errno;
    ::close(fd);
    return r == 0 ? FileOpResult{} : fromErrno(error);
}

FileOpResult SystemFileOps::syncFolder(const QString& folder) {
    if (const int error = ::syncFolder(folder); error != 0) return fromErrno(error);
    return {};
}

SystemFileOps& SystemFileOps::instance() {
    static SystemFileOps ops;
    return ops;
}

QString folderProblem(const QString& path) {
    if (path.isEmpty()) return errnoText(ENOENT);
    DIR* dir = ::opendir(native(path).constData());
    if (!dir) return errnoText(errno);
    ::closedir(dir);
    return {};
}

bool isThere(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
