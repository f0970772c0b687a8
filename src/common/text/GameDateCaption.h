#pragma once

#include <QDate>
#include <QString>

// A game's date as the managers, the game filter and the pages built from them write it:
// "Oct. 05, 2003". The month is always the English abbreviation, whatever the desktop's
// language, so that every screen shows the same text and the filter can read it back.
QString gameDateCaption(const QDate& date);

// "Jan" to "Dec" for 1 to 12; empty for any other number.
QString englishMonthAbbreviation(int month);
