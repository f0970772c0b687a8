#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Hands pages and files to the user's desktop: the web browser for web addresses, the
// associated program for a file, the mail program for a message. Each call says whether
// it worked and, when not, why, so the caller can tell the user. A hand-over that still
// seemed to work when the call returned may fail later: the caller's `late` then hears
// the reason, so the caller builds its message in one place for both. Tests install a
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
    // The reason a hand-over that the call counted as done failed after all. Called at
    // most once, later, from the event loop, and only after a call that returned ok;
    // never once the desktop is gone. Empty: nobody is told.
    using LateFailure = std::function<void(const QString& failure)>;

    virtual ~Desktop() = default;

    // Opens a web page. Only http and https addresses are opened; anything else is
    // refused without reaching the desktop.
    virtual Result openWebAddress(const QUrl& address, LateFailure late) = 0;
    // Opens a local file with the program the desktop associates with it.
    virtual Result openFile(const QString& path, LateFailure late) = 0;
    // Starts a new message in the user's mail program to these addresses, which the
    // caller has checked (MailAddress): a mailto: link without an attachment, else one
    // that attaches the file.
    virtual Result composeMail(const QStringList& addresses, const QString& attachment, LateFailure late) = 0;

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
