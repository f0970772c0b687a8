/*
 * Implements the program's context. It registers the forms, creates the main window on first
 * request, passes managers' requests on to that window's menu items, and opens or reuses the help
 * window. Each menu request does nothing until a main window exists.
 */
#include "app/ProgramContext.h"

#include "app/FormCatalog.h"
#include "app/HelpWindow.h"
#include "app/MDIForm1.h"

#include <QAction>
#include <QMenu>

ProgramContext::ProgramContext(AppPaths paths_, const Clock& clock_, Prompter& prompter_)
    : AppContext(std::move(paths_), clock_, prompter_) {
    registerForms(*this);
}

ProgramContext::~ProgramContext() {
    closeWindows();
    delete m_mainWindow;
}

MDIForm1* ProgramContext::mainWindow() {
    return mainWindow([](MDIForm1&) {});
}

// On the first call, beforeLoad runs on the new window before MDIForm_Load; on later calls it runs
// on the existing window and no load follows.
MDIForm1* ProgramContext::mainWindow(const std::function<void(MDIForm1&)>& beforeLoad) {
    if (m_mainWindow) {
        beforeLoad(*m_mainWindow);
        return m_mainWindow;
    }
    m_mainWindow = new MDIForm1(*this);
    setMainWidget(m_mainWindow);
    beforeLoad(*m_mainWindow);
    m_mainWindow->MDIForm_Load();
    return m_mainWindow;
}

void ProgramContext::setWindowCheck(int manager, bool checked) {
    if (!m_mainWindow) return;
    // The manager number indexes this array, so 2 reaches Schedule Manager; numbers outside 0 to 4
    // are ignored.
    QAction* items[] = {m_mainWindow->mnumain, m_mainWindow->mnuteam, m_mainWindow->mnuSchedule,
                        m_mainWindow->mnuLineup, m_mainWindow->mnuStats};
    if (manager >= 0 && manager < int(std::size(items))) items[manager]->setChecked(checked);
}

void ProgramContext::clearWindowChecks() {
    if (m_mainWindow) m_mainWindow->clearWindowChecks();
}

void ProgramContext::hideReportMenu() {
    if (m_mainWindow) m_mainWindow->mnuhtm->menuAction()->setVisible(false);
}

void ProgramContext::teamChanged() {
    StatsManagerState::Editor(statsManager).forgetTeam();
    statsHandOver.forgetTeam();
}

void ProgramContext::showHelp(int context) {
    HelpWindow* help = findHelpWindow();
    if (!help) {
        // Kept with the main window, so that it goes when the program ends; before there
        // is one, the context keeps it.
        help = new HelpWindow(m_mainWindow);
        // No parent means there is no main window yet; such a window is deleted when it closes.
        if (!help->parentWidget()) {
            help->setAttribute(Qt::WA_DeleteOnClose);
            adoptWindow(help);
        }
    }
    help->showContext(context);
    help->show();
    help->raise();
    help->activateWindow();
}
