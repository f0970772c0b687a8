#include "common/files/AtomicWrite.h"

#include "common/files/FolderSync.h"
#include "common/files/KnownDigests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error) {
    if (error == ENOSPC || error == EDQUOT) return QStringLiteral("the disk is full");
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a link names, through any chain of links, as a save writes it.
QString finalTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

AtomicWrite::AtomicWrite(const QString& path) : AtomicWrite(path, QString()) {}

AtomicWrite::AtomicWrite(const QString& path, const QString& preparedName) : m_path(path) {
    const QString target = finalTarget(path);
    m_folder = QFileInfo(target).path();
    m_target = QFile::encodeName(target);
    m_temp = QFile::encodeName(preparedName.isEmpty() ? RecordFile::temporaryName(target)
                                                      : preparedPath(path, preparedName));
    // Nothing can be renamed over a folder: refused before anything is written.
    if (QFileInfo(target).isDir()) {
        m_targetIsFolder = true;
        m_error = EISDIR;
        return;
    }
    // A file of this name is what an interrupted write of ours left: it goes. Created anew
    // (never opened through a link), it is only ever ours.
    if (::unlink(m_temp.constData()) != 0 && errno != ENOENT) {
        m_error = errno;
    } else {
        struct stat old {};
        m_replacing = ::stat(m_target.constData(), &old) == 0 && S_ISREG(old.st_mode);
        m_mode = old.st_mode & 07777;
        // Unreadable to others until it takes the old file's permissions.
        m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_replacing ? 0600 : 0666);
        if (m_fd < 0) m_error = errno;
    }
    // A prepared file that cannot be made (a folder of its name) is the one named.
    if (m_error && !preparedName.isEmpty()) m_path = QFile::decodeName(m_temp);
}

AtomicWrite::~AtomicWrite() {
    if (m_fd < 0) return;
    ::close(m_fd);
    ::unlink(m_temp.constData());
}

bool AtomicWrite::append(const char* data, qsizetype size) {
    if (m_error) return false;
    for (qsizetype done = 0; done < size;) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += n;
    }
    m_written.add(QByteArrayView(data, size));
    return true;
}

QString AtomicWrite::preparedPath() const {
    return QFile::decodeName(m_temp);
}

QString AtomicWrite::preparedPath(const QString& path, const QString& preparedName) {
    return QFileInfo(finalTarget(path)).path() + u'/' + preparedName;
}

QString AtomicWrite::replacedPath() const {
    return QFile::decodeName(m_target);
}

void AtomicWrite::closeWritten() {
    // Best effort, as some volumes (a FAT stick) keep no permissions.
    if (!m_error && m_replacing) (void)::fchmod(m_fd, m_mode);
    // On the disk before it takes the name, so that a power cut leaves the old file or the new.
    if (!m_error && ::fsync(m_fd) != 0) m_error = errno;
    if (::close(m_fd) != 0 && !m_error) m_error = errno;
    m_fd = -1;
}

FileResult AtomicWrite::prepare() {
    if (m_fd >= 0) {
        closeWritten();
        if (m_error) ::unlink(m_temp.constData());
    }
    if (m_error) return failure();
    return {};
}

FileResult AtomicWrite::finish() {
    if (m_fd >= 0) {
        closeWritten();
        if (!m_error && ::rename(m_temp.constData(), m_target.constData()) != 0) m_error = errno;
        if (m_error) {
            ::unlink(m_temp.constData());
            return failure();
        }
        // What the file holds now is known: a change that asks it later does not read it.
        KnownDigests::remember(m_target, m_written.result());
        if (const int error = syncFolder(m_folder); error != 0) {
            // The new file has the name, but a power cut could still bring the old one back.
            return FileResult::failure(m_path,
                                       QStringLiteral("its folder %1 could not be written to the disk (%2)")
                                           .arg(QDir::toNativeSeparators(m_folder), systemReason(error)));
        }
    }
    if (m_error) return failure();
    return {};
}

FileResult AtomicWrite::failure() const {
    return FileResult::failure(m_path, m_targetIsFolder ? kFolderHasItsName : systemReason(m_error));
}
