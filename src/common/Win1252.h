#pragma once

#include <QByteArray>
#include <QString>

// Text in the record files is one byte per character in Windows-1252. This is the only
// place where those bytes become QString and back; nothing depends on Qt's ICU build.
namespace Win1252 {

QString decode(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?', as the old program stored them.
QByteArray encode(const QString& text);

} // namespace Win1252
