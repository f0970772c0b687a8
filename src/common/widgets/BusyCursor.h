#pragma once

#include <QCursor>
#include <QGuiApplication>

// The busy (hourglass) pointer for the lifetime of the guard; the pointer comes back
// however the scope is left. Guards nest.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
