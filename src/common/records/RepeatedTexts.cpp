/*
 * Decodes each distinct stored text once, caching it by form and stored bytes.
 */
#include "common/records/RepeatedTexts.h"

#include <cstring>

QString RepeatedTexts::find(const char* data, int width, Form form) {
    m_key.resize(width + 1);
    // The form byte comes first so trimmed and raw texts of equal bytes stay apart: width 10 gives
    // an 11-byte key.
    m_key[0] = char(form);
    std::memcpy(m_key.data() + 1, data, size_t(width));
    if (const auto it = m_texts.constFind(m_key); it != m_texts.constEnd()) return *it;
    const QString text = form == Trimmed ? RecordText::trimBlanks(RecordText::decode(data, width, true))
                                         : RecordText::decode(data, width, false);
    m_texts.insert(m_key, text);
    return text;
}
