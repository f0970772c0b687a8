#pragma once

#include "common/Desktop.h"

#include <chrono>

// The real desktop: xdg-open for pages and files, xdg-email for messages, each started
// with an argument list (never through a shell) and waited for, since only its exit
// status tells whether a browser, viewer or mail program could be found.
class QtDesktop : public Desktop {
public:
    // A helper still at work after this long has started what it opens (on a plain X
    // session xdg-open waits for the browser it starts) and is left to run.
    static constexpr std::chrono::milliseconds HelperWait{5000};

    explicit QtDesktop(std::chrono::milliseconds wait = HelperWait) : m_wait(wait) {}

    Result openWebAddress(const QUrl& address) override;
    Result openFile(const QString& path) override;
    Result composeMail(const QStringList& addresses, const QString& attachment) override;

private:
    Result run(const QString& helper, const QStringList& arguments) const;
    std::chrono::milliseconds m_wait;
};
