/*
 * Converts between the grid's texts and the record's numbers without any locale. Val removes
 * blanks and reads &H and &O numbers itself before passing other text to LeadingNumber. The
 * conversion functions round halves to even and clamp or test the ranges of the 16-bit Integer and
 * Single fields. The text functions return empty text for values that are not finite and turn "-0"
 * into "0".
 */
#include "stats/StatNumber.h"

#include "common/text/LeadingNumber.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// -1 for a non-digit or for a digit at or above the base, so '8' ends an octal number.
int digitValue(QChar c, int base) {
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        d = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        d = c.unicode() - u'A' + 10;
    return d < base ? d : -1;
}

// &H and &O numbers, which the shared reader leaves alone; nullopt for any other text.
std::optional<double> radixNumber(const QString& s) {
    if (s.size() < 2 || s[0] != u'&') return std::nullopt;
    const QChar kind = s[1].toUpper();
    // Any other letter after '&' gives nullopt, and the text is read by LeadingNumber.
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base == 0) return std::nullopt;
    // Read as 16-bit (or, when longer, 32-bit) two's complement: &HFFFF is -1.
    quint64 v = 0;
    qsizetype digits = 0;
    // Reading stops at the first character that is not a digit of the base, or once v has passed
    // 0xFFFFFFFF.
    for (qsizetype i = 2; i < s.size() && digitValue(s[i], base) >= 0 && v <= 0xFFFFFFFFull; ++i, ++digits)
        v = v * base + digitValue(s[i], base);
    // "&H" with no digits reads as 0.
    if (digits == 0) return 0.0;
    // &HFFFF is 65535 and becomes -1 as 16 bits; &H10000 is 65536 and is read as 32 bits, staying
    // 65536.
    if (v <= 0xFFFF) return double(qint16(quint16(v)));
    return double(qint32(quint32(v)));
}

QString trimmedNumber(const QString& text) {
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace

double StatNumber::Val(const QString& text) {
    QString compact;
    compact.reserve(text.size());
    // Blanks are dropped wherever they stand, so "1 2" is read as "12".
    for (QChar c : text)
        if (!isBlank(c)) compact.append(c);
    if (const auto radix = radixNumber(compact)) return *radix;
    return LeadingNumber::of(compact);
}

double StatNumber::roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

bool StatNumber::fitsInteger(double value) {
    const double r = roundHalfEven(value);
    // 32767.4 rounds to 32767 and fits; 32767.5 rounds to the even 32768 and does not.
    return std::isfinite(r) && r >= -32768 && r <= 32767;
}

qint16 StatNumber::toInteger(double value) {
    // NaN stores 0; infinities clamp to the nearest limit.
    if (std::isnan(value)) return 0;
    const double r = roundHalfEven(value);
    if (r < -32768) return -32768;
    if (r > 32767) return 32767;
    return qint16(r);
}

bool StatNumber::fitsSingle(double value) {
    // 1e39 is a finite double but becomes infinity as a float, so it does not fit.
    return std::isfinite(value) && std::isfinite(float(value));
}

float StatNumber::toSingle(double value) {
    return float(value);
}

QString StatNumber::singleText(float value) {
    if (!std::isfinite(value)) return {};
    return trimmedNumber(QString::number(double(value), 'g', 7).toUpper());
}

QString StatNumber::doubleText(double value) {
    if (!std::isfinite(value)) return {};
    return trimmedNumber(QString::number(value, 'g', 15).toUpper());
}

QString StatNumber::format000(double value) {
    if (!std::isfinite(value)) return {};
    // 2.5 gives 3 and -4.5 gives -5, which prints as "-005".
    const double r = std::round(value); // halves away from zero
    QString digits = QString::number(std::fabs(r), 'f', 0);
    if (digits.size() < 3) digits = digits.rightJustified(3, u'0');
    return r < 0 ? u'-' + digits : digits;
}

qint64 StatNumber::roundedRate(double part, double whole) {
    if (whole == 0) return 0;
    // 1 of 16: 10000 / 16 = 625, so t is 625, which gives 62 plus 1 = 63.
    const double scaled = std::floor(10000 * part / whole);
    if (!std::isfinite(scaled)) return 0;
    // A result too large to convert to qint64 safely gives 0.
    if (std::fabs(scaled) > 9.0e17) return 0;
    const qint64 t = qint64(scaled);
    return t / 10 + (t % 10 >= 5 ? 1 : 0);
}
