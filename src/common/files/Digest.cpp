#include "common/files/Digest.h"

#include "common/files/KnownDigests.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace digest {

constexpr qsizetype HashSize = sizeof(XXH128_canonical_t);

FileFault readFailure(int error) {
    return {FileFault::Is::System, QString::fromLocal8Bit(std::strerror(error))};
}

} // namespace digest
} // namespace

DigestBuilder::DigestBuilder() : m_state(XXH3_createState()) {
    // Without its state (no memory) nothing could be hashed: as any allocation that fails.
    Q_CHECK_PTR(m_state.get());
    XXH3_128bits_reset(m_state.get());
}

void DigestBuilder::add(QByteArrayView bytes) {
    XXH3_128bits_update(m_state.get(), bytes.data(), size_t(bytes.size()));
    m_size += bytes.size();
}

Digest DigestBuilder::result() const {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(m_state.get()));
    return {true, m_size,
            QByteArray(reinterpret_cast<const char*>(canonical.digest), sizeof canonical.digest)};
}

Digest Digest::of(QByteArrayView bytes) {
    DigestBuilder builder;
    builder.add(bytes);
    return builder.result();
}

QString FileFault::state() const {
    // In the order of Is.
    static const QString Words[] = {QStringLiteral("is a link"), QStringLiteral("is a folder"),
                                    QStringLiteral("is not a plain file"), QStringLiteral("is too large")};
    return is == Is::System ? QStringLiteral("cannot be read: ") + system : Words[int(is)];
}

QString FileFault::said() const {
    return is == Is::System ? system : QStringLiteral("it ") + state();
}

std::optional<Digest> Digest::ofFile(const QString& path, FileFault* why) {
    using namespace digest;
    FileFault ignored;
    FileFault& reason = why ? *why : ignored;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (errno == ENOENT) return none();
        reason = readFailure(errno);
        return std::nullopt;
    }
    if (S_ISLNK(st.st_mode)) return reason = {FileFault::Is::Link, {}}, std::nullopt;
    if (S_ISDIR(st.st_mode)) return reason = {FileFault::Is::Folder, {}}, std::nullopt;
    if (!S_ISREG(st.st_mode)) return reason = {FileFault::Is::NotPlainFile, {}}, std::nullopt;
    // Known unchanged: nothing to open (on a network or FUSE volume each call is a round trip).
    if (const std::optional<Digest> known = KnownDigests::known(st)) return known;
    // Not blocking and not through a link: what took the name since the lstat is read only
    // when it is a plain file too (a pipe reads as empty; once the bytes the lstat told are
    // read, the status of what is open is looked at before more is).
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return none();
        reason = errno == ELOOP ? FileFault{FileFault::Is::Link, {}} : readFailure(errno);
        return std::nullopt;
    }
    std::optional<Digest> out;
    DigestBuilder builder;
    // As a copy reads: a block small enough to come from the heap, not a mapping of its own.
    QByteArray block(1 << 16, Qt::Uninitialized);
    qint64 got = 0;
    bool looked = false;
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), size_t(block.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = errno == EISDIR ? FileFault{FileFault::Is::Folder, {}} : readFailure(errno);
            break;
        }
        builder.add(QByteArrayView(block.constData(), n));
        got += n;
        if (n > 0 && (got < st.st_size || looked)) continue;
        // The status after the read, asked once the size the lstat told is reached: when
        // it tells a plain file of the bytes read, that is the end (no read is made to be
        // told so), and the file it was, as it was before, is known by them.
        looked = true;
        struct stat now {};
        const bool stated = KnownDigests::statusOf(fd, now);
        if (stated && !S_ISREG(now.st_mode)) {
            reason = {FileFault::Is::NotPlainFile, {}};
            break;
        }
        if (n == 0 || (stated && now.st_size == got)) {
            out = builder.result();
            if (stated) KnownDigests::rememberRead(st, now, *out);
            break;
        }
    }
    ::close(fd);
    return out;
}

bool Digest::isAt(const QString& path) const {
    const std::optional<Digest> now = ofFile(path);
    return now && *now == *this;
}

QString Digest::text() const {
    if (!present) return QStringLiteral("none");
    return QString::number(size) + u':' + QString::fromLatin1(hash.toHex());
}

std::optional<Digest> Digest::fromText(QStringView text) {
    using namespace digest;
    if (text == u"none") return none();
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0 || colon > 19 || text.size() - colon - 1 != 2 * HashSize) return std::nullopt;
    const QStringView count = text.first(colon);
    for (const QChar c : count)
        if (c < u'0' || c > u'9') return std::nullopt;
    // One form for each value: no leading zero but in "0".
    if (count.size() > 1 && count.front() == u'0') return std::nullopt;
    bool ok = false;
    const qint64 size = count.toLongLong(&ok);
    if (!ok || size < 0) return std::nullopt;
    const QStringView hex = text.sliced(colon + 1);
    for (const QChar c : hex)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return std::nullopt;
    return Digest{true, size, QByteArray::fromHex(hex.toLatin1())};
}
