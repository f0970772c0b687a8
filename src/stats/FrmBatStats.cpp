#include "stats/FrmBatStats.h"

#include "app/AppContext.h"
#include "app/Help.h"
#include "app/WindowHelpers.h"
#include "stats/GameDateText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace StatColumn;

namespace {

const QColor kTotalsColour(255, 128, 128);

QString rowCaptionOf(const PlayerRecord& p) {
    const auto trimmed = [](const auto& field) { return RecordText::trimBlanks(field.text()); };
    return trimmed(p.SweaterNumber) + QStringLiteral("  ") + trimmed(p.FirstName) + QStringLiteral("  ") +
           trimmed(p.LastName);
}

} // namespace

FrmBatStats::FrmBatStats(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Game Stats"));
    buildControls();
    connectHandlers();
}

FrmBatStats::~FrmBatStats() = default;

void FrmBatStats::connectHandlers() {
    connect(cboGame, &QComboBox::activated, this, &FrmBatStats::cboGame_Click);
    connect(Timer1, &QTimer::timeout, this, &FrmBatStats::Timer1_Timer);
    connect(Command5, &QPushButton::clicked, this, &FrmBatStats::Command5_Click);
    connect(cpgraph, &QPushButton::clicked, this, &FrmBatStats::cpgraph_Click);
    cboGame->installEventFilter(this);
}

bool FrmBatStats::load() {
    // The grid needs the whole client area: the window opens in the top left corner.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(0, 0);
    Form_Load();
    return true;
}

// ---------------------------------------------------------------------------------------
// Opening and closing

void FrmBatStats::Form_Load() {
    TeamState& s = m_ctx.state;
    s.helpContext = HelpContext::StatsManagerGoalies; // the Stats Manager's help topic
    s.activeManager = TeamState::StatsManager;
    ControlsUnlocked = 0;
    s.screenMode = SkaterScreenMode;
    FillGameSelector();

    // A record keeps 30 rows, one of them the TOTALS row; a longer roster can only come
    // from a file changed outside the program.
    QList<qint16> ids;
    for (const PlayerRecord& p : std::as_const(s.playerRecords))
        ids.append(p.PlayerId);
    if (ids.size() > MaxGridPlayers) {
        m_ctx.prompter.message(
            QStringLiteral("This team has %1 players on its roster. The Stats Manager can show "
                           "%2 of them: it shows the first %2.")
                .arg(ids.size())
                .arg(MaxGridPlayers),
            Prompter::Information, QStringLiteral("Game Stats"));
        ids.resize(MaxGridPlayers);
    }
    m_sheet = std::make_unique<StatsSheet>(s, ids);
    StatGrid& grid = m_sheet->grid();
    grid.cellChanged = [this](int c, int r) { syncCell(c, r); };
    grid.scoreChanged = [this](StatGrid::Side side, int box) { syncScore(side, box); };
    grid.notesChanged = [this] { syncNotes(); };
    buildGridRows();
    for (int r = 0; r < playerRows(); ++r)
        Lplayer[r + 1]->setText(rowCaptionOf(s.playerRecords[r]));
    Lplayer[playerRows() + 1]->setText(QStringLiteral("TOTALS"));

    s.changesMade = 0;
    setTotalsRowColour();
    GameLists::BuildStatGames(s);
    Timer1->start();
}

void FrmBatStats::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void FrmBatStats::Form_Unload() {
    Timer1->stop();
    TeamState& s = m_ctx.state;
    s.graphGameIndex = 0;
    s.changesMade = 0;
    m_ctx.setWindowCheck(TeamState::StatsManager, false);
    s.graphSwitching = 0;
    s.graphStatIndex = 0;
    s.graphPlayerIndex = 0;
}

void FrmBatStats::Timer1_Timer() {
    Timer1->stop();
    CloseChildFormsExcept(m_ctx, FormName);
}

// ---------------------------------------------------------------------------------------
// The game selector

void FrmBatStats::FillGameSelector() {
    TeamState& s = m_ctx.state;
    m_items = GameLists::selectorItems(s.scheduleRecords, QLocale());
    GameLists::setGameCaptions(s, m_items);
    cboGame->clear();
    if (s.scheduleCount() == 0) return; // no "Game Filter" item either
    cboGame->addItem(GameLists::FilterItem);
    for (const GameLists::SelectorItem& item : std::as_const(m_items))
        cboGame->addItem(item.caption);
    cboGame->setCurrentIndex(-1); // nothing chosen until the user picks
}

void FrmBatStats::setGameIndex(int index) {
    // Another screen's write runs the handler, also when the index stays the same.
    cboGame->setCurrentIndex(index);
    cboGame_Click();
}

void FrmBatStats::cboGame_Click() {
    const int index = cboGame->currentIndex();
    if (index < 0) return;
    if (index == 0) {
        showGameFilterItem();
        return;
    }
    loadSelectedGame(index);
}

void FrmBatStats::showGameFilterItem() {
    tclick->hide();
    m_ctx.registry.show(QStringLiteral("frmFilter"));
    m_ctx.state.filterFromStats = 1;
}

void FrmBatStats::loadSelectedGame(int index) {
    TeamState& s = m_ctx.state;
    const GameLists::SelectorItem& item = m_items[index - 1];
    s.filterFromStats = 0;
    Label5->hide();
    tclick->hide();
    s.loadingGrid = 1;
    s.changesMade = 0;

    if (txtGNotes->isVisible()) {
        txtGNotes->hide();
        cmdGNotes->setText(QStringLiteral("Game Notes"));
        QFont f = cmdGNotes->font();
        f.setBold(false);
        cmdGNotes->setFont(f);
        lblGNotes->hide();
    }
    if (ControlsUnlocked == 0) unlockControls();
    Ldate->setText(gameDateCaption(item.date));
    Ltime->setText(RecordText::trimBlanks(item.time));
    Command4->hide();
    Command1->show();
    cmdGNotes->show();
    for (const ScheduleRecord& e : std::as_const(s.scheduleRecords))
        if (e.GameId == item.gameId) {
            Lhome->setText(RecordText::trimBlanks(e.TeamName.text()));
            Laway->setText(RecordText::trimBlanks(e.Opponent.text()));
        }
    if (m_sheet->loadGame(item.gameId)) {
        Command4->show();
        Command1->hide();
    }
    setTotalsRowColour();
}

void FrmBatStats::unlockControls() {
    ControlsUnlocked = 1;
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setEnabled(true);
    for (int box = 1; box <= StatGrid::ScoreBoxes; ++box)
        for (QLineEdit* e : {Thome[box], taway[box]}) {
            e->setEnabled(true);
            e->setReadOnly(false);
        }
    for (int c = 0; c < Count; ++c)
        for (int r = 1; r < T[c].size(); ++r) {
            T[c][r]->setEnabled(true);
            T[c][r]->setReadOnly(false);
        }
    txtGNotes->setEnabled(true);
    txtGNotes->setReadOnly(false);
}

void FrmBatStats::setTotalsRowColour() {
    const int r = playerRows() + 1;
    for (int c = 0; c < Count; ++c) {
        if (c == T18 || c == T19 || r >= T[c].size()) continue;
        QPalette pal = T[c][r]->palette();
        pal.setColor(QPalette::Base, kTotalsColour);
        T[c][r]->setPalette(pal);
    }
}

// ---------------------------------------------------------------------------------------
// Keeping the boxes in step with the grid

void FrmBatStats::syncCell(int column, int row) {
    QLineEdit* e = T[column][row + 1];
    const QString& text = m_sheet->grid().text(column, row);
    if (e->text() != text) e->setText(text);
}

void FrmBatStats::syncScore(StatGrid::Side side, int box) {
    QLineEdit* e = (side == StatGrid::Home ? Thome : taway)[box + 1];
    const QString& text = m_sheet->grid().score(side, box);
    if (e->text() != text) e->setText(text);
}

void FrmBatStats::syncNotes() {
    const QString& text = m_sheet->grid().notes();
    if (txtGNotes->toPlainText() != text) txtGNotes->setPlainText(text);
}

void FrmBatStats::cellEdited(int column, int row, const QString& text) {
    m_sheet->grid().setText(column, row, text);
}

FrmBatStats::CellRef FrmBatStats::cellOf(QObject* object) const {
    for (int c = 0; c < Count; ++c)
        for (int r = 1; r < T[c].size(); ++r)
            if (T[c][r] == object) return {c, r - 1};
    return {};
}

bool FrmBatStats::eventFilter(QObject* watched, QEvent* event) {
    // The selector takes the keyboard as soon as the main window shows it.
    if (watched == cboGame && event->type() == QEvent::Show && !tclick->isHidden()) cboGame->setFocus();
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Read API

int FrmBatStats::playerRows() const {
    return m_sheet ? m_sheet->playerRows() : 0;
}

QString FrmBatStats::cellText(int column, int row) const {
    return T[column][row + 1]->text();
}

QString FrmBatStats::rowCaption(int row) const {
    return Lplayer[row + 1]->text();
}

QString FrmBatStats::scoreText(StatGrid::Side side, int box) const {
    return (side == StatGrid::Home ? Thome : taway)[box + 1]->text();
}

int FrmBatStats::gameIndex() const {
    return cboGame->currentIndex();
}

QString FrmBatStats::gameText() const {
    return cboGame->currentText();
}

QString FrmBatStats::dateCaption() const {
    return Ldate->text();
}

QString FrmBatStats::timeCaption() const {
    return Ltime->text();
}

QString FrmBatStats::filterDescription() const {
    return Label5->text();
}

QString FrmBatStats::homeCaption() const {
    return Lhome->text();
}

QString FrmBatStats::awayCaption() const {
    return Laway->text();
}

QString FrmBatStats::notesText() const {
    return txtGNotes->toPlainText();
}

QString FrmBatStats::viewButtonCaption() const {
    return Command3->text();
}

// ---------------------------------------------------------------------------------------
// HTML page (the page writer comes with the statistics page)

void FrmBatStats::writeHtmlPage() {}

void FrmBatStats::emailHtmlPage() {}

// ---------------------------------------------------------------------------------------
// Graphs

void FrmBatStats::switchView() {
    TeamState& s = m_ctx.state;
    const bool toGoalies = s.screenMode != GoalieScreenMode;
    s.screenMode = toGoalies ? GoalieScreenMode : SkaterScreenMode;
    s.graphStatIndex = toGoalies ? 1 : 0;
    Command3->setText(toGoalies ? QStringLiteral("Offense Stats") : QStringLiteral("Goalie Stats"));
    if (cboGame->currentIndex() > 0) loadSelectedGame(cboGame->currentIndex());
    emit viewSwitched();
}

void FrmBatStats::Command5_Click() {
    m_ctx.state.graphGameIndex = qint16(cboGame->currentIndex());
    m_ctx.registry.show(QStringLiteral("frmGDif"));
}

void FrmBatStats::cpgraph_Click() {
    m_ctx.state.graphGameIndex = qint16(cboGame->currentIndex());
    m_ctx.registry.show(QStringLiteral("playergraph"));
}
