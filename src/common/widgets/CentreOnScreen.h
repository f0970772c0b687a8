#pragma once

#include <QScreen>
#include <QWidget>

// Sizes a small dialog to its contents and puts it in the middle of its screen.
inline void centreOnScreen(QWidget* window) {
    window->adjustSize();
    if (const QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
