#include "graphs/SystemSeparators.h"

namespace SystemSeparators {

QString withDecimalSeparator(const QString& number, const QLocale& locale) {
    QString out = number;
    return out.replace(u'.', locale.decimalPoint());
}

QString dateSeparator(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const auto isField = [](QChar c) { return c == u'd' || c == u'M' || c == u'y'; };
    qsizetype i = 0;
    while (i < format.size() && !isField(format[i]))
        ++i;
    while (i < format.size() && isField(format[i]))
        ++i;
    QString separator;
    // Up to the next field or quoted text; blanks and the marks of a writing direction
    // are no part of it.
    for (; i < format.size() && !isField(format[i]) && format[i] != u'\''; ++i)
        if (!format[i].isSpace() && format[i].category() != QChar::Other_Format) separator += format[i];
    return separator.isEmpty() ? QStringLiteral("/") : separator;
}

} // namespace SystemSeparators
