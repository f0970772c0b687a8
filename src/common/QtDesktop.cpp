#include "common/QtDesktop.h"

#include <QDesktopServices>
#include <QFileInfo>

bool QtDesktop::openWebAddress(const QUrl& address) {
    if (!isWebAddress(address)) return false;
    return QDesktopServices::openUrl(address);
}

bool QtDesktop::openFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
