/*
 * Closes child forms through the context's registry, clearing main-window check marks or stopping
 * when a manager stays open.
 */
#include "app/WindowHelpers.h"

#include "app/AppContext.h"
#include "app/MDIForm1.h"

void CloseChildFormsIfChanged(AppContext& ctx) {
    if (ctx.state.changesMade == 1) ctx.registry.closeAllExcept(QStringLiteral("MDIForm1"));
    if (MDIForm1* main = ctx.existingMainWindow()) main->clearWindowChecks();
}

void CloseChildFormsExcept(AppContext& ctx, const QString& name) {
    ctx.registry.closeAllExcept(name);
}

bool CloseManagers(AppContext& ctx) {
    for (const QString& form : ManagerForms) {
        ctx.registry.close(form);
        // A form still found after its close refused to unload; later managers stay untouched.
        if (ctx.registry.find(form)) return false;
    }
    return true;
}
