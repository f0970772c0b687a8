#pragma once

// Help contexts of the screens: a screen asks AppContext::showHelp for its page.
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
