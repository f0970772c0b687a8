/*
 * Holds the state, folders, clock, prompter and window registry that every form shares.
 * Construction registers every form and points the prompter's dialogs at the current dialog
 * parent. The main window is built on first request, and the menu, enable, repaint and title
 * helpers do nothing until it exists. ownDialogs lends dialog ownership to another widget until
 * the returned handle is released. Printing goes to an injected surface when one is set, otherwise
 * to a printer made once.
 */
#include "app/AppContext.h"

#include "app/FormCatalog.h"
#include "app/MDIForm1.h"
#include "common/PrintSettings.h"
#include "common/Product.h"
#include "common/QPrinterSurface.h"
#include "common/QtDesktop.h"

#include <QAction>
#include <QMenu>

AppContext::AppContext(AppPaths paths_, const Clock& clock_, Prompter& prompter_)
    : paths(std::move(paths_)), clock(clock_), prompter(prompter_),
      m_systemDesktop(std::make_unique<QtDesktop>()), m_desktop(m_systemDesktop.get()) {
    registerForms(*this);
    // The lambda asks for the parent at each prompt, so owners set later by ownDialogs are seen;
    // it captures this, which is why the destructor clears it.
    prompter.setDialogParent([this] { return dialogParent(); });
}

AppContext::~AppContext() {
    // Forms are closed while the main window still exists; the main window itself is deleted last.
    registry.closeAllExcept(QStringLiteral("MDIForm1"));
    for (const QPointer<QWidget>& window : std::as_const(m_adoptedWindows))
        delete window.data();
    prompter.setDialogParent({});
    delete m_mainWindow;
}

MDIForm1* AppContext::mainWindow() {
    if (!m_mainWindow) {
        m_mainWindow = new MDIForm1(*this);
        m_mainWindow->MDIForm_Load();
    }
    return m_mainWindow;
}

void AppContext::adoptWindow(QWidget* window) {
    // Dead entries are dropped on each adoption so the list cannot grow without bound.
    m_adoptedWindows.removeAll(nullptr);
    m_adoptedWindows.append(window);
}

void AppContext::setWindowCheck(int manager, bool checked) {
    if (!m_mainWindow) return;
    QAction* items[] = {m_mainWindow->mnumain, m_mainWindow->mnuteam, m_mainWindow->mnuSchedule,
                        m_mainWindow->mnuLineup, m_mainWindow->mnuStats};
    // The manager number indexes this order: 2 checks mnuSchedule; numbers outside 0 to 4 are
    // ignored.
    if (manager >= 0 && manager < int(std::size(items))) items[manager]->setChecked(checked);
}

void AppContext::hideReportMenu() {
    if (m_mainWindow) m_mainWindow->mnuhtm->menuAction()->setVisible(false);
}

void AppContext::setMainWindowEnabled(bool enabled) {
    if (m_mainWindow) m_mainWindow->setEnabled(enabled);
}

void AppContext::repaintMainWindow() {
    if (m_mainWindow) m_mainWindow->repaint();
}

void AppContext::leaveNoTeam() {
    state.clearTeam();
    state.noTeam = 1;
    if (m_mainWindow) m_mainWindow->setWindowTitle(Product::mainTitle(QString()));
}

QWidget* AppContext::dialogParent() const {
    if (m_dialogOwner) return m_dialogOwner;
    return m_mainWindow;
}

std::shared_ptr<void> AppContext::ownDialogs(QWidget* owner) {
    QPointer<QWidget> previous = m_dialogOwner;
    m_dialogOwner = owner;
    // The deleter runs when the last copy of the handle goes, even though it holds no pointer; a
    // previous owner destroyed meanwhile is restored as null, so dialogParent falls back to the
    // main window.
    return std::shared_ptr<void>(nullptr, [this, previous](void*) { m_dialogOwner = previous; });
}

PrintSurface& AppContext::printSurface() {
    if (m_surface) return *m_surface;
    if (!m_printer) m_printer = std::make_unique<QPrinterSurface>();
    return *m_printer;
}

PageFrame AppContext::pageFrame() {
    // Settings are read anew on each call; the callback closes the print window.
    return PageFrame(printSurface(), prompter, clock, PrintSettings::read(paths.settingsFile()),
                     [this] { registry.close(QStringLiteral("FrmPrint")); });
}
