/*
 * Makes the file names and titles offered when a graph is saved: text is cut to plain ASCII
 * characters and at most 80 of them, and a proposal is kept from naming a folder.
 */
#include "graphs/GraphNames.h"

namespace GraphNames {

namespace {
constexpr qsizetype kMaxLength = 80;
}

QString keepPlainCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'-' || u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
            (u >= u'a' && u <= u'z'))
            out.append(c);
    }
    return out;
}

// " Hawks ", "Goals", "Game 3" give "Hawks-Goals-Game 3". A game text of exactly "Game Filter"
// adds nothing. Filtering comes before the cut, so the 80 counts kept characters.
QString teamGraphFileName(const QString& teamName, const QString& graphTitle, const QString& gameText) {
    QString name = teamName.trimmed() + u'-' + graphTitle;
    const QString game = gameText.trimmed();
    if (game != QLatin1String("Game Filter")) name += u'-' + game;
    return keepPlainCharacters(name).left(kMaxLength);
}

QString teamGraphExportTitle(const QString& caption, const QString& teamName, const QString& graphTitle) {
    QString covered = caption.trimmed();
    // Only the prefix that the filter's Apply puts before its description is cut: a
    // "-" in the team's name stays where it is.
    for (const QString& view : {QStringLiteral("  Offensive - "), QStringLiteral("  Goalie - ")}) {
        const QString prefix = teamName + view;
        if (covered.startsWith(prefix)) {
            covered = covered.mid(prefix.size());
            break;
        }
    }
    return (keepPlainCharacters(covered) + u'-' + graphTitle).left(kMaxLength);
}

// Characters are replaced, never removed, so the proposal keeps its length.
QString safeProposal(const QString& name) {
    QString out = name;
    for (QChar& c : out)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) c = u'-';
    return out;
}

} // namespace GraphNames
