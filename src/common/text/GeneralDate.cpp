#include "common/text/GeneralDate.h"

QString longTimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    // Drop every unquoted 't' (the zone) and the blanks that stood before it.
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') {
            while (out.endsWith(u' '))
                out.chop(1);
            continue;
        }
        out.append(c);
    }
    return out.trimmed();
}

QString generalDate(const QDateTime& at, const QLocale& locale) {
    const QString date = locale.toString(at.date(), QLocale::ShortFormat);
    // The clock ticks in milliseconds; the general date shows whole seconds, so all of
    // the first second of a day is midnight.
    const QTime t = at.time();
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0) return date;
    return date + u' ' + locale.toString(at.time(), longTimeFormatWithoutZone(locale));
}
