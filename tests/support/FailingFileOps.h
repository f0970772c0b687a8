#pragma once

#include "common/files/FileOps.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// The real file operations, except that the n-th copy (either kind), move, keep, link, flush or folder
// sync (counted from 1) can fail: as a full disk (a copy after writing half the file), as
// another error, or, for a copy, by writing half the file and reporting success. Several
// moves can fail in one run (a rename, then the rename that was to undo it). A volume
// without hard links (FAT) is played by `noHardLinks`: every link fails as unsupported and
// a keep copies. Names on two volumes are played by `otherVolume`: every link fails as a
// link from one volume to another does, and a keep copies. Each move, keep, link and folder
// sync is noted in `calls`, in order.
class FailingFileOps : public SystemFileOps {
public:
    enum Failure { DiskFull, IoError, ShortCopy };

    void failCopy(int n, Failure how = DiskFull) {
        m_failCopy = n;
        m_copyFailure = how;
    }
    void failMove(int n, Failure how = IoError) {
        m_failMoves.append(n);
        m_moveFailure = how;
    }

    void failKeep(int n, Failure how = IoError) {
        m_failKeep = n;
        m_keepFailure = how;
    }
    void failLink(int n, Failure how = IoError) {
        m_failLink = n;
        m_linkFailure = how;
    }

    void failFlush(int n, Failure how = DiskFull) {
        m_failFlush = n;
        m_flushFailure = how;
    }

    void failSync(int n, Failure how = IoError) {
        m_failSync = n;
        m_syncFailure = how;
    }

    FileOpResult copy(const QString& from, const QString& to, Digest* copied = nullptr,
                      qint64* sizeAtEnd = nullptr) override;
    ChangedCopy copyIfChanged(const QString& from, const QString& to, const struct stat& status,
                              const Digest& earlier) override;
    FileOpResult move(const QString& from, const QString& to) override;
    FileOpResult keep(const QString& from, const QString& to) override;
    FileOpResult link(const QString& from, const QString& to) override;
    FileOpResult flush(const QString& folder) override;
    FileOpResult syncFolder(const QString& folder) override;

    int copies = 0;
    int moves = 0;
    int keeps = 0;
    int links = 0; // a keep's link counts too
    int flushes = 0;
    int syncs = 0;
    bool noHardLinks = false;
    bool otherVolume = false;
    // "move <from> > <to>", "keep <from> > <to>", "link <from> > <to>" and "sync <folder>",
    // as they were asked for.
    QStringList calls;
    // Runs before each copy (a test looks at the screen mid-run).
    std::function<void(const QString& from)> beforeCopy;

private:
    std::optional<FileOpResult> failedCopy(const QString& from, const QString& to, Digest& copied,
                                           qint64& sizeAtEnd);

    int m_failCopy = 0, m_failKeep = 0, m_failLink = 0, m_failFlush = 0, m_failSync = 0;
    QList<int> m_failMoves;
    Failure m_copyFailure = DiskFull, m_moveFailure = IoError, m_keepFailure = IoError,
            m_linkFailure = IoError, m_flushFailure = DiskFull, m_syncFailure = IoError;
};

// The reasons the failures give.
inline const QString DiskFullReason = QStringLiteral("No space left on device");
inline const QString IoErrorReason = QStringLiteral("Input/output error");
inline const QString OtherVolumeReason = QStringLiteral("Invalid cross-device link");
