/*
 * Writes and reads the filter's date texts with English month abbreviations. The spaced form comes
 * from the shared game-date caption and the tight form is built here; read() accepts both forms.
 */
#include "stats/FilterDateText.h"

#include "common/text/GameDateCaption.h"

#include <QRegularExpression>

QString FilterDateText::monthAbbreviation(int month) {
    return englishMonthAbbreviation(month);
}

QString FilterDateText::caption(const QDate& date, Form form) {
    if (form == Form::Spaced) return gameDateCaption(date);
    // An invalid date gives an empty text; 5 October 2003 gives "Oct. 05,2003".
    if (!date.isValid()) return {};
    return QStringLiteral("%1. %2,%3")
        .arg(monthAbbreviation(date.month()))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate FilterDateText::read(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([A-Za-z]{3})\.\s*(\d{1,2}),\s*(\d{4})\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return {};
    // Months match regardless of case. An impossible day such as "Feb. 30, 2003" gives an invalid
    // QDate.
    for (int month = 1; month <= 12; ++month)
        if (m.captured(1).compare(monthAbbreviation(month), Qt::CaseInsensitive) == 0)
            return QDate(m.captured(3).toInt(), month, m.captured(2).toInt());
    return {};
}
