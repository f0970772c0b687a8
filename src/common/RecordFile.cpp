#include "common/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

QList<QByteArray> splitRecords(const QByteArray& data, int length) {
    QList<QByteArray> out;
    const qsizetype whole = data.size() / length;
    out.reserve(whole);
    for (qsizetype k = 0; k < whole; ++k)
        out.append(data.mid(k * length, length));
    return out;
}

} // namespace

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
    // For files of whole records both reads agree; they differ only in the old program's
    // rounding of a torn last record, which is never loaded here.
    return readCountFromLength(path, length);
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
    QSaveFile f(path);
    // Unbuffered, so that a short write (full disk) shows in write()'s count: a buffered
    // QSaveFile can lose the tail at flush time and still commit.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileResult::failure(path, f.errorString());
    if (f.write(bytes) != bytes.size()) {
        const QString why =
            f.error() == QFileDevice::NoError ? QStringLiteral("the disk is full") : f.errorString();
        f.cancelWriting();
        return FileResult::failure(path, why);
    }
    if (!f.commit()) return FileResult::failure(path, f.errorString());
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
