#include "app/FormCatalog.h"

#include "app/AppContext.h"

void registerForms(AppContext& ctx) {
    Q_UNUSED(ctx);
    // Forms register here as they are built.
}
