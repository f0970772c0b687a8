#pragma once

#include "common/files/AppPaths.h"
#include "common/files/FileOps.h"
#include "common/print/PageFrame.h"
#include "common/print/PrintSurface.h"
#include "common/seams/Clock.h"
#include "common/seams/Desktop.h"
#include "common/seams/Prompter.h"
#include "common/team/TeamState.h"
#include "shell/WindowRegistry.h"

#include <QPointer>

#include <memory>

// What every form is given: the shared team state, the program's folders, the clock,
// the dialogs, the window registry and what the screens may ask of the main window.
// The program (src/app) derives it with the main window and its menus; a screen never
// sees more than this.
class AppContext {
public:
    AppContext(AppPaths paths, const Clock& clock, Prompter& prompter);
    virtual ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    TeamState state;
    const AppPaths paths;
    const Clock& clock;
    Prompter& prompter;
    WindowRegistry registry;

    // The main window once it exists, else nullptr.
    QWidget* mainWidget() const { return m_mainWidget; }

    // The main window's menus; each does nothing while there is no main window.
    // Checks or clears a Window-menu item (TeamState::Manager; NoManager = Main Screen).
    virtual void setWindowCheck(int manager, bool checked) = 0;
    // Clears the five Window-menu check marks.
    virtual void clearWindowChecks() = 0;
    // Hides the "HTML Reports/Graphs" menu (the Window commands show it for their manager).
    virtual void hideReportMenu() = 0;
    // Shows the help page of a context (shell/Help.h) in the program's one help window.
    virtual void showHelp(int context) = 0;
    // The active team changed (another team applied or loaded, or none left): what the
    // program keeps for the run about the old team's games and roster goes with it.
    virtual void teamChanged() = 0;

    // Before a write of the open team's files: a schedule delete of the team that waits (one
    // that could not be finished) is tried again now, with fileOps(). One finished, undone or
    // set aside re-reads the team (rereadTeam) and is told, and the write goes on over what
    // the files now hold. While it still waits nothing is told: only the writes it conflicts
    // with refuse, each with what to do. `title` is the title of the box.
    void finishWaitingChange(const QString& title);
    // The open team's files changed under the screens (a change of the team was finished,
    // undone or set aside): the tables are read again as a load reads them, and every open
    // form that shows them (TeamView) shows them afresh. What the read found wrong is told.
    void rereadTeam();

    // Enables or disables the main window (the dialogs that hold it while they are up).
    void setMainWindowEnabled(bool enabled);
    void repaintMainWindow();
    // No team is active any more: the team tables are emptied, and what is kept for the
    // run about them (teamChanged), noTeam is raised (the next manager command asks for a
    // team) and the title names no team. Teams.ini is left to the caller.
    void leaveNoTeam();
    // A top-level window made while no main window was there to own it: the context owns
    // it instead and deletes it, if it is still there, when the program ends.
    void adoptWindow(QWidget* window);
    // The window that message boxes and file dialogs hang on: the main window once it
    // exists, which outlives every form that asks.
    QWidget* dialogParent() const;
    // While the returned guard lives, boxes and dialogs hang on `owner` instead: a dialog
    // that closes when the user turns to another window keeps its own print dialog and
    // messages. The main window again once the guard goes, or if the owner goes first.
    [[nodiscard]] std::shared_ptr<void> ownDialogs(QWidget* owner);

    // Web pages and files go to the desktop through here: the real one unless a test
    // installs its own (not owned; nullptr puts the real one back). A failure that the
    // desktop tells late is told in front of the window the command's boxes hung on when
    // it was handed over (dialogParent()), or the main window when that one has gone, as
    // the command would have told it; nothing once the program is ending.
    Desktop& desktop();
    void setDesktop(Desktop* desktop) { m_desktop = desktop ? desktop : m_systemDesktop.get(); }

    // Printouts draw here: the printer (made on first use, kept for the run, so the print
    // dialog offers the last choice again) unless a test installs its own surface (not
    // owned; nullptr puts the printer back).
    PrintSurface& printSurface();
    void setPrintSurface(PrintSurface* surface) { m_surface = surface; }
    // The frame of one printout on that surface, with the settings as they stand now.
    PageFrame pageFrame();

    // The file operations of a change over several files (a schedule entry's delete): the
    // system's unless a test installs its own (not owned; nullptr puts the system's back).
    FileOps& fileOps() { return m_fileOps ? *m_fileOps : SystemFileOps::instance(); }
    void setFileOps(FileOps* ops) { m_fileOps = ops; }

protected:
    // The program's main window, made by the derived class.
    void setMainWidget(QWidget* window) { m_mainWidget = window; }
    // Closes every form but the main window, deletes the windows adopted, and lets boxes
    // hang on nothing again: the first step of ending, while the main window still exists.
    void closeWindows();

private:
    class WindowedDesktop;
    // Tells a late desktop failure as desktop() describes: `origin` is where the command's
    // boxes hung.
    void tellLate(QWidget* origin, const Desktop::LateFailure& late, const QString& failure);

    QWidget* m_mainWidget = nullptr;
    bool m_ending = false;
    QList<QPointer<QWidget>> m_adoptedWindows;
    QPointer<QWidget> m_dialogOwner;
    std::unique_ptr<PrintSurface> m_printer;
    PrintSurface* m_surface = nullptr;
    FileOps* m_fileOps = nullptr;
    std::unique_ptr<Desktop> m_systemDesktop;
    Desktop* m_desktop = nullptr;
    std::unique_ptr<WindowedDesktop> m_windowedDesktop;
    // Held while the context lives: a late failure of a desktop that outlives it finds it gone.
    std::shared_ptr<AppContext*> m_self;
};
