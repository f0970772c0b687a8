#pragma once

class QFont;
class QLineEdit;

// The grid's cells are narrow (28 pixels): a value too wide for the cell's font is drawn
// narrower, then smaller, until it shows whole, instead of scrolling its first digits out
// of sight. Shorter values keep the cell's own font.
namespace CellFit {
void fitText(QLineEdit* cell, const QFont& font);
}
