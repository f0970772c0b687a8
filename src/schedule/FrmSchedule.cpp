/*
 * Runs the Schedule Manager: a list of the team's games and practices with its standings, plus
 * boxes for one entry that are either edited in place or filled in for a new entry. Command1's
 * visibility tells which of the two is under way: Command1 saves a new entry and Command7 saves
 * edits, and savePendingEdits, lstSchedule_Click and teamReread all test whether Command1 is
 * hidden. Any change to a box sets changesMade in the shared state. Leaving the entry or closing
 * then asks whether to save, and printing saves first; saves go through ScheduleEdit after
 * finishWaitingChange. A save or a re-read can reorder the table, so entries are found again by
 * GameId. The calendar calls back through selectEntry and setPickedDate.
 */
#include "schedule/FrmSchedule.h"

#include "common/files/FileFailure.h"
#include "common/print/ReportPageFlow.h"
#include "common/recovery/UnfinishedChanges.h"
#include "common/seams/Prompter.h"
#include "common/settings/ReportPage.h"
#include "common/text/GameDateCaption.h"
#include "common/text/LineupCaption.h"
#include "common/text/UnstorableText.h"
#include "common/widgets/SavePrompt.h"
#include "schedule/Schedule.h"
#include "schedule/ScheduleBoxNames.h"
#include "schedule/ScheduleChoices.h"
#include "schedule/SchedulePage.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "shell/WindowHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

const QString kNotSaved = QStringLiteral("The game/practice was not saved.");
const QString kAddAnother = QStringLiteral("Would you like  to add another game/practice?");
const QString kAddAnotherTitle = QStringLiteral("Puckbook...Add Another");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to Delete this Game/Practice?");
const QString kDeleteTitle = QStringLiteral("Puckbook...Delete a Game/Practice");

} // namespace

FrmSchedule::FrmSchedule(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(WindowName::frmSchedule.text());
    setWindowTitle(QStringLiteral("Schedule Manager"));
    buildControls();
    layOutControls();
    connectHandlers();
}

bool FrmSchedule::load() {
    // A manager opens in the top left corner of the main window, not wherever the
    // windows it replaces left room.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(0, 0);
    Form_Load();
    return true;
}

// ---------------------------------------------------------------------------------------
// Opening and closing

void FrmSchedule::Form_Load() {
    // Opening points help and activeManager at this manager and starts with no unsaved edits.
    TeamState& s = m_ctx.state;
    s.helpContext = HelpContext::ScheduleManager;
    s.activeManager = TeamState::ScheduleManager;
    s.changesMade = false;
    // An empty schedule opens straight in add mode: Game is ticked, Command1 is shown and Add is
    // hidden, and the list, delete, browse, print and cancel controls are disabled.
    if (s.scheduleCount() == 0) {
        typeButton(ScheduleRecord::Game)->setChecked(true);
        lclick->setVisible(true);
        Cmdadd->setVisible(false);
        ccancel->setVisible(true);
        Command1->setVisible(true);
        for (QWidget* w : QList<QWidget*>{Command7, lstSchedule, Command4, Command2, cmdPrint, ccancel})
            w->setEnabled(false);
    }
    s.takeTeamName();
    txtaway->setText(s.teamName);
    Label5->setText(QStringLiteral("Schedule for ") + s.teamName);

    // Row 0 is selected with signals blocked and then shown by calling the click handler directly.
    if (s.scheduleCount() > 0) {
        FillScheduleDropDowns();
        FillScheduleList();
        selectRowQuietly(0);
        lstSchedule_Click();
        s.changesMade = false;
        lstSchedule->setFocus();
    } else {
        // Without entries, the standings come from m_tables as it stands, and Home is ticked as
        // the new entry's default.
        setStandings(m_tables);
        homeopt->setChecked(true);
        awayopt->setChecked(false);
        s.changesMade = false;
        comteam->setFocus();
    }
    Timer1->start();
}

void FrmSchedule::closeEvent(QCloseEvent* event) {
    TeamState& s = m_ctx.state;
    if (s.changesMade) {
        m_ctx.prompter.beep();
        // No drops the edits and lets the window close. Yes saves quietly, with no Add Another
        // question, and only a failed save keeps the window open.
        if (SavePrompt::ask(m_ctx.prompter) && !savePendingEdits(true)) {
            // The entry could not be saved: the window stays open with the edits.
            event->ignore();
            return;
        }
    }
    Timer1->stop();
    s.changesMade = false;
    m_ctx.setWindowCheck(TeamState::ScheduleManager, false);
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Showing an entry

void FrmSchedule::lstSchedule_Click() {
    TeamState& s = m_ctx.state;
    Cmdadd->setVisible(true);
    if (s.changesMade) {
        // Callers move the list's current row before calling, so the edits belong to
        // CurrentEntryIndex and not to the current row. The clicked entry's GameId is read before
        // any save re-sorts the table; an out-of-range row gives 0.
        const int clicked = lstSchedule->currentRow();
        const qint16 clickedId =
            clicked >= 0 && clicked < s.scheduleCount() ? s.scheduleRecords[clicked].GameId : qint16(0);
        if (SavePrompt::ask(m_ctx.prompter)) {
            // Command1 hidden means an existing entry is being edited. SaveFromListClick = 1 makes
            // saveEdits save into EditEntryIndex, the entry shown, instead of the current row,
            // which is already the clicked one.
            if (Command1->isHidden()) {
                const int shown = CurrentEntryIndex;
                EditEntryIndex = CurrentEntryIndex;
                SaveFromListClick = 1;
                CurrentEntryIndex = -1;
                if (!saveEdits()) {
                    // Nothing was saved: stay on the edited entry with the edits kept.
                    CurrentEntryIndex = shown;
                    SaveFromListClick = 0;
                    selectRowQuietly(shown);
                    s.changesMade = true;
                    return;
                }
                // The save sorted the table again: find the clicked entry by its number.
                selectRowQuietly(std::max(0, Schedule::positionOfGame(s.scheduleRecords, clickedId)));
            } else if (!saveNewEntry()) {
                return;
            }
        } else {
            // No drops the edits.
            s.changesMade = false;
        }
    }
    s.changesMade = false;
    // A list with no current row shows row 0; showEntry ignores a row outside the table.
    CurrentEntryIndex = std::max(0, lstSchedule->currentRow());
    showEntry(CurrentEntryIndex);
}

// Copies one record into the boxes through ScheduleEdit::boxesOf and remembers its GameId for
// teamReread. A row outside the table changes no box but still clears changesMade.
void FrmSchedule::showEntry(int row) {
    TeamState& s = m_ctx.state;
    if (row >= 0 && row < s.scheduleCount()) {
        const ScheduleBoxes b = ScheduleEdit::boxesOf(s.scheduleRecords[row]);
        m_shownGame = s.scheduleRecords[row].GameId;
        txtAScore->setText(b.ownScore);
        txtHScore->setText(b.opponentScore);
        comteam->setEditText(b.opponent);
        const qint16 home = s.scheduleRecords[row].HomeGame;
        // A HomeGame other than 1 or 0 leaves both buttons as they were.
        if (home == 1) {
            homeopt->setChecked(true);
            awayopt->setChecked(false);
        } else if (home == 0) {
            awayopt->setChecked(true);
            homeopt->setChecked(false);
        }
        // Each default flag ticks its own box; when neither flag is set, both boxes are unticked.
        if (b.defaultWin) cwin->setChecked(true);
        if (b.defaultLoss) cloose->setChecked(true);
        if (!b.defaultWin && !b.defaultLoss) {
            cwin->setChecked(false);
            cloose->setChecked(false);
        }
        setDateCaption(b.date);
        fieldname->setEditText(b.location);
        // A game type outside Practice..TournamentGame leaves the type buttons as they were.
        if (b.gameType >= ScheduleRecord::Practice && b.gameType <= ScheduleRecord::TournamentGame)
            typeButton(b.gameType)->setChecked(true);
        ctim->setEditText(b.time);
    }
    s.changesMade = false;
}

// The calendar's browse pick: a row beyond the list is ignored. Otherwise the row is shown as by a
// click, which includes the save question for unsaved edits.
void FrmSchedule::selectEntry(int row) {
    if (row < 0 || row >= lstSchedule->count()) return;
    selectRowQuietly(row);
    lstSchedule_Click();
}

// The calendar's entry-date pick: lclick is hidden and the new date counts as an edit.
void FrmSchedule::setPickedDate(const QDate& date) {
    lclick->setVisible(false);
    setDateCaption(date);
    field_Change();
}

// ---------------------------------------------------------------------------------------
// Add mode

void FrmSchedule::Cmdadd_Click() {
    // Enters add mode. The list, delete, browse and print are disabled, so only Cancel or Command1
    // can leave the half-typed entry.
    clean();
    lclick->setVisible(true);
    ccancel->setVisible(true);
    Cmdadd->setVisible(false);
    Command7->setVisible(false);
    Command1->setVisible(true);
    for (QWidget* w : QList<QWidget*>{Command7, lstSchedule, Command4, Command2, cmdPrint})
        w->setEnabled(false);
    comteam->setFocus();
}

// With entries, Cancel returns to edit mode. With an empty schedule Command1 stays visible, so the
// screen stays in add mode.
void FrmSchedule::ccancel_Click() {
    TeamState& s = m_ctx.state;
    if (s.scheduleCount() > 0) {
        lclick->setVisible(false);
        Command7->setVisible(true);
        Command7->setEnabled(true);
        Command1->setVisible(false);
    }
    Cmdadd->setVisible(true);
    for (QWidget* w : QList<QWidget*>{lstSchedule, Command4, Command2, cmdPrint})
        w->setEnabled(true);
    ccancel->setVisible(false);
    // Cancel drops the typed entry: asking here would save it over the entry shown before.
    s.changesMade = false;
    // The entry at the list's current row is shown over the typed boxes.
    lstSchedule_Click();
}

// Leaves the home/away and game-type buttons as they were.
void FrmSchedule::clean() {
    cwin->setChecked(false);
    cloose->setChecked(false);
    comteam->clearEditText();
    txtAScore->clear();
    txtHScore->clear();
    setDateCaption(QDate());
    ctim->clearEditText();
    fieldname->clearEditText();
    m_ctx.state.changesMade = false;
}

// ---------------------------------------------------------------------------------------
// Saves and delete

void FrmSchedule::Command1_Click() {
    saveNewEntry();
}

void FrmSchedule::Command7_Click() {
    saveEdits();
}

// Returns false only for Refusal::None. Any other refusal is shown and returns true, so callers
// stop on a true result.
bool FrmSchedule::refuse(ScheduleEdit::Refusal refusal, const ScheduleBoxes& typed) {
    if (refusal == ScheduleEdit::Refusal::None) return false;
    if (refusal == ScheduleEdit::Refusal::Unstorable) {
        // The one refusal of every screen, naming the boxes to change.
        UnstorableText::refuse(m_ctx.prompter, kNotSaved, ScheduleBoxNames::named(typed), windowTitle());
    } else {
        m_ctx.prompter.beep();
        // A missing date is shown as information; every other refusal is shown as an exclamation.
        const int style =
            refusal == ScheduleEdit::Refusal::NoDate ? Prompter::Information : Prompter::Exclamation;
        m_ctx.prompter.message(ScheduleEdit::refusalText(refusal, typed), style, SavePrompt::Title);
    }
    // The typed entry is still unsaved: keep the screen marked so it is asked about.
    m_ctx.state.changesMade = true;
    return true;
}

// An empty text means nothing was settled, and nothing is shown.
void FrmSchedule::tellSettled(const QString& settled) {
    if (!settled.isEmpty())
        m_ctx.prompter.message(UnfinishedChanges::told({settled}), Prompter::Exclamation, windowTitle());
}

// Finishes the waiting change, then finds the entry again by its GameId. When the entry is gone,
// the message says so and the result is -1.
int FrmSchedule::rowAfterWaitingDelete(const ScheduleRecord& entry, const QString& refused) {
    const ScheduleRecord kept = entry; // the tables may be read again
    m_ctx.finishWaitingChange(windowTitle());
    const int row = Schedule::positionOfGame(m_ctx.state.scheduleRecords, kept.GameId);
    if (row >= 0) return row;
    QString what = entryDescription(kept);
    // Capitalised so the description starts the message's second line as a sentence.
    if (!what.isEmpty()) what[0] = what[0].toUpper();
    m_ctx.prompter.message(refused + u'\n' + what +
                               QStringLiteral(" is no longer in the schedule: it was deleted."),
                           Prompter::Exclamation, windowTitle());
    return -1;
}

bool FrmSchedule::saveNewEntry() {
    TeamState& s = m_ctx.state;
    m_ctx.registry.close(WindowName::frmFilter); // it builds its games afresh next time
    ccancel->setEnabled(true);
    const ScheduleBoxes typed = boxes();
    // The check runs before finishWaitingChange, so a refused entry leaves the waiting change
    // unfinished.
    if (refuse(ScheduleEdit::check(typed, true), typed)) return false;
    m_ctx.finishWaitingChange(windowTitle());
    const ScheduleEdit::SaveResult saved = ScheduleEdit::saveNew(s, typed, m_ctx.fileOps());
    tellSettled(saved.settled);
    // refuse returns true for any refusal, so this path always returns false.
    if (saved.refused != ScheduleEdit::Refusal::None) return !refuse(saved.refused, typed);
    if (!saved.file) {
        s.changesMade = true;
        reportFileFailure(m_ctx.prompter, kNotSaved, saved.file, windowTitle());
        return false;
    }

    // Back to edit mode, with the new entry selected by its GameId.
    for (QWidget* w : QList<QWidget*>{lstSchedule, Command4, Command2, cmdPrint})
        w->setEnabled(true);
    Cmdadd->setVisible(true);
    Command7->setVisible(true);
    Command1->setVisible(false);
    Command7->setEnabled(true);
    ccancel->setVisible(false);
    refillAndShow(saved.gameId);

    // SkipAddAnother = 1, set by a quiet save, skips the question.
    if (SkipAddAnother == 1) return true;
    const int answer =
        m_ctx.prompter.message(kAddAnother, Prompter::YesNo | Prompter::Question, kAddAnotherTitle);
    // Yes goes straight back into add mode with cleared boxes.
    if (answer == Prompter::Yes) {
        lclick->setVisible(true);
        Cmdadd->setVisible(false);
        ccancel->setVisible(true);
        Command1->setVisible(true);
        Command7->setEnabled(false);
        lstSchedule->setEnabled(false);
        clean();
        comteam->setFocus();
    }
    return true;
}

bool FrmSchedule::saveEdits() {
    TeamState& s = m_ctx.state;
    m_ctx.registry.close(WindowName::frmFilter);
    ccancel->setEnabled(true);
    // The row is EditEntryIndex when SaveFromListClick is 1, otherwise the list's current row;
    // clearing the flag makes the next button save read the list again. For example, after editing
    // row 3 and clicking row 5, row 3 is saved.
    if (EditEntryIndex < 0) EditEntryIndex = 0;
    if (SaveFromListClick != 1) EditEntryIndex = lstSchedule->currentRow();
    SaveFromListClick = 0;
    int row = std::max(0, EditEntryIndex);
    const ScheduleBoxes typed = boxes();
    if (refuse(ScheduleEdit::check(typed, false), typed)) return false;
    // A row past the table, as with an empty schedule, skips the lookup and goes to saveEdited as
    // it is.
    if (row < s.scheduleCount()) {
        // The edits go to the entry of the game they were typed for, wherever a re-read put it.
        row = rowAfterWaitingDelete(s.scheduleRecords[row], kNotSaved);
        if (row < 0) {
            s.changesMade = true;
            return false;
        }
    }
    const ScheduleEdit::SaveResult saved = ScheduleEdit::saveEdited(s, row, typed, m_ctx.fileOps());
    tellSettled(saved.settled);
    if (!saved.file) {
        s.changesMade = true;
        reportFileFailure(m_ctx.prompter, kNotSaved, saved.file, windowTitle());
        return false;
    }
    // A zero gameId leaves nothing to show, so the list is not refilled.
    if (!saved.gameId) return false; // no entry to save
    refillAndShow(saved.gameId);
    return true;
}

// The same save as in lstSchedule_Click, for callers that are not moving to another row; on
// failure the shown entry is restored. In add mode, quiet suppresses the Add Another question.
bool FrmSchedule::savePendingEdits(bool quiet) {
    if (Command1->isHidden()) {
        const int shown = CurrentEntryIndex;
        EditEntryIndex = CurrentEntryIndex;
        SaveFromListClick = 1;
        CurrentEntryIndex = -1;
        const bool saved = saveEdits();
        if (!saved) {
            CurrentEntryIndex = shown;
            SaveFromListClick = 0;
        }
        return saved;
    }
    if (quiet) SkipAddAnother = 1;
    return saveNewEntry();
}

// Refills the drop-downs and the list from the current records and finds the shown game again by
// m_shownGame.
void FrmSchedule::teamReread() {
    TeamState& s = m_ctx.state;
    const bool edited = s.changesMade;
    const bool adding = !Command1->isHidden();
    FillScheduleDropDowns();
    FillScheduleList();
    // No entries and not adding: the empty-schedule screen.
    if (s.scheduleCount() == 0 && !adding) {
        showEmptySchedule();
        return;
    }
    const int row = Schedule::positionOfGame(s.scheduleRecords, m_shownGame);
    CurrentEntryIndex = row;
    // While adding, a game that is no longer found leaves the selection alone.
    if (row >= 0 || !adding) selectRowQuietly(row);
    // Edited boxes are not overwritten by showEntry.
    if (edited) {
        // The typed boxes stay, unsaved, for the entry they were typed for.
        s.changesMade = true;
        return;
    }
    // Not adding: the found entry is shown, or row 0 when the game has gone. Adding: the typed
    // boxes stay untouched.
    if (!adding && row >= 0)
        showEntry(row);
    else if (!adding && s.scheduleCount() > 0) {
        selectRowQuietly(0);
        CurrentEntryIndex = 0;
        showEntry(0);
    }
}

void FrmSchedule::refillAndShow(qint16 gameId) {
    TeamState& s = m_ctx.state;
    FillScheduleDropDowns();
    FillScheduleList();
    // A gameId that is not found gives row -1, which lstSchedule_Click turns into row 0.
    selectRowQuietly(Schedule::positionOfGame(s.scheduleRecords, gameId));
    lstSchedule_Click();
}

// Only a valid current row can be deleted, and only after a beep and an OK on the confirmation.
void FrmSchedule::Command4_Click() {
    TeamState& s = m_ctx.state;
    int row = lstSchedule->currentRow();
    if (s.scheduleCount() == 0 || row < 0 || row >= s.scheduleCount()) return; // nothing selected
    m_ctx.prompter.beep();
    if (m_ctx.prompter.message(kDeleteQuestion, Prompter::OkCancel | Prompter::Critical, kDeleteTitle) ==
        Prompter::Cancel)
        return;
    // The waiting change may move the entry or remove it; -1 means it is already gone.
    row = rowAfterWaitingDelete(s.scheduleRecords[row], QStringLiteral("The game/practice was not deleted."));
    if (row < 0) return;
    const ScheduleEdit::DeleteResult removed = ScheduleEdit::remove(s, row, m_ctx.fileOps());
    tellSettled(removed.settled);
    if (const ScheduleEdit::Told told = ScheduleEdit::deleteMessage(removed); !told.text.isEmpty())
        m_ctx.prompter.message(told.text, told.style, windowTitle());
    // When the table did not change, the screen stays as it is.
    if (!removed.scheduleChanged) return;
    {
        // showEmptySchedule does not refill the list, so the list is emptied here in case the last
        // entry went.
        const QSignalBlocker quiet(lstSchedule);
        lstSchedule->clear();
    }
    if (s.scheduleCount() > 0) {
        FillScheduleList();
        selectRowQuietly(0);
        lstSchedule_Click();
        return;
    }
    showEmptySchedule();
}

void FrmSchedule::showEmptySchedule() {
    // The last entry went: the standings are those of the empty schedule.
    clean();
    // Default-built tables, so the standings show those of a fresh ScheduleListTables.
    m_tables = ScheduleListTables{};
    setStandings(m_tables);
    Cmdadd->setVisible(false);
    // Cancel is shown but disabled, because there is no entry to return to.
    ccancel->setVisible(true);
    Command1->setVisible(true);
    Command7->setEnabled(false);
    lclick->setVisible(true);
    for (QWidget* w : QList<QWidget*>{Command4, Command2, cmdPrint, ccancel})
        w->setEnabled(false);
}

// ---------------------------------------------------------------------------------------
// Other buttons

void FrmSchedule::cmdPrint_Click() {
    TeamState& s = m_ctx.state;
    // Pending edits are saved quietly first; if that save fails, nothing is printed.
    if (s.changesMade && !savePendingEdits(true)) return;
    s.changesMade = false;
    // The printing layer registers the schedule's printout under this name; it reads
    // listTables() of this form.
    m_ctx.registry.show(WindowName::PrintSchedule);
}

void FrmSchedule::Command2_Click() {
    openCalendar(TeamState::BrowseMode); // a day picked there shows the first entry from that day
}

void FrmSchedule::Command5_Click() {
    openCalendar(TeamState::EntryDateMode); // a day picked there becomes the entry's date
}

void FrmSchedule::openCalendar(qint16 mode) {
    // A calendar still open for another purpose makes way: it opens afresh in this mode.
    m_ctx.registry.close(WindowName::frmCal);
    // screenMode must be set before show, because the calendar reads it when it loads, both to
    // size itself and to route the pick.
    m_ctx.state.screenMode = mode;
    m_ctx.registry.show(WindowName::frmCal);
}

void FrmSchedule::Command3_Click() {
    m_ctx.showHelp(HelpContext::ScheduleManager);
}

// Exclusive pairs: ticking one unticks its partner; both may be unticked.
void FrmSchedule::homeopt_Click() {
    field_Change();
    if (homeopt->isChecked()) awayopt->setChecked(false);
}
void FrmSchedule::awayopt_Click() {
    field_Change();
    if (awayopt->isChecked()) homeopt->setChecked(false);
}
void FrmSchedule::cwin_Click() {
    field_Change();
    if (cwin->isChecked()) cloose->setChecked(false);
}
void FrmSchedule::cloose_Click() {
    field_Change();
    if (cloose->isChecked()) cwin->setChecked(false);
}

// Every box change marks the entry as unsaved.
void FrmSchedule::field_Change() {
    m_ctx.state.changesMade = true;
}

// ---------------------------------------------------------------------------------------
// The schedule page

void FrmSchedule::writeHtmlPage() {
    WriteScheduleHtml();
}

void FrmSchedule::emailHtmlPage() {
    WriteScheduleHtml();
    // An empty htmlPagePath means no page was written, so there is nothing to attach and no dialog
    // opens.
    if (m_ctx.state.htmlPagePath.isEmpty()) return;
    // Email2 picks its mode from activeManager.
    m_ctx.state.activeManager = TeamState::ScheduleManager;
    m_ctx.registry.show(WindowName::email2);
}

void FrmSchedule::WriteScheduleHtml() {
    TeamState& s = m_ctx.state;
    const QString stem = SchedulePage::titleStem(s.teamName);
    // savePage gets a dialog title, a name proposed from the team's stem, a file filter and a
    // callback. The callback builds the page bytes from the team name, the own-team box, the
    // entries and m_tables.
    ReportPageFlow::savePage({m_ctx.prompter, m_ctx.desktop(), s, m_ctx.paths},
                             QStringLiteral("Save Schedule As"), ReportPage::proposedName(stem),
                             QStringLiteral("Files (*.htm)"), [&] {
                                 SchedulePageInput page;
                                 page.teamName = s.teamName;
                                 page.ownTeamCaption = txtaway->text();
                                 page.creditCell = ReportPage::creditCell(m_ctx.paths, m_ctx.clock.today());
                                 page.entries = s.scheduleRecords;
                                 page.tables = m_tables;
                                 return SchedulePage::bytes(page);
                             });
}

// ---------------------------------------------------------------------------------------
// Lists

void FrmSchedule::FillScheduleDropDowns() {
    // The three combo boxes' option lists come from the entries.
    const ScheduleChoices choices = ScheduleChoices::of(m_ctx.state.scheduleRecords);
    for (auto [combo, values] :
         {std::pair{comteam, &choices.opponents}, {ctim, &choices.times}, {fieldname, &choices.locations}}) {
        const QString text = combo->currentText();
        const QSignalBlocker quiet(combo); // refilling the list is no edit
        combo->clear();
        combo->addItems(*values);
        // No item is made current, and the text read before the refill is put back, so what was
        // typed survives.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

void FrmSchedule::FillScheduleList() {
    TeamState& s = m_ctx.state;
    // m_tables is kept after the refill: it feeds the standings, the HTML page, and the printout
    // through listTables().
    m_tables = ScheduleList::build(s.scheduleRecords);
    {
        const QSignalBlocker quiet(lstSchedule);
        lstSchedule->setUpdatesEnabled(false); // one repaint for the whole refill
        lstSchedule->clear();
        lstSchedule->addItems(m_tables.listLines);
        lstSchedule->setUpdatesEnabled(true);
    }
    setStandings(m_tables);
    // A refill counts as no edit.
    s.changesMade = false;
}

// Win, loss and tie counts as numbers; points() is formatted by the tables.
void FrmSchedule::setStandings(const ScheduleListTables& t) {
    Lwin->setText(QString::number(t.wins));
    Lloss->setText(QString::number(t.losses));
    Ltie->setText(QString::number(t.ties));
    lwinper->setText(t.points());
}

// ---------------------------------------------------------------------------------------
// Screen helpers

ScheduleBoxes FrmSchedule::boxes() const {
    // The date comes from m_date, not from the caption text.
    ScheduleBoxes b;
    b.teamName = txtaway->text();
    b.ownScore = txtAScore->text();
    b.opponentScore = txtHScore->text();
    b.opponent = comteam->currentText();
    b.home = homeopt->isChecked();
    b.defaultWin = cwin->isChecked();
    b.defaultLoss = cloose->isChecked();
    b.date = m_date;
    b.time = ctim->currentText();
    b.location = fieldname->currentText();
    // Of the type buttons, the last ticked one in Practice..TournamentGame order wins; with none
    // ticked, b.gameType keeps its default.
    for (int k = ScheduleRecord::Practice; k <= ScheduleRecord::TournamentGame; ++k)
        if (typeButton(k)->isChecked()) b.gameType = k;
    return b;
}

void FrmSchedule::setDateCaption(const QDate& date) {
    // The date is kept apart from its caption, so boxes() never has to parse the caption.
    m_date = date;
    txtdate->setText(gameDateCaption(date));
}

// With the list's signals blocked, selecting runs no handler connected to them; callers call
// lstSchedule_Click themselves when they want the entry shown.
void FrmSchedule::selectRowQuietly(int row) {
    const QSignalBlocker quiet(lstSchedule);
    lstSchedule->setCurrentRow(row);
    if (QListWidgetItem* item = lstSchedule->currentItem()) lstSchedule->scrollToItem(item);
}
