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

// Where a control sits in the design, in twips (15 to a pixel).
struct TwipsPlace {
    QWidget* control;
    int left, top, width, height;
};
// Places each control at its design position, converted to pixels.
inline void placeInTwips(std::initializer_list<TwipsPlace> places) {
    for (const TwipsPlace& p : places)
        p.control->setGeometry(p.left / 15, p.top / 15, p.width / 15, p.height / 15);
}

} // namespace FormControls
