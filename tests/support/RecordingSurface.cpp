/*
 * Implements the device calls of RecordingSurface: each one first goes through pass(), which
 * counts it by kind and may fail it, and only a call that passes is recorded. The current page
 * number is reset by deviceBegin and raised by deviceNewPage, and it is stamped on every text,
 * line, circle and picture. clear() forgets both the records and the failure plan.
 */
#include "RecordingSurface.h"

#include "TextCapture.h"
#include "common/seams/Prompter.h"

#include <QPainter>

// Counts start at 1, and only the call whose count equals the planned one fails: with
// failAt(Op::Line, 2) the first and third lines are drawn and the second is listed in failures.
bool RecordingSurface::pass(Op op) {
    const int n = ++m_count[op];
    const auto it = m_failAt.find(op);
    if (it != m_failAt.end() && it->second == n) {
        failures.append(op);
        return false;
    }
    return true;
}

// The name is kept and given to the printer even when the dialog then fails, so a test can still
// check it; a failed dialog never reaches the prompter.
PrintSurface::Choice RecordingSurface::deviceChoose(Prompter& prompter, const QString& name) {
    documentName = name;
    printer.setDocName(name);
    if (!pass(Op::Dialog)) return Choice::Failed;
    return prompter.choosePrinter(printer) ? Choice::Chosen : Choice::Cancelled;
}

// The orientation is noted before the failure check, so a failed begin still makes pageCount() 1.
bool RecordingSurface::deviceBegin(Orientation orientation) {
    begunWith = orientation;
    m_page = 1;
    return pass(Op::Begin);
}

bool RecordingSurface::deviceText(const QPointF& topLeft, const Font& font, const QString& text) {
    if (!pass(Op::Text)) return false;
    texts.append({m_page, topLeft.x(), topLeft.y(), text, font});
    return true;
}

bool RecordingSurface::deviceLine(const QPointF& from, const QPointF& to, quint32 rgb) {
    if (!pass(Op::Line)) return false;
    lines.append({m_page, from, to, rgb, drawWidth()});
    return true;
}

bool RecordingSurface::deviceCircle(const QPointF& centre, double radius, quint32 rgb) {
    if (!pass(Op::Circle)) return false;
    circles.append({m_page, centre, radius, rgb, drawWidth()});
    return true;
}

bool RecordingSurface::devicePaint(const QRectF& areaTwips, const Painting& painting) {
    if (!pass(Op::Paint)) return false;
    // The capture is square on the longer side, 16440 by 16440 twips for the default page, so a
    // painting fits in either orientation.
    TextCapture capture(portrait.toSize().expandedTo(portrait.transposed().toSize()));
    {
        // The painter ends with this block, before the captured texts are read.
        QPainter painter(&capture);
        painting(painter, areaTwips);
    }
    pictures.append({m_page, areaTwips, scaleMode(), capture.texts()});
    return true;
}

bool RecordingSurface::deviceNewPage() {
    if (!pass(Op::NewPage)) return false;
    ++newPages;
    ++m_page;
    return true;
}

bool RecordingSurface::deviceEnd() {
    if (!pass(Op::End)) return false;
    ++ends;
    return true;
}

QStringList RecordingSurface::strings() const {
    QStringList out;
    for (const Text& t : texts)
        out.append(t.text);
    return out;
}

const RecordingSurface::Text* RecordingSurface::find(const QString& text, bool prefix) const {
    for (const Text& t : texts)
        if (prefix ? t.text.startsWith(text) : t.text == text) return &t;
    return nullptr;
}

// The counts go too, so a failAt set after clear counts from the next call; m_page is left for
// deviceBegin to reset.
void RecordingSurface::clear() {
    documentName.clear();
    begunWith.reset();
    texts.clear();
    lines.clear();
    circles.clear();
    pictures.clear();
    newPages = 0;
    ends = 0;
    failures.clear();
    m_count.clear();
    m_failAt.clear();
}
