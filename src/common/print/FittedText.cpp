#include "common/print/FittedText.h"

#include <cmath>

namespace {

constexpr double PointStep = 0.1; // how finely a text is made smaller

// The largest size, in steps of PointStep, at which `text` takes no more than `room`, or
// 0 when even `smallestPoints` is too large.
double sizeThatFits(PrintSurface& s, const QString& text, double room, double smallestPoints) {
    const double size = s.font().size;
    const double width = s.textWidth(text);
    if (width <= room) return size;
    // A text's width grows with its size; measuring again covers what rounding does.
    int tenths = int(std::floor(size * room / width / PointStep));
    const int smallest = int(std::lround(smallestPoints / PointStep));
    for (; tenths >= smallest; --tenths) {
        s.setFontSize(tenths * PointStep);
        const bool fits = s.textWidth(text) <= room;
        s.setFontSize(size);
        if (fits) return tenths * PointStep;
    }
    return 0;
}

// The longest beginning of `text` that, with "…" after it, takes no more than `room`.
QString cutToFit(const PrintSurface& s, const QString& text, double room) {
    const QString mark(QChar(0x2026));
    int lo = 0, hi = int(text.size()); // the answer lies in [lo, hi]
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (s.textWidth(text.left(mid) + mark) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo) + mark;
}

// What a text becomes within its room: the size it is printed in and the text shown.
struct Fit {
    double size;
    QString shown;
};

Fit fitWithin(PrintSurface& s, const QString& text, double room, double smallest) {
    const double fitted = sizeThatFits(s, text, room, smallest);
    if (fitted != 0) return {fitted, text};
    const double size = s.font().size;
    s.setFontSize(smallest);
    Fit cut{smallest, cutToFit(s, text, room)};
    s.setFontSize(size);
    return cut;
}

// Prints `fit` at x; a smaller text stands at the foot of the full-size line, and the
// position moves on as the full-size text would.
void printAt(PrintSurface& s, double x, const Fit& fit, PrintSurface::Advance advance) {
    const double size = s.font().size;
    if (fit.size == size) {
        s.setCurrentX(x);
        s.print(fit.shown, advance);
        return;
    }
    // The page break the full-size text would take, taken first.
    const double lineHeight = s.textHeight();
    if (s.currentY() > 0 && s.currentY() + lineHeight > s.scaleHeight()) s.newPage();
    const double top = s.currentY();
    s.setFontSize(fit.size);
    s.setCurrentY(top + lineHeight - s.textHeight());
    s.setCurrentX(x);
    s.print(fit.shown, PrintSurface::Advance::KeepPosition);
    s.setFontSize(size);
    if (advance == PrintSurface::Advance::NextLine) {
        s.setCurrentX(0);
        s.setCurrentY(top + lineHeight);
    } else {
        s.setCurrentY(top);
    }
}

} // namespace

void FittedText::print(PrintSurface& s, double x, const QString& text, double room,
                       PrintSurface::Advance advance, double smallest) {
    printAt(s, x, fitWithin(s, text, room, smallest), advance);
}

void FittedText::printCentred(PrintSurface& s, double left, const QString& text, double room,
                              PrintSurface::Advance advance) {
    const Fit fit = fitWithin(s, text, room, SmallestPoints);
    const double size = s.font().size;
    s.setFontSize(fit.size);
    const double width = s.textWidth(fit.shown);
    s.setFontSize(size);
    printAt(s, left + (room - width) / 2, fit, advance);
}
