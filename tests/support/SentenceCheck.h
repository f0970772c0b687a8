#pragma once

#include <QString>

// What keeps a box's text from ending as a sentence does; empty when nothing. The
// system's or a helper's own words may be quoted as they stand, but a full stop of the
// box's own goes after the quotation, never into it.
inline QString sentenceFault(const QString& text) {
    if (!text.endsWith(u'.')) return QStringLiteral("does not end with a full stop");
    if (text.contains(QStringLiteral(".\"")))
        return QStringLiteral("ends a quotation with a full stop of its own");
    return QString();
}
