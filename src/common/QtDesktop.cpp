#include "common/QtDesktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

bool QtDesktop::openWebAddress(const QUrl& address) {
    if (!isWebAddress(address)) return false;
    return QDesktopServices::openUrl(address);
}

bool QtDesktop::openFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::composeMail(const QStringList& addresses, const QString& attachment) {
    if (addresses.isEmpty()) return false;
    if (attachment.isEmpty()) return QDesktopServices::openUrl(mailtoUrl(addresses));
    if (!QFileInfo(attachment).isFile()) return false;
    // An argument list, never a shell: no address or file name can become a command.
    return QProcess::startDetached(QStringLiteral("xdg-email"), mailArguments(addresses, attachment));
}
