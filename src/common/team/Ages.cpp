/*
 * Parses stored birth dates, counts whole years of age and formats the stored two-character age
 * field.
 */
#include "common/team/Ages.h"

#include <QRegularExpression>

namespace {

int monthFromName(const QString& name) {
    static const char* const kMonths[] = {"january",   "february", "march",    "april",
                                          "may",       "june",     "july",     "august",
                                          "september", "october",  "november", "december"};
    const QString n = name.toLower();
    // At least three letters are needed, and any prefix of a month name matches: "Sept" gives 9,
    // "Ma" gives 0, "Mayo" gives 0.
    if (n.size() < 3) return 0;
    for (int m = 0; m < 12; ++m)
        if (QString::fromLatin1(kMonths[m]).startsWith(n)) return m + 1;
    return 0;
}

} // namespace

QDate Ages::parseBirthDate(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression named(QStringLiteral(R"(^([A-Za-z]+)\.?\s+(\d{1,2}),?\s+(\d{4})$)"));
    if (const auto m = named.match(t); m.hasMatch()) {
        const int month = monthFromName(m.captured(1));
        // An impossible day gives an invalid QDate, so "Feb 30, 2020" is refused like an unknown
        // month.
        return month ? QDate(m.captured(3).toInt(), month, m.captured(2).toInt()) : QDate();
    }
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

int Ages::ageOn(const QDate& birth, const QDate& today) {
    // Starts a year short and adds it back once this year's birthday is reached: born 2000-05-10,
    // on 2020-05-09 gives 19, on 2020-05-10 gives 20.
    int age = today.year() - birth.year() - 1;
    if (birth.month() < today.month() || (birth.month() == today.month() && birth.day() <= today.day()))
        ++age;
    return age;
}

QString Ages::ageField(int age) {
    // Truncation keeps the first two characters: 5 gives "5 ", 105 gives "10".
    return QString::number(age).leftJustified(2, u' ', true);
}
