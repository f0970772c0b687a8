#pragma once

#include <QString>

// A folder mounted again at another place as a FUSE volume whose times step by two
// seconds, as a FAT stick's do (tests/support/fuse): a write within the step leaves a
// file's times as they were. Unmounted when it goes.
class CoarseTimesVolume {
public:
    // Shows `folder` (which must exist) at `mountPoint` (made when missing).
    CoarseTimesVolume(const QString& folder, const QString& mountPoint);
    ~CoarseTimesVolume();
    CoarseTimesVolume(const CoarseTimesVolume&) = delete;
    CoarseTimesVolume& operator=(const CoarseTimesVolume&) = delete;

    // Empty when the volume is mounted; else why it could not be (no FUSE program built,
    // no /dev/fuse, the mount refused), for the test to say as it skips.
    QString unavailable() const { return m_unavailable; }

private:
    QString m_mountPoint;
    QString m_unavailable;
};
