#pragma once

#include "schedule/ScheduleEdit.h"
#include "schedule/ScheduleList.h"
#include "shell/HtmlReportSource.h"
#include "shell/LoadableForm.h"
#include "shell/TeamView.h"

#include <QDate>
#include <QList>
#include <QWidget>

class AppContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

// The Schedule Manager: the season's list with results and standings, one entry's
// fields above it, and the buttons to add, save, delete and print. The rules live in
// ScheduleEdit and ScheduleList; this form fills the boxes, asks the questions and keeps
// the buttons in step.
class FrmSchedule : public QWidget, public LoadableForm, public HtmlReportSource, public TeamView {
    Q_OBJECT
public:
    explicit FrmSchedule(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    // The calendar's ways in. The picked day becomes the entry's date ("Mar. 05, 2003"),
    // the hint goes and the screen is marked changed, as a typed edit would.
    void setPickedDate(const QDate& date);
    // Selects a list row (0-based) and shows its entry, as a click on it would, asking
    // about unsaved edits first.
    void selectEntry(int row);

    // What the printed schedule and the HTML page read: the tables of the last list fill
    // (their standings are those the labels show).
    const ScheduleListTables& listTables() const { return m_tables; }
    // The date the entry fields hold (null in add mode until a day is picked).
    QDate shownDate() const { return m_date; }

    // HTML Reports/Graphs: the schedule page, saved and offered for viewing; or saved for
    // e-mail and handed to the e-mail dialog.
    void writeHtmlPage() override;
    void emailHtmlPage() override;

    // The schedule read again: the list, its standings and the choices are filled afresh, on
    // the entry shown where it is still listed. Typed edits stay in the boxes.
    void teamReread() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void lstSchedule_Click();
    void Cmdadd_Click();
    void ccancel_Click();
    void Command1_Click();
    void Command7_Click();
    void Command4_Click();
    void cmdPrint_Click();
    void Command2_Click();
    void Command5_Click();
    void Command3_Click();
    void homeopt_Click();
    void awayopt_Click();
    void cwin_Click();
    void cloose_Click();
    // Every typed or picked edit marks the screen as changed.
    void field_Change();

private:
    void buildControls();
    void layOutControls();
    void connectHandlers();
    void Form_Load();

    // What an earlier delete, settled before a save or delete, left
    // (ScheduleEdit::unfinishedDelete).
    void tellSettled(const QString& settled);
    // Before a save or delete of `entry`: a delete that waits is tried again first (it may
    // re-read the schedule). The row that now holds the entry's game; -1, told after
    // `refused`, when the game is gone.
    int rowAfterWaitingDelete(const ScheduleRecord& entry, const QString& refused);
    // The two saves as steps of other handlers; false when nothing was saved (the
    // screen then stays marked as changed).
    bool saveNewEntry();
    bool saveEdits();
    // Saves what the screen holds without asking: the new entry in add mode, else the
    // shown one. `quiet` skips the add-another question.
    bool savePendingEdits(bool quiet);
    bool refuse(ScheduleEdit::Refusal refusal, const ScheduleBoxes& typed);

    void clean();
    void FillScheduleDropDowns();
    void FillScheduleList();
    void showEntry(int row);
    ScheduleBoxes boxes() const;
    void selectRowQuietly(int row);
    void refillAndShow(qint16 gameId);
    // No entry left: add mode, with the standings of the empty schedule.
    void showEmptySchedule();
    void setDateCaption(const QDate& date);
    void WriteScheduleHtml();
    void openCalendar(qint16 mode);
    void setStandings(const ScheduleListTables& t);
    void alignHeading();

    AppContext& m_ctx;
    ScheduleListTables m_tables;
    QDate m_date;
    qint16 m_shownGame = 0; // the game number of the entry the boxes were filled from

    // Form-level values of the design (list and table rows, -1 = none).
    int CurrentEntryIndex = -1;
    int EditEntryIndex = -1;
    int SaveFromListClick = 0;
    int SkipAddAnother = 0;

    QLabel* Label5;  // "Schedule for "
    QLabel* Label3;  // "Wins"
    QLabel* Label4;  // "Losses"
    QLabel* Label10; // "Ties"
    QLabel* Label13; // "Points"
    QLabel* Lwin;
    QLabel* Lloss;
    QLabel* Ltie;
    QLabel* lwinper;
    QLabel* txtaway;
    QLabel* Label1; // "Versus"
    QLabel* Label7; // "Score"
    QComboBox* comteam;
    QLineEdit* txtAScore;
    QLineEdit* txtHScore;
    QCheckBox* homeopt;    // "Home"
    QCheckBox* awayopt;    // "Away"
    QList<QLabel*> Label2; // "Date", "Time"
    QLabel* txtdate;
    QPushButton* Command5; // ":::"
    QLabel* lclick;        // "   <--- Click button"
    QComboBox* ctim;
    QLabel* Label9; // "Location"
    QComboBox* fieldname;
    QCheckBox* cwin;             // "Default Win"
    QCheckBox* cloose;           // "Default Loss"
    QList<QRadioButton*> gstate; // Practice .. Tournament Game
    // The button of a game type (ScheduleRecord::Practice .. TournamentGame).
    QRadioButton* typeButton(int type) const { return gstate[type - ScheduleRecord::Practice]; }
    QLabel* Label6;
    QListWidget* lstSchedule;
    QPushButton* Command1; // "Save"
    QPushButton* Command7; // "Save"
    QPushButton* Cmdadd;   // "Add New"
    QPushButton* ccancel;  // "&Cancel Add New"
    QPushButton* Command4; // "&Delete Selection"
    QPushButton* Command2; // "&View Calendar"
    QPushButton* cmdPrint; // "&Print"
    QPushButton* Command3; // "&Help"
    QTimer* Timer1;
};
