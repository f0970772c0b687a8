#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Closes a window as soon as another window of the program becomes active (the user
// turned to something else), but not while one of its own windows is active: a message
// box, file or print dialog it opened keeps it open. Switching to another program does not
// close it, but coming back to another window of the program does.
class CloseOnDeactivate : public QObject {
    Q_OBJECT
public:
    // The helper lives as long as the window. With `onlyWhen`, the window closes only
    // while it says so.
    static CloseOnDeactivate* install(QWidget* window, std::function<bool()> onlyWhen = {});

    // True when `other` is `window` itself or one of the windows it owns.
    static bool ownedBy(const QWidget* other, const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CloseOnDeactivate(QWidget* window, std::function<bool()> onlyWhen);
    void check();
    QPointer<QWidget> m_window;
    std::function<bool()> m_onlyWhen;
    QMetaObject::Connection m_waiting; // while the decision waits for the next activation
};
