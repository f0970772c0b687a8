#pragma once

#include "common/Desktop.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Records what the program hands to the desktop; answers with `result` (and `failure`).
// Like the real one it refuses anything but http and https addresses.
class RecordingDesktop : public Desktop {
public:
    Result openWebAddress(const QUrl& address) override {
        if (!isWebAddress(address)) return {QStringLiteral("not a web address")};
        webAddresses.append(address);
        return answer();
    }
    Result openFile(const QString& path) override {
        files.append(path);
        return answer();
    }

    // A message as the real desktop would start it: the mailto: link without an
    // attachment, else xdg-email's arguments.
    struct Mail {
        QUrl mailto;
        QStringList arguments;
    };
    Result composeMail(const QStringList& addresses, const QString& attachment) override {
        mails.append({attachment.isEmpty() ? mailtoUrl(addresses) : QUrl(),
                      attachment.isEmpty() ? QStringList() : mailArguments(addresses, attachment)});
        return answer();
    }

    bool result = true;
    // The reason given when `result` is false.
    QString failure = QStringLiteral("the stand-in desktop says no");
    QList<QUrl> webAddresses;
    QStringList files;
    QList<Mail> mails;

private:
    Result answer() const { return {result ? QString() : failure}; }
};
