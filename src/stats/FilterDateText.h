#pragma once

#include <QDate>
#include <QString>

// The game filter's FROM and TO dates as the dialog shows and hands them on. Two forms
// are written: "Oct. 05, 2003" (load, reset, calendar) and "Oct. 05,2003" (month and year
// buttons); English month abbreviations whatever the locale, so that every reader,
// here and in the Stats Manager, gets the same date back.
namespace FilterDateText {

enum class Form {
    Spaced, // "Oct. 05, 2003"
    Tight,  // "Oct. 05,2003": no blank after the comma
};

QString caption(const QDate& date, Form form = Form::Spaced);
// "Jan" to "Dec" for 1 to 12.
QString monthAbbreviation(int month);
// Either form back to its date; an invalid date for anything else.
QDate read(const QString& text);

} // namespace FilterDateText
