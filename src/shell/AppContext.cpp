#include "shell/AppContext.h"

#include "common/PrintSettings.h"
#include "common/Product.h"
#include "common/QPrinterSurface.h"
#include "common/QtDesktop.h"

AppContext::AppContext(AppPaths paths_, const Clock& clock_, Prompter& prompter_)
    : paths(std::move(paths_)), clock(clock_), prompter(prompter_),
      m_systemDesktop(std::make_unique<QtDesktop>()), m_desktop(m_systemDesktop.get()) {
    prompter.setDialogParent([this] { return dialogParent(); });
}

AppContext::~AppContext() {
    prompter.setDialogParent({});
}

void AppContext::closeWindows() {
    registry.closeAllExcept(WindowName::MDIForm1);
    for (const QPointer<QWidget>& window : std::as_const(m_adoptedWindows))
        delete window.data();
    prompter.setDialogParent({});
}

void AppContext::adoptWindow(QWidget* window) {
    m_adoptedWindows.removeAll(nullptr);
    m_adoptedWindows.append(window);
}

void AppContext::setMainWindowEnabled(bool enabled) {
    if (m_mainWidget) m_mainWidget->setEnabled(enabled);
}

void AppContext::repaintMainWindow() {
    if (m_mainWidget) m_mainWidget->repaint();
}

void AppContext::leaveNoTeam() {
    state.clearTeam();
    state.noTeam = true;
    if (m_mainWidget) m_mainWidget->setWindowTitle(Product::mainTitle(QString()));
}

QWidget* AppContext::dialogParent() const {
    if (m_dialogOwner) return m_dialogOwner;
    return m_mainWidget;
}

std::shared_ptr<void> AppContext::ownDialogs(QWidget* owner) {
    QPointer<QWidget> previous = m_dialogOwner;
    m_dialogOwner = owner;
    return std::shared_ptr<void>(nullptr, [this, previous](void*) { m_dialogOwner = previous; });
}

PrintSurface& AppContext::printSurface() {
    if (m_surface) return *m_surface;
    if (!m_printer) m_printer = std::make_unique<QPrinterSurface>();
    return *m_printer;
}

PageFrame AppContext::pageFrame() {
    return PageFrame(printSurface(), prompter, clock, PrintSettings::read(paths.settingsFile()),
                     [this] { registry.close(WindowName::FrmPrint); });
}
