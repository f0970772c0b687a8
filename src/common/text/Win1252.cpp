/*
 * Converts between text and Windows-1252 bytes. Bytes 0x80–0x9F go through one table; every other
 * byte is the same number as its character. encodeOne is shared by encode, toUpper, holds and
 * unstorable, so all four agree on what can be stored: a '?' from encodeOne means the character
 * cannot be stored.
 */
#include "common/text/Win1252.h"

#include <QStringList>

#include <array>

namespace {

// 0x80-0x9F; 0 marks the five bytes that Windows-1252 leaves undefined (read as the C1 control).
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeOne(char16_t c) {
    // ASCII and 0xA0–0xFF have the same numbers in Unicode and Windows-1252, so they pass through
    // as one byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c && c != 0) return static_cast<char>(0x80 + i);
    // This matches decode, which keeps such bytes as the same C1 character, so they read and write
    // back unchanged.
    if (c >= 0x80 && c < 0xA0) // undefined slots round-trip as themselves
        return static_cast<char>(c);
    // Anything else becomes '?', which is why holds checks a literal '?' on its own.
    return '?';
}

} // namespace

QString Win1252::decode(const QByteArray& bytes) {
    QString out;
    // Each byte gives exactly one character, so the output is sized once and filled by index.
    out.resize(bytes.size());
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0) c = kHigh[b - 0x80];
        out[i] = QChar(c);
    }
    return out;
}

QByteArray Win1252::encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text)
        out.append(encodeOne(ch.unicode()));
    return out;
}

QString Win1252::toUpper(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const QChar upper = c.toUpper(); // the one-character mapping: ß has none
        // A character is upper-cased only when the upper-case form can be stored; otherwise it
        // stays as it is.
        if (upper != c && encodeOne(upper.unicode()) != '?') c = upper;
    }
    return out;
}

bool Win1252::holds(char32_t code) {
    // Characters beyond 0xFFFF never fit. A literal '?' also encodes to '?' yet can be stored, so
    // it is accepted first.
    return code < 0x10000 && (code == u'?' || encodeOne(char16_t(code)) != '?');
}

QString Win1252::unstorable(const QString& text) {
    QString out;
    for (const uint code : text.toUcs4()) {
        if (holds(code)) continue;
        const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        // Each unstorable character is listed once, in the order it first appears.
        if (!out.contains(character)) out.append(character);
    }
    return out;
}
