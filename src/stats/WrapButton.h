#pragma once

#include <QPushButton>

// A command button whose caption wraps onto a second line when the button is too narrow
// for it ("Team Graphs" in a button 47 pixels wide). text() stays the caption.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
