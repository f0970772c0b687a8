/*
 * Mounts a folder through the FUSE program named at build time and unmounts it again, keeping in
 * m_unavailable why it could not when it could not. The constructor checks, in order, that the
 * program was built, that /dev/fuse opens and that the mount program ends normally with code 0;
 * each failure sets the reason and stops there. The destructor unmounts only a volume that was
 * mounted.
 */
#include "CoarseTimesVolume.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

CoarseTimesVolume::CoarseTimesVolume(const QString& folder, const QString& mountPoint)
    : m_mountPoint(mountPoint) {
#ifdef PUCKBOOK_COARSEFS
    const QString program = QStringLiteral(PUCKBOOK_COARSEFS);
#else
    const QString program;
#endif
    if (program.isEmpty()) {
        m_unavailable =
            QStringLiteral("no volume of 2-second times: the FUSE program was not built (libfuse3-dev "
                           "was missing when the build was configured)");
        return;
    }
    // The descriptor only proves FUSE can be reached here and is closed at once.
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
        m_unavailable = QStringLiteral("no volume of 2-second times: /dev/fuse cannot be opened here (%1)")
                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    ::close(fuse);
    QDir().mkpath(mountPoint);
    QProcess mount;
    mount.setProcessChannelMode(QProcess::MergedChannels);
    // It forks once mounted: its own end means the volume is there.
    mount.start(program, {folder, mountPoint});
    // The wait is capped at 60 seconds; on any failure the merged output becomes the reason.
    if (!mount.waitForFinished(60000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        m_unavailable = QStringLiteral("no volume of 2-second times: the FUSE mount failed (%1)")
                            .arg(QString::fromLocal8Bit(mount.readAll().trimmed()));
}

CoarseTimesVolume::~CoarseTimesVolume() {
    // With -z the unmount is lazy, so a file still open under the mount point does not stop it.
    if (m_unavailable.isEmpty())
        QProcess::execute(QStringLiteral("fusermount3"),
                          {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
}
