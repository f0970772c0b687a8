/*
 * Keeps a factory and a placement for each name, plus a list of open forms held by guarded
 * pointers. open() creates, places, adopts and loads a form, and show() brings its frame to the
 * front. Every close by name goes through closeByName. While a modal widget is active, that
 * function queues the name and lets a 100 ms timer retry through closeWaiting until no modal
 * widget remains. A form closed through the registry leaves the list at once. One destroyed in any
 * other way leaves it when its destroyed signal removes the null pointers, and formClosed is
 * emitted in either case.
 */
#include "shell/WindowRegistry.h"

#include "shell/LoadableForm.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
constexpr int BoxWatchMs = 100;
}

WindowRegistry::WindowRegistry(QObject* parent) : QObject(parent) {
    // Runs only while some close waits; closeWaiting stops it again.
    m_boxWatch.setInterval(BoxWatchMs);
    connect(&m_boxWatch, &QTimer::timeout, this, &WindowRegistry::closeWaiting);
}

void WindowRegistry::registerForm(WindowName name, Factory factory, Placement placement) {
    // Registering a name again replaces its factory and its placement.
    m_factories.insert(name.text(), std::move(factory));
    m_placement.insert(name.text(), placement);
}

void WindowRegistry::registerProcedure(WindowName name, std::function<void()> run) {
    registerForm(
        name,
        [run = std::move(run)]() -> QWidget* {
            run();
            // The null result makes open() return nullptr after the procedure has run, so nothing
            // is adopted or listed.
            return nullptr;
        },
        Placement::TopLevel);
}

void WindowRegistry::adopt(QWidget* form) {
    // The form deletes itself when closed, and its QPointer in the list turns null on destruction.
    form->setAttribute(Qt::WA_DeleteOnClose);
    m_open.append(form);
    const QString name = form->objectName();
    connect(form, &QObject::destroyed, this, [this, name] {
        // Already gone from the list when close() took it out.
        if (m_open.removeAll(nullptr) > 0) emit formClosed(name);
    });
}

QWidget* WindowRegistry::find(WindowName name) {
    return findByName(name.text());
}

QWidget* WindowRegistry::findByName(const QString& name) const {
    for (const auto& f : m_open)
        if (f && f->objectName() == name) return f;
    return nullptr;
}

QWidget* WindowRegistry::frameOf(QWidget* form) const {
    // An MDI child's frame is the sub-window that wraps it; a top-level form is its own frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
    return form;
}

QWidget* WindowRegistry::open(WindowName windowName) {
    const QString name = windowName.text();
    // An already open form is returned as it is, without a second load.
    if (QWidget* f = findByName(name)) return f;
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd()) return nullptr;
    QWidget* form = (*it)();
    if (!form) return nullptr;
    form->setObjectName(name);
    // Without an MDI area, even an MdiChild form opens as a top-level widget.
    if (m_placement.value(name) == Placement::MdiChild && m_mdiArea) {
        QMdiSubWindow* sub = m_mdiArea->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(name + QStringLiteral("Frame"));
        // The form fills its own background, in the colour the frame would show there. A
        // repaint inside the form (a caret's blink) then stops at the form: a frame's paint
        // draws its whole title bar and borders, whatever small part of it is asked for.
        form->setAutoFillBackground(true);
    }
    // The form is adopted before its load runs, so a close during load goes through the list. The
    // contains() check below then catches it.
    adopt(form);
    if (auto* loadable = dynamic_cast<LoadableForm*>(form); loadable && !loadable->load()) {
        // Refused: it goes without running its unload.
        m_open.removeAll(form);
        QWidget* frame = frameOf(form);
        frame->hide();
        frame->deleteLater();
        return nullptr;
    }
    if (!m_open.contains(form)) return nullptr; // its load closed it
    emit formOpened(name);
    return form;
}

QWidget* WindowRegistry::show(WindowName name) {
    QWidget* form = open(name);
    if (!form) return nullptr;
    QWidget* frame = frameOf(form);
    frame->show();
    frame->raise();
    frame->activateWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && m_mdiArea) m_mdiArea->setActiveSubWindow(sub);
    return form;
}

bool WindowRegistry::close(WindowName name) {
    return closeByName(name.text());
}

bool WindowRegistry::closeByName(const QString& name) {
    QWidget* form = findByName(name);
    if (!form) return false;
    // The name is queued only once, however often it is asked for. Callers get the same false as
    // for a refusal.
    if (QApplication::activeModalWidget()) {
        if (!m_waitingToClose.contains(name)) m_waitingToClose.append(name);
        m_boxWatch.start();
        return false;
    }
    // Closing the frame runs the form's closeEvent; a refusal leaves the form open and listed.
    if (!frameOf(form)->close()) return false;
    // Deletion is deferred; the form counts as closed from now on.
    m_open.removeAll(form);
    emit formClosed(name);
    return true;
}

bool WindowRegistry::closeForm(QWidget* form) {
    if (!form) return false;
    // Only the widget the registry lists under that name goes through closeByName; another widget
    // with the same name is closed directly.
    if (findByName(form->objectName()) == form) return closeByName(form->objectName());
    return form->close();
}

void WindowRegistry::closeWaiting() {
    // The queue is taken before closing, so a name re-queued by a new box goes into a fresh list
    // and restarts the timer.
    if (QApplication::activeModalWidget()) return;
    m_boxWatch.stop();
    const QStringList names = std::exchange(m_waitingToClose, {});
    for (const QString& name : names)
        closeByName(name);
}

void WindowRegistry::closeAllExcept(WindowName keep) {
    // Loops over a snapshot of the names, so closes that remove entries do not disturb the
    // iteration.
    for (const QString& name : openForms())
        if (keep != name) closeByName(name);
}

QStringList WindowRegistry::openForms() const {
    QStringList names;
    for (const auto& f : m_open)
        if (f) names.append(f->objectName());
    return names;
}
