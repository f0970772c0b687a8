#pragma once

#include "common/print/PrintSurface.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <memory>

class PipedAtomicWrite;

// The print surface on a real printer or a PDF file: QPainter on one QPrinter kept for
// the whole run, so the print dialog offers the last choice again. The painter works
// under a twips scale; a font of p points is set with a pixel size of 20 p, so text
// measures and draws in twips.
//
// A PDF file is written atomically: the printer writes it through PipedAtomicWrite, which
// sees every write that fails (the printer itself does not). The file is there whole
// under its name once the document ends, or the document fails and a file of that name
// stays as it was.
class QPrinterSurface : public PrintSurface {
public:
    QPrinterSurface();
    ~QPrinterSurface() override;

    QPrinter& printer() { return m_printer; }

    // The Qt font for a font of the printouts ("arial" and "courier new" resolve to the
    // metric-compatible Liberation faces).
    static QFont qtFont(const Font& font);
    // The smallest margin a page gets, as a printer's unprintable edge would give it.
    static constexpr double MinimumMarginInches = 0.25;

protected:
    Choice deviceChoose(Prompter& prompter, const QString& documentName) override;
    QSizeF devicePageSize(Orientation orientation) const override;
    double deviceResolution() const override;
    bool deviceBegin(Orientation orientation) override;
    double deviceTextWidth(const Font& font, const QString& text) const override;
    double deviceLineHeight(const Font& font) const override;
    double deviceAverageCharWidth(const Font& font) const override;
    bool deviceText(const QPointF& topLeft, const Font& font, const QString& text) override;
    bool deviceLine(const QPointF& from, const QPointF& to, quint32 rgb) override;
    bool deviceCircle(const QPointF& centre, double radius, quint32 rgb) override;
    bool devicePaint(const QRectF& areaTwips, const Painting& painting) override;
    bool deviceNewPage() override;
    bool deviceEnd() override;

private:
    QPageLayout layoutFor(Orientation orientation) const;
    bool beginPainting();
    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    // While a PDF file is being written: the file, and its name as the dialog chose it
    // (the printer writes to the pipe's name meanwhile).
    std::unique_ptr<PipedAtomicWrite> m_pdfFile;
    QString m_pdfName;
};
