#include "common/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

FileResult FileResult::failure(const QString& path, const QString& why) {
    return FileResult{QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), why)};
}

namespace {

QByteArray readAll(const QString& path, bool* ok) {
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

const QString SaveSuffix = QStringLiteral(".puckbook-save");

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

QList<QByteArray> RecordFile::splitRecords(const QByteArray& data, int length) {
    QList<QByteArray> out;
    const qsizetype whole = data.size() / length;
    out.reserve(whole);
    for (qsizetype k = 0; k < whole; ++k)
        out.append(data.mid(k * length, length));
    return out;
}

bool RecordFile::ensureExists(const QString& path) {
    QFile f(path);
    if (f.exists()) return QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly);
    return f.open(QIODevice::WriteOnly);
}

QList<QByteArray> RecordFile::readCountFromLength(const QString& path, int length) {
    ensureExists(path);
    bool ok = false;
    return splitRecords(readAll(path, &ok), length);
}

QList<QByteArray> RecordFile::readToEnd(const QString& path, int length) {
    // For files of whole records both reads agree; they could differ only in how a torn
    // last record is counted, and a torn last record is never loaded.
    return readCountFromLength(path, length);
}

QString RecordFile::temporaryName(const QString& path) {
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/.") + info.fileName() + SaveSuffix;
}

bool RecordFile::isTemporaryName(const QString& fileName) {
    return fileName.size() > SaveSuffix.size() + 1 && fileName.startsWith(u'.') &&
           fileName.endsWith(SaveSuffix);
}

void RecordFile::removeLeftovers(const QString& folder) {
    // Names only, without a look at each file: a team folder may hold thousands of lineups.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    QStringList ours;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] == '.')
            if (const QString name = QFile::decodeName(entry->d_name); isTemporaryName(name)) ours << name;
    ::closedir(dir);
    const QDir base(folder);
    for (const QString& name : std::as_const(ours))
        ::unlink(QFile::encodeName(base.filePath(name)).constData());
}

void RecordFile::readBlocks(const QString& path, int length, const std::function<void(qsizetype)>& begin,
                            const std::function<void(const char*, qsizetype)>& take) {
    constexpr qsizetype BlockBytes = 1 << 18;
    ensureExists(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
    const qsizetype whole = qsizetype(f.size() / length);
    begin(whole);
    const qsizetype perBlock = std::max<qsizetype>(1, BlockBytes / length);
    QByteArray block(std::min(perBlock, whole) * length, Qt::Uninitialized);
    for (qsizetype done = 0; done < whole;) {
        const qsizetype wanted = std::min(perBlock, whole - done);
        const qint64 got = f.read(block.data(), wanted * length);
        // A file that shrank while it was read ends at its last whole record.
        const qsizetype records = got > 0 ? qsizetype(got / length) : 0;
        if (records > 0) take(block.constData(), records);
        if (records < wanted) return;
        done += records;
    }
}

FileResult RecordFile::writeWhole(const QString& path, const QByteArray& bytes) {
    const QString target = finalTarget(path);
    const QByteArray temp = QFile::encodeName(temporaryName(target));
    // A file of this name is what an interrupted write of ours left: it goes. Created anew
    // (never opened through a link), it is only ever ours.
    if (::unlink(temp.constData()) != 0 && errno != ENOENT)
        return FileResult::failure(path, systemReason(errno));
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // Unreadable to others until it takes the old file's permissions.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd < 0) return FileResult::failure(path, systemReason(errno));
    int error = 0;
    // Straight to the file, so that a short write (full disk) is seen here and the old
    // file is kept.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    // Best effort, as some volumes (a FAT stick) keep no permissions.
    if (!error && replacing) (void)::fchmod(fd, old.st_mode & 07777);
    // On the disk before it takes the name, so that a power cut leaves the old file or the new.
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) error = errno;
    if (error) {
        ::unlink(temp.constData());
        return FileResult::failure(path, systemReason(error));
    }
    return {};
}

FileResult RecordFile::writeRecordsAt(const QString& path, int length, int first,
                                      const QList<QByteArray>& records) {
    bool existed = QFile::exists(path);
    bool ok = true;
    QByteArray data = existed ? readAll(path, &ok) : QByteArray();
    if (!ok) return FileResult::failure(path, QStringLiteral("cannot be read"));
    const qsizetype start = qsizetype(first - 1) * length;
    const qsizetype end = start + qsizetype(records.size()) * length;
    if (data.size() < end) data.append(QByteArray(end - data.size(), '\0'));
    for (int i = 0; i < records.size(); ++i) {
        const QByteArray rec = records[i].leftJustified(length, '\0', true);
        std::copy(rec.begin(), rec.end(), data.begin() + start + qsizetype(i) * length);
    }
    return writeWhole(path, data);
}

FileResult RecordFile::rebuild(const QString& path, const QList<QByteArray>& records) {
    QByteArray data;
    for (const QByteArray& r : records)
        data.append(r);
    return writeWhole(path, data);
}

FileResult RecordFile::remove(const QString& path) {
    if (!QFile::exists(path) || QFile::remove(path)) return {};
    return FileResult::failure(path, QStringLiteral("cannot be deleted"));
}
