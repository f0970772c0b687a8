#include "stats/CellFit.h"

#include <QFontMetricsF>
#include <QLineEdit>

namespace {

// A line edit keeps 2 pixels clear on either side of its text and scrolls the text once
// it and a pixel for the caret no longer fit between them.
constexpr int kLineEditMargin = 2;
constexpr int kNarrowest = 80; // percent of the font's normal width
constexpr int kSmallestPixels = 7;

bool fits(const QFont& font, const QString& text, int room) {
    return qRound(QFontMetricsF(font).horizontalAdvance(text)) + 1 <= room;
}

} // namespace

void CellFit::fitText(QLineEdit* cell, const QFont& font) {
    const QMargins margins = cell->textMargins();
    const int room = cell->contentsRect().width() - margins.left() - margins.right() - 2 * kLineEditMargin;
    const QString text = cell->text();
    // Narrower first, then smaller: the digits stay as tall as they can.
    QFont fitted = font;
    for (int pixels = font.pixelSize(); pixels >= kSmallestPixels; --pixels) {
        fitted.setPixelSize(pixels);
        for (int stretch = 100; stretch >= kNarrowest; stretch -= 5) {
            fitted.setStretch(stretch == 100 ? font.stretch() : stretch);
            if (fits(fitted, text, room)) {
                if (fitted != cell->font()) cell->setFont(fitted);
                return;
            }
        }
    }
    if (fitted != cell->font()) cell->setFont(fitted);
}
