#pragma once

#include "common/print/PrintSurface.h"

#include <QList>
#include <QPrinter>
#include <QStringList>

#include <map>
#include <optional>

// A print surface that records what the printouts draw: every text with its page,
// position and font, every line, the page breaks and the end. It measures by a fixed
// rule of its own, so tests can state exact twips: a character is 10 twips per point
// wide (11 in bold), and so is a tab column; a line 23 twips per point high. The page is 11520 x 16440 twips
// upright. Any operation can be made to fail (the n-th of its kind).
//
// The print dialog is asked of the Prompter with the surface's own QPrinter, as the
// real surface does.
class RecordingSurface : public PrintSurface {
public:
    struct Text {
        int page = 1;
        double x = 0, y = 0;
        QString text;
        Font font;
    };
    struct Line {
        int page = 1;
        QPointF from, to; // twips
        quint32 rgb = 0;
        int width = 1; // the pen, in dots of a 300 dpi printer
    };
    struct Circle {
        int page = 1;
        QPointF centre; // twips
        double radius = 0;
        quint32 rgb = 0;
        int width = 1;
    };
    // What was painted into an area (a graph): where, in which scale mode the page stood,
    // and the texts drawn, in order.
    struct Picture {
        int page = 1;
        QRectF area; // twips
        ScaleMode scaleMode = ScaleMode::Twips;
        QStringList texts;
    };
    enum class Op { Dialog, Begin, Text, Line, NewPage, End, Paint, Circle };

    static double widthOf(const Font& font, const QString& text) {
        return double(text.size()) * font.size * (font.bold ? 11 : 10);
    }
    static double lineHeightOf(double size) { return size * 23; }
    // A tab column is one character wide by the same rule.
    static double averageCharWidthOf(const Font& font) { return widthOf(font, QStringLiteral("x")); }

    // The n-th operation of that kind (from 1) fails; a failed dialog is not shown.
    void failAt(Op op, int n = 1) { m_failAt[op] = n; }

    QSizeF portrait{11520, 16440};
    double resolution = 300;

    QString documentName;
    std::optional<Orientation> begunWith;
    QList<Text> texts;
    QList<Line> lines;
    QList<Circle> circles;
    QList<Picture> pictures;
    int newPages = 0;
    int ends = 0;       // documents ended on the device
    QList<Op> failures; // the operations that failed
    QPrinter printer;   // the one the dialog was given

    // Pages of the document (0 when nothing was started).
    int pageCount() const { return begunWith ? newPages + 1 : 0; }
    // The recorded texts, in order.
    QStringList strings() const;
    // The first text equal to `text` (or starting with it when `prefix`), or nullptr.
    const Text* find(const QString& text, bool prefix = false) const;
    // Forgets what was recorded and the failures asked for.
    void clear();

protected:
    Choice deviceChoose(Prompter& prompter, const QString& name) override;
    QSizeF devicePageSize(Orientation orientation) const override {
        return orientation == Orientation::Portrait ? portrait : portrait.transposed();
    }
    double deviceResolution() const override { return resolution; }
    bool deviceBegin(Orientation orientation) override;
    double deviceTextWidth(const Font& font, const QString& text) const override {
        return widthOf(font, text);
    }
    double deviceLineHeight(const Font& font) const override { return lineHeightOf(font.size); }
    double deviceAverageCharWidth(const Font& font) const override { return averageCharWidthOf(font); }
    bool deviceText(const QPointF& topLeft, const Font& font, const QString& text) override;
    bool deviceLine(const QPointF& from, const QPointF& to, quint32 rgb) override;
    bool deviceCircle(const QPointF& centre, double radius, quint32 rgb) override;
    bool devicePaint(const QRectF& areaTwips, const Painting& painting) override;
    bool deviceNewPage() override;
    bool deviceEnd() override;

private:
    // Counts the operation; false when it is the one to fail.
    bool pass(Op op);
    std::map<Op, int> m_count;
    std::map<Op, int> m_failAt;
    int m_page = 1;
};
