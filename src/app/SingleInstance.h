#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running copy per user: a lock file in the program folder, held while we run.
class SingleInstance {
public:
    enum class Outcome { Acquired, AnotherCopy, Failed };

    explicit SingleInstance(const QString& programFolder);
    // Takes the lock. AnotherCopy when a running copy holds it; Failed when the lock file
    // cannot be made (failure() says why).
    Outcome acquire();
    // The message for Failed, naming the lock file and the reason.
    QString failure() const { return m_failure; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QString m_failure;
};
