#pragma once

#include "backup/BackupMemory.h"
#include "shell/AppContext.h"
#include "stats/StatsHandOver.h"
#include "stats/StatsManagerState.h"

#include <functional>

class MDIForm1;

// The program's context: the AppContext the screens see, with every form registered and
// the main window, its menus and the help window behind it. main() builds one; each test
// of a screen its own.
class ProgramContext : public AppContext {
public:
    ProgramContext(AppPaths paths, const Clock& clock, Prompter& prompter);
    ~ProgramContext() override;

    // The main window, created (and its load run) on first use.
    MDIForm1* mainWindow();
    // The same, with `beforeLoad` run on a window made now before its load runs (on one
    // that exists, at once): the start-up titles it and tells what the team's load found
    // before the window's load opens the Team Manager on that team.
    MDIForm1* mainWindow(const std::function<void(MDIForm1&)>& beforeLoad);
    MDIForm1* existingMainWindow() const { return m_mainWindow; }

    void setWindowCheck(int manager, bool checked) override;
    void clearWindowChecks() override;
    void hideReportMenu() override;
    void showHelp(int context) override;
    void teamChanged() override;

    // What the backup and restore dialogs keep between openings.
    BackupMemory backupMemory;
    // What the Stats Manager, the graphs and the game filter hand each other, and the Stats
    // Manager's values, which its window shows while it is open: kept for the run, beside
    // the team's tables, and forgotten with the team.
    StatsHandOver statsHandOver;
    StatsManagerState statsManager{state, statsHandOver};

private:
    MDIForm1* m_mainWindow = nullptr;
};
