#include "stats/StatsManagerLink.h"

#include "shell/WindowRegistry.h"
#include "stats/StatsManagerState.h"

#include <QWidget>

StatsManagerState* StatsManagerLink::find(const WindowRegistry& registry) {
    QWidget* window = registry.find(WindowName::frmBatStats);
    return window ? window->findChild<StatsManagerState*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
