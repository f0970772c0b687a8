#pragma once

#include "common/seams/Desktop.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Records what the program hands to the desktop; answers with `result` (and `failure`).
// Like the real one it refuses anything but http and https addresses. What each caller
// is to be told on a late failure is kept, so that a test can fail a hand-over later.
class RecordingDesktop : public Desktop {
public:
    Result openWebAddress(const QUrl& address, LateFailure late) override {
        if (!isWebAddress(address)) return {QStringLiteral("not a web address")};
        webAddresses.append(address);
        return answer(std::move(late));
    }
    Result openFile(const QString& path, LateFailure late) override {
        files.append(path);
        return answer(std::move(late));
    }

    // A message as the real desktop would start it: the mailto: link without an
    // attachment, else xdg-email's arguments.
    struct Mail {
        QUrl mailto;
        QStringList arguments;
    };
    Result composeMail(const QStringList& addresses, const QString& attachment, LateFailure late) override {
        mails.append({attachment.isEmpty() ? mailtoUrl(addresses) : QUrl(),
                      attachment.isEmpty() ? QStringList() : mailArguments(addresses, attachment)});
        return answer(std::move(late));
    }

    // The last hand-over that worked fails now, as a helper that fails after the wait:
    // its caller hears `reason`. False when there is none, or its caller asked not to hear.
    bool failLate(const QString& reason) {
        if (m_late.isEmpty() || !m_late.last()) return false;
        const LateFailure late = m_late.takeLast();
        late(reason);
        return true;
    }

    bool result = true;
    // The reason given when `result` is false.
    QString failure = QStringLiteral("the stand-in desktop says no");
    QList<QUrl> webAddresses;
    QStringList files;
    QList<Mail> mails;

private:
    Result answer(LateFailure late) {
        if (!result) return {failure};
        m_late.append(std::move(late));
        return {};
    }
    QList<LateFailure> m_late;
};
