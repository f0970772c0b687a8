#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <functional>

class Prompter;
class QPainter;

// The page the printouts draw on, in the model every printout was written for: the
// program sets a font by name and point size, places the print position (CurrentX,
// CurrentY, the text's top-left corner) and prints a text, which moves the position
// behind it or, at the end of a line, to the left edge one line lower. Positions and
// widths are in the units of the scale mode (twips unless a printout chooses another)
// from the top-left corner of the printable area.
//
// A text line that would reach past the bottom of the page goes to the top of a new page,
// so nothing a printout prints is ever lost below the page.
//
// Failures latch: once an operation of the device fails, nothing more is drawn, but the
// end of the document is still tried so that the pages printed so far are sent. A
// printout checks failed() once, at its end.
//
// The device below (a printer, a PDF file, or a recording for tests) gives a few
// primitives, all in twips.
class PrintSurface {
public:
    enum class Orientation { Portrait = 1, Landscape = 2 };
    enum class ScaleMode { Twips, Points, Pixels };
    enum class Choice { Chosen, Cancelled, Failed };
    enum class Advance { NextLine, KeepPosition };

    struct Font {
        QString name = QStringLiteral("arial");
        double size = 10; // points
        bool bold = false;
        bool italic = false;
        bool operator==(const Font&) const = default;
    };

    static constexpr double TwipsPerInch = 1440;
    static constexpr double TwipsPerPoint = 20;

    virtual ~PrintSurface() = default;

    // Starts a new document named `documentName` (the print dialog proposes a file name
    // from it) and lets the user choose the printer. Everything of the previous document
    // is forgotten: portrait, twips, the default font, position (0, 0), no failure.
    Choice chooseDevice(Prompter& prompter, const QString& documentName);

    // Set before the first output; governs the page and scaleWidth/scaleHeight.
    void setOrientation(Orientation orientation);
    Orientation orientation() const { return m.orientation; }
    void setScaleMode(ScaleMode mode) { m.scaleMode = mode; }
    ScaleMode scaleMode() const { return m.scaleMode; }
    // The printable area in scale units.
    double scaleWidth() const;
    double scaleHeight() const;

    void setFontName(const QString& name) { m.font.name = name; }
    void setFontSize(double points) { m.font.size = points; }
    void setFontBold(bool bold) { m.font.bold = bold; }
    void setFontItalic(bool italic) { m.font.italic = italic; }
    const Font& font() const { return m.font; }

    double currentX() const { return fromTwips(m.x); }
    double currentY() const { return fromTwips(m.y); }
    void setCurrentX(double x) { m.x = toTwips(x); }
    void setCurrentY(double y) { m.y = toTwips(y); }

    // Width of a text and height of a line in the font in force, in scale units.
    double textWidth(const QString& text) const;
    double textHeight() const;

    // Prints `text` at the print position; then the position moves behind the text
    // (KeepPosition) or to the left edge one line lower (NextLine).
    void print(const QString& text, Advance advance = Advance::NextLine);
    // An empty line: the position moves to the left edge one line lower.
    void printLine();
    // Moves the position to text column `column` (from 1; a column is one average
    // character of the font in force wide). A column left of the position is taken on
    // the next line.
    void tab(int column);
    // A straight line; `rgb` is 0xRRGGBB.
    void line(const QPointF& from, const QPointF& to, quint32 rgb = 0);
    // A whole circle, not filled.
    void circle(const QPointF& centre, double radius, quint32 rgb = 0);
    // The width of the pen that draws lines and circles, in dots of a 300 dpi printer, so
    // that a stroke is as wide on every printer: 1 (a 0.24 pt stroke) unless a printout
    // sets another. Every new document starts with 1.
    void setDrawWidth(int dots) { m.drawWidth = std::max(1, dots); }
    int drawWidth() const { return m.drawWidth; }
    static constexpr double TwipsPerDot = TwipsPerInch / 300;
    // Lets `painting` draw with a QPainter into an area of the page given in twips from
    // the printable area's top-left, whatever the scale mode: the same physical size on
    // every printer. The painter's coordinates are twips; texts stay texts. False when
    // the device could not draw; unlike the other operations this does not latch a
    // failure, so that the caller can report it its own way and finish the page.
    using Painting = std::function<void(QPainter& painter, const QRectF& area)>;
    bool paint(const QRectF& areaTwips, const Painting& painting);
    // Ends the page; output goes on at the top of the next one.
    void newPage();
    // Ends the document and sends it, also after a failure (what was printed goes out).
    void endDoc();

    bool failed() const { return m.failed; }
    // The page being printed, from 1.
    int page() const { return m.page; }

protected:
    // The device. Each drawing primitive returns false when it failed.
    virtual Choice deviceChoose(Prompter& prompter, const QString& documentName) = 0;
    // The printable area for an orientation, in twips.
    virtual QSizeF devicePageSize(Orientation orientation) const = 0;
    // Dots per inch of the device, for the pixel scale.
    virtual double deviceResolution() const = 0;
    virtual bool deviceBegin(Orientation orientation) = 0;
    virtual double deviceTextWidth(const Font& font, const QString& text) const = 0;
    virtual double deviceLineHeight(const Font& font) const = 0;
    // By default the mean width of the letters.
    virtual double deviceAverageCharWidth(const Font& font) const;
    virtual bool deviceText(const QPointF& topLeft, const Font& font, const QString& text) = 0;
    // Lines and circles are drawn drawWidth() dots wide.
    virtual bool deviceLine(const QPointF& from, const QPointF& to, quint32 rgb) = 0;
    virtual bool deviceCircle(const QPointF& centre, double radius, quint32 rgb) = 0;
    virtual bool devicePaint(const QRectF& areaTwips, const Painting& painting) = 0;
    virtual bool deviceNewPage() = 0;
    virtual bool deviceEnd() = 0;

private:
    double unitsPerTwip() const;
    double toTwips(double units) const { return units / unitsPerTwip(); }
    double fromTwips(double twips) const { return twips * unitsPerTwip(); }
    // Starts the document on the device at the first output; false when it is not usable.
    bool ready();
    bool check(bool ok);

    // What one document sets; a new document starts from these values.
    struct State {
        Orientation orientation = Orientation::Portrait;
        ScaleMode scaleMode = ScaleMode::Twips;
        Font font;
        double x = 0, y = 0; // twips
        int drawWidth = 1;   // dots of a 300 dpi printer
        int page = 1;
        bool begun = false;
        bool ended = false;
        bool failed = false;
    } m;
};
