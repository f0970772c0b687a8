#include "app/AppContext.h"

#include "app/FormCatalog.h"
#include "app/MDIForm1.h"

AppContext::AppContext(AppPaths paths_, const Clock& clock_, Prompter& prompter_)
    : paths(std::move(paths_)), clock(clock_), prompter(prompter_) {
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
