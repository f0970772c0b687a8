#pragma once

#include <QStringList>

class QFont;

// The width of the widest of many texts, as QFontMetrics::horizontalAdvance gives it,
// without laying out every text. Each text is first summed from its characters' advances
// (one table look-up a character); only the texts whose sum comes within a margin (two
// pixels) of the widest can be the widest. Of these, texts of the same shape are laid out
// once: a shape is the text's sequence of character advances and of the kerning of each
// pair of neighbours, each pair laid out once on its own. A season against one opponent,
// whose captions differ only in their dates, is a few dozen shapes however long it is.
//
// Laid out, a text is its sum less what kerning and ligatures take away: the fonts the
// program is installed with (DejaVu, Liberation) only narrow a text, so rounding widens
// one by half a pixel at most, and the margin leaves room for a font whose kerning widens
// a pair a little. Texts of one shape are laid out alike when the font kerns pairs of
// characters and nothing longer; a shape whose text, laid out, is not its advances and
// pair kerning added up has each of its texts laid out. A text holding a character that
// may join its neighbours (from the combining marks on, or a surrogate) is always laid
// out, as is every text of a short list.
namespace WidestText {

// What a search laid out: whole texts, and pairs of characters for their kerning.
struct Layouts {
    int texts = 0;
    int pairs = 0;
};

int of(const QFont& font, const QStringList& texts, Layouts* layouts = nullptr);

} // namespace WidestText
