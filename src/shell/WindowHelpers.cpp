#include "shell/WindowHelpers.h"

#include "shell/AppContext.h"

void CloseChildFormsIfChanged(AppContext& ctx) {
    if (ctx.state.changesMade == 1) ctx.registry.closeAllExcept(WindowName::MDIForm1);
    ctx.clearWindowChecks();
}

void CloseChildFormsExcept(AppContext& ctx, WindowName name) {
    ctx.registry.closeAllExcept(name);
}

bool CloseManagers(AppContext& ctx) {
    for (const WindowName form : ManagerForms) {
        ctx.registry.close(form);
        if (ctx.registry.find(form)) return false;
    }
    return true;
}
