#pragma once

#include <QByteArray>
#include <QString>

// Text in the record files is one byte per character in Windows-1252. This is the only
// place where those bytes become QString and back; nothing depends on Qt's ICU build.
namespace Win1252 {

QString decode(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encode(const QString& text);
// Upper case one character at a time, within this code page: a letter whose capital the
// code page lacks (ß, µ) stays as it is, so the text keeps its length.
QString toUpper(const QString& text);
// Whether Windows-1252 has a byte for the character (a Unicode code point).
bool holds(char32_t code);
// The characters of the text that Windows-1252 cannot hold, each once, in order.
QString unstorable(const QString& text);

} // namespace Win1252
