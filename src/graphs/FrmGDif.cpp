#include "graphs/FrmGDif.h"

#include "common/print/PageFrame.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "common/widgets/ComboPopup.h"
#include "common/widgets/PlainTitle.h"
#include "graphs/Graph.h"
#include "graphs/GraphNames.h"
#include "graphs/GraphPrint.h"
#include "graphs/GraphSave.h"
#include "graphs/TeamGraphStats.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "stats/StatColumns.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const QString kGameFilter = QStringLiteral("Game Filter");

// The grid column a stat button reads: Tk, and t13 for button 0.
int columnOf(int index) {
    return index == 0 ? StatColumn::T13 : index - 1;
}

} // namespace

FrmGDif::FrmGDif(AppContext& ctx, StatsManagerState::Requests stats, StatsHandOver::TeamGraphSteps handOver,
                 QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_requests(stats), m_steps(handOver) {
    buildControls();
    connectHandlers();
}

bool FrmGDif::goalieView() const {
    return m_stats && m_stats->goalieView();
}

int FrmGDif::drawableIndex(int index) const {
    return TeamGraphStats::choice(index, goalieView()) ? index : TeamGraphStats::firstIndex(goalieView());
}

// ---------------------------------------------------------------------------------------
// Opening and closing

bool FrmGDif::load() {
    TeamState& s = m_ctx.state;
    // The graph draws what the Stats Manager's grid shows: without it there is nothing.
    m_stats = StatsManagerLink::find(m_ctx.registry);
    if (!m_stats) return false;
    m_loaded = true;
    m_stats->listen(&StatsManagerSignals::released, this, [this] {
        m_stats = nullptr; // what it showed is gone; the window goes with it
        m_ctx.registry.closeForm(this);
    });
    m_stats->listen(&StatsManagerSignals::viewSwitched, this, &FrmGDif::statsViewSwitched);
    s.helpContext = HelpContext::Graphs;
    const StatsHandOver& h = handOver();

    // The game choice: the games as the Stats Manager lists them, on the game it shows.
    QStringList games;
    games.reserve(m_stats->games().size() + 1);
    games.append(kGameFilter);
    for (const GameLists::SelectorItem& game : m_stats->games())
        games.append(game.shortCaption.trimmed());
    ComboPopup::setItems(cb1, games);
    if (h.graphGameIndex() >= 0 && h.graphGameIndex() < cb1->count()) {
        cb1->setCurrentIndex(h.graphGameIndex());
        gameChoice(false);
    } else {
        cb1->setCurrentIndex(-1);
    }

    // The statistic buttons captioned for the view, one point per player, bars most to least.
    captionStatButtons();
    const int players = s.playerCount();
    grfDif->setPointCount(players);
    for (int row = 0; row < players && row < m_stats->playerRows(); ++row)
        grfDif->setPointLabelAt(row + 1, m_stats->rowCaption(row).trimmed());
    grfDif->update();
    Command1->setText(QStringLiteral("Alphabetical"));
    grfDif->setSortStyle(Graph::SortStyle::MostToLeast);
    grfDif->update();

    // The Stats Manager on the chosen game, the caption, and the statistic drawn.
    selectGameInStats(h.graphGameIndex(), false);
    setCaption(gameCaption(goalieView() ? QStringLiteral("  ") : QStringLiteral(" "), true));
    m_steps.handOverTaken();
    c1_Click(drawableIndex(h.graphStatIndex()));
    Command3->setText(m_stats->viewButtonCaption());

    // Stays open while a game filter it opened may still apply its totals to it.
    CloseOnDeactivate::install(this, [this] { return !handOver().teamGraphTakesFilter(); });
    return true;
}

void FrmGDif::closeEvent(QCloseEvent* event) {
    // A later Apply must not load the graph unseen: the filter is the team graph's only
    // while the window is open.
    if (m_loaded) m_steps.teamGraphClosed();
    m_ctx.setMainWindowEnabled(true);
    event->accept();
}

void FrmGDif::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        m_ctx.showHelp(HelpContext::Graphs);
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------
// Captions

void FrmGDif::setCaption(const QString& caption) {
    m_caption = caption;
    setWindowTitle(plainWindowTitle(caption));
}

QString FrmGDif::gameCaption(const QString& gap, bool filterTotals) const {
    const TeamState& s = m_ctx.state;
    if (filterTotals && cb1->currentIndex() == 0)
        return s.teamName +
               (goalieView() ? QStringLiteral("  Goalie - ") : QStringLiteral("  Offensive - ")) +
               m_stats->filterDescription();
    const QString time = m_stats->timeCaption();
    const QString timePart = time.trimmed().isEmpty() ? QString() : QStringLiteral(" at ") + time;
    const QString view =
        goalieView() ? QStringLiteral(" Goalie Stats for") : QStringLiteral(" Offensive Stats for");
    return (s.teamName + view + gap + m_stats->gameText().trimmed() + QStringLiteral("  ") +
            m_stats->dateCaption() + timePart)
        .trimmed();
}

void FrmGDif::captionStatButtons() {
    const bool goalie = goalieView();
    for (int k = 0; k < c1.size(); ++k) {
        if (k == 13) continue;
        const auto choice = TeamGraphStats::choice(k, goalie);
        if (choice) c1[k]->setText(choice->caption);
    }
    c1[0]->setVisible(!goalie);
    c1[19]->setVisible(!goalie);
}

// ---------------------------------------------------------------------------------------
// Drawing

void FrmGDif::c1_Click(int index) {
    const TeamState& s = m_ctx.state;
    m_steps.statisticDrawn(index);
    grfDif->setFooterText(QStringLiteral(" "));
    if (!m_stats) return;

    const int players = s.playerCount();
    const StatsManagerState* grid = m_stats;
    // A cell that is not on the grid is skipped, never read.
    const TeamGraphStats::CellReader cell = [grid, players](int k, int row) -> std::optional<QString> {
        if (k < 0 || k >= TeamGraphStats::ButtonCount) return std::nullopt;
        if (row == players) return grid->cellText(columnOf(k), grid->totalsRow());
        if (row < 0 || row >= grid->playerRows()) return std::nullopt;
        return grid->cellText(columnOf(k), row);
    };
    const TeamGraphStats::Fill f = TeamGraphStats::fill(index, goalieView(), players, cell);
    if (f.drawn) {
        grfDif->setChartTitle(f.title);
        for (int row = 0; row < f.values.size(); ++row) {
            if (!f.values[row]) continue;
            grfDif->setCurrentPoint(row + 1);
            grfDif->setPointValue(*f.values[row]);
        }
        grfDif->setFooterText(f.footer);
    }
    grfDif->update();
}

void FrmGDif::lck_Change() {
    // In the goalie view the skaters' points (or nothing yet) give way to the first statistic.
    int index = handOver().graphStatIndex();
    if (goalieView() && index < 2) index = 1;
    c1_Click(drawableIndex(index));
}

// ---------------------------------------------------------------------------------------
// Game choice, order, view, player graphs, filter, exit

void FrmGDif::selectGameInStats(int index, bool always) {
    if (!m_stats || index < 0) return;
    // Writing the index the selector already shows reloads nothing; a user's pick does.
    if (!always && m_stats->gameIndex() == index) return;
    m_requests.chooseGame(index);
}

void FrmGDif::cb1_Click() {
    gameChoice(true);
}

void FrmGDif::gameChoice(bool userPick) {
    const StatsHandOver& h = handOver();
    m_steps.teamGraphChoseGame(cb1->currentIndex());
    selectGameInStats(h.graphGameIndex(), userPick);
    if (!m_stats) return;
    setCaption(gameCaption(QStringLiteral("  "), false));
    int index = h.graphStatIndex();
    if (goalieView() && index < 2) index = 1;
    c1_Click(drawableIndex(index));
}

void FrmGDif::Command1_Click() {
    if (grfDif->sortStyle() == Graph::SortStyle::PointOrder) {
        Command1->setText(QStringLiteral("Alphabetical"));
        grfDif->setSortStyle(Graph::SortStyle::MostToLeast);
    } else {
        Command1->setText(QStringLiteral("Most to Least"));
        grfDif->setSortStyle(Graph::SortStyle::PointOrder);
    }
    grfDif->update();
}

void FrmGDif::Command2_Click() {
    if (!m_stats) return;
    m_steps.teamGraphOpensPlayerGraph(m_stats->gameIndex());
    m_ctx.registry.show(WindowName::playergraph);
    close();
}

void FrmGDif::Command3_Click() {
    // The Stats Manager switches (after its own save question); then this window follows,
    // back on its own game.
    if (!m_stats) return;
    const bool switched = m_requests.switchView(StatsManagerState::ViewSwitchBy::TeamGraph);
    if (switched && m_stats) followViewSwitch();
}

void FrmGDif::statsViewSwitched(StatsManagerState::ViewSwitchBy by) {
    // Only the graph's own view button ties it to the switch. A switch made elsewhere (the
    // Stats Manager's own button, the player graph's) changes the Stats Manager only: its
    // grid then holds the Stats Manager's choice in the other view, not what this graph
    // drew, and the graph goes rather than draw another game or change the Stats Manager's.
    if (by != StatsManagerState::ViewSwitchBy::TeamGraph) m_ctx.registry.closeForm(this);
}

void FrmGDif::followViewSwitch() {
    const StatsHandOver& h = handOver();
    captionStatButtons();
    grfDif->update();
    selectGameInStats(h.graphGameIndex(), false);
    setCaption(gameCaption(QStringLiteral("  "), true));
    c1_Click(drawableIndex(goalieView() && !h.statisticHandedOver() ? 1 : h.graphStatIndex()));
    Command3->setText(m_stats->viewButtonCaption());
}

void FrmGDif::Command4_Click() {
    m_steps.teamGraphFilterButton(cb1->currentIndex());
    cb1->setCurrentIndex(0);
    gameChoice(false);
    m_ctx.registry.show(WindowName::frmFilter);
    m_steps.teamGraphTakesTheFilter();
}

void FrmGDif::cmdCancel_Click() {
    m_steps.teamGraphClosed();
    close();
}

// ---------------------------------------------------------------------------------------
// Printing and saving

void FrmGDif::cmdPrint_Click() {
    // The caption is the page's title.
    PageFrame frame = m_ctx.pageFrame();
    GraphPrint::printGraphPage(frame, *grfDif, m_caption, 12, m_ctx.prompter);
}

void FrmGDif::Command5_Click() {
    const TeamState& s = m_ctx.state;
    const QString proposed =
        GraphNames::teamGraphFileName(s.teamName, grfDif->chartTitle(), cb1->currentText());
    const int notedSize = grfDif->textScale();
    grfDif->setTextScale(110);
    const QString notedTitle = grfDif->chartTitle();
    // The file says which game or which filtered games it covers.
    grfDif->setChartTitle(GraphNames::teamGraphExportTitle(m_caption, s.teamName, notedTitle));
    grfDif->update();
    const GraphSave::Result r = GraphSave::saveGraph(*grfDif, m_ctx.prompter, m_ctx.paths, proposed);
    grfDif->setChartTitle(notedTitle);
    grfDif->setTextScale(notedSize);
    if (r.outcome == GraphSave::Outcome::Saved)
        c1_Click(handOver().teamGraphStatIndex());
    else
        grfDif->update();
}
