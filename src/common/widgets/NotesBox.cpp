/*
 * Cuts a plain text box's text down to a record field's width, counting each line break as its
 * stored CR LF.
 */
#include "common/widgets/NotesBox.h"

#include <QPlainTextEdit>
#include <QTextCursor>

int NotesBox::storedLength(const QString& text) {
    // A lone line break counts two: "a\nb" gives 3 + 1 - 0 = 4.
    return int(text.size() + text.count(u'\n') - text.count(QStringLiteral("\r\n")));
}

bool NotesBox::keepWithin(QPlainTextEdit* box, int width) {
    QString notes = box->toPlainText();
    if (storedLength(notes) <= width) return false;
    int at = box->textCursor().position();
    // Removes characters just before the cursor, so what was just typed or pasted goes first.
    while (storedLength(notes) > width && at > 0)
        notes.remove(--at, 1);
    while (storedLength(notes) > width)
        notes.chop(1);
    box->setPlainText(notes);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(std::min<int>(at, int(notes.size())));
    box->setTextCursor(cursor);
    return true;
}
