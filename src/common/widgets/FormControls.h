#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <initializer_list>

// Small makers for the controls every form builds the same way.
namespace FormControls {

// A label that shows its text as typed: a name that looks like markup stays text.
inline QLabel* plainLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A button that never turns into the default button of its window (Enter in a box must
// not press it).
inline QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The one-shot timer a manager starts as it opens.
inline QTimer* oneShot(const QString& name, int delayMs, QObject* parent) {
    auto* t = new QTimer(parent);
    t->setObjectName(name);
    t->setSingleShot(true);
    t->setInterval(delayMs);
    return t;
}

// How a screen turns the design's twips into pixels (15 twips to a pixel). Each screen
// keeps the rounding it was laid out with: another would move its controls by a pixel.
enum class TwipsRounding {
    Truncate,   // each number cut down
    Round,      // each number rounded
    RoundEdges, // each edge rounded: boxes side by side keep their gaps
};

// A place in the design, in pixels.
inline QRect twipsRect(int left, int top, int width, int height,
                       TwipsRounding rounding = TwipsRounding::Truncate) {
    const auto px = [](int twips) { return qRound(twips / 15.0); };
    switch (rounding) {
    case TwipsRounding::Truncate:
        return QRect(left / 15, top / 15, width / 15, height / 15);
    case TwipsRounding::Round:
        return QRect(px(left), px(top), px(width), px(height));
    case TwipsRounding::RoundEdges:
        return QRect(QPoint(px(left), px(top)), QPoint(px(left + width) - 1, px(top + height) - 1));
    }
    return {};
}

// Where a control sits in the design, in twips.
struct TwipsPlace {
    QWidget* control;
    int left, top, width, height;
};
// Places each control at its design position, converted to pixels.
inline void placeInTwips(std::initializer_list<TwipsPlace> places,
                         TwipsRounding rounding = TwipsRounding::Truncate) {
    for (const TwipsPlace& p : places)
        p.control->setGeometry(twipsRect(p.left, p.top, p.width, p.height, rounding));
}

} // namespace FormControls
