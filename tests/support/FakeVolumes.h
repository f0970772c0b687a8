#pragma once

#include "backup/Volumes.h"

// A drive list a test fills: a home folder and any volumes, present or not.
class FakeVolumes : public VolumeList {
public:
    explicit FakeVolumes(QString home = {}) : homeFolder(std::move(home)) {}
    QString home() const override { return homeFolder; }
    QList<Volume> volumes() const override { return mounted; }

    QString homeFolder;
    QList<Volume> mounted;
};
