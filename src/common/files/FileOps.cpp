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

} // namespace

FileOpResult SystemFileOps::copy(const QString& from, const QString& to, Digest* copied,
                                 const Digest* unless) {
    // Plain calls: a team's copy is thousands of small files, and each call the system
    // makes for a file more is a cost of its own.
    struct Fd {
        int fd = -1;
        ~Fd() {
            if (fd >= 0) ::close(fd);
        }
    };
    // Not blocking: a pipe of that name is read as empty, never waited on.
    Fd in{::open(native(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) return fromErrno(errno);
    const auto readSome = [&in](char* into, qsizetype most) {
        for (;;) {
            const ssize_t n = ::read(in.fd, into, size_t(most));
            if (n >= 0 || errno != EINTR) return n;
        }
    };
    DigestBuilder digest;
    const bool digested = copied || unless;
    // A source compared with what its copy would replace is known by what it held: the next
    // comparison in the run need not read it (two calls more, paid only there).
    struct stat source {};
    const bool readKnown = unless && ::fstat(in.fd, &source) == 0;

    // A file small enough to hold, of the size of the bytes `unless` names, is read whole
    // before anything is written: when it holds them, nothing is.
    constexpr qint64 HeldWholeAtMost = 1 << 20;
    QByteArray held;
    if (unless && unless->present && readKnown && S_ISREG(source.st_mode) && source.st_size == unless->size &&
        unless->size <= HeldWholeAtMost) {
        // One byte more than the size: a file that grew meanwhile shows.
        held = QByteArray(qsizetype(unless->size) + 1, Qt::Uninitialized);
        qsizetype got = 0;
        for (ssize_t n = 1; n > 0 && got < held.size(); got += n)
            if (n = readSome(held.data() + got, held.size() - got); n < 0) return fromErrno(errno);
        held.truncate(got);
        digest.add(held);
        if (got == unless->size && digest.result() == *unless) {
            if (copied) *copied = *unless;
            KnownDigests::rememberRead(in.fd, source, *unless);
            return {};
        }
    }

    // Written as it goes (no buffer of ours), so that a full disk shows at the write that meets it.
    Fd out{::open(native(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (out.fd < 0) return fromErrno(errno);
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
    if (const int error = writeAll(held.constData(), held.size())) return fromErrno(error);
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = readSome(chunk.data(), chunk.size());
        if (n < 0) return fromErrno(errno);
        if (n == 0) break;
        if (digested) digest.add(QByteArrayView(chunk.constData(), n));
        if (const int error = writeAll(chunk.constData(), n)) return fromErrno(error);
    }
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0) return fromErrno(errno);
    const Digest result = digest.result();
    if (copied) *copied = result;
    if (readKnown) KnownDigests::rememberRead(in.fd, source, result);
    // Bytes `unless` names after all (a larger file): what was written goes again.
    if (unless && result == *unless && ::unlink(native(to).constData()) != 0) return fromErrno(errno);
    return {};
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

qint64 sizeNow(const QString& path) {
    struct statx st {};
    if (::statx(AT_FDCWD, native(path).constData(), 0, STATX_SIZE, &st) != 0 || !(st.stx_mask & STATX_SIZE))
        return 0;
    return qint64(st.stx_size);
}

bool isThere(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
