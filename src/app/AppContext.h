#pragma once

#include "app/WindowRegistry.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/TeamState.h"

class MDIForm1;

// What every form is given: the shared team state, the program's folders, the clock,
// the dialogs and the window registry. The application builds one; each test its own.
class AppContext {
public:
    AppContext(AppPaths paths, const Clock& clock, Prompter& prompter);
    ~AppContext();

    TeamState state;
    const AppPaths paths;
    const Clock& clock;
    Prompter& prompter;
    WindowRegistry registry;

    // The main window, created (and its load run) on first use.
    MDIForm1* mainWindow();
    MDIForm1* existingMainWindow() const { return m_mainWindow; }

private:
    MDIForm1* m_mainWindow = nullptr;
};
