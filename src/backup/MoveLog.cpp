/*
 * Logs each rename that FileOps carries out, so undo reverses just those, newest first, and
 * reports any that failed.
 */
#include "backup/MoveLog.h"

FileOpResult MoveLog::move(const QString& from, const QString& to) {
    FileOpResult r = m_ops.move(from, to);
    if (r) m_done.append({from, to});
    return r;
}

bool MoveLog::undo() {
    bool all = true;
    while (!m_done.isEmpty()) {
        const auto [from, to] = m_done.takeLast();
        if (!m_ops.move(to, from)) all = false;
    }
    return all;
}
