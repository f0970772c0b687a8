#include "common/files/PipedAtomicWrite.h"

#include "common/files/AtomicWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void closeOnce(int& fd) {
    if (fd < 0) return;
    ::close(fd);
    fd = -1;
}

} // namespace

PipedAtomicWrite::PipedAtomicWrite(const QString& path) : m_path(path) {
    // A name that is a folder's is refused by the write before anything is written beside it.
    m_write = std::make_unique<AtomicWrite>(path);
    if (m_write->failed()) {
        m_result = m_write->finish();
        m_write.reset();
        return;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        m_result = FileResult::failure(path, QString::fromLocal8Bit(std::strerror(errno)));
        m_write.reset();
        return;
    }
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    m_reader = std::thread([this] { read(); });
}

PipedAtomicWrite::~PipedAtomicWrite() {
    stopReading();
}

QString PipedAtomicWrite::writerPath() const {
    // Opening the link of a pipe's end opens the pipe itself.
    return m_writeEnd < 0 ? QString() : QStringLiteral("/proc/self/fd/%1").arg(m_writeEnd);
}

void PipedAtomicWrite::read() {
    static constexpr qsizetype BlockSize = 64 * 1024;
    const std::unique_ptr<char[]> block(new char[BlockSize]);
    for (;;) {
        const ssize_t n = ::read(m_readEnd, block.get(), BlockSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) m_readError = errno;
        if (n <= 0) return;
        // After a failed append the rest is read and dropped.
        (void)m_write->append(block.get(), n);
    }
}

void PipedAtomicWrite::stopReading() {
    // The writer's end is closed already: with ours closed too the reader sees the end.
    closeOnce(m_writeEnd);
    if (m_reader.joinable()) m_reader.join();
    closeOnce(m_readEnd);
}

FileResult PipedAtomicWrite::finish() {
    if (!m_write) return m_result;
    stopReading();
    if (m_readError) {
        m_write.reset();
        return FileResult::failure(m_path, QString::fromLocal8Bit(std::strerror(m_readError)));
    }
    m_result = m_write->finish();
    m_write.reset();
    return m_result;
}
