#pragma once

class QFont;
class QLineEdit;

// The grid's cells (28 pixels) and the score boxes (24 and 32) are narrow: a value too wide
// for the box's font is drawn narrower, then smaller, until it shows whole, instead of
// scrolling its first digits out of sight. Shorter values keep the box's own font, and the
// box keeps its place and size.
namespace CellFit {
// Fits the box's text now, starting from `font`.
void fitText(QLineEdit* box, const QFont& font);
// Fits every text the box is given from now on, starting from the font it has now.
void keepWhole(QLineEdit* box);
} // namespace CellFit
