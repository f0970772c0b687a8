#pragma once

#include <QString>

// A text as a JSON string, quotes included, appended to `out`: the journals are written
// by hand, since building a QJsonDocument of thousands of steps costs more than the steps.
inline void appendJsonString(QString& out, const QString& text) {
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}
