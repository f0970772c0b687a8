/*
 * Looks the Stats Manager up in the window registry by name and reaches it only through the Window
 * interface, so callers need not know its class.
 */
#include "stats/StatsManagerLink.h"

#include "shell/WindowRegistry.h"
#include "stats/StatsManagerState.h"

#include <QWidget>

const StatsManagerState* StatsManagerLink::find(const WindowRegistry& registry) {
    const auto* window = registry.findAs<Window>(WindowName::frmBatStats);
    return window ? &window->values() : nullptr;
}

void StatsManagerLink::showFromMenu(WindowRegistry& registry) {
    if (auto* window = dynamic_cast<Window*>(registry.show(WindowName::frmBatStats)))
        window->showGameSelector();
}
