#pragma once

#include "common/files/RecordFile.h"
#include "lineup/LineBoard.h"
#include "lineup/LineupGames.h"
#include "shell/LoadableForm.h"
#include "shell/TeamView.h"

#include <QList>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include <array>

class AppContext;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The Lineup Manager: one game at a time, its line on the rink (the board), the bench of
// the roster beside it and a grid of every player's position on the game's six lines.
// Players are dragged from the bench onto the ice. The rules live in LineBoard and
// LineupEdit; this form shows the board, asks the questions and follows the mouse.
class FrmLineup : public QWidget, public LoadableForm, public TeamView {
    Q_OBJECT
public:
    explicit FrmLineup(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    // The window itself became the active one: reloads the chosen game when asked to.
    void Form_GotFocus();

    // The game lists read again; the board keeps its game and its edits where that game is
    // still listed.
    void teamReread() override;

    // The line on the board, 1..6. Setting another line runs the line switch.
    int Sinning() const { return m_sinning; }
    // The board as the screen shows it: the lineup summary reads its rows from here.
    const LineBoard& board() const { return m_board; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click(int index);
    void cmdcopy_Click();
    void Combo2_Click(int item);
    void Cgamcopy_Click();
    void cmdPrint_Click();

private:
    void buildControls();
    void connectHandlers();
    void placePositions();
    void buildBenchRow(int k);
    void sizeBench(int rows);
    void Form_Load();
    // False when the window must stay open: the save asked for at closing failed.
    bool Form_Unload();

    void setSinning(int line);
    void Sinning_Change();
    // Save Line as a step of other handlers; false when the file was not written.
    bool saveLine();

    // Mouse on the board: a manual drag from a bench entry (or a heading) to a position.
    void startDrag(QLabel* source, const QPoint& pressPos);
    void moveDrag(const QPoint& formPos);
    void endDrag(const QPoint& formPos);
    void lbl1_DragDrop(int index);
    void lbl1_DblClick(int index);

    // Widgets from the board's state.
    void showBoard();
    void paintColumn(int line, bool marked);
    void showGameBoxes(int item);
    void fillGameLists();
    void refillCopyList();
    // The game of that number in the selector's list; none when it is not there.
    const LineupGame* gameOf(qint16 gameId) const;
    QDate gameDate(qint16 gameId) const; // invalid for a game not in the list
    void showCopyPanel(bool open);
    // Before a lineup write: a delete that waits is tried again first; false, told after
    // `refused`, when one of `games` is then no longer listed.
    bool gamesListed(const QList<qint16>& games, const QString& refused);
    void PrintLine();

    AppContext& m_ctx;
    LineBoard m_board;

    // Form-level values of the design.
    QList<LineupGame> m_games;     // Combo1's items
    QList<LineupGame> m_copyGames; // Combo2's items
    qint16 copySourceGame = 0;
    int currentLineRecord = -1; // index in lineRecords of the line on the board
    int shownLine = 1;
    int saveOnLineSwitch = 0;
    int prevLine = 0; // the line being left, shown again once it is saved
    int markedLine = 0;
    QString dragText;
    int m_sinning = 1;
    int m_loadedItem = -1; // the Combo1 item whose game the board holds

    // The drag in progress.
    QLabel* m_dragSource = nullptr;
    QPoint m_dragOffset;

    // Controls
    QComboBox* Combo1;
    QLineEdit* tclick; // "     Click Arrow to select game ---->"
    std::array<QLabel*, 2> Label25;
    QLabel* txtdate;
    QLabel* txttime;
    QLabel* lopk;
    QLabel* Image1;
    QLabel* Label17; // "DEFENSIVE LINEUP"
    std::array<QLabel*, Lineup::PositionCount> lbl1;
    QLabel* Label14; // "The Bench"
    QFrame* Frame1;
    QVector<QLabel*> l1; // bench row k at [k - 1]
    QVector<QLabel*> lb;
    QFrame* Line1;
    QGroupBox* f1;                                      // " 1       2       3       4     PP    SH"
    std::array<QVector<QLabel*>, Lineup::LineCount> lf; // lf1..lf6
    QLabel* Label3;                                     // "Lines"
    std::array<QPushButton*, Lineup::LineCount> Command6;
    QPushButton* Command4; // "View Summary"
    QPushButton* Command3; // "Delete Game Lineup"
    QPushButton* Command2; // "Save Line"
    QPushButton* cmdcopy;  // "Copy Lineup From Previous Game"
    QPushButton* cmdPrint; // "Print Line"
    QPushButton* Command1; // "Help"
    QComboBox* Combo2;
    QLabel* Label4; // "Date:"
    QLabel* Ldate;
    QPushButton* Cgamcopy; // "Copy Lineup"
    QLabel* Label38;       // "Select line to edit and Drag player from bench into ice position"
    QLabel* benchNote;     // a roster longer than the bench says so here
    QFrame* dragOutline;
    QTimer* Timer1;
};
