#include "graphs/PlayerGraph.h"

#include "common/print/PageFrame.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "common/widgets/PlainTitle.h"
#include "graphs/FrmGDif.h"
#include "graphs/Graph.h"
#include "graphs/GraphPrint.h"
#include "graphs/GraphSave.h"
#include "graphs/PlayerGraphSeries.h"
#include "graphs/TeamGraphStats.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "stats/GameLists.h"
#include "stats/StatColumns.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The kind chosen last, kept in the team's state for the run (0: none chosen yet).
constexpr qint16 kBarsChosen = 3;
constexpr qint16 kLineChosen = 6;
} // namespace

PlayerGraph::PlayerGraph(AppContext& ctx, StatsManagerState::Requests stats,
                         StatsHandOver::PlayerGraphSteps handOver, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_requests(stats), m_programSteps(handOver) {
    buildControls();
    connectHandlers();
}

bool PlayerGraph::goalieView() const {
    return m_stats && m_stats->goalieView();
}

void PlayerGraph::setCaption(const QString& caption) {
    m_caption = caption;
    setWindowTitle(plainWindowTitle(caption));
}

void PlayerGraph::captionStatButtons() {
    const bool goalie = goalieView();
    // The captions are those of the team graph's buttons, view by view.
    for (int k = 0; k < c1.size(); ++k)
        if (const auto choice = TeamGraphStats::choice(k, goalie)) c1[k]->setText(choice->caption);
    c1[0]->setVisible(!goalie);
    c1[19]->setVisible(!goalie);
}

// ---------------------------------------------------------------------------------------
// Opening and closing

bool PlayerGraph::load() {
    TeamState& s = m_ctx.state;
    m_stats = StatsManagerLink::find(m_ctx.registry);
    if (m_stats) {
        m_steps = &m_programSteps;
        // Opened without the Stats Manager, or once it has gone, nothing is handed over.
        m_stats->listen(&StatsManagerSignals::released, this, [this] {
            m_stats = nullptr;
            m_steps = &m_ownSteps;
        });
    }
    const StatsHandOver& h = handOver();
    s.helpContext = HelpContext::Graphs;

    if (s.playerGraphType == kLineChosen) grfDif->setChartKind(Graph::ChartKind::Line);
    if (s.playerGraphType == kBarsChosen) grfDif->setChartKind(Graph::ChartKind::Bars);
    setCaption((s.teamName + (goalieView() ? QStringLiteral(" Goalie Stats for All Games ")
                                           : QStringLiteral(" Offensive Stats for All Games ")))
                   .trimmed());
    GameLists::BuildStatGames(s);
    buildPlayerOptions();
    captionStatButtons();
    grfDif->update();

    // The player handed over by the team graph, else the first.
    int pick = 1;
    if (h.statisticHandedOver()) pick = std::max(1, int(h.graphPlayerIndex()));
    if (pick < 1 || pick >= o1.size()) pick = 1;
    if (pick < o1.size()) {
        o1[pick]->setChecked(true);
        o1_Click(pick);
    }
    c1_Click(goalieView() && h.graphStatIndex() < 2 ? 1 : h.graphStatIndex());
    if (m_stats) Command3->setText(m_stats->viewButtonCaption());

    // Tab: the players, the visible stat buttons in order, then the commands.
    QWidget* previous = o1.size() > 1 ? o1.last() : nullptr;
    for (QWidget* w :
         QList<QWidget*>(c1.begin(), c1.end()) +
             QList<QWidget*>{Command3, Command4, Command5, Command1, Command2, cmdPrint, cmdcancel}) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    CloseOnDeactivate::install(this);
    return true;
}

void PlayerGraph::closeEvent(QCloseEvent* event) {
    // The Stats Manager shows the game it showed before; never opened for this.
    const qint16 game = handOver().graphGameIndex();
    if (m_stats && game >= 0 && m_stats->gameIndex() != game) m_requests.chooseGame(game);
    event->accept();
}

void PlayerGraph::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The chosen player has the focus, so the arrow keys move between players.
    if (m_shownPlayerIndex < o1.size()) o1[m_shownPlayerIndex]->setFocus();
}

void PlayerGraph::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        m_ctx.showHelp(HelpContext::Graphs);
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------
// Player and statistic

void PlayerGraph::o1_Click(int index) {
    const StatsHandOver& h = handOver();
    if (h.statisticHandedOver()) {
        m_shownPlayerIndex = h.graphPlayerIndex();
        m_steps->handOverTaken();
    } else {
        m_shownPlayerIndex = index;
    }
    // A player index past the roster (the roster changed meanwhile) shows the first.
    if (m_shownPlayerIndex < 1 || m_shownPlayerIndex >= o1.size()) m_shownPlayerIndex = 1;
    if (m_shownPlayerIndex < o1.size() && !o1[m_shownPlayerIndex]->isChecked())
        o1[m_shownPlayerIndex]->setChecked(true);
    m_shownPlayerId = m_shownPlayerIndex < l1.size() ? qint16(l1[m_shownPlayerIndex]->text().toInt()) : 0;
    c1_Click(h.graphStatIndex());
}

void PlayerGraph::c1_Click(int index) {
    TeamState& s = m_ctx.state;
    m_steps->statisticDrawn(index);
    m_shownStatIndex = index;

    PlayerGraphSeries::Input in;
    in.stats = &s.statsRecords;
    in.games = &s.statGames;
    in.playerId = m_shownPlayerId;
    in.playerCaption = m_shownPlayerIndex < o1.size()
                           ? o1[m_shownPlayerIndex]->text().replace(QStringLiteral("&&"), QStringLiteral("&"))
                           : QString();
    in.index = index;
    in.goalieView = goalieView();
    in.minutesPerGame = s.minutesPerGame;
    const PlayerGraphSeries::Series series = PlayerGraphSeries::fill(in);

    // Every fill starts from nothing: no value or text of another player stays.
    grfDif->setPointCount(0);
    grfDif->setPointCount(series.pointCount);
    grfDif->setScaleBottom(series.scaleBottom);
    grfDif->setScaleTop(series.scaleTop);
    grfDif->setScaleDivisions(10);
    grfDif->setChartTitle(series.title);
    for (int p = 0; p < series.labels.size(); ++p) {
        grfDif->setCurrentPoint(p + 1);
        grfDif->setPointLabel(series.labels[p]);
        if (series.values[p]) grfDif->setPointValue(*series.values[p]);
    }
    grfDif->setFooterText(series.footer);
    grfDif->update();
}

// ---------------------------------------------------------------------------------------
// View, kind, team graph, save, print, exit

void PlayerGraph::Command3_Click() {
    TeamState& s = m_ctx.state;
    if (!m_stats) return;
    m_requests.switchView(StatsManagerState::ViewSwitchBy::PlayerGraph);
    captionStatButtons();
    grfDif->update();
    setCaption((s.teamName + (goalieView() ? QStringLiteral(" Goalie Stats for  All Games ")
                                           : QStringLiteral(" Offensive Stats for All Games ")))
                   .trimmed());
    c1_Click(goalieView() && !handOver().statisticHandedOver() ? 1 : handOver().graphStatIndex());
    Command3->setText(m_stats->viewButtonCaption());
}

void PlayerGraph::Command4_Click() {
    grfDif->setChartKind(Graph::ChartKind::Bars);
    m_ctx.state.playerGraphType = kBarsChosen;
    grfDif->update();
}

void PlayerGraph::Command5_Click() {
    grfDif->setChartKind(Graph::ChartKind::Line);
    m_ctx.state.playerGraphType = kLineChosen;
    grfDif->update();
}

void PlayerGraph::Command1_Click() {
    m_steps->playerGraphOpensTeamGraph(m_shownStatIndex, m_shownPlayerIndex);
    // The team graph becomes the active window, which closes this one.
    m_ctx.registry.show(WindowName::frmGDif);
}

void PlayerGraph::Command2_Click() {
    GraphSave::saveGraph(*grfDif, m_ctx.prompter, m_ctx.paths, grfDif->chartTitle());
}

void PlayerGraph::cmdPrint_Click() {
    // One page under the caption; this page's header carries the notice without its mark.
    PageFrame frame = m_ctx.pageFrame();
    frame.setNoticeMark(false);
    GraphPrint::printGraphPage(frame, *grfDif, m_caption, 10, m_ctx.prompter);
}

void PlayerGraph::cmdCancel_Click() {
    close();
}
