/*
 * Implements the non-template parts of the record fields: Windows-1252 text with blank padding,
 * OLE variant dates, and the little-endian transfer of floats and variant dates.
 */
#include "common/records/RecordFields.h"

#include "common/text/Win1252.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {
const QDate kOleEpoch(1899, 12, 30);
}

QString RecordText::decode(const char* data, int width, bool stripPadding) {
    int n = width;
    // Example: width 5 holding "Ann", a zero byte and a blank decodes to "Ann".
    if (stripPadding)
        while (n > 0 && (data[n - 1] == ' ' || data[n - 1] == '\0'))
            --n;
    return Win1252::decode(QByteArray(data, n));
}

void RecordText::encodeInto(char* data, int width, const QString& value) {
    // Text longer than width is cut at width bytes; shorter text is followed by blanks.
    const QByteArray bytes = Win1252::encode(value).left(width);
    std::memset(data, ' ', width);
    std::memcpy(data, bytes.constData(), bytes.size());
}

QString RecordText::trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

QDate VariantDate::date() const {
    // Garbage from a damaged file must not turn into an absurd or undefined date.
    if (!isDate() || !std::isfinite(value) || std::abs(value) > 3.0e6) return {};
    // floor keeps the calendar day for a negative value with a fraction: -0.5 gives 29 December
    // 1899.
    return kOleEpoch.addDays(static_cast<qint64>(std::floor(value)));
}

void VariantDate::setDate(const QDate& d) {
    tag = DateTag;
    value = static_cast<double>(kOleEpoch.daysTo(d));
}

void FieldReader::operator()(float& v) {
    quint32 bits;
    take(&bits, 4);
    // The swap is done on the integer bits, and only then are they copied into the float.
    bits = qFromLittleEndian(bits);
    std::memcpy(&v, &bits, 4);
}

void FieldReader::operator()(VariantDate& v) {
    (*this)(v.tag);
    quint64 bits;
    take(&bits, 8);
    bits = qFromLittleEndian(bits);
    std::memcpy(&v.value, &bits, 8);
}

void FieldWriter::operator()(float v) {
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    bits = qToLittleEndian(bits);
    put(&bits, 4);
}

void FieldWriter::operator()(const VariantDate& v) {
    (*this)(v.tag);
    quint64 bits;
    std::memcpy(&bits, &v.value, 8);
    bits = qToLittleEndian(bits);
    put(&bits, 8);
}
