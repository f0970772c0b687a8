#pragma once

#include "common/records/RecordFields.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// Reads text fields that repeat from record to record (a schedule's team and opponent
// names, its game times) once per distinct stored value: a long schedule names a dozen
// opponents thousands of times. The texts are those of FixedText::text and raw.
class RepeatedTexts {
public:
    // text() without its leading and trailing blanks (RecordText::trimBlanks).
    template <int N> QString trimmed(const FixedText<N>& field) {
        return find(field.bytes.data(), N, Trimmed);
    }
    // raw(): every stored character, padding included.
    template <int N> QString raw(const FixedText<N>& field) { return find(field.bytes.data(), N, Raw); }

private:
    enum Form : char { Trimmed, Raw };
    QString find(const char* data, int width, Form form);

    QHash<QByteArray, QString> m_texts; // by form and stored bytes
    QByteArray m_key;
};
