#pragma once

#include <QString>

#include <algorithm>

// True when a box shows the text as it stands, on one line: no control or format character
// (no tab, line break, NUL, right-to-left mark ...), no line or paragraph separator.
inline bool isPlainLine(const QString& text) {
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}
