#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// The system's reason why no file can be written where the lock goes: QLockFile only
// tells "permission" or "unknown".
QString whyNotWritable(const QString& lockPath) {
    if (QFileInfo(lockPath).isDir()) return QStringLiteral("a folder has its name");
    QFile probe(lockPath + QStringLiteral(".probe"));
    if (!probe.open(QIODevice::WriteOnly)) return probe.errorString();
    const bool written = probe.write("x", 1) == 1 && probe.flush();
    const QString why = written ? QStringLiteral("it cannot be written") : probe.errorString();
    probe.close();
    probe.remove();
    return why;
}

// The file name of the program a living process runs, or empty when the system does not
// tell (no /proc, another user's process).
QString programOf(qint64 pid) {
    QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    exe.remove(QStringLiteral(" (deleted)")); // the program was replaced while it ran
    return QFileInfo(exe).fileName();
}

// True when a process runs for this user: the real user of its "Uid:" line, which the
// system keeps even where the process's own folder in /proc is given to root.
bool runsForThisUser(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("Uid:")) {
            bool ok = false;
            const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
            return ok && uid == ::getuid();
        }
    return false;
}

// True when the lock file names no running copy of the program of this user on this
// computer: its process is gone, is this very process (numbers start again after a
// restart), runs another program or for another user (a number given again after a power
// cut, to a service, say), or runs a program it does not let us read (another user's), or
// the file holds nothing that can be read.
bool leftByAnEndedCopy(const QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app)) return true;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
    if (pid == QCoreApplication::applicationPid()) return true;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
    return programOf(pid) != QFileInfo(QCoreApplication::applicationFilePath()).fileName() ||
           !runsForThisUser(pid);
}

// The computer a lock file that no copy here holds was made on, or empty.
QString lockingComputer(const QLockFile& lock) {
    QString host;
    if (!lock.getLockInfo(nullptr, &host, nullptr) || host == QSysInfo::machineHostName()) return {};
    return host;
}

} // namespace

SingleInstance::SingleInstance(const QString& programFolder)
    : m_path(programFolder + QStringLiteral("/puckbook.lock")), m_lock(std::make_unique<QLockFile>(m_path)) {
    m_lock->setStaleLockTime(0); // only a lock whose process is gone counts as stale
}

SingleInstance::Outcome SingleInstance::acquire() {
    if (m_lock->tryLock(0)) return Outcome::Acquired;
    // A folder in the lock file's place reads as a lock held by someone else.
    const bool inTheWay = QFileInfo(m_path).exists() && !QFileInfo(m_path).isFile();
    if (m_lock->error() == QLockFile::LockFailedError && !inTheWay) {
        if (!leftByAnEndedCopy(*m_lock)) {
            const QString computer = lockingComputer(*m_lock);
            if (computer.isEmpty()) return Outcome::AnotherCopy;
            m_failure =
                QStringLiteral("Puckbook's lock file %1 says that Puckbook is running on the computer "
                               "\"%2\" with this folder. If it is not running there, remove the lock "
                               "file and start Puckbook again.")
                    .arg(QDir::toNativeSeparators(m_path), computer);
            return Outcome::Failed;
        }
        // A lock that a copy killed or cut off by a power cut left is replaced. QLockFile
        // leaves it when its number now names a process whose program it cannot read, or
        // another program's, or when it cannot put its own guard file beside it; a folder
        // that can take no new file (read-only, full) is told, as no other copy runs.
        if (m_lock->removeStaleLockFile() && m_lock->tryLock(0)) return Outcome::Acquired;
        m_failure =
            QStringLiteral("Puckbook cannot replace its lock file %1, which a copy that has ended left "
                           "behind: %2.")
                .arg(QDir::toNativeSeparators(m_path), whyNotWritable(m_path));
        return Outcome::Failed;
    }
    const QString why = m_lock->error() == QLockFile::PermissionError ? QStringLiteral("Permission denied")
                                                                      : whyNotWritable(m_path);
    m_failure = QStringLiteral("Puckbook cannot create its lock file %1: %2.")
                    .arg(QDir::toNativeSeparators(m_path), why);
    return Outcome::Failed;
}
