#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Hands pages and files to the user's desktop: the web browser for web addresses, the
// associated program for a file, the mail program for a message. Each call says whether
// it worked and, when not, why, so the caller can tell the user. Tests install a
// recording one.
class Desktop {
public:
    // What became of a hand-over: it worked, or the reason it did not, in words for the
    // user.
    struct Result {
        QString failure; // empty when it worked
        bool ok() const { return failure.isEmpty(); }
        explicit operator bool() const { return ok(); }
    };

    virtual ~Desktop() = default;

    // Opens a web page. Only http and https addresses are opened; anything else is
    // refused without reaching the desktop.
    virtual Result openWebAddress(const QUrl& address) = 0;
    // Opens a local file with the program the desktop associates with it.
    virtual Result openFile(const QString& path) = 0;
    // Starts a new message in the user's mail program to these addresses, which the
    // caller has checked (MailAddress): a mailto: link without an attachment, else one
    // that attaches the file.
    virtual Result composeMail(const QStringList& addresses, const QString& attachment) = 0;

    // "mailto:" and the addresses joined by ",", percent-encoded.
    static QUrl mailtoUrl(const QStringList& addresses) {
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(addresses.join(u','));
        return url;
    }
    // xdg-email's arguments: the mailto: link alone, or the attachment and then each
    // address as an argument of its own.
    static QStringList mailArguments(const QStringList& addresses, const QString& attachment) {
        if (attachment.isEmpty()) return {mailtoUrl(addresses).toString(QUrl::FullyEncoded)};
        return QStringList{QStringLiteral("--attach"), attachment} + addresses;
    }

    // An address the browser may be given: http or https with a host.
    static bool isWebAddress(const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
    }
};
