#pragma once

#include <QString>

// Numbers typed in boxes: the leading number of the text, whatever follows it.
namespace LeadingNumber {

// The leading number of a text: blanks are skipped anywhere, then an optional sign,
// digits with one decimal point and an optional exponent; 0 when the text does not start
// with a number.
double of(const QString& text);

} // namespace LeadingNumber
