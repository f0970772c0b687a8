/*
 * Tells which file a name holds, and writes that identity as text and reads it back. of() runs
 * lstat on the name, so a link is never followed. It records a file either by inode, size and
 * modification time, or, when asked, by size and a BLAKE2b-256 digest of its bytes read in 256 KiB
 * blocks. isAt() compares a recorded identity with what the name holds now, checking the cheap
 * lstat fields before reading any bytes. text() and fromText() give the forms a journal keeps, and
 * fromText accepts only whole decimal numbers and lowercase hex of the digest's length.
 */
#include "common/FileIdentity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto Digest = QCryptographicHash::Blake2b_256;
// 256 bits is 32 bytes, so fromText wants exactly 64 hex letters.
constexpr qsizetype DigestSize = 32;

bool statOf(const QString& path, struct stat* st) {
    return ::lstat(QFile::encodeName(path).constData(), st) == 0;
}

FileIdentity::Kind kindOf(mode_t mode) {
    using Kind = FileIdentity::Kind;
    if (S_ISREG(mode)) return Kind::File;
    if (S_ISDIR(mode)) return Kind::Folder;
    if (S_ISLNK(mode)) return Kind::Link;
    return Kind::Other;
}

// The digest of a file's bytes, read without following a link; empty when it cannot be read.
QByteArray digestOf(const QString& path) {
    // With O_NOFOLLOW, a link put at the name after lstat makes the open fail, and the digest
    // comes back empty.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    QCryptographicHash hash(Digest);
    QByteArray block(1 << 18, Qt::Uninitialized);
    bool whole = true;
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), size_t(block.size()));
        // An interrupted read is simply retried, but any other error marks the digest unfinished,
        // so a partly read file never gets one.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) whole = false;
        if (n <= 0) break;
        hash.addData(QByteArrayView(block.constData(), n));
    }
    ::close(fd);
    return whole ? hash.result() : QByteArray();
}

// The identity of what lstat found; a file by its bytes only when asked for.
FileIdentity fromStat(const QString& path, const struct stat& st, bool byContent) {
    FileIdentity id;
    id.kind = kindOf(st.st_mode);
    if (!byContent) id.inode = quint64(st.st_ino);
    if (id.kind == FileIdentity::Kind::File || id.kind == FileIdentity::Kind::Link)
        id.size = qint64(st.st_size);
    if (id.kind == FileIdentity::Kind::File) {
        if (!byContent) {
            // The time is counted in nanoseconds, so 5 s and 250 ns become 5000000250.
            id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
        } else {
            id.digest = digestOf(path);
            // A file whose bytes cannot be read is recorded as Other, so it can never match a File
            // identity.
            if (id.digest.isEmpty()) id.kind = FileIdentity::Kind::Other;
        }
    }
    return id;
}

std::optional<quint64> unsignedNumber(QStringView text) {
    // The largest quint64 has 20 digits; a 20-digit value above it, such as 18446744073709551616,
    // still fails through `ok`.
    if (text.isEmpty() || text.size() > 20) return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const quint64 n = text.toULongLong(&ok);
    return ok ? std::optional<quint64>(n) : std::nullopt;
}

std::optional<qint64> signedNumber(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const std::optional<quint64> n = unsignedNumber(negative ? text.mid(1) : text);
    // Any magnitude above the qint64 maximum is refused, whatever its sign.
    if (!n || *n > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
    return negative ? -qint64(*n) : qint64(*n);
}

} // namespace

FileIdentity FileIdentity::of(const QString& path, bool byContent) {
    struct stat st {};
    if (!statOf(path, &st)) return missing();
    return fromStat(path, st, byContent);
}

bool FileIdentity::isAt(const QString& path) const {
    if (kind == Kind::Unchecked) return true;
    struct stat st {};
    // Any lstat failure counts as nothing at the name.
    if (!statOf(path, &st)) return kind == Kind::Missing;
    if (kind == Kind::Missing || kindOf(st.st_mode) != kind) return false;
    // A File is compared by its bytes when a digest was recorded; any other kind is compared by
    // content when its inode was recorded as 0.
    const bool content = kind == Kind::File ? !digest.isEmpty() : inode == 0;
    if (!content && quint64(st.st_ino) != inode) return false;
    if ((kind == Kind::File || kind == Kind::Link) && qint64(st.st_size) != size) return false;
    // Only a file of the right size is read for its digest.
    return fromStat(path, st, content) == *this;
}

QString FileIdentity::text() const {
    switch (kind) {
    case Kind::Unchecked:
        return QStringLiteral("unchecked");
    case Kind::Missing:
        return QStringLiteral("missing");
    case Kind::File:
        if (!digest.isEmpty())
            return QStringLiteral("bytes:%1:%2").arg(size).arg(QString::fromLatin1(digest.toHex()));
        return QStringLiteral("file:%1:%2:%3").arg(inode).arg(size).arg(modifiedNs);
    case Kind::Folder:
        return QStringLiteral("folder:%1").arg(inode);
    case Kind::Link:
        return QStringLiteral("link:%1:%2").arg(inode).arg(size);
    case Kind::Other:
        return QStringLiteral("other:%1").arg(inode);
    }
    return QString();
}

std::optional<FileIdentity> FileIdentity::fromText(QStringView text) {
    // Empty text still splits into one empty part, so `first()` is safe and the tag matches
    // nothing.
    const QList<QStringView> parts = text.split(u':');
    const QStringView tag = parts.first();
    FileIdentity id;
    const auto count = [&parts](qsizetype n) { return parts.size() == n; };
    if (tag == u"unchecked" && count(1)) return id;
    if (tag == u"missing" && count(1)) return missing();
    if (tag == u"file" && count(4)) {
        const auto inode = unsignedNumber(parts[1]);
        const auto size = signedNumber(parts[2]);
        const auto ns = signedNumber(parts[3]);
        if (!inode || !size || *size < 0 || !ns) return std::nullopt;
        // For example "file:12:3:5000000250" is inode 12, 3 bytes and that time.
        return FileIdentity{Kind::File, *inode, *size, *ns, {}};
    }
    if (tag == u"bytes" && count(3)) {
        const auto size = signedNumber(parts[1]);
        const QByteArray hex = parts[2].toLatin1();
        // The hex must be lowercase, which is the form toHex gives in text(), so the text
        // round-trips.
        if (!size || *size < 0 || hex.size() != 2 * DigestSize) return std::nullopt;
        for (const char c : hex)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
        // Inode and time are left at 0, as fromStat leaves them for a file told by its bytes, so
        // the two compare equal.
        return FileIdentity{Kind::File, 0, *size, 0, QByteArray::fromHex(hex)};
    }
    if ((tag == u"folder" || tag == u"other") && count(2)) {
        const auto inode = unsignedNumber(parts[1]);
        if (!inode) return std::nullopt;
        return FileIdentity{tag == u"folder" ? Kind::Folder : Kind::Other, *inode, 0, 0, {}};
    }
    if (tag == u"link" && count(3)) {
        const auto inode = unsignedNumber(parts[1]);
        const auto size = signedNumber(parts[2]);
        if (!inode || !size || *size < 0) return std::nullopt;
        return FileIdentity{Kind::Link, *inode, *size, 0, {}};
    }
    return std::nullopt;
}
