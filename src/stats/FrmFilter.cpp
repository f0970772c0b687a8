#include "stats/FrmFilter.h"

#include "shell/AppContext.h"
#include "stats/GameLists.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"
#include "stats/TeamGraphLink.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using FilterDateText::Form;
using RecordText::trimBlanks;

namespace {

const QString DateChangeTitle = QStringLiteral("Date Change");
const QString FromLaterText = QStringLiteral("The FROM date cannot be later then the TO date.");
const QString ToEarlierText = QStringLiteral("The TO date cannot be earlier then the FROM date.");
const QString NoGamesTitle = QStringLiteral("Filter Parameters");
const QString NoGamesText =
    QStringLiteral("There are NO GAMES for the filter conditions you have specified.\n"
                   "            You need at least 1 game...");

} // namespace

FrmFilter::FrmFilter(AppContext& ctx, StatsManagerState::Requests stats, StatsHandOver::FilterSteps handOver,
                     QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_ctx(ctx), m_stats(stats), m_handOver(handOver) {
    setObjectName(WindowName::frmFilter.text());
    buildControls();
    connectHandlers();
    // Apply and Cancel work on the Stats Manager: the dialog goes when it goes.
    connect(&ctx.registry, &WindowRegistry::formClosed, this, [this](const QString& name) {
        if (name == WindowName::frmBatStats) m_ctx.registry.close(WindowName::frmFilter);
    });
}

bool FrmFilter::load() {
    Form_Load();
    // Over the main window, like the dialogs it opens.
    adjustSize();
    if (const QWidget* owner = parentWidget()) move(owner->frameGeometry().center() - rect().center());
    return true;
}

// ---------------------------------------------------------------------------------------
// Opening and activation

void FrmFilter::Form_Load() {
    TeamState& s = m_ctx.state;
    setWindowState(Qt::WindowNoState);
    GameLists::BuildStatGames(s);
    if (!s.statGames.isEmpty()) {
        setFrom(s.statGames.first().GameDate, Form::Spaced);
        setTo(s.statGames.last().GameDate, Form::Spaced);
        EnableMonthButtons();
    } else {
        setFrom(m_ctx.clock.today(), Form::Spaced);
        setTo(m_ctx.clock.today(), Form::Spaced);
    }
    pnlall->setText(GameFilter::AllTeams);
    txtyear->setText(QString::number(m_ctx.clock.today().year()));
    m_keepOpponentList = false;
    if (s.scheduleCount() > 0) cmdAllrounds_Click();
}

bool FrmFilter::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(e);
}

void FrmFilter::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Showing counts as activation even where no window manager activates the dialog;
    // a second run finds nothing to recount.
    QTimer::singleShot(0, this, &FrmFilter::Form_Activate);
}

void FrmFilter::Form_Activate() {
    m_keepOpponentList = true;
    if (m_filterRecount) {
        m_filterRecount = false;
        recount();
    }
}

// ---------------------------------------------------------------------------------------
// Dates

void FrmFilter::setFromCaption(const QString& caption, const QDate& date) {
    pnlfrom->setText(caption);
    m_from = date;
}

void FrmFilter::setToCaption(const QString& caption, const QDate& date) {
    pnlto->setText(caption);
    m_to = date;
}

void FrmFilter::setFrom(const QDate& date, Form form) {
    setFromCaption(FilterDateText::caption(date, form), date);
}

void FrmFilter::setTo(const QDate& date, Form form) {
    setToCaption(FilterDateText::caption(date, form), date);
}

void FrmFilter::setFromDate(const QDate& date) {
    setFrom(date, Form::Spaced);
    countPickedDate();
}

void FrmFilter::setToDate(const QDate& date) {
    setTo(date, Form::Spaced);
    countPickedDate();
}

// Each pick is counted and checked as soon as the calendar has gone, whether or not the
// dialog is active again then: the activation the recount used to wait for may have come
// (and been spent) while the calendar was still open.
void FrmFilter::countPickedDate() {
    m_filterRecount = false;
    QTimer::singleShot(0, this, [this] {
        m_keepOpponentList = true;
        recount();
    });
}

void FrmFilter::openCalendar(qint16 target) {
    TeamState& s = m_ctx.state;
    m_filterRecount = true;
    m_filterByType = false;
    MarkTypeButton(m_filterGameType);
    showYearEntry(false);
    s.filterDateTarget = target;
    s.screenMode = TeamState::FilterDateMode; // a pick fills this dialog's date
    // The calendar opens on the month of the date to change.
    s.pickedDate = QDateTime(target == TeamState::FillFromDate ? m_from : m_to, QTime(0, 0));
    m_ctx.registry.show(WindowName::frmCal);
}

void FrmFilter::pickFromDate() {
    openCalendar(TeamState::FillFromDate);
}

void FrmFilter::pickToDate() {
    openCalendar(TeamState::FillToDate);
}

bool FrmFilter::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtyear && e->type() == QEvent::FocusOut) {
        // Leaving the box for another control (or hiding it) applies the year; turning to
        // another window does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) yearStep(false);
    } else if ((watched == pnlfrom || watched == pnlto) && e->type() == QEvent::MouseButtonRelease) {
        cmdApply->setFocus();
    }
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------
// The count

GameFilter::Conditions FrmFilter::conditions() const {
    return {m_from, m_to, pnlall->text(), m_markedType};
}

void FrmFilter::recount() {
    TeamState& s = m_ctx.state;
    for (;;) {
        const GameFilter::Count count = GameFilter::recount(s.statGames, conditions());
        if (!m_keepOpponentList) {
            Combo1->clear();
            Combo1->addItems(count.opponents);
            Combo1->setCurrentIndex(-1);
        }
        m_keepOpponentList = false;
        m_matchCount = count.games;
        pnltotround->setText(QString::number(count.games));
        if (isVisible()) cmdApply->setFocus();

        // After a calendar pick the date picked last gives way.
        if (m_from <= m_to ||
            (s.filterDateCode != TeamState::FromDatePicked && s.filterDateCode != TeamState::ToDatePicked))
            return;
        if (s.filterDateCode == TeamState::FromDatePicked) {
            setFromCaption(pnlto->text(), m_to);
            m_ctx.prompter.message(FromLaterText, Prompter::Exclamation, DateChangeTitle);
        } else {
            setToCaption(pnlfrom->text(), m_from);
            m_ctx.prompter.message(ToEarlierText, Prompter::Exclamation, DateChangeTitle);
        }
        s.filterDateCode = 0;
        m_keepOpponentList = false; // the corrected count lists its own opponents
    }
}

void FrmFilter::MarkTypeButton(qint16 type) {
    m_markedType =
        type == GameFilter::Regular || type == GameFilter::Playoff || type == GameFilter::Tournament
            ? type
            : qint16(GameFilter::AllTypes);
    const std::pair<QPushButton*, qint16> buttons[] = {{cmdAllrounds, GameFilter::AllTypes},
                                                       {Command3, GameFilter::Regular},
                                                       {Command4, GameFilter::Playoff},
                                                       {cmdtournamen, GameFilter::Tournament}};
    for (const auto& [b, t] : buttons) {
        QFont f = b->font();
        f.setBold(t == m_markedType);
        b->setFont(f);
    }
}

// ---------------------------------------------------------------------------------------
// Type and opponent

void FrmFilter::cmdAllrounds_Click() {
    TeamState& s = m_ctx.state;
    pnlall->setText(GameFilter::AllTeams);
    if (!s.statGames.isEmpty()) {
        setFrom(s.statGames.first().GameDate, Form::Spaced);
        setTo(s.statGames.last().GameDate, Form::Spaced);
    }
    m_filterGameType = GameFilter::AllTypes;
    m_filterByType = false;
    MarkTypeButton(GameFilter::AllTypes);
    recount();
}

void FrmFilter::typeButton_Click(qint16 type) {
    m_keepOpponentList = false;
    m_filterGameType = type;
    m_filterByType = true;
    MarkTypeButton(type);
    recount();
}

void FrmFilter::Command3_Click() {
    typeButton_Click(GameFilter::Regular);
}

void FrmFilter::Command4_Click() {
    typeButton_Click(GameFilter::Playoff);
}

void FrmFilter::cmdtournamen_Click() {
    typeButton_Click(GameFilter::Tournament);
}

void FrmFilter::chooseAllTeams() {
    pnlall->setText(GameFilter::AllTeams);
    recount();
}

void FrmFilter::Combo1_Click(int index) {
    m_filterByType = false;
    MarkTypeButton(m_filterGameType);
    const QString picked = Combo1->itemText(index);
    pnlall->setText(trimBlanks(picked).isEmpty() ? GameFilter::AllTeams : picked);
    cmdApply->setFocus();
    m_keepOpponentList = true;
    recount();
}

// ---------------------------------------------------------------------------------------
// Months and years

void FrmFilter::EnableMonthButtons() {
    const std::array<bool, 12> months = GameFilter::monthsWithGames(m_ctx.state.statGames, m_from, m_to);
    for (int i = 0; i < 12; ++i)
        if (months[size_t(i)]) Command1[i]->setEnabled(true);
}

void FrmFilter::Command1_Click(int index) {
    m_keepOpponentList = true;
    MarkTypeButton(m_filterGameType);
    SetMonthRange(index + 1);
}

void FrmFilter::SetMonthRange(int month) {
    const GameFilter::Range range = GameFilter::monthRange(m_from.year(), month);
    setFrom(range.from, Form::Tight);
    setTo(range.to, Form::Tight);
    if (m_markedType != GameFilter::AllTypes) m_filterByType = true;
    recount();
}

void FrmFilter::showYearEntry(bool shown) {
    pnlyearview->setVisible(shown);
    Pnlenter->setVisible(shown);
    txtyear->setVisible(shown);
}

void FrmFilter::cmdyear_Click() {
    m_filterByType = false;
    MarkTypeButton(m_filterGameType);
    showYearEntry(true);
    txtyear->setFocus();
    txtyear->selectAll();
}

void FrmFilter::yearStep(bool marking) {
    // Hiding the box takes the focus from it, which would run the step a second time.
    if (m_inYearStep) return;
    m_inYearStep = true;
    const GameFilter::YearEntry entry = GameFilter::readYear(txtyear->text());
    txtyear->setText(entry.text);
    if (entry.year) {
        const GameFilter::Range range = GameFilter::yearRange(*entry.year);
        setFrom(range.from, Form::Tight);
        setTo(range.to, Form::Tight);
    }
    showYearEntry(false);
    Combo1->clear();
    for (QPushButton* b : Command1)
        b->setEnabled(false);
    if (marking) MarkTypeButton(GameFilter::AllTypes);
    EnableMonthButtons();
    m_keepOpponentList = false;
    recount();
    m_inYearStep = false;
}

// ---------------------------------------------------------------------------------------
// Apply and Cancel

void FrmFilter::cmdapply_click() {
    TeamState& s = m_ctx.state;
    hide();
    // An opponent typed since the last count is counted too, so that the count, the
    // description and the totals speak of the same games.
    const int matching = GameFilter::recount(s.statGames, conditions()).games;
    if (GameFilter::countValue(pnltotround->text()) != matching) {
        m_matchCount = matching;
        pnltotround->setText(QString::number(matching));
    }
    if (GameFilter::countValue(pnltotround->text()) < 1) {
        m_ctx.prompter.message(NoGamesText, Prompter::Information, NoGamesTitle);
        return;
    }
    m_filterRecount = true;
    // The Stats Manager totals the games and shows the description (its edits of a game
    // asked about first: kept, they stop the Apply here); then the team graph.
    const StatsManagerState::AppliedFilter applied{conditions(), m_matchCount,
                                                   GameFilter::description(pnltotround->text(), m_markedType,
                                                                           pnlall->text(), pnlfrom->text(),
                                                                           pnlto->text())};
    if (StatsManagerLink::find(m_ctx.registry) && !m_stats.applyFilter(applied)) return;
    TeamGraphLink::filterApplied(m_ctx, m_handOver);
}

void FrmFilter::Command2_Click() {
    // Back to what the Stats Manager showed when a Filter button opened the dialog.
    if (const StatsManagerState* stats = StatsManagerLink::find(m_ctx.registry))
        m_stats.chooseGame(stats->filterCancelIndex());
    m_ctx.registry.close(WindowName::frmFilter);
}
