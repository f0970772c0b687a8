#include "app/AppContext.h"

#include "app/FormCatalog.h"
#include "app/MDIForm1.h"
#include "common/QtDesktop.h"

AppContext::AppContext(AppPaths paths_, const Clock& clock_, Prompter& prompter_)
    : paths(std::move(paths_)), clock(clock_), prompter(prompter_),
      m_systemDesktop(std::make_unique<QtDesktop>()), m_desktop(m_systemDesktop.get()) {
    registerForms(*this);
}

AppContext::~AppContext() {
    registry.closeAllExcept(QStringLiteral("MDIForm1"));
    delete m_mainWindow;
}

MDIForm1* AppContext::mainWindow() {
    if (!m_mainWindow) {
        m_mainWindow = new MDIForm1(*this);
        m_mainWindow->MDIForm_Load();
    }
    return m_mainWindow;
}
