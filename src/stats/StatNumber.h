#pragma once

#include <QString>
#include <QtGlobal>

// How the Stats Manager reads and writes numbers, locale-free: the grid, the saves, the
// totals and the statistics page all go through here.
namespace StatNumber {

// The leading number of a text (the shared LeadingNumber reading: blanks, tabs and line
// feeds skipped wherever they stand, then sign, digits, one full stop, an exponent with
// E or D), or &H / &O followed by hexadecimal or octal digits. 0 when there is none,
// and for a number past the range of a double.
double Val(const QString& text);

// An Integer field's value: the nearest integer, halves to the even one. Values past
// the 16-bit range are clamped; ask fitsInteger() first where that matters.
qint16 toInteger(double value);
bool fitsInteger(double value);
// Nearest integer, halves to even, without a range (sums and whole-number caches).
double roundHalfEven(double value);
// A Single field's value: the nearest single-precision number.
float toSingle(double value);
bool fitsSingle(double value);

// Plain number texts, no leading blank and no trailing zeros: a Single with up to 7
// significant digits ("2.5", "12", "0"), a double with up to 15. Empty for a value that
// is not a finite number, so no "inf" or "nan" ever reaches a box.
QString singleText(float value);
QString doubleText(double value);
// "000" / "#000": rounded to a whole number, halves away from zero, at least three
// digits, the minus sign first ("063", "005", "1250", "-005"). Empty when not finite.
QString format000(double value);

// part / whole in per mille, rounded at the half after cutting below a tenth: t =
// floor(10000 x part / whole), then t div 10, plus 1 when t mod 10 is 5 or more (1 of 16
// gives 63, 2 of 3 667). 0 when whole is 0.
qint64 roundedRate(double part, double whole);

} // namespace StatNumber
