/*
 * Reads and writes files of fixed-length records, and stores each new version of a file through
 * AtomicWrite so the old file stands until the new one is complete. Reads either split a whole
 * file into records or, in readBlocks, stream blocks of whole records to a caller; a streamed file
 * of whole records that stays unchanged also has its digest passed to KnownDigests. Each write
 * encodes records through appendRecords into one reused block and then calls finish. Before a
 * write drops a torn last record, keepTornEnd makes sure a DamagedCopy of the file exists.
 */
#include "common/files/RecordFile.h"

#include "common/files/AtomicWrite.h"
#include "common/files/DamagedCopy.h"
#include "common/files/KnownDigests.h"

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

// A name with a blank at either end is quoted: " 7.dah" is shown as "\" 7.dah\"", while
// "schedule.dah" is shown as it is.
QString FileResult::shownName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const bool blankAtAnEnd = !name.isEmpty() && (name.front().isSpace() || name.back().isSpace());
    return blankAtAnEnd ? u'"' + name + u'"' : name;
}

QString FileResult::shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

FileResult FileResult::failure(const QString& path, const QString& why) {
    return FileResult{QStringLiteral("%1: %2").arg(shownName(path), why), why};
}

namespace {

// `ok` tells whether the file opened; the bytes are empty when it did not.
QByteArray readAll(const QString& path, bool* ok) {
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

const QString SaveSuffix = QStringLiteral(".puckbook-save");

// 262,144 bytes: the size of a read or write block, rounded down to whole records where records
// are involved.
constexpr qsizetype BlockBytes = 1 << 18;

// One buffer for a write: a block of whole records, or less when the file is smaller.
QByteArray blockFor(int length, qint64 bytes) {
    // At least one record and at most a block. For example, length 100 and 50 bytes give 100,
    // length 100 and 1,000,000 bytes give 262,144, and a record longer than a block gets a buffer
    // of exactly one record.
    return QByteArray(qsizetype(std::max<qint64>(length, std::min<qint64>(BlockBytes, bytes))),
                      Qt::Uninitialized);
}

// The records, encoded into the block as many at a time as it holds and appended.
void appendRecords(AtomicWrite& out, QByteArray& block, int length, qsizetype count,
                   const RecordFile::RecordEncoder& encode) {
    // For example, length 100 gives 2,621 per block, so 5,000 records go out as 2,621 and then
    // 2,379. After a failed append nothing more is encoded, and the failure surfaces in finish.
    const qsizetype perBlock = block.size() / length;
    for (qsizetype done = 0; done < count;) {
        const qsizetype n = std::min(perBlock, count - done);
        for (qsizetype k = 0; k < n; ++k)
            encode(done + k, block.data() + k * length);
        if (!out.append(block.constData(), n * length)) return;
        done += n;
    }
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
    // An existing name that is not a plain file gives false and is left as it is; only a missing
    // name is created.
    if (f.exists()) return QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly);
    return f.open(QIODevice::WriteOnly);
}

QList<QByteArray> RecordFile::readCountFromLength(const QString& path, int length) {
    ensureExists(path);
    bool ok = false;
    // The result of ensureExists is not checked: a file that cannot be read gives no records.
    return splitRecords(readAll(path, &ok), length);
}

QList<QByteArray> RecordFile::readToEnd(const QString& path, int length) {
    // For files of whole records both reads agree; they could differ only in how a torn
    // last record is counted, and a torn last record is never loaded.
    return readCountFromLength(path, length);
}

QString RecordFile::temporaryName(const QString& path) {
    const QFileInfo info(path);
    // For example, "/team/schedule.dah" becomes "/team/.schedule.dah.puckbook-save".
    return info.path() + QStringLiteral("/.") + info.fileName() + SaveSuffix;
}

bool RecordFile::isTemporaryName(const QString& fileName) {
    // The length test requires at least one character between the leading dot and the suffix.
    return fileName.size() > SaveSuffix.size() + 1 && fileName.startsWith(u'.') &&
           fileName.endsWith(SaveSuffix);
}

void RecordFile::removeLeftovers(const QString& folder) {
    // Names only, without a look at each file: a team folder may hold thousands of lineups.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    // All the names are gathered before any is removed, so the folder does not change while it is
    // listed.
    QStringList ours;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] == '.')
            if (const QString name = QFile::decodeName(entry->d_name); isTemporaryName(name)) ours << name;
    ::closedir(dir);
    const QDir base(folder);
    for (const QString& name : std::as_const(ours))
        ::unlink(QFile::encodeName(base.filePath(name)).constData());
}

void RecordFile::removeLeftoverOf(const QString& path) {
    ::unlink(QFile::encodeName(temporaryName(path)).constData());
}

void RecordFile::readBlocks(const QString& path, int length, const std::function<void(qsizetype)>& begin,
                            const std::function<void(const char*, qsizetype)>& take) {
    ensureExists(path);
    // Only a plain file is read: a pipe of its name would hold the read until something
    // writes to it.
    if (!QFileInfo(path).isFile()) return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
    // The file's status before it is read: the digest of a file read whole and unchanged
    // meanwhile is known to the changes that ask it later (a delete of a game).
    struct stat before {};
    // The digest is built only when the size is a whole number of records, because only then does
    // the read cover every byte of the file.
    const bool known = ::fstat(f.handle(), &before) == 0 && before.st_size % length == 0;
    DigestBuilder digest;
    const qsizetype whole = qsizetype(f.size() / length);
    begin(whole);
    // At least one record per block, even for a record longer than a block.
    const qsizetype perBlock = std::max<qsizetype>(1, BlockBytes / length);
    // An empty file gets an empty block and no read. It is still remembered when it counts as
    // known.
    QByteArray block(std::min(perBlock, whole) * length, Qt::Uninitialized);
    for (qsizetype done = 0; done < whole;) {
        const qsizetype wanted = std::min(perBlock, whole - done);
        const qint64 got = f.read(block.data(), wanted * length);
        // A file that shrank while it was read ends at its last whole record.
        const qsizetype records = got > 0 ? qsizetype(got / length) : 0;
        if (records > 0) take(block.constData(), records);
        // A short read ends here, before the partial block is added to the digest, so a file that
        // changed during the read is never remembered.
        if (records < wanted) return;
        if (known) digest.add(QByteArrayView(block.constData(), records * length));
        done += records;
    }
    if (known) KnownDigests::rememberRead(f.handle(), before, digest.result());
}

FileResult RecordFile::writeWhole(const QString& path, const QByteArray& bytes) {
    AtomicWrite out(path);
    // The result of append is not checked here: a failed append shows up in finish.
    out.append(bytes.constData(), bytes.size());
    return out.finish();
}

FileResult RecordFile::copyWhole(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return FileResult::failure(from, in.errorString());
    AtomicWrite out(to);
    QByteArray block(BlockBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) return FileResult::failure(from, in.errorString());
        // A failed append ends the copy, and finish reports why.
        if (got == 0 || !out.append(block.constData(), got)) break;
    }
    return out.finish();
}

FileResult RecordFile::rewriteInPlace(const QString& path, int length, qsizetype count,
                                      const RecordEncoder& encode) {
    // For example, length 100 and count 3 give end 300. The old bytes from 300 up to keepEnd are
    // carried over after the new records.
    const qint64 end = qint64(count) * length;
    QFile old(path);
    qint64 keepEnd = 0; // the old file's bytes from `end` up to here are carried over
    if (old.exists()) {
        if (QFileInfo(path).isDir()) return FileResult::failure(path, kFolderHasItsName);
        if (!old.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return FileResult::failure(path, QStringLiteral("cannot be read (%1)").arg(old.errorString()));
        const qint64 size = old.size();
        const qint64 torn = size % length;
        // Only new records that reach into the torn tail need its copy first. For size 250 (torn
        // 50), end 300 exceeds 200, so a copy is required; for size 550 (torn 50), end 300 does
        // not reach 500.
        if (torn != 0 && end > size - torn)
            if (FileResult kept = keepTornEnd(path, length); !kept) return kept;
        // A torn tail that lies past the new records is dropped only when a damaged copy already
        // holds the file: size 550 then gives keepEnd 500, and otherwise 550.
        keepEnd = size > end && torn != 0 && DamagedCopy::holdsFile(path) ? size - torn : size;
    }
    if (keepEnd > end && !old.seek(end)) return FileResult::failure(path, QStringLiteral("cannot be read"));
    // The buffer serves both the encoded records and the carried-over bytes, so it is sized for
    // the larger of the two.
    QByteArray block = blockFor(length, std::max(end, keepEnd));
    AtomicWrite out(path);
    appendRecords(out, block, length, count, encode);
    for (qint64 at = end; at < keepEnd;) {
        const qint64 got = old.read(block.data(), std::min<qint64>(block.size(), keepEnd - at));
        if (got <= 0) return FileResult::failure(path, QStringLiteral("cannot be read"));
        if (!out.append(block.constData(), got)) break;
        at += got;
    }
    return out.finish();
}

FileResult RecordFile::keepTornEnd(const QString& path, int length) {
    const QFileInfo info(path);
    // An empty result means success: there is no file, or the file holds whole records.
    if (!info.isFile() || info.size() % length == 0) return {};
    const DamagedCopy::Copy copy = DamagedCopy::keep(path);
    if (!copy.path.isEmpty()) return {};
    return FileResult::failure(
        path, QStringLiteral("it is damaged (it ends inside a record) and could not be copied aside (%1), "
                             "so it was not changed")
                  .arg(copy.error));
}

FileResult RecordFile::rebuild(const QString& path, int length, qsizetype count,
                               const RecordEncoder& encode) {
    // Nothing is written unless the torn tail is kept or there is none.
    if (FileResult kept = keepTornEnd(path, length); !kept) return kept;
    QByteArray block = blockFor(length, qint64(count) * length);
    AtomicWrite out(path);
    appendRecords(out, block, length, count, encode);
    return out.finish();
}

RecordFile::Prepared RecordFile::prepareRebuilt(const QString& path, const QString& preparedName, int length,
                                                qsizetype count, const RecordEncoder& encode) {
    QByteArray block = blockFor(length, qint64(count) * length);
    AtomicWrite out(path, preparedName);
    appendRecords(out, block, length, count, encode);
    // The returned result is that of prepare(), with the prepared and replaced paths and the
    // digest of the bytes that were written.
    return {out.prepare(), out.preparedPath(), out.replacedPath(), out.written()};
}

QString RecordFile::preparedPath(const QString& path, const QString& preparedName) {
    return AtomicWrite::preparedPath(path, preparedName);
}

FileResult RecordFile::remove(const QString& path) {
    // A missing file counts as removed.
    if (!QFile::exists(path) || QFile::remove(path)) return {};
    return FileResult::failure(path, QStringLiteral("cannot be deleted"));
}

FileResult RecordFile::removeRecords(const QString& path, int length) {
    if (FileResult kept = keepTornEnd(path, length); !kept) return kept;
    return remove(path);
}
