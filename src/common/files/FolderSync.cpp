/*
 * Opens the folder read-only as a directory, fsyncs it so its entries reach the medium, and
 * returns the system's error number or 0.
 */
#include "common/files/FolderSync.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // No descriptor to close here, so the error number of the failed open is returned at once.
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (error == EINVAL || error == EBADF) error = 0;
    ::close(fd);
    return error;
}
