#pragma once

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

// The resident size of the process, for tests that bound what an operation holds at its
// peak.

// A resident size of the process in bytes (VmRSS now, VmHWM the highest since
// resetPeak()); -1 where the system keeps none.
inline qint64 residentBytes(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// The peak starts again from the resident size of now; false where the system cannot.
inline bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
