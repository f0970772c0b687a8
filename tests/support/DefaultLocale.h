#pragma once

#include <QLocale>

// Makes `locale` the default locale (the one QLocale() gives, as the program reads the
// user's) for as long as it lives; then the one before is the default again.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_before); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    const QLocale m_before;
};
