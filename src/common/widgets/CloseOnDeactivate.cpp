#include "common/widgets/CloseOnDeactivate.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

CloseOnDeactivate::CloseOnDeactivate(QWidget* window, std::function<bool()> onlyWhen)
    : QObject(window), m_window(window), m_onlyWhen(std::move(onlyWhen)) {
    window->installEventFilter(this);
}

CloseOnDeactivate* CloseOnDeactivate::install(QWidget* window, std::function<bool()> onlyWhen) {
    return new CloseOnDeactivate(window, std::move(onlyWhen));
}

bool CloseOnDeactivate::ownedBy(const QWidget* other, const QWidget* window) {
    for (const QWidget* w = other; w; w = w->parentWidget())
        if (w == window) return true;
    return false;
}

bool CloseOnDeactivate::eventFilter(QObject* watched, QEvent* event) {
    // Decide once the activation has settled: at the moment of deactivation the new
    // active window may not be known yet.
    if (watched == m_window && event->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, &CloseOnDeactivate::check);
    return false;
}

void CloseOnDeactivate::check() {
    if (!m_window || !m_window->isVisible()) {
        disconnect(m_waiting);
        return;
    }
    const QWidget* active = QApplication::activeWindow();
    if (active == m_window) {
        disconnect(m_waiting);
        return;
    }
    // Its own box or dialog is in front, a box of the program is waiting for an answer,
    // another program is in front, or the window system is between two windows: decide
    // when the activation changes next, once the user has turned somewhere for good.
    if (!active || ownedBy(active, m_window) || QApplication::activeModalWidget()) {
        if (!m_waiting)
            m_waiting = connect(qApp, &QGuiApplication::focusWindowChanged, this,
                                [this] { QTimer::singleShot(0, this, &CloseOnDeactivate::check); });
        return;
    }
    disconnect(m_waiting);
    if (m_onlyWhen && !m_onlyWhen()) return;
    m_window->close();
}
