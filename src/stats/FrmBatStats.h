#pragma once

#include "shell/HtmlReportSource.h"
#include "shell/LoadableForm.h"
#include "shell/TeamView.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"
#include "stats/StatsPage.h"

#include <QList>
#include <QWidget>

class AppContext;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The Stats Manager ("Game Stats"): a game selector, a grid of one row per player plus a
// TOTALS row in a skater or a goalie view, the score by period, and the game's notes.
// What it shows lives in the StatsManagerState it is given, which outlives it: the window
// attaches to it as it loads and lets go as it closes. It is the only writer of those
// values (the game or the totals, the view, the captions, and the grid of StatsSheet /
// StatGrid with the numbers and their rules), renders them box for box through their
// signals, hands them what is typed, keeps buttons and colours in step, asks the
// questions, and carries out what the other windows request through
// StatsManagerState::Requests (choose a game, switch the view, apply a filter).
// The controls carry their design names as objectNames ("cboGame", "Ldate", "T4_2" for
// element 2 of T4, which is grid row 1 here).
class FrmBatStats : public QWidget,
                    public LoadableForm,
                    public HtmlReportSource,
                    public StatsManagerLink::Window,
                    public TeamView,
                    private StatsManagerState::Actions {
    Q_OBJECT
public:
    FrmBatStats(AppContext& ctx, StatsManagerState& values, QWidget* parent = nullptr);
    ~FrmBatStats() override;
    bool load() override;

    // HtmlReportSource
    void writeHtmlPage() override;
    void emailHtmlPage() override;

    // StatsManagerLink::Window: what the window shows; the selector Window > Stats Manager shows.
    const StatsManagerState& values() const override { return *m_state; }
    void showGameSelector() override;
    // The selector's games read again, the game shown and its typed edits kept where it is
    // still listed.
    void teamReread() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cboGame_Click();
    void Command5_Click();
    void cpgraph_Click();
    void Command1_Click();
    void Command4_Click();
    // The command buttons and the notes panel (FrmBatStatsCommands.cpp).
    void cmdPrint_Click();
    void Command2_Click();
    void Command6_Click();
    void cmdGNotes_Click();
    void txtGNotes_DblClick();
    void Command3_Click();

private:
    struct CellRef {
        int column = -1;
        int row = -1;
    };

    void buildControls();
    void buildGridRows();
    void connectHandlers();
    void connectCommands();
    // Cuts what was just typed or pasted into the notes back to the record's field.
    void keepNotesWithinField();

    // The statistics page (FrmBatStatsPage.cpp): the page of what the grid shows, saved
    // through Save As; "No Stats Selected" when it shows nothing.
    enum class PageRun { Refused, Cancelled, Failed, Written };
    PageRun WriteStatsHtml();
    StatsPageInput pageInput() const;
    void Form_Load();
    bool Form_Unload(); // false when the window must stay: its edits could not be saved

    // StatsManagerState::Actions: the requests of the other windows.
    void chooseGame(int index) override;
    bool switchView(StatsManagerState::ViewSwitchBy by) override;
    bool applyFilter(const StatsManagerState::AppliedFilter& filter) override;

    // Attaching to the values and letting them go.
    void attachToValues();
    void releaseValues();

    int playerRows() const { return m_state->playerRows(); }
    StatGrid& grid() { return m_edit.grid(); }
    // The captions above the grid as the values hold them.
    void showCaptions();
    void showFilterDescription(const QString& description);
    // The selector and its hint follow the values' selector index.
    void showGameIndex(int index);
    // The Save button for a new record or for the stored one, while a game is shown.
    void showSaveButtons();

    void FillGameSelector();
    void showGameFilterItem();
    // Fills the grid with the totals over the filtered games: those of `applying` when
    // given (kept, once its totals are shown, as the filter last applied), else those of
    // the filter last applied (none: no game). False when pending edits could not be saved.
    bool fillFilterTotals(const StatsManagerState::AppliedFilter* applying = nullptr);
    // Columns, colours and headings of the state's view.
    void showViewLayout();
    // The saves close the filter so that it lists the games with statistics afresh; a
    // save run by the filter's own Apply closes it once the Apply is over.
    void closeGameFilter();
    void loadSelectedGame(int index);
    // Shows a game of the selector (index 1, 2, ...) from its record.
    void showGame(int index);

    // Saving: the save action runs the Save button that shows; false when nothing could
    // be saved (refused or failed, with a message), the edits then stay.
    bool saveAction();
    // Before a save: a delete that waits is tried again first; false, told, when the game
    // shown is then no longer listed.
    bool shownGameListed();
    bool saveNewRecord();
    bool saveRecordUpdate();
    bool reportSave(const StatsSheet::SaveOutcome& outcome);
    // The notes refused, in the one refusal of every screen, when the team files cannot
    // hold them; the edits stay.
    bool refusedUnstorable();
    // The pending-changes question: true when the site may go on (no edits, No, or Yes
    // and a save that worked).
    bool askAboutPendingEdits();

    // Keys and focus in the grid and the score boxes.
    bool gridKeyPressed(const CellRef& cell, int key);
    // The cell a computed cell of the view passes the focus to (-1: not computed); true
    // when the focus went on.
    int passOnTarget(int column) const;
    bool gridFocusReceived(const CellRef& cell);
    bool scoreKeyPressed(StatGrid::Side side, int box, int key);
    bool focusCell(int column, int row);
    void enterBox(QLineEdit* box);
    void setControlsLocked(bool locked);
    void setTotalsRowColour();
    void placeLowerHeadings();

    // Keeps a box in step with the grid model.
    void syncCell(int column, int row);
    // The characters a user may type into a box of the column.
    static int typedLength(int column);
    void syncScore(StatGrid::Side side, int box);
    void syncNotes();
    void cellEdited(int column, int row, const QString& text);
    CellRef cellOf(QObject* object) const;
    // The score box a widget is, as side and box 0..4; box -1 when it is none.
    std::pair<StatGrid::Side, int> scoreBoxOf(QObject* object) const;

    AppContext& m_ctx;
    const StatsManagerState* m_state; // what the window shows, as the others read it
    StatsManagerState::Editor m_edit; // the window's writes
    QObject* m_attachment = nullptr;  // while attached: the context of the values' connections
    int ControlsUnlocked = 0;
    bool m_closing = false; // the unload's save must not load the game again
    bool m_inFilterApply = false;

    // Top band
    QLabel* Label13;
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    QComboBox* cboGame;
    QLineEdit* tclick;     // " Click Arrow to select game ---->"
    QPushButton* Command6; // "Filter"
    QLabel* Ldate;
    QLabel* Ltime;
    QLabel* Label5;
    QLabel* Lhome;
    QLabel* Laway;
    QList<QLabel*> Label12;
    QList<QLineEdit*> Thome; // by score box, 0-based (periods, overtime, the total)
    QList<QLineEdit*> taway;

    // Grid: column arrays by StatColumn, element r the box of grid row r; the row
    // captions likewise (the last is TOTALS).
    QList<QList<QLineEdit*>> T;
    QList<QLabel*> Lplayer;
    QList<QLabel*> Label8; // skater headings, 0-18 above, 19-37 below
    QList<QLabel*> Label2; // goalie headings, 0-16 above, 17-33 below

    // Buttons, notes, timer
    QPushButton* Command3;  // "Goalie Stats"
    QPushButton* Command2;  // "Help"
    QPushButton* cmdPrint;  // "Print"
    QPushButton* Command5;  // "Team Graphs"
    QPushButton* cpgraph;   // "Player Graphs"
    QPushButton* Command1;  // "Save"
    QPushButton* Command4;  // "Save"
    QPushButton* cmdGNotes; // "Game Notes"
    QPlainTextEdit* txtGNotes;
    QFrame* lblGNotes;
    QTimer* Timer1;
};
