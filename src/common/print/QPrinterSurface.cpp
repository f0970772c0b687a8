/*
 * Implements PrintSurface's device primitives on a QPrinter and one QPainter, all in twips:
 * deviceBegin scales the painter from twips to printer dots, and qtFont sizes fonts in pixels of
 * that twip space so that measuring and drawing agree. Page sizes come from the printer's layout,
 * with each margin raised to at least MinimumMarginInches. For a PDF file, beginPainting points
 * the printer at a PipedAtomicWrite's writer path, and deviceEnd puts the chosen name back and
 * finishes that write.
 */
#include "common/print/QPrinterSurface.h"

#include "common/files/PipedAtomicWrite.h"
#include "common/seams/Prompter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>

#include <algorithm>

namespace {

// The faces our pages were laid out with, and the free faces of the same metrics.
QString familyFor(const QString& name) {
    static const QHash<QString, QString> faces{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    // Unknown names pass through unchanged; the lookup ignores case and surrounding blanks, so "
    // Arial" maps to Liberation Sans.
    return faces.value(name.trimmed().toLower(), name);
}

// A file name made of the document's name: no folder separators or control characters.
QString fileNameOf(const QString& documentName) {
    QString name;
    for (const QChar c : documentName.trimmed())
        name.append(c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ? u'-' : c);
    return name.isEmpty() ? QStringLiteral("print") : name;
}

} // namespace

QPrinterSurface::QPrinterSurface() = default;

QPrinterSurface::~QPrinterSurface() {
    if (m_painter.isActive()) (void)deviceEnd();
}

QFont QPrinterSurface::qtFont(const Font& font) {
    QFont f(familyFor(font.name));
    const QString lower = font.name.trimmed().toLower();
    // Only names beginning with "courier" are made monospace and fixed-pitch; every other name
    // gets the sans-serif hint.
    f.setStyleHint(lower.startsWith(QStringLiteral("courier")) ? QFont::Monospace : QFont::SansSerif);
    if (f.styleHint() == QFont::Monospace) f.setFixedPitch(true);
    // Pixel size in twips, the painter's logical unit: 10 points gives 200; the floor of 1 keeps a
    // zero or tiny size usable.
    f.setPixelSize(std::max(1, qRound(font.size * TwipsPerPoint)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // The same advance widths for measuring and for drawing, whatever the device.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

PrintSurface::Choice QPrinterSurface::deviceChoose(Prompter& prompter, const QString& documentName) {
    // A document left open by an earlier printout is ended before the dialog changes the printer.
    if (m_painter.isActive()) (void)deviceEnd();
    m_printer.setDocName(documentName.trimmed());
    // After a PDF, propose the new document's name in the same folder.
    if (const QString last = m_printer.outputFileName(); !last.isEmpty())
        m_printer.setOutputFileName(QFileInfo(last).absolutePath() + u'/' + fileNameOf(documentName) +
                                    QStringLiteral(".pdf"));
    if (!prompter.choosePrinter(m_printer)) return Choice::Cancelled;
    // A confirmed dialog with a printer that is not valid counts as a failure, not as a cancel.
    return m_printer.isValid() ? Choice::Chosen : Choice::Failed;
}

QPageLayout QPrinterSurface::layoutFor(Orientation orientation) const {
    QPageLayout layout = m_printer.pageLayout();
    layout.setOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
    layout.setUnits(QPageLayout::Inch);
    QMarginsF m = layout.margins();
    // Each margin is only raised, never lowered, so the area from paintRect lies within at least
    // the minimum margin.
    m.setLeft(std::max(m.left(), MinimumMarginInches));
    m.setTop(std::max(m.top(), MinimumMarginInches));
    m.setRight(std::max(m.right(), MinimumMarginInches));
    m.setBottom(std::max(m.bottom(), MinimumMarginInches));
    layout.setMargins(m);
    return layout;
}

QSizeF QPrinterSurface::devicePageSize(Orientation orientation) const {
    // paintRect in inches times 1440: a printable area 8 inches wide is 11,520 twips.
    return layoutFor(orientation).paintRect(QPageLayout::Inch).size() * TwipsPerInch;
}

double QPrinterSurface::deviceResolution() const {
    return m_printer.resolution();
}

bool QPrinterSurface::deviceBegin(Orientation orientation) {
    m_printer.setPageLayout(layoutFor(orientation));
    if (!beginPainting()) return false;
    // Printer dots per twip: at 600 dpi this is 600/1440, so 1440 twips drawn span 600 dots.
    const double scale = m_printer.resolution() / TwipsPerInch;
    m_painter.scale(scale, scale);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    return true;
}

double QPrinterSurface::deviceTextWidth(const Font& font, const QString& text) const {
    return QFontMetricsF(qtFont(font), &m_printer).horizontalAdvance(text);
}

double QPrinterSurface::deviceAverageCharWidth(const Font& font) const {
    return QFontMetricsF(qtFont(font), &m_printer).averageCharWidth();
}

double QPrinterSurface::deviceLineHeight(const Font& font) const {
    return QFontMetricsF(qtFont(font), &m_printer).lineSpacing();
}

bool QPrinterSurface::deviceText(const QPointF& topLeft, const Font& font, const QString& text) {
    if (!m_painter.isActive()) return false;
    const QFont f = qtFont(font);
    m_painter.setFont(f);
    m_painter.setPen(Qt::black);
    // The position is the text's top-left corner; QPainter places the baseline.
    m_painter.drawText(topLeft + QPointF(0, QFontMetricsF(f, &m_printer).ascent()), text);
    return true;
}

bool QPrinterSurface::deviceLine(const QPointF& from, const QPointF& to, quint32 rgb) {
    if (!m_painter.isActive()) return false;
    // Pen width in twips: one dot is 1440/300 = 4.8 twips, so 2 dots are 9.6 twips whatever the
    // printer's resolution.
    m_painter.setPen(QPen(QColor::fromRgb(rgb), drawWidth() * TwipsPerDot));
    m_painter.drawLine(from, to);
    return true;
}

bool QPrinterSurface::deviceCircle(const QPointF& centre, double radius, quint32 rgb) {
    if (!m_painter.isActive()) return false;
    m_painter.setPen(QPen(QColor::fromRgb(rgb), drawWidth() * TwipsPerDot));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(centre, radius, radius);
    return true;
}

bool QPrinterSurface::devicePaint(const QRectF& areaTwips, const Painting& painting) {
    if (!m_painter.isActive()) return false;
    m_painter.save();
    // save() and restore() keep the painting's pen, brush and transform away from the texts and
    // lines drawn later.
    painting(m_painter, areaTwips);
    m_painter.restore();
    return m_painter.isActive();
}

bool QPrinterSurface::deviceNewPage() {
    return m_painter.isActive() && m_printer.newPage();
}

bool QPrinterSurface::beginPainting() {
    const QString fileName = m_printer.outputFileName();
    // Printers, and PDF output without a file name, are painted on directly.
    if (m_printer.outputFormat() != QPrinter::PdfFormat || fileName.isEmpty())
        return m_painter.begin(&m_printer);
    // Into a PDF file: the printer writes to the pipe until the end of the document.
    m_pdfFile = std::make_unique<PipedAtomicWrite>(fileName);
    if (!m_pdfFile->ready()) {
        m_pdfFile.reset();
        return false;
    }
    m_pdfName = fileName;
    // The printer writes to the writer path; m_pdfName keeps the chosen name for deviceEnd to put
    // back.
    m_printer.setOutputFileName(m_pdfFile->writerPath());
    if (m_painter.begin(&m_printer)) return true;
    // On failure the chosen name is put back so the next dialog proposes its folder.
    m_printer.setOutputFileName(m_pdfName);
    m_pdfFile.reset();
    return false;
}

bool QPrinterSurface::deviceEnd() {
    const bool ended = m_painter.end();
    if (!m_pdfFile) return ended;
    // The printer has closed the pipe: the file is whole, or it fails now.
    m_printer.setOutputFileName(m_pdfName);
    // When the painter's end failed, finish() is not called and the write is dropped, so the
    // result is false.
    const bool written = ended && m_pdfFile->finish().ok();
    m_pdfFile.reset();
    return written;
}
