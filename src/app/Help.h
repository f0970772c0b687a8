#pragma once

class AppContext;

// Help contexts of the screens.
namespace HelpContext {
inline constexpr int MainWindow = 405;
inline constexpr int TeamManager = 410;
inline constexpr int ScheduleManager = 415;
inline constexpr int LineupManager = 420;
inline constexpr int StatsManagerGoalies = 422;
inline constexpr int StatsManager = 425;
inline constexpr int BackupRestore = 515;
} // namespace HelpContext

// Shows the help page of a context in the program's help window.
void showHelp(AppContext& ctx, int context);
