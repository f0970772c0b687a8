#pragma once

#include "schedule/CalendarMonth.h"
#include "shell/LoadableForm.h"

#include <QFrame>
#include <QList>

class AppContext;
class QLabel;
class QPushButton;
class QScrollBar;

// The calendar: a small frameless window showing one month, where every date of the
// program is picked. What a click on a day does depends on who opened it (screenMode):
//   BirthDateMode      the Team Manager's birth date: birth date and age go into it;
//   EntryDateMode      the Schedule Manager's date button: the day becomes the entry's date;
//   BrowseMode         View Calendar: the Schedule Manager shows the first entry from that
//                      day on;
//   FilterDateMode     the game filter's From or To (filterDateTarget): its date;
//   PrintScheduleMode  File > Print Schedule: nothing (the month is printed with Print
//                      Schedule).
// Every pick but in PrintScheduleMode stores the day in pickedDate; a target form that is
// not open gets nothing. It closes on Cancel or Escape, after a pick (not in
// PrintScheduleMode, nor in BrowseMode on an empty schedule), and when another window of
// the program becomes active.
//
// Print Schedule prints shownMonth() (its cells and marks; the entries come from the
// schedule table) on a landscape page.
class FrmCal : public QFrame, public LoadableForm {
    Q_OBJECT
public:
    explicit FrmCal(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    // The month shown, with each cell's day and mark.
    const CalendarMonth& shownMonth() const { return m_month; }
    // The day Today last went to in this opening; 0 before.
    int todayDay() const { return m_todayDay; }
    // The month's caption as shown ("March 2003").
    QString monthCaption() const;

    // Sizes in twips of the design; one pixel is 15 twips times the font's growth.
    static constexpr int ClientWidthTwips = 2160;
    static constexpr int ClientHeightTwips = 2655;
    static constexpr int TallClientHeightTwips = 3015; // browse and print: Print Schedule shows

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void hscrDate_Change(int value);
    void cmdtoday_Click();
    void pnlday_Click(int index);
    void Command3d1_Click();
    void cmdPrint_Click();

private:
    void buildControls();
    void Form_Load();
    void fillMonth(int index);
    void showCells();
    void unload();
    int px(int twips) const;

    AppContext& m_ctx;
    CalendarMonth m_month;
    int m_todayDay = 0;
    double m_scale = 1.0;
    QWidget* m_client;

    QFrame* Frame1;
    QLabel* panel3d2;
    QWidget* Label1;
    QList<QLabel*> pnlday;
    QScrollBar* hscrDate;
    QPushButton* cmdtoday;   // "Today"
    QPushButton* Command3d1; // "Cancel"
    QPushButton* cmdPrint;   // "Print Schedule"
};
