#include "shell/AppContext.h"

#include "common/print/QPrinterSurface.h"
#include "common/recovery/GameDeleteChange.h"
#include "common/recovery/UnfinishedChanges.h"
#include "common/settings/PrintSettings.h"
#include "common/team/TeamLoader.h"
#include "common/text/Product.h"
#include "common/widgets/QtDesktop.h"
#include "shell/TeamView.h"

// The desktop the screens are given: each call goes to the desktop in use, with the
// caller's late failure to be told in front of the window its boxes hang on now.
class AppContext::WindowedDesktop : public Desktop {
public:
    explicit WindowedDesktop(AppContext& ctx) : m_ctx(ctx) {}

    // Each call goes to whichever desktop is installed now, with the late callback wrapped by
    // inFront.
    Result openWebAddress(const QUrl& address, LateFailure late) override {
        return m_ctx.m_desktop->openWebAddress(address, inFront(std::move(late)));
    }
    Result openFile(const QString& path, LateFailure late) override {
        return m_ctx.m_desktop->openFile(path, inFront(std::move(late)));
    }
    Result composeMail(const QStringList& addresses, const QString& attachment, LateFailure late) override {
        return m_ctx.m_desktop->composeMail(addresses, attachment, inFront(std::move(late)));
    }

private:
    // An empty callback stays empty. Otherwise the wrapper captures the current dialog parent as a
    // QPointer, which turns null if that window is deleted, and a weak pointer to the context, so
    // it calls tellLate only while the context still exists.
    LateFailure inFront(LateFailure late) const {
        if (!late) return {};
        return [self = std::weak_ptr<AppContext*>(m_ctx.m_self),
                origin = QPointer<QWidget>(m_ctx.dialogParent()),
                late = std::move(late)](const QString& failure) {
            if (const auto ctx = self.lock()) (*ctx)->tellLate(origin, late, failure);
        };
    }
    AppContext& m_ctx;
};

// m_desktop starts at the system desktop. m_self holds this pointer for the weak references that
// late callbacks keep.
AppContext::AppContext(AppPaths paths_, const Clock& clock_, Prompter& prompter_)
    : paths(std::move(paths_)), clock(clock_), prompter(prompter_),
      m_systemDesktop(std::make_unique<QtDesktop>()), m_desktop(m_systemDesktop.get()),
      m_windowedDesktop(std::make_unique<WindowedDesktop>(*this)),
      m_self(std::make_shared<AppContext*>(this)) {
    prompter.setDialogParent([this] { return dialogParent(); });
}

AppContext::~AppContext() {
    prompter.setDialogParent({});
}

Desktop& AppContext::desktop() {
    return *m_windowedDesktop;
}

void AppContext::finishWaitingChange(const QString& title) {
    if (state.noTeam || state.dataFolder.isEmpty()) return;
    const SettledChange settled = GameDeleteChange::settle(state.dataFolder, fileOps());
    // Nothing is told when nothing was settled or the change still waits. Otherwise the team is
    // re-read before the message, so the screens already show the files as they now stand.
    if (settled.told.isEmpty() || settled.how == SettledChange::How::Waiting) return;
    rereadTeam();
    prompter.message(UnfinishedChanges::told({settled.told}), Prompter::Exclamation, title);
}

void AppContext::rereadTeam() {
    if (state.noTeam || state.dataFolder.isEmpty()) return;
    const TeamLoader::Report loaded = TeamLoader::readTeamFiles(state, clock);
    // The game filter lists the games as it opens: it opens afresh.
    registry.close(WindowName::frmFilter);
    for (TeamView* view : registry.openAs<TeamView>())
        view->teamReread();
    if (!loaded.ok()) prompter.message(loaded.message(), Prompter::Exclamation, Product::Name);
}

void AppContext::tellLate(QWidget* origin, const Desktop::LateFailure& late, const QString& failure) {
    // The origin is used only while it still exists and is visible; otherwise the main window is
    // used.
    QWidget* window = origin && origin->isVisible() ? origin : m_mainWidget;
    // The main window hidden or gone: the program is ending, and nobody is there to tell.
    if (m_ending || !window || !window->isVisible()) return;
    // The guard keeps any box that late shows hanging on that window until late returns. After
    // that, the previous owner is restored.
    const auto own = ownDialogs(window);
    late(failure);
}

void AppContext::closeWindows() {
    // Raised first, so that late failures arriving while windows close are dropped by tellLate.
    m_ending = true;
    registry.closeAllExcept(WindowName::MDIForm1);
    // An entry whose window has already been deleted is null, and deleting null does nothing.
    for (const QPointer<QWidget>& window : std::as_const(m_adoptedWindows))
        delete window.data();
    prompter.setDialogParent({});
}

void AppContext::adoptWindow(QWidget* window) {
    // Entries whose windows are already gone are dropped, so the list does not grow with dead
    // pointers.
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
    teamChanged();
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
    // The guard owns no object: its deleter only puts back the previous owner when the last copy
    // is released. Nested guards therefore restore correctly only when they are released in
    // reverse order. A previous owner deleted in the meantime comes back as null, and dialogParent
    // then falls back to the main window.
    return std::shared_ptr<void>(nullptr, [this, previous](void*) { m_dialogOwner = previous; });
}

PrintSurface& AppContext::printSurface() {
    if (m_surface) return *m_surface;
    // The printer is made on first use and kept for the rest of the run.
    if (!m_printer) m_printer = std::make_unique<QPrinterSurface>();
    return *m_printer;
}

PageFrame AppContext::pageFrame() {
    // The print settings are read from the settings file each time a frame is made. The frame is
    // handed a callback that closes the FrmPrint window.
    return PageFrame(printSurface(), prompter, clock, PrintSettings::read(paths.settingsFile()),
                     [this] { registry.close(WindowName::FrmPrint); });
}
