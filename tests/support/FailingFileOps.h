#pragma once

#include "backup/FileOps.h"

#include <functional>

// The real file operations, except that the n-th copy, move or flush (counted from 1)
// can fail: as a full disk (a copy after writing half the file), as another error, or,
// for a copy, by writing half the file and reporting success.
class FailingFileOps : public SystemFileOps {
public:
    enum Failure { DiskFull, IoError, ShortCopy };

    void failCopy(int n, Failure how = DiskFull) {
        m_failCopy = n;
        m_copyFailure = how;
    }
    void failMove(int n, Failure how = IoError) {
        m_failMove = n;
        m_moveFailure = how;
    }

    void failFlush(int n, Failure how = DiskFull) {
        m_failFlush = n;
        m_flushFailure = how;
    }

    FileOpResult copy(const QString& from, const QString& to) override;
    FileOpResult move(const QString& from, const QString& to) override;
    FileOpResult flush(const QString& folder) override;

    int copies = 0;
    int moves = 0;
    int flushes = 0;
    // Runs before each copy (a test looks at the screen mid-run).
    std::function<void(const QString& from)> beforeCopy;

private:
    int m_failCopy = 0, m_failMove = 0, m_failFlush = 0;
    Failure m_copyFailure = DiskFull, m_moveFailure = IoError, m_flushFailure = DiskFull;
};

// The reasons the failures give.
inline const QString DiskFullReason = QStringLiteral("No space left on device");
inline const QString IoErrorReason = QStringLiteral("Input/output error");
