#pragma once

#include "common/FileOps.h"

#include <QFileInfo>
#include <QString>

// A file system's removal that fails for one name, as a disk error would.
class RefusingRemoves : public SystemFileOps {
public:
    explicit RefusingRemoves(const QString& name) : m_name(name) {}
    bool remove(const QString& path) override {
        return QFileInfo(path).fileName() != m_name && SystemFileOps::remove(path);
    }

private:
    QString m_name;
};
