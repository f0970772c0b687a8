#pragma once

#include <QStringList>

class QFont;

// The width of the widest of many texts, as QFontMetrics::horizontalAdvance gives it,
// without laying out every text: each text is first summed from its characters' advances
// (one table look-up a character); only the texts whose sum comes within a margin of the
// widest measured are laid out whole, each distinct text once. Laid out, a text is its
// sum rounded to the pixel, less what kerning and ligatures take away: the fonts the
// program is installed with (DejaVu, Liberation) only narrow a text, so rounding widens
// one by half a pixel at most, and the margin of two pixels leaves room for a font whose
// kerning widens a pair a little. A text holding a character that may join its neighbours (from the combining
// marks on, or a surrogate) is always laid out.
namespace WidestText {

int of(const QFont& font, const QStringList& texts);

} // namespace WidestText
