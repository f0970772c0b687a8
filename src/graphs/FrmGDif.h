#pragma once

#include "shell/LoadableForm.h"
#include "stats/StatsManagerState.h"
#include "stats/TeamGraphLink.h"

#include <QList>
#include <QWidget>

class AppContext;
class Graph;
class QComboBox;
class QFrame;
class QPushButton;

// The team graph ("Team Stats"): one statistic for every player of the roster, read from
// the Stats Manager's grid (its StatsManagerState) as it shows one game or the filtered
// totals. The window keeps the Stats Manager's game in step with its own, and its view
// button switches both; a view switch made elsewhere leaves the grid on the Stats
// Manager's own choice, and the graph goes. It lives only while the Stats Manager is open.
// It is given what it may ask of the Stats Manager and its own steps of the hand-over.
class FrmGDif : public QWidget, public LoadableForm, public TeamGraphLink {
    Q_OBJECT
public:
    FrmGDif(AppContext& ctx, StatsManagerState::Requests stats, StatsHandOver::TeamGraphSteps handOver,
            QWidget* parent = nullptr);
    bool load() override;

    // The caption as the window's code sets it (the title bar shows it as plain text).
    QString caption() const { return m_caption; }
    Graph* graph() const { return grfDif; }

    // Draws one statistic (a stat button's click).
    void c1_Click(int index);
    // The redraw the game filter's Apply asks for (once a hidden label's change).
    void lck_Change();

    // The game filter's Apply (TeamGraphLink::filterApplied): the title of the filter
    // view, and the redraw over the Stats Manager's new totals.
    void showFilterTitle(const QString& title) override { setCaption(title); }
    void redrawAfterFilter() override { lck_Change(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void cb1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void followViewSwitch();
    // The Stats Manager's view was switched: by this window's own view button, or elsewhere.
    void statsViewSwitched(StatsManagerState::ViewSwitchBy by);

private:
    void buildControls();
    void connectHandlers();
    bool goalieView() const;
    // What the Stats Manager, the graphs and the game filter hand each other: read, and
    // written through this window's steps.
    const StatsHandOver& handOver() const { return m_steps.read(); }
    // The index itself when the view has it, else the view's first statistic.
    int drawableIndex(int index) const;
    void captionStatButtons();
    void setCaption(const QString& caption);
    // The caption of a game ("for" followed by `gap`) or, on "Game Filter", of the totals.
    QString gameCaption(const QString& gap, bool trimGame) const;
    void selectGameInStats(int index, bool always);
    void gameChoice(bool userPick);

    AppContext& m_ctx;
    QString m_caption;
    const StatsManagerState* m_stats = nullptr; // the Stats Manager open when the window loaded
    StatsManagerState::Requests m_requests;     // what it asks of the Stats Manager
    StatsHandOver::TeamGraphSteps m_steps;      // its steps of the hand-over, kept for the run
    bool m_loaded = false;                      // its load found the Stats Manager

    QFrame* Frame1;
    QFrame* Frame2;
    Graph* grfDif;
    QPushButton* Command1; // "Most to Least"
    QList<QPushButton*> c1;
    QPushButton* Command3;
    QPushButton* Command2;  // "Player Graphs"
    QPushButton* cmdPrint;  // "&Print"
    QPushButton* cmdcancel; // "Exit"
    QPushButton* Command4;  // "Filter"
    QPushButton* Command5;  // "Save Graph"
    QComboBox* cb1;
};
