#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// A date and time as the printed pages show them: the locale's short date, a blank and
// its long time without the time zone; at exactly midnight the date alone.
QString generalDate(const QDateTime& at, const QLocale& locale = QLocale());

// The locale's long time format without its time-zone field.
QString longTimeFormatWithoutZone(const QLocale& locale);
