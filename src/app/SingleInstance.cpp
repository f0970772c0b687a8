#include "app/SingleInstance.h"

SingleInstance::SingleInstance(const QString& programFolder)
    : m_lock(std::make_unique<QLockFile>(programFolder + QStringLiteral("/puckbook.lock"))) {
    m_lock->setStaleLockTime(0); // only a lock whose process is gone counts as stale
}

bool SingleInstance::acquire() {
    return m_lock->tryLock(0);
}
