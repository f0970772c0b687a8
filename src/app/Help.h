#pragma once

#include <QString>

class AppContext;
class HelpWindow;

// Help contexts of the screens.
namespace HelpContext {
inline constexpr int MainWindow = 405;
inline constexpr int TeamManager = 410;
inline constexpr int ScheduleManager = 415;
inline constexpr int LineupManager = 420;
inline constexpr int StatsManagerGoalies = 422;
inline constexpr int StatsManager = 425;
inline constexpr int Graphs = 422;     // team graph, player graph, image viewer
inline constexpr int StatSheets = 422; // the Print Stats dialog
inline constexpr int BackupRestore = 515;
} // namespace HelpContext

// Shows the help page of a context in the program's help window (one window, reused).
void showHelp(AppContext& ctx, int context);
// The address of the bundled page of a context; unknown contexts get the contents page.
QString helpPage(int context);
// The help window when one is open.
HelpWindow* findHelpWindow();
