#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running copy per user: a lock file in the program folder, held while we run.
class SingleInstance {
public:
    explicit SingleInstance(const QString& programFolder);
    // False when another copy holds the lock.
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};
