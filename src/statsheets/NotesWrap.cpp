/*
 * Builds up to MaxLines lines in a single pass over the cleaned text, with `pos` carried from one
 * line to the next.
 */
#include "statsheets/NotesWrap.h"

#include "common/records/RecordFields.h"

namespace NotesWrap {

namespace {

bool isBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == u'\b' || c == u'\t';
}

} // namespace

QStringList lines(const QString& notes) {
    QString text = RecordText::trimBlanks(notes).left(MaxCharacters);
    for (QChar& c : text)
        if (isBreak(c)) c = u' ';
    // Counts from `from` up to the next blank, or to the end of the text when no blank follows.
    const auto wordLength = [&text](qsizetype from) {
        const qsizetype end = text.indexOf(u' ', from);
        return (end < 0 ? text.size() : end) - from;
    };
    QStringList out;
    qsizetype pos = 0;
    for (int pass = 0; pass < MaxLines && pos < text.size(); ++pass) {
        QString line;
        bool blankInLine = false;
        while (pos < text.size()) {
            const QChar c = text.at(pos);
            if (c != u' ') {
                // A word longer than a line starts a line of its own...
                if (line.endsWith(u' ') && wordLength(pos) > LongestWord) break;
                // ...and is cut where it fills one.
                if (!blankInLine && line.size() == LongestWord) break;
            }
            ++pos;
            line.append(c);
            if (c == u' ') {
                blankInLine = true;
                // After the blank is appended, size() > 75 means it was the 76th character or
                // later.
                if (line.size() > BreakAfter) break;
            }
        }
        // A line of blanks only is dropped but still uses up one of the MaxLines passes.
        if (!RecordText::trimBlanks(line).isEmpty()) out.append(line);
    }
    return out;
}

} // namespace NotesWrap
