#include "app/Help.h"

#include "app/AppContext.h"

void showHelp(AppContext& ctx, int context) {
    Q_UNUSED(ctx);
    Q_UNUSED(context);
    // The help window comes with the main window's menus.
}
