#include "stats/CellFit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// A line edit keeps 2 pixels clear on either side of its text and scrolls the text once
// it and a pixel for the caret no longer fit between them.
constexpr int kLineEditMargin = 2;
constexpr int kNarrowest = 80; // percent of the font's normal width
constexpr int kSmallestPixels = 7;

// The width the line edit lays its text out in: inside its frame (the style's, when it
// has one) and its text margins, as the line edit itself works it out.
int textRoom(const QLineEdit* box) {
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->contentsRect();
    frame.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    frame.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    return contents.marginsRemoved(box->textMargins()).width() - 2 * kLineEditMargin;
}

bool fits(const QFont& font, const QString& text, int room) {
    return qRound(QFontMetricsF(font).horizontalAdvance(text)) + 1 <= room;
}

} // namespace

void CellFit::fitText(QLineEdit* box, const QFont& font) {
    const int room = textRoom(box);
    const QString text = box->text();
    // Narrower first, then smaller: the digits stay as tall as they can.
    QFont fitted = font;
    for (int pixels = font.pixelSize(); pixels >= kSmallestPixels; --pixels) {
        fitted.setPixelSize(pixels);
        for (int stretch = 100; stretch >= kNarrowest; stretch -= 5) {
            fitted.setStretch(stretch == 100 ? font.stretch() : stretch);
            if (fits(fitted, text, room)) {
                if (fitted != box->font()) box->setFont(fitted);
                return;
            }
        }
    }
    if (fitted != box->font()) box->setFont(fitted);
}

void CellFit::keepWhole(QLineEdit* box) {
    const QFont font = box->font();
    QObject::connect(box, &QLineEdit::textChanged, box, [box, font] { fitText(box, font); });
}
