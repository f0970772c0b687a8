#pragma once

#include <QMainWindow>

#include <functional>

class AppContext;
class QAction;
class QMdiArea;
class QMenu;
class QTimer;

// The main window: the managers open inside its workspace; its menus hold every command
// that is not on a manager screen, and decide which manager may open.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int TeamsDialogDelayMs = 900;

    explicit MDIForm1(AppContext& ctx);

    // Runs once, right after the window is created: clears the Window check marks and
    // opens the Team Manager when a team is loaded, the team files dialog when none is.
    void MDIForm_Load();

    QMdiArea* workspace() const { return m_workspace; }

    // Unchecks Main Screen, Team Manager, Schedule Manager, Lineup Manager, Stats Manager.
    void clearWindowChecks();

    // Menus and their items. The managers reach none of them: a manager that closes
    // unchecks its Window item through AppContext::setWindowCheck, and the Lineup Manager
    // hides mnuhtm as it opens through AppContext::hideReportMenu; ProgramContext carries
    // both out on these items.
    QMenu* mnuFile;
    QAction* mnupsche;
    QAction* mnupstat;
    QAction* mnuExit;
    QMenu* mnut;
    QAction* mnuts;
    QAction* mnuat;
    QAction* mnudt;
    QAction* mnuit;
    QAction* mnubt;
    QMenu* mnuWindow;
    QAction* mnumain;
    QAction* mnuteam;
    QAction* mnuSchedule;
    QAction* mnuLineup;
    QAction* mnuStats;
    QMenu* mnuHelp;
    QAction* mnuContents;
    QAction* mnuScreen;
    QAction* mnuAbout;
    QAction* mnuweb;
    QAction* gap1;
    QAction* gap2;
    QMenu* mnuhtm;
    QAction* mnuviewhtm;
    QAction* mnusshtm;
    QAction* mnuemailsch;

    QTimer* Timer2; // the delay between a Teams command and the team files dialog

protected:
    void closeEvent(QCloseEvent* event) override; // closing the window ends the program
    void showEvent(QShowEvent* event) override;

private slots:
    void mnupsche_Click();
    void mnupstat_Click();
    void mnuExit_Click();
    void mnuts_Click();
    void mnuat_Click();
    void mnudt_Click();
    void mnuit_Click();
    void mnubt_Click();
    void mnumain_Click();
    void mnuTeam_Click();
    void mnuSchedule_Click();
    void mnuLineup_Click();
    void mnuStats_Click();
    void mnuContents_Click();
    void mnuScreen_Click();
    void mnuAbout_Click();
    void mnuweb_Click();
    void mnuviewhtm_Click();
    void mnusshtm_Click();
    void mnuemailsch_Click();
    void Timer2_Timer();

private:
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, void (MDIForm1::*handler)());
    QAction* addWindowItem(const QString& name, const QString& caption, void (MDIForm1::*handler)());
    // True when the team files dialog was shown instead of a manager.
    bool redirectWhenNoTeam();
    bool teamNameEntered() const;
    bool scheduleHasGame() const;
    void showHtmlMenu(const QString& saveCaption, const QString& emailCaption);
    void hideHtmlMenu();
    // Sets the main window up for a command's manager, then lets `close` close the other
    // forms, in that order, so the report menu is already the new one while a manager asks
    // about its edits. When a manager stays open (the save it asked for was refused), the
    // report menu, its captions, the manager it works on and the help topic are put back
    // as they were, and false is returned.
    bool setUpThenClose(const std::function<void()>& setUp, bool (*close)(AppContext&));
    void teamsCommand(int mode);
    void refuse(const QString& text);
    // The open manager the report menu works on, when it has something to report;
    // otherwise says why not and gives nullptr.
    QWidget* openReportManager();
    // Shows the team files dialog opened while the window was hidden, once no message box
    // is up.
    void showWaitingTeamFiles();

    AppContext& m_ctx;
    QMdiArea* m_workspace;
    bool m_shownOnce = false;
};
