#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Hands pages and files to the user's desktop: the web browser for web addresses, the
// associated program for a file. Each call says whether it worked, so the caller can tell
// the user. Tests install a recording one.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Opens a web page. Only http and https addresses are opened; anything else is
    // refused (false) without reaching the desktop.
    virtual bool openWebAddress(const QUrl& address) = 0;
    // Opens a local file with the program the desktop associates with it.
    virtual bool openFile(const QString& path) = 0;
    // Starts a new message in the user's mail program to these addresses, which the
    // caller has checked (MailAddress). Without an attachment through a mailto: link;
    // with one through xdg-email, which attaches the file. False when nothing started.
    virtual bool composeMail(const QStringList& addresses, const QString& attachment) = 0;

    // "mailto:" and the addresses joined by ",", percent-encoded.
    static QUrl mailtoUrl(const QStringList& addresses) {
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(addresses.join(u','));
        return url;
    }
    // xdg-email's arguments: the attachment, then each address as an argument of its own.
    static QStringList mailArguments(const QStringList& addresses, const QString& attachment) {
        return QStringList{QStringLiteral("--attach"), attachment} + addresses;
    }

    // An address the browser may be given: http or https with a host.
    static bool isWebAddress(const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
    }
};
