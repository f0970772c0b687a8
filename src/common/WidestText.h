#pragma once

#include <QStringList>

class QFont;

// The width of the widest of many texts, as QFontMetrics::horizontalAdvance gives it,
// without laying out every text: each text is first summed from its characters' advances
// (one table look-up a character); only the texts whose sum comes within a margin of the
// widest measured are laid out whole, each distinct text once. Kerning and ligatures only
// narrow a text against its sum in the fonts we ship; rounding widens it by half a pixel at
// most; the margin, an average character, leaves room for far more. A text holding a
// character that may join its neighbours (from the combining marks on, or a surrogate) is
// always laid out whole.
namespace WidestText {

int of(const QFont& font, const QStringList& texts);

} // namespace WidestText
