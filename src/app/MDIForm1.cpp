#include "app/MDIForm1.h"

#include "app/HelpWindow.h"
#include "app/MdiWorkspace.h"
#include "common/files/IniFile.h"
#include "common/settings/WebSite.h"
#include "common/text/Product.h"
#include "common/text/Sentence.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "shell/HtmlReportSource.h"
#include "shell/WindowHelpers.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr int BoxWatchMs = 100; // how often a wait for a message box to go looks again

} // namespace

MDIForm1::MDIForm1(AppContext& ctx) : m_ctx(ctx), m_workspace(new MdiWorkspace(this)) {
    setObjectName(WindowName::MDIForm1.text());
    setWindowTitle(Product::TitlePrefix.trimmed());
    m_workspace->setObjectName(QStringLiteral("workspace"));
    setCentralWidget(m_workspace);
    resize(1024, 720);
    m_ctx.registry.setMdiArea(m_workspace);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(TeamsDialogDelayMs);
    connect(Timer2, &QTimer::timeout, this, &MDIForm1::Timer2_Timer);

    buildMenus();
}

QAction* MDIForm1::addItem(QMenu* menu, const QString& name, const QString& caption,
                           void (MDIForm1::*handler)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, handler);
    return a;
}

QAction* MDIForm1::addWindowItem(const QString& name, const QString& caption, void (MDIForm1::*handler)()) {
    QAction* a = mnuWindow->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    // Only the commands set check marks: undo the toggle Qt makes on every trigger.
    connect(a, &QAction::triggered, this, [this, a, handler](bool checked) {
        a->setChecked(!checked);
        (this->*handler)();
    });
    return a;
}

void MDIForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnupsche = addItem(mnuFile, QStringLiteral("mnupsche"), QStringLiteral("Print Schedule"),
                       &MDIForm1::mnupsche_Click);
    mnupstat = addItem(mnuFile, QStringLiteral("mnupstat"), QStringLiteral("Print Stat Definitions"),
                       &MDIForm1::mnupstat_Click);
    mnuExit = addItem(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit Puckbook "),
                      &MDIForm1::mnuExit_Click);

    mnut = bar->addMenu(QStringLiteral("Teams"));
    mnut->setObjectName(QStringLiteral("mnut"));
    mnuts = addItem(mnut, QStringLiteral("mnuts"), QStringLiteral("Select"), &MDIForm1::mnuts_Click);
    mnuat = addItem(mnut, QStringLiteral("mnuat"), QStringLiteral("Add"), &MDIForm1::mnuat_Click);
    mnudt = addItem(mnut, QStringLiteral("mnudt"), QStringLiteral("Delete"), &MDIForm1::mnudt_Click);
    mnuit = addItem(mnut, QStringLiteral("mnuit"), QStringLiteral("Import/Restore"), &MDIForm1::mnuit_Click);
    mnubt = addItem(mnut, QStringLiteral("mnubt"), QStringLiteral("Backup"), &MDIForm1::mnubt_Click);

    mnuWindow = bar->addMenu(QStringLiteral("Window"));
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    mnumain =
        addWindowItem(QStringLiteral("mnumain"), QStringLiteral("Main Screen"), &MDIForm1::mnumain_Click);
    mnumain->setChecked(true);
    mnuteam =
        addWindowItem(QStringLiteral("mnuteam"), QStringLiteral("Team Manager"), &MDIForm1::mnuTeam_Click);
    mnuSchedule = addWindowItem(QStringLiteral("mnuSchedule"), QStringLiteral("Schedule Manager"),
                                &MDIForm1::mnuSchedule_Click);
    mnuLineup = addWindowItem(QStringLiteral("mnuLineup"), QStringLiteral("Lineup Manager"),
                              &MDIForm1::mnuLineup_Click);
    mnuStats =
        addWindowItem(QStringLiteral("mnuStats"), QStringLiteral("Stats Manager"), &MDIForm1::mnuStats_Click);

    mnuHelp = bar->addMenu(QStringLiteral("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuContents = addItem(mnuHelp, QStringLiteral("mnuContents"), QStringLiteral("Contents"),
                          &MDIForm1::mnuContents_Click);
    mnuScreen = addItem(mnuHelp, QStringLiteral("mnuScreen"), QStringLiteral("This Screen"),
                        &MDIForm1::mnuScreen_Click);
    mnuAbout = addItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("About Puckbook "),
                       &MDIForm1::mnuAbout_Click);
    mnuweb = addItem(mnuHelp, QStringLiteral("mnuweb"), QStringLiteral("Visit our Web site"),
                     &MDIForm1::mnuweb_Click);

    // Two empty entries keep the report menu apart from the others.
    gap1 = bar->addAction(QString());
    gap1->setObjectName(QStringLiteral("gap1"));
    gap1->setEnabled(false);
    gap2 = bar->addAction(QString());
    gap2->setObjectName(QStringLiteral("gap2"));
    gap2->setEnabled(false);

    mnuhtm = bar->addMenu(QStringLiteral("HTML Reports/Graphs"));
    mnuhtm->setObjectName(QStringLiteral("mnuhtm"));
    mnuviewhtm = addItem(mnuhtm, QStringLiteral("mnuviewhtm"), QStringLiteral("View Reports/Graphs"),
                         &MDIForm1::mnuviewhtm_Click);
    mnusshtm = addItem(mnuhtm, QStringLiteral("mnusshtm"), QStringLiteral("Save Schedule in HTML Format"),
                       &MDIForm1::mnusshtm_Click);
    mnuemailsch = addItem(mnuhtm, QStringLiteral("mnuemailsch"), QStringLiteral("email Schedule"),
                          &MDIForm1::mnuemailsch_Click);
    hideHtmlMenu();
}

void MDIForm1::clearWindowChecks() {
    for (QAction* item : {mnumain, mnuteam, mnuSchedule, mnuLineup, mnuStats})
        item->setChecked(false);
}

void MDIForm1::showHtmlMenu(const QString& saveCaption, const QString& emailCaption) {
    mnuhtm->menuAction()->setVisible(true);
    mnusshtm->setText(saveCaption);
    mnuemailsch->setVisible(true);
    mnuemailsch->setText(emailCaption);
}

void MDIForm1::hideHtmlMenu() {
    mnuhtm->menuAction()->setVisible(false);
}

bool MDIForm1::setUpThenClose(const std::function<void()>& setUp, bool (*close)(AppContext&)) {
    const bool menuShown = mnuhtm->menuAction()->isVisible();
    const bool mailShown = mnuemailsch->isVisible();
    const QString saveCaption = mnusshtm->text();
    const QString mailCaption = mnuemailsch->text();
    const qint16 activeManager = m_ctx.state.activeManager;
    const qint16 helpContext = m_ctx.state.helpContext;
    setUp();
    if (close(m_ctx)) return true;
    mnuhtm->menuAction()->setVisible(menuShown);
    mnuemailsch->setVisible(mailShown);
    mnusshtm->setText(saveCaption);
    mnuemailsch->setText(mailCaption);
    m_ctx.state.activeManager = activeManager;
    m_ctx.state.helpContext = helpContext;
    return false;
}

bool MDIForm1::redirectWhenNoTeam() {
    TeamState& s = m_ctx.state;
    if (s.dataFolder.isEmpty()) s.noTeam = true;
    if (!s.noTeam) return false;
    // noTeam stays set until a team is applied: every manager command asks for a team
    // until then, so none can open on tables that belong to no active team.
    // A dialog still open from an earlier command makes way for one in select mode.
    m_ctx.registry.close(WindowName::filefrm);
    if (isVisible())
        m_ctx.registry.show(WindowName::filefrm);
    else
        m_ctx.registry.open(WindowName::filefrm); // shown with the main window, in front of it
    return true;
}

bool MDIForm1::teamNameEntered() const {
    const QString name = m_ctx.state.storedTeamName();
    return !name.isEmpty() && name.front() != QChar(0);
}

bool MDIForm1::scheduleHasGame() const {
    const auto& games = m_ctx.state.scheduleRecords;
    return std::any_of(games.begin(), games.end(), [](const ScheduleRecord& r) { return r.isGame(); });
}

void MDIForm1::refuse(const QString& text) {
    m_ctx.prompter.beep();
    m_ctx.prompter.message(text, Prompter::Critical, Product::Name);
}

void MDIForm1::MDIForm_Load() {
    hideHtmlMenu();
    m_ctx.state.helpContext = HelpContext::MainWindow;
    if (!CloseChildFormsIfChanged(m_ctx)) return; // as the main window is made, no form holds edits
    m_ctx.state.teamFormMode = TeamState::SelectTeamMode;
    mnuteam->setChecked(true);
    if (redirectWhenNoTeam()) return;
    m_ctx.state.activeManager = TeamState::TeamManager;
    m_ctx.registry.show(WindowName::frmTeam);
}

void MDIForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // A team files dialog opened while the window was hidden comes up after it, so that
    // it is the active window and does not close itself at once.
    QTimer::singleShot(0, this, &MDIForm1::showWaitingTeamFiles);
}

void MDIForm1::showWaitingTeamFiles() {
    // A start-up message still up is answered first; the dialog then comes in front.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(BoxWatchMs, this, &MDIForm1::showWaitingTeamFiles);
        return;
    }
    if (QWidget* dialog = m_ctx.registry.find(WindowName::filefrm); dialog && !dialog->isVisible())
        m_ctx.registry.show(WindowName::filefrm);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    // Every form closes first, each asking about its own unsaved changes.
    m_ctx.registry.closeAllExcept(WindowName::MDIForm1);
    if (!m_ctx.registry.openForms().isEmpty()) {
        event->ignore();
        return;
    }
    if (HelpWindow* help = findHelpWindow()) help->close();
    event->accept();
}

// File menu

void MDIForm1::mnupsche_Click() {
    // The calendar puts screenMode back when it closes.
    // No team is needed: without one the calendar prints a month without entries.
    m_ctx.state.savedScreenMode = m_ctx.state.screenMode;
    m_ctx.state.screenMode = TeamState::PrintScheduleMode;
    m_ctx.registry.show(WindowName::frmCal);
}

void MDIForm1::mnupstat_Click() {
    m_ctx.registry.show(WindowName::PrintStatDefinitions);
}

void MDIForm1::mnuExit_Click() {
    close();
}

// Teams menu

void MDIForm1::teamsCommand(int mode) {
    // A manager whose edits could not be saved stays, and the command goes no further.
    if (!CloseManagers(m_ctx)) return;
    // An open dialog belongs to an earlier command; the new one opens in the new mode.
    m_ctx.registry.close(WindowName::filefrm);
    hideHtmlMenu();
    show();
    if (!Timer2->isActive()) Timer2->start();
    m_ctx.state.teamFormMode = qint16(mode);
}

void MDIForm1::mnuts_Click() {
    teamsCommand(TeamState::SelectTeamMode);
}
void MDIForm1::mnuat_Click() {
    teamsCommand(TeamState::AddTeamMode);
}
void MDIForm1::mnudt_Click() {
    teamsCommand(TeamState::DeleteTeamMode);
}

void MDIForm1::Timer2_Timer() {
    Timer2->stop();
    m_ctx.registry.show(WindowName::filefrm);
}

void MDIForm1::mnuit_Click() {
    if (!CloseChildFormsIfChanged(m_ctx)) return;
    mnumain->setChecked(true);
    hideHtmlMenu();
    m_ctx.registry.show(WindowName::restore);
}

void MDIForm1::mnubt_Click() {
    if (!CloseChildFormsIfChanged(m_ctx)) return;
    mnumain->setChecked(true);
    hideHtmlMenu();
    m_ctx.registry.show(WindowName::copydat);
}

// Window menu. A form that stays open when a command closes the others (a save its
// question asked for was refused) ends the command: it is asked once, and keeps its check
// mark, its menu, the manager the menu works on and its help topic. Where the design
// changes these before it closes the others, they change first and are put back when a
// form stays.

void MDIForm1::mnumain_Click() {
    const auto mainScreen = [this] {
        m_ctx.state.helpContext = HelpContext::MainWindow;
        hideHtmlMenu();
    };
    // Every form closes, whatever changesMade says, each asking about its own edits.
    if (!setUpThenClose(mainScreen, CloseChildForms)) return;
    clearWindowChecks();
    mnumain->setChecked(true);
}

void MDIForm1::mnuTeam_Click() {
    if (!CloseChildFormsIfChanged(m_ctx)) return;
    m_ctx.state.teamFormMode = TeamState::SelectTeamMode;
    mnuteam->setChecked(true);
    if (redirectWhenNoTeam()) return;
    m_ctx.state.activeManager = TeamState::TeamManager;
    hideHtmlMenu();
    m_ctx.registry.show(WindowName::frmTeam);
}

void MDIForm1::mnuSchedule_Click() {
    m_ctx.state.teamFormMode = TeamState::SelectTeamMode;
    if (redirectWhenNoTeam()) return;
    const auto scheduleMenu = [this] {
        m_ctx.state.activeManager = TeamState::ScheduleManager;
        showHtmlMenu(QStringLiteral("Save/View Schedule as htm"), QStringLiteral("email Schedule"));
    };
    if (!teamNameEntered()) {
        scheduleMenu(); // the menu is the schedule's even when the command is refused
        refuse(QStringLiteral(
            "You must enter a team name before making a schedule...Select Team Manager from the "
            "main menu.."));
        return;
    }
    if (!setUpThenClose(scheduleMenu, CloseChildFormsIfChanged)) return;
    mnuSchedule->setChecked(true);
    m_ctx.registry.show(WindowName::frmSchedule);
}

void MDIForm1::mnuLineup_Click() {
    m_ctx.state.teamFormMode = TeamState::SelectTeamMode;
    if (redirectWhenNoTeam()) return;
    if (!scheduleHasGame() || !teamNameEntered() || m_ctx.state.playerCount() == 0) {
        refuse(
            QStringLiteral("You must enter a team name, at least one player name in the Team Manager and at "
                           "least one game in the Schedule Manager before making a lineup...."));
        return;
    }
    if (!CloseChildFormsIfChanged(m_ctx)) return;
    mnuLineup->setChecked(true);
    m_ctx.registry.show(WindowName::frmLineup);
}

void MDIForm1::mnuStats_Click() {
    m_ctx.state.teamFormMode = TeamState::SelectTeamMode;
    if (redirectWhenNoTeam()) return;
    const auto statsMenu = [this] {
        m_ctx.state.activeManager = TeamState::StatsManager;
        showHtmlMenu(QStringLiteral("Save/View Stats  as htm"),
                     QStringLiteral("email current stat screen data"));
    };
    if (!scheduleHasGame() || !teamNameEntered() || m_ctx.state.playerCount() == 0) {
        statsMenu(); // the menu is the statistics' even when the command is refused
        refuse(
            QStringLiteral("You must enter a team name, at least one player name in the Team Manager and at "
                           "least one game in the Schedule Manager before entering Stats..."));
        return;
    }
    if (!setUpThenClose(statsMenu, CloseChildFormsIfChanged)) return;
    mnuStats->setChecked(true);
    StatsManagerLink::showFromMenu(m_ctx.registry);
}

// Help menu

void MDIForm1::mnuContents_Click() {
    m_ctx.showHelp(HelpContext::MainWindow);
}

void MDIForm1::mnuScreen_Click() {
    m_ctx.showHelp(m_ctx.state.helpContext);
}

void MDIForm1::mnuAbout_Click() {
    m_ctx.registry.show(WindowName::Velmora);
}

void MDIForm1::mnuweb_Click() {
    const QString settings = m_ctx.paths.settingsFile();
    const QString title = QStringLiteral("Visit our Web site");
    const QUrl address = WebSite::address(settings);
    if (address.isEmpty()) {
        const bool missing = GetIniValue(settings, WebSite::Section, WebSite::Key) == kIniMissing;
        m_ctx.prompter.message(WebSite::howToSetMessage(settings, missing), Prompter::Information, title);
        return;
    }
    // Said at once, or when the browser fails after the desktop's wait.
    const auto tell = [&prompter = m_ctx.prompter, address, title](const QString& failure) {
        prompter.message(QStringLiteral("The web page %1 could not be opened:\n%2")
                             .arg(address.toString(), asSentence(failure)),
                         Prompter::Exclamation, title);
    };
    if (const Desktop::Result opened = m_ctx.desktop().openWebAddress(address, tell); !opened)
        tell(opened.failure);
}

// HTML Reports/Graphs menu. The commands work on the manager that is open; a manager
// whose command was refused is never opened from here.

namespace {

int scheduleLines(QWidget* schedule) {
    const auto* list = schedule->findChild<QListWidget*>(QStringLiteral("lstSchedule"));
    return list ? list->count() : 0;
}

const QString NoScheduleEntries = QStringLiteral("No games or practices in the Schedule.");

} // namespace

void MDIForm1::mnuviewhtm_Click() {
    m_ctx.registry.show(WindowName::ViewReportFile);
}

QWidget* MDIForm1::openReportManager() {
    const bool schedule = m_ctx.state.activeManager == TeamState::ScheduleManager;
    if (!schedule && m_ctx.state.activeManager != TeamState::StatsManager) return nullptr;
    QWidget* form = m_ctx.registry.find(schedule ? WindowName::frmSchedule : WindowName::frmBatStats);
    if (!form) {
        m_ctx.prompter.message(schedule ? QStringLiteral("Open the Schedule Manager first.")
                                        : QStringLiteral("Open the Stats Manager first."));
        return nullptr;
    }
    if (schedule && scheduleLines(form) == 0) {
        m_ctx.prompter.message(NoScheduleEntries);
        return nullptr;
    }
    return form;
}

void MDIForm1::mnusshtm_Click() {
    if (auto* source = dynamic_cast<HtmlReportSource*>(openReportManager())) source->writeHtmlPage();
}

void MDIForm1::mnuemailsch_Click() {
    m_ctx.state.emailMode = true;
    // The e-mail mode lasts for this command only: after a refusal the next Save/View still
    // offers to open its page.
    const auto endOfMail = qScopeGuard([this] { m_ctx.state.emailMode = false; });
    QWidget* form = openReportManager();
    if (!form) return;
    if (m_ctx.state.activeManager == TeamState::StatsManager) {
        const StatsManagerState* stats = StatsManagerLink::find(m_ctx.registry);
        if (stats && !stats->gameChosen()) {
            m_ctx.prompter.message(QStringLiteral("No Stats Selected."));
            return;
        }
    }
    if (auto* source = dynamic_cast<HtmlReportSource*>(form)) source->emailHtmlPage();
}
