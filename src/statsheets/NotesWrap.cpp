#include "statsheets/NotesWrap.h"

#include "common/RecordFields.h"

namespace NotesWrap {

namespace {

bool isBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == u'\b' || c == u'\t';
}

} // namespace

QStringList lines(const QString& notes) {
    const QString text = RecordText::trimBlanks(notes).left(MaxCharacters);
    QStringList out;
    qsizetype pos = 0;
    for (int pass = 0; pass < MaxLines && pos < text.size(); ++pass) {
        QString line;
        while (pos < text.size()) {
            QChar c = text.at(pos++);
            if (isBreak(c)) c = u' ';
            line.append(c);
            if (c == u' ' && line.size() > BreakAfter) break;
        }
        if (!RecordText::trimBlanks(line).isEmpty()) out.append(line);
    }
    return out;
}

} // namespace NotesWrap
