#pragma once

#include "common/Desktop.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Records what the program hands to the desktop; answers with `result`. Like the real
// one it refuses anything but http and https addresses.
class RecordingDesktop : public Desktop {
public:
    bool openWebAddress(const QUrl& address) override {
        if (!isWebAddress(address)) return false;
        webAddresses.append(address);
        return result;
    }
    bool openFile(const QString& path) override {
        files.append(path);
        return result;
    }

    // A message as the real desktop would start it: the mailto: link without an
    // attachment, else xdg-email's arguments.
    struct Mail {
        QUrl mailto;
        QStringList arguments;
    };
    bool composeMail(const QStringList& addresses, const QString& attachment) override {
        mails.append({attachment.isEmpty() ? mailtoUrl(addresses) : QUrl(),
                      attachment.isEmpty() ? QStringList() : mailArguments(addresses, attachment)});
        return result;
    }

    bool result = true;
    QList<QUrl> webAddresses;
    QStringList files;
    QList<Mail> mails;
};
