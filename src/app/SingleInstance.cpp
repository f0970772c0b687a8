#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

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

// True when the lock file names a copy of the program on this computer whose process is
// gone, or names nothing that can be read: it was left by a copy that ended.
bool leftByAnEndedCopy(const QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app)) return true;
    if (host != QSysInfo::machineHostName() || pid <= 0) return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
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
        // A lock that a copy killed or cut off by a power cut left is replaced, unless the
        // folder can take no new file (read-only, full): that is no other copy running.
        if (!leftByAnEndedCopy(*m_lock)) return Outcome::AnotherCopy;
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
