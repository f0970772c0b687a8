#include "stats/FrmBatStats.h"

#include "common/files/FileFailure.h"
#include "common/text/GameDateCaption.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/ComboPopup.h"
#include "common/widgets/SavePrompt.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "shell/WindowHelpers.h"
#include "stats/GridFill.h"
#include "stats/StatsManagerLink.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

using namespace StatColumn;

namespace {

bool isPointerEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove || type == QEvent::ContextMenu;
}

const QColor kTotalsColour(255, 128, 128);
const QColor kEntryColour(255, 224, 192);

void setBase(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
}

} // namespace

FrmBatStats::FrmBatStats(AppContext& ctx, StatsManagerState& values, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_state(&values), m_edit(values) {
    setObjectName(WindowName::frmBatStats.text());
    setWindowTitle(QStringLiteral("Game Stats"));
    buildControls();
    connectHandlers();
    connectCommands();
}

FrmBatStats::~FrmBatStats() {
    // A window that goes without its close (the program ending) lets go all the same.
    if (m_attachment) releaseValues();
}

QWidget* StatsManagerLink::create(AppContext& ctx, StatsManagerState& values) {
    return new FrmBatStats(ctx, values);
}

void FrmBatStats::showGameSelector() {
    cboGame->setVisible(true);
}

void FrmBatStats::connectHandlers() {
    connect(Command5, &QPushButton::clicked, this, &FrmBatStats::Command5_Click);
    connect(cpgraph, &QPushButton::clicked, this, &FrmBatStats::cpgraph_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmBatStats::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmBatStats::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmBatStats::Command3_Click);
    cboGame->installEventFilter(this);
    for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
        for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
            (side == StatGrid::Home ? Thome : taway)[box]->installEventFilter(this);
}

// The values' signals reach the boxes, and the boxes' edits the values, only while the
// window is attached: a closed window that is not yet deleted neither shows nor writes.
void FrmBatStats::attachToValues() {
    m_edit.attach(*this);
    m_attachment = new QObject(this);
    QObject* const a = m_attachment;
    const StatsManagerState* v = m_state;
    using Signals = StatsManagerSignals;
    v->listen(&Signals::gameIndexChanged, a, [this](int index) { showGameIndex(index); });
    v->listen(&Signals::captionsChanged, a, [this] { showCaptions(); });
    v->listen(&Signals::shownChanged, a, [this] { showSaveButtons(); });
    v->listen(&Signals::storedRecordChanged, a, [this] { showSaveButtons(); });
    v->listen(&Signals::cellChanged, a, [this](int c, int r) { syncCell(c, r); });
    v->listen(&Signals::scoreChanged, a, [this](StatGrid::Side side, int box) { syncScore(side, box); });
    v->listen(&Signals::notesChanged, a, [this] { syncNotes(); });

    connect(cboGame, &QComboBox::currentIndexChanged, a, [this](int index) { m_edit.setGameIndex(index); });
    connect(cboGame, &QComboBox::activated, a, [this](int index) {
        m_edit.setGameIndex(index);
        cboGame_Click();
    });
    for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
        for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
            connect((side == StatGrid::Home ? Thome : taway)[box], &QLineEdit::textEdited, a,
                    [this, side, box](const QString& text) {
                        if (m_state->hasSheet()) grid().editScore(side, box, text);
                    });
    connect(txtGNotes, &QPlainTextEdit::textChanged, a, [this] {
        if (m_state->hasSheet()) grid().setNotes(txtGNotes->toPlainText());
    });
}

void FrmBatStats::releaseValues() {
    delete std::exchange(m_attachment, nullptr);
    m_edit.release();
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
    attachToValues();
    ControlsUnlocked = 0;
    FillGameSelector();

    // A record keeps 30 rows, one of them the TOTALS row; a longer roster can only come
    // from a file changed outside the program.
    QList<qint16> ids;
    for (const PlayerRecord& p : std::as_const(s.playerRecords))
        ids.append(p.PlayerId);
    constexpr int MaxGridPlayers = StatsManagerState::MaxGridPlayers;
    if (ids.size() > MaxGridPlayers) {
        m_ctx.prompter.message(
            QStringLiteral("This team has %1 players on its roster. The Stats Manager can show "
                           "%2 of them: it shows the first %2.")
                .arg(ids.size())
                .arg(MaxGridPlayers),
            Prompter::Information, QStringLiteral("Game Stats"));
        ids.resize(MaxGridPlayers);
    }
    m_edit.startSheet(ids);
    buildGridRows();
    for (int r = 0; r <= playerRows(); ++r)
        Lplayer[r]->setText(m_state->rowCaption(r));

    s.changesMade = false;
    setTotalsRowColour();
    GameLists::BuildStatGames(s);
    Timer1->start();
}

void FrmBatStats::closeEvent(QCloseEvent* event) {
    // A save that was refused or failed keeps the window, and the edits, open.
    if (!Form_Unload()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool FrmBatStats::Form_Unload() {
    TeamState& s = m_ctx.state;
    StatsHandOver::StatsManagerSteps handOver = m_edit.handOver();
    handOver.statsManagerClosing();
    m_closing = true;
    const bool goOn = askAboutPendingEdits();
    m_closing = false;
    if (!goOn) return false;
    Timer1->stop();
    s.changesMade = false;
    m_ctx.setWindowCheck(TeamState::StatsManager, false);
    handOver.statsManagerClosed();
    // What only the open window showed goes; the selector's games and the filter last
    // applied stay for the next opening.
    releaseValues();
    return true;
}

// ---------------------------------------------------------------------------------------
// The game selector

void FrmBatStats::FillGameSelector() {
    TeamState& s = m_ctx.state;
    // Without a schedule entry there is no "Game Filter" item either.
    m_edit.setGames(GameLists::selectorItems(s.scheduleRecords, QLocale()), s.scheduleCount() > 0);
    ComboPopup::setItems(cboGame, m_state->itemTexts());
    m_edit.setGameIndex(-1); // nothing chosen until the user picks
    showGameIndex(-1);
}

void FrmBatStats::teamReread() {
    TeamState& s = m_ctx.state;
    const bool edited = s.changesMade;
    GameLists::BuildStatGames(s);
    const QList<GameLists::SelectorItem> games = GameLists::selectorItems(s.scheduleRecords, QLocale());
    {
        // Refilling the selector is no pick: the values keep their choice by game number.
        const QSignalBlocker quiet(cboGame);
        m_edit.rereadGames(games, s.scheduleCount() > 0);
        ComboPopup::setItems(cboGame, m_state->itemTexts());
    }
    showGameIndex(m_state->gameIndex());
    s.changesMade = edited;
}

// The selector mirrors the values' index; the hint lies over it until an item is chosen.
void FrmBatStats::showGameIndex(int index) {
    if (cboGame->currentIndex() != index) cboGame->setCurrentIndex(index);
    tclick->setVisible(index < 0);
}

void FrmBatStats::chooseGame(int index) {
    // An index that names no item (a stale one kept from an earlier list) changes nothing.
    if (index < -1 || index >= m_state->itemCount()) return;
    // Another screen's write runs the handler, also when the index stays the same.
    m_edit.setGameIndex(index);
    cboGame_Click();
}

void FrmBatStats::cboGame_Click() {
    const int index = m_state->gameIndex();
    if (index < 0) return;
    if (index == 0) {
        showGameFilterItem();
        return;
    }
    loadSelectedGame(index);
}

void FrmBatStats::showGameFilterItem() {
    // The totals the filter brings would replace the game shown: its edits are asked
    // about first, as everywhere else.
    if (!askAboutPendingEdits()) {
        m_edit.setGameIndex(m_state->shownIndex());
        return;
    }
    m_ctx.registry.show(WindowName::frmFilter);
}

// ---------------------------------------------------------------------------------------
// Totals over the filtered games

bool FrmBatStats::applyFilter(const StatsManagerState::AppliedFilter& filter) {
    if (!m_state->hasSheet()) return false;
    m_inFilterApply = true;
    const bool shown = fillFilterTotals(&filter);
    m_inFilterApply = false;
    return shown;
}

bool FrmBatStats::fillFilterTotals(const StatsManagerState::AppliedFilter* applying) {
    // Edits typed into the game still shown (the filter is modeless) are asked about
    // before the totals replace them; kept, they keep the filter applied before as well.
    if (!askAboutPendingEdits()) return false;
    if (applying) m_edit.keepAppliedFilter(*applying);
    BusyCursor busy;
    setControlsLocked(true);
    TeamState& s = m_ctx.state;
    m_edit.setTeams(s.teamInfoRecords[0].TeamName.text(), QString());
    cmdGNotes->hide();
    cpgraph->show();
    m_edit.showTotals();
    // The totals are described as the Apply described them, in a later opening too.
    if (m_state->appliedFilter()) showFilterDescription(m_state->filterDescription());
    setTotalsRowColour();
    return true;
}

// ---------------------------------------------------------------------------------------
// The skater/goalie view switch

void FrmBatStats::Command3_Click() {
    switchView(StatsManagerState::ViewSwitchBy::StatsManager);
}

bool FrmBatStats::switchView(StatsManagerState::ViewSwitchBy by) {
    TeamState& s = m_ctx.state;
    if (!m_state->hasSheet()) return false;
    // Edits are saved in the view still shown; a save that was refused keeps the view
    // and the edits.
    if (!askAboutPendingEdits()) return false;
    s.changesMade = false;
    {
        const GridFill loading(grid(), GridFill::Loading);
        BusyCursor busy;
        const StatView view = m_state->goalieView() ? StatView::Skater : StatView::Goalie;
        m_edit.handOver().statsViewSwitched(view);
        grid().setView(view);
        Command3->setText(m_state->viewButtonCaption());
        showViewLayout();
        const int index = m_state->gameIndex();
        if (index == 0)
            fillFilterTotals();
        else if (index > 0)
            loadSelectedGame(index);
    }
    // The readers hear of it once the grid holds the new view.
    m_edit.switchDone(by);
    return true;
}

void FrmBatStats::showViewLayout() {
    const bool goalie = m_state->goalieView();
    const int totals = playerRows();
    for (int r = 0; r <= totals; ++r) {
        // GA, GAA and SV are worked out in the goalie view; the TOTALS row always is.
        if (goalie || r < totals)
            for (int c : {T14, T15, T16})
                setBase(T[c][r], goalie || r == totals ? kTotalsColour : kEntryColour);
        for (int c : {T1, T14, T15, T16, T17, T18})
            T[c][r]->show();
        T[T13][r]->setVisible(!goalie);
        T[T19][r]->setVisible(!goalie);
    }
    for (QLabel* l : std::as_const(Label8))
        l->setVisible(!goalie);
    for (QLabel* l : std::as_const(Label2))
        l->setVisible(goalie);
    placeLowerHeadings();
}

void FrmBatStats::loadSelectedGame(int index) {
    Label5->hide();
    bool asked = false;
    {
        // The save works on the game still shown.
        const GridFill loading(grid(), GridFill::Loading);
        asked = askAboutPendingEdits();
    }
    if (!asked) {
        // Nothing could be saved: stay on that game with the edits.
        m_edit.setGameIndex(m_state->shownIndex());
        return;
    }
    showGame(index);
}

void FrmBatStats::showGame(int index) {
    TeamState& s = m_ctx.state;
    const GameLists::SelectorItem& item = m_state->games()[index - 1];
    const GridFill loading(grid(), GridFill::Loading);

    if (txtGNotes->isVisible()) {
        txtGNotes->hide();
        cmdGNotes->setText(QStringLiteral("Game Notes"));
        QFont f = cmdGNotes->font();
        f.setBold(false);
        cmdGNotes->setFont(f);
        lblGNotes->hide();
    }
    if (ControlsUnlocked == 0) setControlsLocked(false);
    m_edit.setDateAndTime(gameDateCaption(item.date), RecordText::trimBlanks(item.time));
    cmdGNotes->show();
    // The teams of the game's schedule entry (the last, should two have its id).
    QString home = m_state->homeCaption(), away = m_state->awayCaption();
    for (const ScheduleRecord& e : std::as_const(s.scheduleRecords))
        if (e.GameId == item.gameId) {
            home = RecordText::trimBlanks(e.TeamName.text());
            away = RecordText::trimBlanks(e.Opponent.text());
        }
    m_edit.setTeams(home, away);
    m_edit.loadGame(index, item.gameId);
    setTotalsRowColour();
}

// ---------------------------------------------------------------------------------------
// Saving

bool FrmBatStats::askAboutPendingEdits() {
    TeamState& s = m_ctx.state;
    if (!s.changesMade) return true;
    m_ctx.prompter.beep();
    if (SavePrompt::ask(m_ctx.prompter) && !saveAction()) return false;
    s.changesMade = false;
    return true;
}

bool FrmBatStats::saveAction() {
    // The totals are no game's statistics: nothing to save.
    if (m_state->totalsShown()) return true;
    const bool newRecord = m_state->content() == StatsManagerState::Content::Game && !m_state->storedRecord();
    return newRecord ? saveNewRecord() : saveRecordUpdate();
}

void FrmBatStats::showSaveButtons() {
    const bool game = m_state->content() == StatsManagerState::Content::Game;
    Command1->setVisible(game && !m_state->storedRecord());
    Command4->setVisible(game && m_state->storedRecord());
}

void FrmBatStats::Command1_Click() {
    saveNewRecord();
}

void FrmBatStats::Command4_Click() {
    saveRecordUpdate();
}

void FrmBatStats::closeGameFilter() {
    if (!m_inFilterApply) {
        m_ctx.registry.close(WindowName::frmFilter);
        return;
    }
    QTimer::singleShot(0, this, [this] { m_ctx.registry.close(WindowName::frmFilter); });
}

bool FrmBatStats::shownGameListed() {
    const qint16 game = m_state->sheet().SelectedGameId;
    const int shown = m_state->shownIndex();
    // The games may be read again: the date is taken now.
    const QDate date =
        shown > 0 && shown <= m_state->games().size() ? m_state->games()[shown - 1].date : QDate();
    m_ctx.finishWaitingChange(windowTitle());
    for (const ScheduleRecord& e : std::as_const(m_ctx.state.scheduleRecords))
        if (e.GameId == game) return true;
    m_ctx.prompter.message(
        StatsSheet::kNotSaved +
            QStringLiteral("\nThe game of %1 is no longer in the schedule: it was deleted.")
                .arg(gameDateCaption(date)),
        Prompter::Exclamation, windowTitle());
    return false;
}

bool FrmBatStats::saveNewRecord() {
    TeamState& s = m_ctx.state;
    if (m_state->totalsShown()) return true;
    // The filter lists the games with statistics when it opens: it opens afresh later.
    closeGameFilter();
    if (refusedUnstorable() || !shownGameListed()) return false;
    const StatsSheet::SaveOutcome outcome = m_edit.sheet().saveNew();
    if (!reportSave(outcome)) return false;
    if (outcome.kind != StatsSheet::SaveOutcome::Created) return true;
    s.changesMade = false;
    // Shown again from its record (the other view's values come from there), but not
    // while the window closes.
    if (!m_closing && m_state->shownIndex() > 0) showGame(m_state->shownIndex());
    s.changesMade = false;
    return true;
}

bool FrmBatStats::saveRecordUpdate() {
    TeamState& s = m_ctx.state;
    if (m_state->totalsShown()) return true;
    closeGameFilter();
    if (refusedUnstorable() || !shownGameListed()) return false;
    const StatsSheet::SaveOutcome outcome = m_edit.sheet().saveUpdate();
    if (!reportSave(outcome)) return false;
    s.changesMade = false;
    return true;
}

bool FrmBatStats::refusedUnstorable() {
    return UnstorableText::refuse(m_ctx.prompter, StatsSheet::kNotSaved, m_state->sheet().textBoxes(),
                                  windowTitle());
}

bool FrmBatStats::reportSave(const StatsSheet::SaveOutcome& outcome) {
    switch (outcome.kind) {
    case StatsSheet::SaveOutcome::Refused:
        m_ctx.prompter.message(outcome.message, Prompter::Exclamation, QStringLiteral("Game Stats"));
        return false;
    case StatsSheet::SaveOutcome::Failed:
        reportFileFailure(m_ctx.prompter, StatsSheet::kNotSaved, FileResult{outcome.message}, windowTitle());
        return false;
    default:
        return true;
    }
}

// Every button usable; every box editable, or read-only while totals are shown.
void FrmBatStats::setControlsLocked(bool locked) {
    ControlsUnlocked = locked ? 0 : 1;
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setEnabled(true);
    for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
        for (QLineEdit* e : {Thome[box], taway[box]}) {
            e->setEnabled(true);
            e->setReadOnly(locked);
        }
    for (int c = 0; c < Count; ++c)
        for (int r = 0; r < T[c].size(); ++r) {
            T[c][r]->setEnabled(true);
            T[c][r]->setReadOnly(locked);
        }
    txtGNotes->setEnabled(true);
    txtGNotes->setReadOnly(locked);
    if (locked) tclick->setReadOnly(true);
}

// The whole TOTALS row, GW and Sh% included.
void FrmBatStats::setTotalsRowColour() {
    const int r = playerRows();
    for (int c = 0; c < Count; ++c) {
        if (r >= T[c].size()) continue;
        QPalette pal = T[c][r]->palette();
        pal.setColor(QPalette::Base, kTotalsColour);
        T[c][r]->setPalette(pal);
    }
}

// ---------------------------------------------------------------------------------------
// Keeping the boxes in step with the grid

void FrmBatStats::syncCell(int column, int row) {
    QLineEdit* e = T[column][row];
    const QString& text = grid().text(column, row);
    // The column's limit holds typing only: a longer text the program writes (a sum, a
    // stored value) shows whole, and the limit is back once the text is shortened.
    const int maxLength = std::max(int(text.size()), typedLength(column));
    if (e->text() != text) {
        e->setMaxLength(maxLength);
        e->setText(text);
    } else if (e->maxLength() != maxLength) {
        const int at = e->cursorPosition(); // a new limit puts the caret at the end
        e->setMaxLength(maxLength);
        e->setCursorPosition(at);
    }
}

void FrmBatStats::syncScore(StatGrid::Side side, int box) {
    QLineEdit* e = (side == StatGrid::Home ? Thome : taway)[box];
    const QString& text = grid().score(side, box);
    if (e->text() != text) e->setText(text);
}

void FrmBatStats::syncNotes() {
    const QString& text = grid().notes();
    if (txtGNotes->toPlainText() != text) txtGNotes->setPlainText(text);
}

void FrmBatStats::cellEdited(int column, int row, const QString& text) {
    grid().setText(column, row, text);
}

FrmBatStats::CellRef FrmBatStats::cellOf(QObject* object) const {
    for (int c = 0; c < Count; ++c)
        for (int r = 0; r < T[c].size(); ++r)
            if (T[c][r] == object) return {c, r};
    return {};
}

std::pair<StatGrid::Side, int> FrmBatStats::scoreBoxOf(QObject* object) const {
    for (int box = 0; box < StatGrid::ScoreBoxes; ++box) {
        if (Thome[box] == object) return {StatGrid::Home, box};
        if (taway[box] == object) return {StatGrid::Away, box};
    }
    return {StatGrid::Home, -1};
}

bool FrmBatStats::eventFilter(QObject* watched, QEvent* event) {
    // The selector takes the keyboard as soon as the main window shows it.
    if (watched == cboGame) {
        if (event->type() == QEvent::Show && !tclick->isHidden()) cboGame->setFocus();
        return QWidget::eventFilter(watched, event);
    }
    if (!m_state->hasSheet()) return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (isPointerEvent(type)) {
        // A computed cell takes no caret and no selection: the focus has gone on already.
        const CellRef cell = cellOf(watched);
        return cell.column >= 0 && passOnTarget(cell.column) >= 0;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn)
        return QWidget::eventFilter(watched, event);
    const int key = type == QEvent::FocusIn ? 0 : static_cast<QKeyEvent*>(event)->key();
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;

    if (const CellRef cell = cellOf(watched); cell.column >= 0) {
        // A computed cell hands the focus on before its own focus handling would start a
        // caret blinking in it.
        if (type == QEvent::FocusIn) return gridFocusReceived(cell);
        // An arrow that moved the keys is used up: it would move the caret of the box it
        // was pressed in, which is the box a computed cell hands the keys back to.
        if (type == QEvent::KeyPress && arrow && gridKeyPressed(cell, key)) return true;
        if (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat() &&
            !m_state->totalsShown())
            grid().winLossTieKeyReleased(cell.column, cell.row, !m_state->filterChosen());
        return false; // every key still reaches the box
    }
    if (const auto [side, box] = scoreBoxOf(watched); box >= 0) {
        if (type == QEvent::KeyPress && arrow)
            scoreKeyPressed(side, box, key);
        else if (type == QEvent::KeyRelease && !arrow && !m_state->totalsShown())
            grid().scoreKeyReleased(side);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Moving through the grid: the arrow keys in screen order, computed cells pass the focus on

namespace {

// The editable columns left to right: Left and Right move along this list.
const QList<int> kEditableOrder = {T1, T2, T3, T4, T5, T6, T18, T7, T8, T9, T10, T11, T12, T14, T15, T16};

} // namespace

bool FrmBatStats::focusCell(int column, int row) {
    if (row < 0 || row > playerRows()) return false;
    QLineEdit* target = T[column][row];
    if (!target->isVisible() || !target->isEnabled()) return false;
    enterBox(target);
    return true;
}

// A box entered by the keyboard has its text selected, so that a typed digit replaces the
// value instead of joining it, as a Tab into a box does. A computed cell has handed the
// keys on by the time its focus is set, and the box that took them is selected instead.
void FrmBatStats::enterBox(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    if (box->window()->focusWidget() == box) box->selectAll();
}

bool FrmBatStats::gridKeyPressed(const CellRef& cell, int key) {
    const int at = kEditableOrder.indexOf(cell.column);
    if (at < 0) return false; // Pts, FO%, SV% and Sh% have no key handling
    switch (key) {
    case Qt::Key_Left:
        return at > 0 && focusCell(kEditableOrder[at - 1], cell.row);
    case Qt::Key_Right:
        return at + 1 < kEditableOrder.size() && focusCell(kEditableOrder[at + 1], cell.row);
    case Qt::Key_Up:
        return cell.row > 0 && focusCell(cell.column, cell.row - 1);
    case Qt::Key_Down:
        // Not past the last player row, nor from the TOTALS row.
        return cell.row + 1 < playerRows() && focusCell(cell.column, cell.row + 1);
    default:
        return false;
    }
}

int FrmBatStats::passOnTarget(int column) const {
    if (!m_state->hasSheet()) return -1;
    if (m_state->goalieView())
        return column == T14 || column == T15 || column == T16 || column == T17 ? T12 : -1;
    if (column == T13) return T1;
    return column == T17 || column == T19 ? T16 : -1;
}

bool FrmBatStats::gridFocusReceived(const CellRef& cell) {
    const int target = passOnTarget(cell.column);
    if (target < 0) return false;
    focusCell(target, cell.row);
    return true;
}

bool FrmBatStats::scoreKeyPressed(StatGrid::Side side, int box, int key) {
    const QList<QLineEdit*>& row = side == StatGrid::Home ? Thome : taway;
    QLineEdit* target = nullptr;
    if (key == Qt::Key_Left && box > 0) target = row[box - 1];
    if (key == Qt::Key_Right && box + 1 < StatGrid::ScoreBoxes) target = row[box + 1];
    if (key == Qt::Key_Down && side == StatGrid::Home) target = taway[box];
    if (key == Qt::Key_Up && side == StatGrid::Away) target = Thome[box];
    if (!target || !target->isEnabled()) return false;
    enterBox(target);
    return true;
}

// ---------------------------------------------------------------------------------------
// Captions

void FrmBatStats::showCaptions() {
    Ldate->setText(m_state->dateCaption());
    Ltime->setText(m_state->timeCaption());
    Lhome->setText(m_state->homeCaption());
    Laway->setText(m_state->awayCaption());
}

void FrmBatStats::showFilterDescription(const QString& description) {
    Label5->show();
    Label5->setText(description);
}

// ---------------------------------------------------------------------------------------
// Graphs

void FrmBatStats::Command5_Click() {
    m_edit.handOver().graphsOpenedFromStats(m_state->gameIndex());
    m_ctx.registry.show(WindowName::frmGDif);
}

void FrmBatStats::cpgraph_Click() {
    m_edit.handOver().graphsOpenedFromStats(m_state->gameIndex());
    m_ctx.registry.show(WindowName::playergraph);
}
