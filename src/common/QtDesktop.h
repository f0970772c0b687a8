#pragma once

#include "common/Desktop.h"

// The real desktop, through QDesktopServices.
class QtDesktop : public Desktop {
public:
    bool openWebAddress(const QUrl& address) override;
    bool openFile(const QString& path) override;
    bool composeMail(const QStringList& addresses, const QString& attachment) override;
};
