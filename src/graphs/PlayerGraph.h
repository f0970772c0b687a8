#pragma once

#include "shell/LoadableForm.h"
#include "stats/StatsManagerState.h"

#include <QList>
#include <QWidget>

class AppContext;
class Graph;
class QLabel;
class QPushButton;
class QRadioButton;

// The player graph ("Player Stats by Game"): one statistic of one player over every game
// that has statistics, oldest first, as bars or a line, with the total or running average
// under it. It reads the shared tables only, and the Stats Manager's view (StatsManagerState).
// It is given what it may ask of the Stats Manager and its own steps of the hand-over.
class PlayerGraph : public QWidget, public LoadableForm {
    Q_OBJECT
public:
    PlayerGraph(AppContext& ctx, StatsManagerState::Requests stats, StatsHandOver::PlayerGraphSteps handOver,
                QWidget* parent = nullptr);
    bool load() override;

    QString caption() const { return m_caption; }
    Graph* graph() const { return grfDif; }
    int shownPlayerIndex() const { return m_shownPlayerIndex; }
    int shownStatIndex() const { return m_shownStatIndex; }

    // Draws one statistic for the player shown (a stat button's click).
    void c1_Click(int index);
    // Picks a player (1-based option).
    void o1_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void buildControls();
    void connectHandlers();
    void buildPlayerOptions();
    void captionStatButtons();
    void setCaption(const QString& caption);
    bool goalieView() const;
    // What the Stats Manager, the graphs and the game filter hand each other: read, and
    // written through this window's steps.
    const StatsHandOver& handOver() const { return m_steps->read(); }

    AppContext& m_ctx;
    const StatsManagerState* m_stats = nullptr; // while the Stats Manager is open
    StatsManagerState::Requests m_requests;     // what it asks of the Stats Manager
    // Its steps of the hand-over: the program's while the Stats Manager is open, else
    // steps of its own, so that nothing is handed on.
    StatsHandOver::PlayerGraphSteps m_programSteps;
    StatsHandOver m_withoutStats;
    StatsHandOver::PlayerGraphSteps m_ownSteps{m_withoutStats};
    StatsHandOver::PlayerGraphSteps* m_steps = &m_ownSteps;
    QString m_caption;
    int m_shownPlayerIndex = 1;
    qint16 m_shownPlayerId = 0;
    int m_shownStatIndex = 0;

    QWidget* m_players;      // holds the options
    QList<QRadioButton*> o1; // [0] the hidden template, [k] player k
    QList<QLabel*> l1;       // player numbers beside the options
    QList<QPushButton*> c1;  // stat buttons 0-19
    Graph* grfDif;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command1;  // "Team Graphs"
    QPushButton* Command2;  // "Save Graph"
    QPushButton* cmdPrint;  // "&Print"
    QPushButton* cmdcancel; // "E&xit"
};
