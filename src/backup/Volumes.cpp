/*
 * Finds what the drive list offers: the cleaned home folder, and the mounted, ready volumes under
 * /media, /mnt or /run/media that folderProblem raises nothing against, sorted by mount point.
 * Drives::entries puts home first and shows each volume by root and label. entryHolding picks the
 * deepest entry whose root contains a given path.
 */
#include "backup/Volumes.h"

#include "common/files/FileOps.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

QString SystemVolumes::home() const {
    return QDir::cleanPath(QDir::homePath());
}

QList<Volume> SystemVolumes::volumes() const {
    QList<Volume> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QString root = QDir::cleanPath(v.rootPath());
        const bool removable = Drives::isUnder(root, QStringLiteral("/media")) ||
                               Drives::isUnder(root, QStringLiteral("/mnt")) ||
                               Drives::isUnder(root, QStringLiteral("/run/media"));
        if (!removable || !folderProblem(root).isEmpty()) continue;
        out.append({root, v.name()});
    }
    std::sort(out.begin(), out.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return out;
}

SystemVolumes& SystemVolumes::instance() {
    // A single shared instance, built on first use.
    static SystemVolumes volumes;
    return volumes;
}

QList<Drives::Entry> Drives::entries(const VolumeList& volumes) {
    const QString home = volumes.home();
    QList<Entry> out{{home, home, true}};
    for (const Volume& v : volumes.volumes())
        out.append(
            {v.root, v.label.isEmpty() ? v.root : v.root + QStringLiteral(" [") + v.label + u']', false});
    return out;
}

bool Drives::isUnder(const QString& path, const QString& root) {
    if (path == root) return true;
    // The slash is added so that /media/usb10 does not count as lying under /media/usb1. A root of
    // / already ends in a slash, so every absolute path lies under it.
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return path.startsWith(prefix);
}

int Drives::entryHolding(const QList<Entry>& entries, const QString& path) {
    int best = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (isUnder(path, entries[i].root) &&
            (best < 0 || entries[i].root.size() > entries[best].root.size()))
            best = i;
    return best;
}
