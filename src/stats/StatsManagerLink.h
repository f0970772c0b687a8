#pragma once

class AppContext;
class QWidget;
class StatsManagerState;
class WindowRegistry;

// How the rest of the program reaches the Stats Manager ("frmBatStats") without its window
// class: the window catalogue creates it, and the graphs, the stat sheets and the game
// filter find what it shows, while it is open.
namespace StatsManagerLink {

// A new Stats Manager window.
QWidget* create(AppContext& ctx);
// What the open Stats Manager shows; nullptr while it is closed.
StatsManagerState* find(const WindowRegistry& registry);

} // namespace StatsManagerLink
