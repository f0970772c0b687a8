// A number typed in the Stats Manager: read by the leading-number rule, and every way
// the program writes a number back.
#include "FuzzCheck.h"
#include "stats/StatNumber.h"

#include <cmath>

void fuzzOne(const QByteArray& input) {
    const QString text = QString::fromUtf8(input);
    const double v = StatNumber::Val(text);
    FUZZ_CHECK(std::isfinite(v));
    // Blanks, tabs and line breaks count nowhere.
    const qsizetype middle = text.size() / 2;
    FUZZ_CHECK(StatNumber::Val(QStringLiteral(" \t") + text.left(middle) + QStringLiteral("\r\n ") +
                               text.mid(middle) + QLatin1Char(' ')) == v);

    // The text the program writes for it reads back as the same number, to 15 digits.
    const QString written = StatNumber::doubleText(v);
    FUZZ_CHECK(!written.isEmpty());
    const double back = StatNumber::Val(written);
    FUZZ_CHECK(back == v || std::fabs(back - v) <= 1e-14 * std::fabs(v) || std::fabs(back - v) < 1e-300);

    // Into the record's fields and out again: no value makes any of these undefined.
    const qint16 integer = StatNumber::toInteger(v);
    if (StatNumber::fitsInteger(v)) FUZZ_CHECK(std::fabs(double(integer) - v) <= 0.5);
    const float single = StatNumber::toSingle(v);
    if (StatNumber::fitsSingle(v)) FUZZ_CHECK(!StatNumber::singleText(single).isEmpty());
    FUZZ_CHECK(StatNumber::format000(v).size() >= 3);
    (void)StatNumber::roundedRate(v, StatNumber::Val(text.mid(middle)));
}
