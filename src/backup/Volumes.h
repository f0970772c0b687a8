#pragma once

#include <QList>
#include <QString>

// What the drive list offers in place of drive letters: the home folder, then each
// mounted volume a user can read (a stick, a card, a share).
struct Volume {
    QString root; // mount point, no trailing '/'
    QString label;
};

class VolumeList {
public:
    virtual ~VolumeList() = default;
    virtual QString home() const = 0;
    // Mounted, readable volumes under /media, /mnt and /run/media, by mount point.
    virtual QList<Volume> volumes() const = 0;
};

class SystemVolumes : public VolumeList {
public:
    QString home() const override;
    QList<Volume> volumes() const override;
    static SystemVolumes& instance();
};

// The entries of the drive list: the home folder first, then the volumes.
namespace Drives {

struct Entry {
    QString root;
    QString text; // as the list shows it
    bool home = false;
};

QList<Entry> entries(const VolumeList& volumes);
// True when `path` is `root` or lies below it.
bool isUnder(const QString& path, const QString& root);
// The entry whose root holds `path` (the deepest one), or -1.
int entryHolding(const QList<Entry>& entries, const QString& path);

} // namespace Drives
