#pragma once

#include "common/seams/Desktop.h"

#include <QObject>

#include <chrono>

class QFile;
class QProcess;

// The real desktop: xdg-open for pages and files, xdg-email for messages, each started
// with an argument list (never through a shell) and waited for, since only its exit
// status tells whether a browser, viewer or mail program could be found.
class QtDesktop : public Desktop {
public:
    // A helper still at work after this long has most likely started what it opens (on a
    // plain X session xdg-open waits for the browser it starts): the call counts as done,
    // and the helper is watched on. Should it still fail, the caller's `late` hears why.
    static constexpr std::chrono::milliseconds HelperWait{5000};

    explicit QtDesktop(std::chrono::milliseconds wait = HelperWait) : m_wait(wait) {}
    // A helper still at work goes on; its failure is told to nobody any more.
    ~QtDesktop() override = default;

    Result openWebAddress(const QUrl& address, LateFailure late) override;
    Result openFile(const QString& path, LateFailure late) override;
    Result composeMail(const QStringList& addresses, const QString& attachment, LateFailure late) override;

    // Helpers started by any desktop that are still at work after their wait (they are
    // let go once they end).
    static int helpersAtWork();

private:
    Result run(const QString& helper, const QStringList& arguments, LateFailure late);
    void watch(QProcess* process, const QString& helper, QFile* said, LateFailure late);
    std::chrono::milliseconds m_wait;
    // The late failures are told through this: they go with the desktop.
    QObject m_listeners;
};
