/*
 * Builds the refusal message for boxes whose text Windows-1252 cannot hold, naming each box with
 * its unstorable characters once each. refuse shows that message through the Prompter after a
 * beep.
 */
#include "common/text/UnstorableText.h"

#include "common/text/Win1252.h"

#include <QStringList>

namespace {

// A character as the message shows it: itself, or its code when it would not show.
QString shown(char32_t code) {
    // Characters that would not show are given by code, padded to four hex digits and upper-cased,
    // so 0x200d becomes "U+200D".
    if (!QChar::isPrint(code) || QChar::isMark(code) || QChar::isSpace(code))
        return QStringLiteral("U+%1").arg(uint(code), 4, 16, QChar(u'0')).toUpper();
    return QString::fromUcs4(&code, 1);
}

} // namespace

QString UnstorableText::refusal(const QString& notSaved, const QList<Box>& boxes) {
    QStringList lines;
    for (const Box& box : boxes) {
        QStringList characters;
        for (const char32_t code : Win1252::unstorable(box.text).toUcs4())
            characters.append(shown(code));
        // A box whose text is all storable adds no line, so only the boxes to change are listed.
        if (!characters.isEmpty()) lines.append(box.name + QStringLiteral(": ") + characters.join(u' '));
    }
    // With nothing unstorable there is no refusal, and refuse returns false without a beep.
    if (lines.isEmpty()) return {};
    // The closing sentence says "that box" or "those boxes" according to how many boxes are
    // listed.
    return notSaved + QStringLiteral("\nThe team files cannot hold these characters:\n") + lines.join(u'\n') +
           (lines.size() == 1 ? QStringLiteral("\nChange them in that box and save again.")
                              : QStringLiteral("\nChange them in those boxes and save again."));
}

bool UnstorableText::refuse(Prompter& prompter, const QString& notSaved, const QList<Box>& boxes,
                            const QString& title) {
    const QString text = refusal(notSaved, boxes);
    if (text.isEmpty()) return false;
    prompter.beep();
    prompter.message(text, Prompter::Exclamation, title);
    return true;
}
