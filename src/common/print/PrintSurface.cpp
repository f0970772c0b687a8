/*
 * Keeps one document's state in m and turns the printout model into device calls: positions are
 * stored in twips and converted through unitsPerTwip for the scale mode. ready() begins the device
 * document lazily at the first drawing operation, so setOrientation still takes effect until then.
 * check() latches the first false from the device into m.failed, after which ready() refuses all
 * drawing, while endDoc() still ends a begun document, once.
 */
#include "common/print/PrintSurface.h"

#include <algorithm>

PrintSurface::Choice PrintSurface::chooseDevice(Prompter& prompter, const QString& documentName) {
    m = State();
    const Choice choice = deviceChoose(prompter, documentName);
    if (choice == Choice::Failed) m.failed = true;
    return choice;
}

void PrintSurface::setOrientation(Orientation orientation) {
    // A page under way keeps its orientation.
    if (!m.begun) m.orientation = orientation;
}

// Scale units per twip: Points gives 1/20, so 200 twips are 10 points; Pixels at 300 dpi gives
// 300/1440, so 1440 twips are 300 pixels.
double PrintSurface::unitsPerTwip() const {
    switch (m.scaleMode) {
    case ScaleMode::Points:
        return 1 / TwipsPerPoint;
    case ScaleMode::Pixels:
        return deviceResolution() / TwipsPerInch;
    case ScaleMode::Twips:
        break;
    }
    return 1;
}

double PrintSurface::scaleWidth() const {
    return fromTwips(devicePageSize(m.orientation).width());
}

double PrintSurface::scaleHeight() const {
    return fromTwips(devicePageSize(m.orientation).height());
}

double PrintSurface::textWidth(const QString& text) const {
    return fromTwips(deviceTextWidth(m.font, text));
}

double PrintSurface::textHeight() const {
    return fromTwips(deviceLineHeight(m.font));
}

bool PrintSurface::check(bool ok) {
    if (!ok) m.failed = true;
    return ok;
}

bool PrintSurface::ready() {
    if (m.failed || m.ended) return false;
    if (!m.begun) {
        m.begun = true;
        if (check(deviceBegin(m.orientation))) return true;
        m.ended = true; // no document was started: there is nothing to end
        return false;
    }
    return true;
}

void PrintSurface::print(const QString& text, Advance advance) {
    const double lineHeight = deviceLineHeight(m.font);
    if (!text.isEmpty()) {
        // A line that would pass the bottom starts a new page by itself.
        if (m.y > 0 && m.y + lineHeight > devicePageSize(m.orientation).height()) {
            // newPage() resets x to 0; x is restored so that the text keeps its column on the new
            // page.
            const double x = m.x;
            newPage();
            m.x = x;
        }
        if (ready()) check(deviceText(QPointF(m.x, m.y), m.font, text));
    }
    if (advance == Advance::KeepPosition) {
        m.x += deviceTextWidth(m.font, text);
    } else {
        m.x = 0;
        m.y += lineHeight;
    }
}

void PrintSurface::printLine() {
    print(QString());
}

void PrintSurface::tab(int column) {
    // Column 1 is x 0; with an average character 100 twips wide, column 11 is at 1000 twips.
    const double target = std::max(column - 1, 0) * deviceAverageCharWidth(m.font);
    if (m.x > target) printLine();
    m.x = target;
}

double PrintSurface::deviceAverageCharWidth(const Font& font) const {
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return deviceTextWidth(font, letters) / double(letters.size());
}

void PrintSurface::line(const QPointF& from, const QPointF& to, quint32 rgb) {
    // Coordinates arrive in scale units; dividing by unitsPerTwip gives twips, the device's unit.
    if (ready()) check(deviceLine(from / unitsPerTwip(), to / unitsPerTwip(), rgb));
}

void PrintSurface::circle(const QPointF& centre, double radius, quint32 rgb) {
    if (ready()) check(deviceCircle(centre / unitsPerTwip(), radius / unitsPerTwip(), rgb));
}

bool PrintSurface::paint(const QRectF& areaTwips, const Painting& painting) {
    return ready() && devicePaint(areaTwips, painting);
}

void PrintSurface::newPage() {
    if (!ready()) return;
    check(deviceNewPage());
    ++m.page;
    m.x = 0;
    m.y = 0;
}

void PrintSurface::endDoc() {
    if (m.ended) return;
    m.ended = true;
    if (m.begun && !deviceEnd()) m.failed = true;
}
