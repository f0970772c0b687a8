#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running copy per user: a lock file in the program folder, held while we run.
class SingleInstance {
public:
    enum class Outcome { Acquired, AnotherCopy, Failed };

    explicit SingleInstance(const QString& programFolder);
    // Takes the lock, replacing one that no running copy holds. AnotherCopy when a running
    // copy of this user on this computer holds it (the only outcome the coach is not told); Failed when the
    // lock file cannot be made or replaced, or was made on another computer (failure() says why and what to
    // do).
    Outcome acquire();
    // The message for Failed, naming the lock file and the reason.
    QString failure() const { return m_failure; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QString m_failure;
};
