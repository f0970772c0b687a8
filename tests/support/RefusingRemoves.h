#pragma once

#include "common/files/FileOps.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cerrno>

// The reason the refused removal gives.
inline const QString RefusedRemoveReason = QStringLiteral("Operation not permitted");

// A file system's removal that fails for the names given, as for a file marked immutable,
// which not even root may remove.
class RefusingRemoves : public SystemFileOps {
public:
    explicit RefusingRemoves(const QString& name) : m_names{name} {}
    explicit RefusingRemoves(const QStringList& names) : m_names(names) {}
    FileOpResult removeFile(const QString& path) override {
        if (!m_names.contains(QFileInfo(path).fileName())) return SystemFileOps::removeFile(path);
        FileOpResult refused = FileOpResult::failure(RefusedRemoveReason);
        refused.error = EPERM;
        return refused;
    }

private:
    QStringList m_names;
};
