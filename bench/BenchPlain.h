#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The plain jobs the file items run beside, and the clock they are timed with.

// CPU time of the whole process (user and system), in nanoseconds: the machine is shared,
// so the wall clock says little; writes and syncs count in the process's system time.
inline qint64 processCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The CPU time of the whole process over `times` runs of the job, in nanoseconds.
template <class Job> double cpuNsOf(benchmark::IterationCount times, const Job& job) {
    const qint64 start = processCpuNs();
    for (benchmark::IterationCount i = 0; i < times; ++i)
        job();
    return double(processCpuNs() - start);
}

// A file read as a plain program reads it: one open, one read call into a buffer of the
// file's size.
inline QByteArray plainRead(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) qFatal("%s cannot be read", qPrintable(path));
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    if (::read(fd, bytes.data(), size_t(st.st_size)) != st.st_size)
        qFatal("%s cannot be read", qPrintable(path));
    ::close(fd);
    return bytes;
}

// Bytes written as a plain program writes them: one buffer, one write, one sync.
inline void plainWrite(const QString& path, const QByteArray& bytes) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0)
        qFatal("%s cannot be written", qPrintable(path));
    ::close(fd);
}
