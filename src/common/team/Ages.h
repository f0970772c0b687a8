#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Players' ages, recomputed from the stored birth dates whenever a team is loaded.
namespace Ages {

// Reads a birth date. The program writes "mmmm dd, yyyy" with English month names; the
// short names ("Mar 15, 1990", "Mar. 15, 1990") and ISO dates are read too, whatever
// the user's locale is.
QDate parseBirthDate(const QString& text);
// Whole years on `today`; a birthday counts from its first day.
int ageOn(const QDate& birth, const QDate& today);
// The age as stored: decimal digits left-aligned in two characters, cut at two.
QString ageField(int age);

} // namespace Ages
