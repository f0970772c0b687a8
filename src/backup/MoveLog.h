#pragma once

#include "common/FileOps.h"

#include <QList>
#include <QPair>
#include <QString>

// Renames that can be taken back, last first, so that a set of files changes as a whole
// or not at all.
class MoveLog {
public:
    explicit MoveLog(FileOps& ops) : m_ops(ops) {}

    // Renames and remembers it when it worked.
    FileOpResult move(const QString& from, const QString& to);
    // Puts every remembered file back, last first; false when one could not go back.
    bool undo();

private:
    FileOps& m_ops;
    QList<QPair<QString, QString>> m_done;
};
