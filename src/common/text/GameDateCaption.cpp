/*
 * Writes a valid date as the English month abbreviation, a full stop, the zero-padded day and the
 * four-digit year. An invalid date gives empty text.
 */
#include "common/text/GameDateCaption.h"

#include <array>

QString englishMonthAbbreviation(int month) {
    static constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(Months[std::size_t(month - 1)]) : QString();
}

QString gameDateCaption(const QDate& date) {
    // Checking here keeps a caption from ever being written with an empty month.
    if (!date.isValid()) return {};
    return QStringLiteral("%1. %2, %3")
        .arg(englishMonthAbbreviation(date.month()))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}
