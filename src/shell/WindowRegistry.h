#pragma once

#include "shell/WindowNames.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <type_traits>

#include <QMdiArea>

// Knows every form by its name: creates a form on first use, places it, runs its load
// (see LoadableForm), finds the open ones, and closes them. Closing a form runs its closeEvent (its
// unload, where a manager asks about unsaved changes) and then destroys it.
// While a modal box or dialog is up no form is closed: a form's timer must not pull a
// window away from under the box the user is reading. Such a close waits and is done as
// soon as no box is up any more.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    enum class Placement { MdiChild, TopLevel };
    using Factory = std::function<QWidget*()>;

    explicit WindowRegistry(QObject* parent = nullptr);

    void setMdiArea(QMdiArea* area) { m_mdiArea = area; }
    void registerForm(WindowName name, Factory factory, Placement placement);
    // A name that stands for a procedure (a printout, a file choice): opening it runs
    // `run`, and no form opens.
    void registerProcedure(WindowName name, std::function<void()> run);

    // A form created elsewhere (the splash) that the close commands must still reach.
    void adopt(QWidget* form);

    // The open form of that name, or nullptr.
    QWidget* find(WindowName name);
    // For those that only read (a const registry): the open form of that name as the face
    // `Face` it implements, const, or nullptr. Never a QObject: Qt calls any of its public
    // members on a const receiver (a close, a deleteLater), so a const window would still
    // be a writable one.
    template <class Face> const Face* findAs(WindowName name) const {
        static_assert(!std::is_base_of_v<QObject, Face>, "a const registry hands out no QObject");
        return dynamic_cast<const Face*>(findByName(name.text()));
    }
    // The open forms that implement the face `Face`, in the order they opened.
    template <class Face> QList<Face*> openAs() const {
        QList<Face*> found;
        for (const QPointer<QWidget>& form : m_open)
            if (auto* face = dynamic_cast<Face*>(form.data())) found.append(face);
        return found;
    }
    // The form, created and loaded when it is not open; nullptr when no such form exists.
    QWidget* open(WindowName name);
    // Opens the form and shows it in front.
    QWidget* show(WindowName name);
    // Closes the form when it is open; false when it refused, was not open, or waits for
    // a box to go.
    bool close(WindowName name);
    // Closes a form from inside it (its own button, a pick it handled): through the
    // registry when the registry opened it, so that it counts as closed at once, else
    // plainly. False when it refused or waits for a box to go.
    bool closeForm(QWidget* form);
    // Closes every open form whose name is not `keep` (none: every form).
    void closeAllExcept(WindowName keep);
    // The names of the open forms, in the order they opened.
    QStringList openForms() const;

signals:
    void formOpened(const QString& name);
    void formClosed(const QString& name);

private:
    QWidget* frameOf(QWidget* form) const;
    QWidget* findByName(const QString& name) const;
    bool closeByName(const QString& name);
    void closeWaiting();
    QStringList m_waitingToClose;
    QTimer m_boxWatch;
    QHash<QString, Factory> m_factories;
    QHash<QString, Placement> m_placement;
    QList<QPointer<QWidget>> m_open;
    QPointer<QMdiArea> m_mdiArea;
};
