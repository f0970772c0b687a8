/*
 * Builds each helper as a shell script in a temporary folder, which the constructor puts first in
 * PATH and the destructor takes out again. A script first records its arguments, then runs the
 * body that add() or addCrashing() gives it. A slow one also notes its process number and, after
 * its sleep, an end mark. ran(), arguments() and collected() read those files back.
 */
#include "StandInHelpers.h"

#include <QFile>

namespace {

// A shell word holding `text` as it stands.
QString quoted(const QString& text) {
    // Each single quote closes the word, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

} // namespace

StandInHelpers::StandInHelpers() : m_path(qgetenv("PATH")) {
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
}

StandInHelpers::~StandInHelpers() {
    qputenv("PATH", m_path);
}

void StandInHelpers::hideTheSystemsPrograms() {
    // The destructor still restores the PATH saved at construction.
    qputenv("PATH", QFile::encodeName(m_dir.path()));
}

QString StandInHelpers::argumentsFile(const QString& name) const {
    return m_dir.filePath(name + QStringLiteral(".arguments"));
}

QString StandInHelpers::pidFile(const QString& name) const {
    return m_dir.filePath(name + QStringLiteral(".pid"));
}

bool StandInHelpers::collected(const QString& name) const {
    QFile file(pidFile(name));
    if (!file.open(QIODevice::ReadOnly)) return false;
    // A missing or empty pid file, as from a helper that never waited, gives false.
    const QByteArray pid = file.readAll().trimmed();
    // A process that has ended but whose end nobody has collected yet is still listed.
    return !pid.isEmpty() && !QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid));
}

QString StandInHelpers::endMark(const QString& name) const {
    return m_dir.filePath(name + QStringLiteral(".ended"));
}

void StandInHelpers::write(const QString& name, const QString& body) {
    // Only builtins and full paths: PATH may hold nothing but this folder.
    const QString script =
        QStringLiteral("#!/bin/sh\n: > %1\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> %1; done\n")
            .arg(quoted(argumentsFile(name))) +
        body;
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) != script.toUtf8().size())
        qFatal("cannot write the stand-in %s", qPrintable(name));
    file.close();
    // Only the owner may read, write and run the script.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString StandInHelpers::waiting(const QString& name, double seconds) const {
    if (seconds <= 0) return QString();
    // $$ is the script's own process number; the pid file is written before the sleep and the end
    // mark after it, and sleep is called by full path because PATH may hold only the helper
    // folder.
    return QStringLiteral("printf '%s\\n' $$ > %1\n/bin/sleep %2\n: > %3\n")
        .arg(quoted(pidFile(name)))
        .arg(seconds)
        .arg(quoted(endMark(name)));
}

void StandInHelpers::add(const QString& name, int status, const QString& message, double seconds) {
    QString body = waiting(name, seconds);
    if (!message.isEmpty()) body += QStringLiteral("printf '%s\\n' %1 >&2\n").arg(quoted(message));
    body += QStringLiteral("exit %1\n").arg(status);
    write(name, body);
}

void StandInHelpers::addCrashing(const QString& name, double seconds) {
    // The script signals itself, so the program sees it end on SIGSEGV rather than by exit.
    write(name, waiting(name, seconds) + QStringLiteral("kill -SEGV $$\n"));
}

bool StandInHelpers::ran(const QString& name) const {
    // The first line of every script creates the arguments file, even for a run without arguments,
    // so it exists from the moment the script starts.
    return QFile::exists(argumentsFile(name));
}

QStringList StandInHelpers::arguments(const QString& name) const {
    QFile file(argumentsFile(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Only the newline after the last argument is dropped: no arguments give an empty list, and an
    // empty last argument stays.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
