#pragma once

class AppContext;
class QWidget;
class StatsManagerState;
class WindowRegistry;

// How the rest of the program reaches the Stats Manager ("frmBatStats") without its window
// class: the window catalogue creates it on the values the program keeps for the run, and
// the graphs, the stat sheets, the game filter and the main window find what it shows,
// read-only, while it is open.
namespace StatsManagerLink {

// What an open Stats Manager window gives the others.
class Window {
public:
    virtual ~Window() = default;
    // The values it shows, read-only.
    virtual const StatsManagerState& values() const = 0;
    // Shows its game selector, which only Window > Stats Manager shows.
    virtual void showGameSelector() = 0;
};

// A new Stats Manager window on the program's values.
QWidget* create(AppContext& ctx, StatsManagerState& values);
// What the open Stats Manager shows; nullptr while it is closed.
const StatsManagerState* find(const WindowRegistry& registry);
// Window > Stats Manager: the window opened (or brought to the front) with its selector shown.
void showFromMenu(WindowRegistry& registry);

} // namespace StatsManagerLink
