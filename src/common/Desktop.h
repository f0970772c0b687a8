#pragma once

#include <QString>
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

    // An address the browser may be given: http or https with a host.
    static bool isWebAddress(const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
    }
};
