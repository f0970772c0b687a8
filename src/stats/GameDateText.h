#pragma once

#include <QDate>
#include <QString>

// "mmm. dd, yyyy" with English month abbreviations, as the managers show a game's date
// ("Jan. 10, 2003"), whatever the locale.
inline QString gameDateCaption(const QDate& date) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!date.isValid()) return {};
    return QStringLiteral("%1. %2, %3")
        .arg(QLatin1String(kMonths[date.month() - 1]))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}
