/*
 * Helpers that close forms through the registry and report whether every form they asked to close
 * has gone. Each close runs the form's unload, so a refusal or a modal box can leave a form open
 * and make a helper return false.
 */
#include "shell/WindowHelpers.h"

#include "common/widgets/FormControls.h"
#include "shell/AppContext.h"

bool CloseChildFormsIfChanged(AppContext& ctx) {
    // With no pending changes nothing is closed, but the check marks are still cleared; a failed
    // close returns before they are touched.
    if (ctx.state.changesMade && !CloseChildForms(ctx)) return false;
    ctx.clearWindowChecks();
    return true;
}

bool CloseChildForms(AppContext& ctx) {
    ctx.registry.closeAllExcept(WindowName::MDIForm1);
    // True only when the registry lists no open form afterwards; a refused close, or one waiting
    // for a box, leaves its form listed.
    return ctx.registry.openForms().isEmpty();
}

void CloseChildFormsExcept(AppContext& ctx, WindowName name) {
    ctx.registry.closeAllExcept(name);
}

QTimer* closeOthersTimer(AppContext& ctx, WindowName name, QObject* owner) {
    QTimer* timer = FormControls::oneShot(QStringLiteral("Timer1"), CloseOthersDelayMs, owner);
    // The lambda keeps the context by reference, so the context must outlive the timer's owner.
    QObject::connect(timer, &QTimer::timeout, owner, [&ctx, name] { CloseChildFormsExcept(ctx, name); });
    return timer;
}

bool CloseManagers(AppContext& ctx) {
    for (const WindowName form : ManagerForms) {
        ctx.registry.close(form);
        // Stops at the first manager still listed and leaves the later ones open; a close deferred
        // by a box counts as staying.
        if (ctx.registry.find(form)) return false;
    }
    return true;
}
