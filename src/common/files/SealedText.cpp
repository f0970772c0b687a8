/*
 * Adds to a text a closing line holding a BLAKE2b-256 digest of everything before it, and accepts
 * a text only when that line matches. readBytes reads a plain file whole without following a link,
 * and reports why it refused a file as a FileFault.
 */
#include "common/files/SealedText.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray DigestTag = QByteArrayLiteral("blake2b-256 ");
constexpr qsizetype HexSize = 64;

QByteArray digestLine(QByteArrayView body) {
    return DigestTag + QCryptographicHash::hash(body, QCryptographicHash::Blake2b_256).toHex() + '\n';
}

FileFault sealedErrno(int error) {
    return {FileFault::Is::System, QString::fromLocal8Bit(std::strerror(error))};
}

} // namespace

QByteArray SealedText::seal(const QByteArray& body) {
    QByteArray out = body;
    // The body always ends in a newline before it is digested, so the digest line starts a line of
    // its own. For example, "a" is sealed as "a\n" followed by the digest line of "a\n".
    if (!out.endsWith('\n')) out += '\n';
    return out + digestLine(out);
}

std::optional<QByteArray> SealedText::open(const QByteArray& bytes) {
    // 77 bytes: the 12-byte tag, 64 hex digits and a newline.
    const qsizetype lineSize = DigestTag.size() + HexSize + 1;
    if (bytes.size() < lineSize || !bytes.endsWith('\n')) return std::nullopt;
    const qsizetype at = bytes.size() - lineSize;
    const QByteArrayView body(bytes.constData(), at);
    // Apart from an empty body, the body must end in a newline, as seal makes it. The body that is
    // returned keeps that newline.
    if ((at > 0 && bytes.at(at - 1) != '\n') || QByteArrayView(bytes).sliced(at) != digestLine(body))
        return std::nullopt;
    return bytes.left(at);
}

std::optional<QByteArray> SealedText::readBytes(const QString& path, FileFault* why) {
    // Not blocking: a pipe of that name would hold the open until something writes to it.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *why = errno == ELOOP ? FileFault{FileFault::Is::Link, {}} : sealedErrno(errno);
        return std::nullopt;
    }
    struct stat st {};
    QByteArray bytes;
    std::optional<FileFault> problem;
    if (::fstat(fd, &st) != 0) {
        problem = sealedErrno(errno);
    } else if (S_ISDIR(st.st_mode)) {
        problem = {FileFault::Is::Folder, {}};
    } else if (!S_ISREG(st.st_mode)) {
        problem = {FileFault::Is::NotPlainFile, {}};
    } else if (st.st_size > MaxBytes) {
        problem = {FileFault::Is::TooLarge, {}};
    } else {
        bytes.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) problem = sealedErrno(errno);
            if (n <= 0) break;
            got += n;
        }
        // A file that shrank during the read gives only the bytes that were actually read.
        bytes.truncate(got);
    }
    ::close(fd);
    if (problem) {
        *why = *problem;
        return std::nullopt;
    }
    return bytes;
}
