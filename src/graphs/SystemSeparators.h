#pragma once

#include <QLocale>
#include <QString>

// The separators of the user's locale in the numbers and dates the graphs write. Only the
// separator follows the locale: the digits, the minus sign and the rest stay as the
// Stats Manager's grid writes them.
namespace SystemSeparators {

// A number written with "." as its decimal point ("7.5") with the locale's decimal
// separator in its place ("7,5" in German).
QString withDecimalSeparator(const QString& number, const QLocale& locale);

// The locale's date separator: what stands between the first two fields of its short
// date format, blanks left out ("/" in American English, "." in German, "-" in Swedish);
// "/" when those fields stand apart by blanks only (the C locale's "d MMM yyyy").
QString dateSeparator(const QLocale& locale);

} // namespace SystemSeparators
