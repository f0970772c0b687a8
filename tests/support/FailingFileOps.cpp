/*
 * A FileOps that hands each call to SystemFileOps unless it is the counted call chosen to fail,
 * and then returns a disk-full or I/O failure instead. Each kind of call keeps its own count, and
 * moves, keeps, links and syncs are also logged in `calls`, in the order they came.
 */
#include "FailingFileOps.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// Writes the first half of the source, by integer division, and does nothing when either file
// cannot be opened.
void writeHalf(const QString& from, const QString& to) {
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return;
    const QByteArray bytes = in.readAll();
    out.write(bytes.left(bytes.size() / 2));
}

// Any failure other than DiskFull reads as an I/O error.
FileOpResult failure(FailingFileOps::Failure how) {
    return how == FailingFileOps::DiskFull ? FileOpResult::failure(DiskFullReason, true)
                                           : FileOpResult::failure(IoErrorReason);
}

} // namespace

// The n-th copy of either kind, when it is to fail: half the file written, its digest
// what a copy cut off unseen would tell.
std::optional<FileOpResult> FailingFileOps::failedCopy(const QString& from, const QString& to, Digest& copied,
                                                       qint64& sizeAtEnd) {
    // The count and the beforeCopy hook come before the check, so they also cover copies that pass
    // through.
    ++copies;
    if (beforeCopy) beforeCopy(from);
    if (copies != m_failCopy) return std::nullopt;
    writeHalf(from, to);
    copied = Digest::ofFile(to).value_or(Digest::none());
    sizeAtEnd = QFileInfo(from).size();
    // ShortCopy reports success, leaving half a file behind with that half's digest.
    return m_copyFailure == ShortCopy ? FileOpResult{} : failure(m_copyFailure);
}

FileOpResult FailingFileOps::copy(const QString& from, const QString& to, Digest* copied, qint64* sizeAtEnd) {
    Digest half;
    qint64 size = -1;
    const std::optional<FileOpResult> failed = failedCopy(from, to, half, size);
    if (!failed) return SystemFileOps::copy(from, to, copied, sizeAtEnd);
    if (copied) *copied = half;
    if (sizeAtEnd) *sizeAtEnd = size;
    return *failed;
}

ChangedCopy FailingFileOps::copyIfChanged(const QString& from, const QString& to, const struct stat& status,
                                          const Digest& earlier) {
    ChangedCopy half{ChangedCopy::Is::Written, {}, {}, -1};
    const std::optional<FileOpResult> failed = failedCopy(from, to, half.source, half.sizeAtEnd);
    if (!failed) return SystemFileOps::copyIfChanged(from, to, status, earlier);
    // A real failure is returned as such; a ShortCopy is told as Written, with the half's digest
    // and the source's size.
    if (!*failed) return ChangedCopy::failed(*failed);
    return half;
}

FileOpResult FailingFileOps::move(const QString& from, const QString& to) {
    ++moves;
    calls.append(QStringLiteral("move %1 > %2").arg(from, to));
    // Several moves can fail: each number in m_failMoves fails its own move.
    if (!m_failMoves.contains(moves)) return SystemFileOps::move(from, to);
    return failure(m_moveFailure);
}

FileOpResult FailingFileOps::keep(const QString& from, const QString& to) {
    ++keeps;
    calls.append(QStringLiteral("keep %1 > %2").arg(from, to));
    if (keeps != m_failKeep) return SystemFileOps::keep(from, to);
    return failure(m_keepFailure);
}

FileOpResult FailingFileOps::link(const QString& from, const QString& to) {
    ++links;
    calls.append(QStringLiteral("link %1 > %2").arg(from, to));
    // These two settings fail every link, ahead of the counted failure, though the count still
    // grows.
    if (noHardLinks) {
        FileOpResult r = FileOpResult::failure(QStringLiteral("Operation not permitted"));
        r.unsupported = true;
        return r;
    }
    if (otherVolume) {
        FileOpResult r = FileOpResult::failure(OtherVolumeReason);
        r.error = EXDEV;
        return r;
    }
    if (links != m_failLink) return SystemFileOps::link(from, to);
    return failure(m_linkFailure);
}

FileOpResult FailingFileOps::flush(const QString& folder) {
    ++flushes;
    if (flushes != m_failFlush) return SystemFileOps::flush(folder);
    return failure(m_flushFailure);
}

FileOpResult FailingFileOps::syncFolder(const QString& folder) {
    ++syncs;
    calls.append(QStringLiteral("sync ") + folder);
    if (syncs != m_failSync) return SystemFileOps::syncFolder(folder);
    return failure(m_syncFailure);
}
