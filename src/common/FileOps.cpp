/*
 * Carries out SystemFileOps' file operations with POSIX calls and QFile, and turns each failure
 * into a FileOpResult that carries the system's message. Through fromErrno, that result also holds
 * the errno value and whether the disk or quota was full. keep tries a hard link first, and only
 * when link reports that the volume cannot link does it fall back to a new symbolic link or a
 * whole copy. flush and syncFolder push changes to disk, and instance hands out one shared
 * SystemFileOps.
 */
#include "common/FileOps.h"

#include "common/FolderSync.h"
#include "common/RecordFile.h"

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
    // ENOSPC and EDQUOT both count as a full disk, so a caller can tell running out of room from
    // any other failure.
    FileOpResult r = FileOpResult::failure(errnoText(error), error == ENOSPC || error == EDQUOT);
    r.error = error;
    return r;
}

} // namespace

FileOpResult SystemFileOps::copy(const QString& from, const QString& to, Digest* copied) {
    DigestBuilder digest;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return FileOpResult::failure(in.errorString());
    QFile out(to);
    // Unbuffered, so that a full disk shows at the write that meets it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return FileOpResult::failure(out.errorString(), out.error() == QFileDevice::ResourceError);
    // Reads in chunks of 1 << 16 = 65536 bytes and adds each chunk to the digest before writing
    // it, so the digest covers exactly the bytes read from `from`.
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0) return FileOpResult::failure(in.errorString());
        if (n == 0) break;
        if (copied) digest.add(QByteArrayView(chunk.constData(), n));
        // A write may take fewer bytes than asked, so this loop repeats until all n bytes of the
        // chunk are out: 65536 bytes written as 40000, then 25536.
        for (qint64 done = 0; done < n;) {
            const qint64 w = out.write(chunk.constData() + done, n - done);
            if (w <= 0) {
                // A write that takes nothing and sets no error counts as a full disk and is
                // reported with the ENOSPC text.
                const bool full =
                    out.error() == QFileDevice::ResourceError || out.error() == QFileDevice::NoError;
                return FileOpResult::failure(
                    out.error() == QFileDevice::NoError ? errnoText(ENOSPC) : out.errorString(), full);
            }
            done += w;
        }
    }
    // The digest is handed over only once the whole file has been copied; after any failure
    // `copied` stays as the caller left it.
    if (copied) *copied = digest.result();
    return {};
}

FileOpResult SystemFileOps::move(const QString& from, const QString& to) {
    if (std::rename(native(from).constData(), native(to).constData()) != 0) return fromErrno(errno);
    return {};
}

FileOpResult SystemFileOps::keep(const QString& from, const QString& to) {
    const FileOpResult linked = link(from, to);
    // A link that succeeds, or one that fails for any reason other than an unsupported volume, is
    // returned as it stands; only the unsupported case goes on to the fallbacks.
    if (linked || !linked.unsupported) return linked;
    // A symbolic link is kept as a link to the same place, never followed to what it names.
    if (QFileInfo(from).isSymLink()) {
        QByteArray target(4096, Qt::Uninitialized);
        // The target is read into at most 4096 bytes. readlink adds no terminating zero, so the
        // buffer is cut to the n bytes it returned.
        const ssize_t n = ::readlink(native(from).constData(), target.data(), size_t(target.size()));
        if (n < 0) return fromErrno(errno);
        target.truncate(n);
        if (::symlink(target.constData(), native(to).constData()) != 0) return fromErrno(errno);
        return {};
    }
    // Volumes such as FAT have no hard links: the bytes are copied instead.
    if (const FileResult r = RecordFile::copyWhole(from, to); !r) return FileOpResult::failure(r.error);
    return {};
}

FileOpResult SystemFileOps::link(const QString& from, const QString& to) {
    if (::link(native(from).constData(), native(to).constData()) == 0) return {};
    const int error = errno;
    FileOpResult r = fromErrno(error);
    // These errno values mean the volume or the file cannot take another hard link, which sends
    // keep on to its fallbacks.
    r.unsupported = error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
    return r;
}

FileOpResult SystemFileOps::makeFolder(const QString& path) {
    // The process umask narrows the 0777 mode.
    if (::mkdir(native(path).constData(), 0777) != 0) return fromErrno(errno);
    return {};
}

bool SystemFileOps::remove(const QString& path) {
    return ::unlink(native(path).constData()) == 0;
}

bool SystemFileOps::removeFolder(const QString& path) {
    return ::rmdir(native(path).constData()) == 0;
}

FileOpResult SystemFileOps::flush(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fromErrno(errno);
    // syncfs flushes the whole file system that holds `folder`, not just its entries; errno is
    // saved before close can overwrite it.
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

// Empty when the folder can be opened for listing, otherwise the system's reason; an empty path is
// reported as not found.
QString folderProblem(const QString& path) {
    if (path.isEmpty()) return errnoText(ENOENT);
    DIR* dir = ::opendir(native(path).constData());
    if (!dir) return errnoText(errno);
    ::closedir(dir);
    return {};
}

bool isThere(const QString& path) {
    // A symbolic link counts as there even when what it names is gone, because exists() follows
    // the link.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
