#include "stats/FilterDateText.h"

#include <QRegularExpression>

#include <array>

namespace {
constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

QString FilterDateText::monthAbbreviation(int month) {
    return month >= 1 && month <= 12 ? QString::fromLatin1(Months[size_t(month - 1)]) : QString();
}

QString FilterDateText::caption(const QDate& date, Form form) {
    if (!date.isValid()) return {};
    return QStringLiteral("%1. %2,%3%4")
        .arg(monthAbbreviation(date.month()))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(form == Form::Spaced ? QStringLiteral(" ") : QString())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate FilterDateText::read(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([A-Za-z]{3})\.\s*(\d{1,2}),\s*(\d{4})\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return {};
    for (size_t i = 0; i < Months.size(); ++i)
        if (m.captured(1).compare(QLatin1String(Months[i]), Qt::CaseInsensitive) == 0)
            return QDate(m.captured(3).toInt(), int(i) + 1, m.captured(2).toInt());
    return {};
}
