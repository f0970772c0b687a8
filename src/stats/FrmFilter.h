#pragma once

#include "schedule/FilterDates.h"
#include "shell/LoadableForm.h"
#include "stats/FilterDateText.h"
#include "stats/GameFilter.h"
#include "stats/StatsHandOver.h"
#include "stats/StatsManagerState.h"

#include <QDate>
#include <QList>
#include <QWidget>

class AppContext;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The game filter ("Game Filter"): a modeless dialog over the main window where the coach
// chooses which games with statistics the Stats Manager totals: a FROM-TO range (from the
// calendar, a year or a month), a game type and an opponent, with the number of matching
// games kept up to date. Apply hands the conditions to the Stats Manager and hides the
// dialog; Cancel puts the Stats Manager's game selector back and closes it.
//
// The rules live in GameFilter; the form keeps the conditions on screen. Beside each date
// caption it keeps the QDate it shows, so no date is read back from a caption. The bold
// type button is the type every count and Apply use. It is given what it may ask of the
// Stats Manager and its own steps of the hand-over.
class FrmFilter : public QWidget, public LoadableForm, public FilterDates {
    Q_OBJECT
public:
    FrmFilter(AppContext& ctx, StatsManagerState::Requests stats, StatsHandOver::FilterSteps handOver,
              QWidget* parent = nullptr);
    bool load() override;

    // The calendar's pick: written now, counted right after the calendar has closed.
    void setFromDate(const QDate& date) override;
    void setToDate(const QDate& date) override;

    QDate fromDate() const { return m_from; }
    QDate toDate() const { return m_to; }
    // The type whose button is bold: 0 every type, 2, 3 or 4.
    qint16 markedType() const { return m_markedType; }
    // The hand-over values of the handlers; see the members.
    qint16 filterGameType() const { return m_filterGameType; }
    bool filterByType() const { return m_filterByType; }
    bool filterRecount() const { return m_filterRecount; }
    bool keepOpponentList() const { return m_keepOpponentList; }
    // The games the last count found.
    int matchCount() const { return m_matchCount; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdAllrounds_Click();
    void Command3_Click();
    void Command4_Click();
    void cmdtournamen_Click();
    // Command3d1 ("All Teams"): every opponent, counted again.
    void chooseAllTeams();
    void Combo1_Click(int index);
    // Command3d2 ("&From") and Command3d3 ("&To"): the calendar, to pick that date.
    void pickFromDate();
    void pickToDate();
    void cmdyear_Click();
    void Command1_Click(int index);
    void cmdapply_click();
    void Command2_Click();
    void Form_Activate();

private:
    void buildControls();
    void connectHandlers();
    void Form_Load();

    // The recount over the bold button's type, with the date check after a calendar pick.
    void recount();
    void typeButton_Click(qint16 type);
    void openCalendar(qint16 target);
    void countPickedDate();
    void MarkTypeButton(qint16 type);
    void EnableMonthButtons();
    void SetMonthRange(int month);
    void yearStep(bool marking);
    void showYearEntry(bool shown);
    void setFrom(const QDate& date, FilterDateText::Form form);
    void setTo(const QDate& date, FilterDateText::Form form);
    void setFromCaption(const QString& caption, const QDate& date);
    void setToCaption(const QString& caption, const QDate& date);
    GameFilter::Conditions conditions() const;

    AppContext& m_ctx;
    StatsManagerState::Requests m_stats;
    StatsHandOver::FilterSteps m_handOver;
    QDate m_from, m_to; // what pnlfrom and pnlto show
    qint16 m_markedType = GameFilter::AllTypes;
    bool m_inYearStep = false;
    // What the handlers hand each other.
    qint16 m_filterGameType = GameFilter::AllTypes; // type button last chosen: 0 every type, 2, 3 or 4
    bool m_filterByType = false;                    // after a type button (or a month button under one)
    bool m_filterRecount = false;                   // the next activation recounts (From, To, Apply)
    bool m_keepOpponentList = false;                // the next recount leaves the opponent list as it is
    int m_matchCount = 0;

    QGroupBox* Frame1;         // "Date Filter"
    QGroupBox* Frame2;         // "Game Filter"
    QPushButton* cmdAllrounds; // "All Games/Reset"
    QPushButton* Command3;     // "Regular Games"
    QPushButton* Command4;     // "Playoff Games"
    QPushButton* cmdtournamen; // "Tournament Games"
    QLabel* pnlfrom;
    QLabel* pnlto;
    QPushButton* Command3d2; // "&From"
    QPushButton* Command3d3; // "&To"
    QPushButton* cmdyear;    // "&Year"
    QLabel* pnlyearview;     // "Enter the year to view"
    QLabel* Pnlenter;        // "then hit Enter"
    QLineEdit* txtyear;
    QList<QPushButton*> Command1; // January to December
    QLineEdit* pnlall;
    QComboBox* Combo1;
    QPushButton* Command3d1; // "All Teams"
    QLabel* Label1;          // "# of Games"
    QLineEdit* pnltotround;
    QPushButton* cmdApply; // "&Apply"
    QPushButton* Command2; // "&Cancel"
};
