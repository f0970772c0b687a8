#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <optional>

// A text as a JSON string, quotes included, appended to `out`: the records of changes are written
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

// The strict reading of a JSON object that the program wrote: each key it asks for must be
// there with its type, and `only` refuses a key it does not know.
class JsonKeys {
public:
    explicit JsonKeys(const QJsonObject& o) : m_o(o) {}
    bool only(std::initializer_list<QLatin1StringView> names) {
        for (auto it = m_o.constBegin(); it != m_o.constEnd(); ++it) {
            bool known = false;
            for (const QLatin1StringView n : names)
                known = known || it.key() == n;
            if (!known) return false;
        }
        return true;
    }
    std::optional<QString> text(QLatin1StringView key) {
        const QJsonValue v = m_o.value(key);
        if (!v.isString()) return std::nullopt;
        return v.toString();
    }
    std::optional<bool> flag(QLatin1StringView key) {
        const QJsonValue v = m_o.value(key);
        if (!v.isBool()) return std::nullopt;
        return v.toBool();
    }
    std::optional<QJsonArray> list(QLatin1StringView key) {
        const QJsonValue v = m_o.value(key);
        if (!v.isArray()) return std::nullopt;
        return v.toArray();
    }

private:
    const QJsonObject& m_o;
};
