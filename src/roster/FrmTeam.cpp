/*
 * Runs the Team Manager window, which edits the shared team information and the roster's players
 * on one screen and saves them through TeamInfoEdit and PlayerEdit. One changesMade flag in the
 * shared state marks unsaved typing. Filling captions through setCaption sets that flag, so the
 * paths that show stored data clear it again afterwards. The screen either shows a stored player,
 * whose row is kept in m_loadedRow, or takes a new one: then cmdsavenew stands in Command6's place
 * and the list is disabled. Each player save stores the team information first and stops if that
 * fails. A successful save rebuilds the list and selects the saved player by his id.
 */
#include "roster/FrmTeam.h"

#include "common/files/FileFailure.h"
#include "common/seams/Prompter.h"
#include "common/widgets/NotesBox.h"
#include "common/widgets/SavePrompt.h"
#include "roster/Roster.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "shell/WindowHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>

namespace {

const QString kStatusText = QStringLiteral("Click Player to view information");
const QString& kTeamNotSaved = TeamInfoEdit::kNotSaved;
// A player is saved after the team information: when that fails, the player is not
// saved either, and the box says both.
const QString kTeamAndPlayerNotSaved =
    QStringLiteral("The team information was not saved, so the player was not saved either.");
const QString& kPlayerNotSaved = PlayerEdit::kNotSaved;
// Used when the user agreed to save typed team edits before a deletion and that save failed; the
// player then stays.
const QString kTeamNotSavedPlayerKept =
    QStringLiteral("The team information was not saved, so the player was not removed.");

} // namespace

FrmTeam::FrmTeam(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(WindowName::frmTeam.text());
    setWindowTitle(QStringLiteral("Team Manager"));
    buildControls();
    layOutControls();
    connectHandlers();
}

bool FrmTeam::load() {
    Form_Load();
    return true;
}

// ---------------------------------------------------------------------------------------
// Opening and closing

void FrmTeam::Form_Load() {
    TeamState& s = m_ctx.state;
    s.helpContext = HelpContext::TeamManager;
    s.screenMode = TeamState::BirthDateMode; // the calendar then fills the birth date

    // The boxes are emptied first, so no player text from an earlier opening remains.
    clearEveryBox();
    // Clearing and showing captions goes through setCaption, which marks changes, so the flag is
    // reset after each such step; opening the window is not counted as an edit.
    s.changesMade = false;
    // A new team shows the name it was picked by.
    showStoredTeamInfo(Trimmed, QString::number(TeamInfoEdit::DefaultMinutes), s.selectedTeamName);

    // An empty roster opens straight into new-player entry, with Command2 hidden because that
    // entry is already under way.
    if (s.playerCount() < 1) {
        enterEmptyRosterEntry();
    } else {
        refillList();
        s.changesMade = false;
        // The first row is selected without signals and then shown by calling lstTeam_Click
        // directly. With changesMade false, that call skips the save question.
        selectRowQuietly(0);
        s.changesMade = false;
        lstTeam_Click();
    }
    s.changesMade = false;
    // The team information is stored again at every opening. Right after a load whose
    // message named admin.dah as not to be opened, or damaged and not copied aside, a
    // failure here is that file's, and the coach has just read about it: not told twice.
    if (s.filesNamedByLoad.contains(s.dataFile(QStringLiteral("admin.dah"))))
        (void)TeamInfoEdit::save(s, teamBoxes());
    else
        Command5_Click();
    // The set of files named by the load is used once, so a later opening stores and reports as
    // usual.
    s.filesNamedByLoad.clear();
    lblStatus->setText(kStatusText);
    Timer1->start();
}

void FrmTeam::closeEvent(QCloseEvent* event) {
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

bool FrmTeam::Form_Unload() {
    Timer1->stop();
    TeamState& s = m_ctx.state;
    if (s.changesMade) {
        m_ctx.prompter.beep();
        // askToSave returning true means the user chose to save; closing=true makes a new-player
        // save skip the add-another question.
        if (askToSave() && !savePendingEdits(true)) {
            // The save failed and said why: the window stays open with what was typed,
            // still marked as changed, and so does the program.
            s.changesMade = true;
            return false;
        }
    }
    s.changesMade = false;
    m_ctx.setWindowCheck(TeamState::TeamManager, false);
    return true;
}

// ---------------------------------------------------------------------------------------
// Showing a player

void FrmTeam::lstTeam_Click() {
    TeamState& s = m_ctx.state;
    if (s.changesMade) {
        // When this runs, the list already shows the clicked row. Its player id is taken now
        // because a save re-sorts the records; it is 0 when the row is out of range.
        const int clicked = lstTeam->currentRow();
        const qint16 clickedId =
            clicked >= 0 && clicked < s.playerCount() ? s.playerRecords[clicked].PlayerId : 0;
        if (askToSave()) {
            // A new player being typed has no row to save into. saveNewPlayer refills the list and
            // shows the saved player, so the clicked target is dropped.
            if (inNewPlayerEntry()) {
                saveNewPlayer(); // it shows the saved player itself
                return;
            }
            // SaveFromListClick=1 makes saveShownPlayer use m_editRow, the row loaded before the
            // click, instead of currentRow, which is already the clicked one. m_loadedRow is -1
            // during the save and is put back if the save fails.
            const int shown = m_loadedRow;
            m_editRow = m_loadedRow;
            m_loadedRow = -1;
            SaveFromListClick = 1;
            if (!saveShownPlayer()) {
                // Nothing was saved: stay on the edited player with the edits kept.
                m_loadedRow = shown;
                SaveFromListClick = 0;
                selectRowQuietly(shown);
                s.changesMade = true;
                return;
            }
            // The save sorted the roster again: find the clicked player by his number.
            selectRowQuietly(std::max(0, PlayerEdit::indexOfPlayer(s.playerRecords, clickedId)));
        } else {
            // Declining the save drops typed team edits by showing the stored team again, with "9"
            // as the zeroMinutes text; showPlayer below drops the player edits.
            showStoredTeamInfo(Trimmed, QStringLiteral("9"));
        }
    }
    // Without a selection the first player is shown.
    m_currentRow = std::max(0, lstTeam->currentRow());
    showPlayer(m_currentRow);
}

void FrmTeam::showPlayer(int row) {
    TeamState& s = m_ctx.state;
    // Every player box and tick is cleared before filling, so a field the record leaves empty
    // keeps nothing from the previous player.
    uncheckEquipment(true);
    Cfloat->setChecked(false);
    clearPlayerBoxes(false);
    const bool exists = row >= 0 && row < s.playerCount();
    // The limits go back to their design values first. Only the name boxes are then widened, and
    // only when the stored name is longer.
    restorePlayerBoxLimits();
    if (exists) {
        const PlayerBoxes b = PlayerEdit::boxesOf(s.playerRecords[row]);
        // A longer name stored by other means is shown whole, and so saved whole.
        Textnamefirst->setMaxLength(std::max<int>(NameBoxLimit, b.first.size()));
        showText(Textnamefirst, b.first);
        Textnamelast->setMaxLength(std::max<int>(NameBoxLimit, b.last.size()));
        showText(Textnamelast, b.last);
        showText(Textjerseynum, b.sweater);
        showText(Textaddress, b.address);
        showText(Textphone1, b.phone1);
        showText(Textcity, b.city);
        setCaption(Lblbirth, b.birth);
        setCaption(lblage, b.age);
        showText(Textzip, b.zip);
        showText(textemail, b.email);
        showText(Textconfirst, b.contact);
        showText(Textaltcon, b.altContact);
        showText(Textphone2, b.phone2);
        Textplayernotes->setPlainText(b.notes);
        Chballs->setChecked(b.ballsIssued);
        Chcap->setChecked(b.helmetIssued);
        Chglove->setChecked(b.glovesIssued);
        Chjersey->setChecked(b.sweaterIssued);
        Chpants->setChecked(b.pantsIssued);
        Chsocks->setChecked(b.socksIssued);
        Chbat->setChecked(b.padsIssued);
    }
    // Cfloat is refreshed from the stored team record, which undoes any unsaved change to that
    // tick.
    Cfloat->setChecked(s.teamInfoRecords[0].AllowFloat != 0);
    Lplayers->setText(QString::number(lstTeam->count()));
    // The captions filled through setCaption have set changesMade; showing a player is not an
    // edit, so the flag is cleared.
    s.changesMade = false;
    // m_loadedRow records which row the boxes hold, or -1 when none. lstTeam_Click saves into that
    // row after the selection has moved.
    m_loadedRow = exists ? row : -1;
}

// ---------------------------------------------------------------------------------------
// Buttons

void FrmTeam::Command2_Click() {
    // Adding is refused once the roster holds Roster::MaxPlayers players, before anything on
    // screen changes.
    if (m_ctx.state.playerCount() >= Roster::MaxPlayers) {
        m_ctx.prompter.beep();
        m_ctx.prompter.message(QStringLiteral("Only 25 players allowed."), Prompter::OkOnly,
                               QStringLiteral("Player Limit"));
        return;
    }
    // Command1 is enabled so the entry can be left. The list and the buttons that act on a
    // selected player are disabled, so no change of selection can interrupt the entry.
    Command1->setEnabled(true);
    // The hidden Allow Float tick belongs to the team, not to the player: it stays.
    uncheckEquipment(true);
    clearPlayerBoxes(true);   // the city is kept for the new player
    restorePlayerBoxLimits(); // a long name shown before widened the name boxes
    Command4->setEnabled(false);
    Command2->setEnabled(false);
    // cmdsavenew takes Command6's place, which is the state inNewPlayerEntry detects.
    setNewPlayerSaveShown(true);
    Command6->setEnabled(false);
    Textnamefirst->setFocus();
    lstTeam->setEnabled(false);
}

void FrmTeam::Command1_Click() {
    // Leaves new-player entry without saving. The typed text is dropped by clearing changesMade
    // before lstTeam_Click shows the selected player again, or row 0 when none is selected.
    setNewPlayerSaveShown(false);
    Command6->setEnabled(true);
    Command4->setEnabled(true);
    lstTeam->setEnabled(true);
    Command2->setEnabled(true);
    m_ctx.state.changesMade = false;
    lstTeam_Click();
    Command1->setEnabled(false);
}

void FrmTeam::Command3_Click() {
    // Pending edits are offered for saving before the print dialog opens. The dialog opens even
    // when the user declines or the save fails.
    if (m_ctx.state.changesMade) {
        m_ctx.prompter.beep();
        if (askToSave()) savePendingEdits(false);
    }
    m_ctx.registry.show(WindowName::FrmPrint);
}

void FrmTeam::Command4_Click() {
    TeamState& s = m_ctx.state;
    // Without a player selected (an empty roster) the question is asked all the same, and
    // OK only clears the screen: the removal below changes nothing then.
    const int row = lstTeam->currentRow();
    if (m_ctx.prompter.message(QStringLiteral("Are you sure you want to Delete this player?"),
                               Prompter::OkCancel | Prompter::Question,
                               QStringLiteral("Puckbook...Delete a Player")) == Prompter::Cancel)
        return;
    // The rebuild below shows the stored team information again: ask before typed team
    // edits go.
    if (TeamInfoEdit::differs(s.teamInfoRecords[0], teamBoxes()) && askToSave() &&
        !saveTeamInfo(kTeamNotSavedPlayerKept))
        return;
    // The flag is cleared for the removal and restored if the removal fails, so unsaved edits
    // still count as unsaved.
    const bool changedBefore = s.changesMade;
    s.changesMade = false;
    // A failed removal reports why and returns with the screen as it was.
    if (const FileResult removed = PlayerEdit::remove(s, row); !removed) {
        s.changesMade = changedBefore;
        reportFileFailure(m_ctx.prompter, QStringLiteral("The player was not removed."), removed,
                          windowTitle());
        return;
    }

    {
        // The blocker keeps clear() from emitting lstTeam's signals while the list is rebuilt.
        const QSignalBlocker quiet(lstTeam);
        lstTeam->clear();
    }
    clearEveryBox();
    // Padded selects the padded form of the stored team text, with "0" as the zeroMinutes text,
    // unlike the trimmed form used on opening.
    showStoredTeamInfo(Padded, QStringLiteral("0"));

    if (s.playerCount() < 1) {
        enterEmptyRosterEntry();
        // With no players left, the count label is emptied rather than showing a number.
        Lplayers->clear();
    } else {
        refillList();
        s.changesMade = false;
        selectRowQuietly(0);
        lstTeam_Click();
    }
    s.changesMade = false;
}

void FrmTeam::Command5_Click() {
    // saveTeamInfo reports its own failures; the result is not needed here.
    saveTeamInfo(kTeamNotSaved);
}

void FrmTeam::Command6_Click() {
    saveShownPlayer();
}

void FrmTeam::cmdsavenew_Click() {
    saveNewPlayer();
}

void FrmTeam::Command7_Click() {
    m_ctx.state.helpContext = HelpContext::TeamManager;
    m_ctx.showHelp(HelpContext::TeamManager);
}

void FrmTeam::Command8_Click() {
    // Opened from here the e-mail dialog always mails the team.
    m_ctx.state.activeManager = TeamState::TeamManager;
    m_ctx.registry.show(WindowName::email2);
}

void FrmTeam::cmdcal_Click() {
    m_ctx.state.screenMode = TeamState::BirthDateMode; // the calendar writes the birth date and the age here
    m_ctx.registry.show(WindowName::frmCal);
}

void FrmTeam::Txtinnings_KeyUp() {
    QString message;
    // The minutes text is checked on each key release. Ok leaves the box alone; the other two
    // results beep, explain and empty the box, so the out-of-range text is removed at once.
    switch (TeamInfoEdit::checkMinutes(Txtinnings->text())) {
    case TeamInfoEdit::MinutesCheck::Ok:
        return;
    case TeamInfoEdit::MinutesCheck::BelowOne:
        message = TeamInfoEdit::kMinutesBelowOne;
        break;
    case TeamInfoEdit::MinutesCheck::TooLarge:
        message = TeamInfoEdit::kMinutesTooLarge;
        break;
    }
    m_ctx.prompter.beep();
    m_ctx.prompter.message(message, Prompter::OkOnly, TeamInfoEdit::kMinutesTitle);
    Txtinnings->clear();
}

void FrmTeam::field_Change() {
    // Only sets the flag; the callers that fill boxes from stored data clear it again afterwards.
    m_ctx.state.changesMade = true;
}

void FrmTeam::keepNotesWithinField() {
    // What was just typed or pasted is cut back, from the cursor.
    if (NotesBox::keepWithin(Textplayernotes, decltype(PlayerRecord::Notes)::Width)) m_ctx.prompter.beep();
}

void FrmTeam::setBirthDateCaption(const QString& text) {
    // Goes through setCaption, so a different date marks the screen as changed.
    setCaption(Lblbirth, text);
}

void FrmTeam::setAgeCaption(const QString& text) {
    setCaption(lblage, text);
}

// ---------------------------------------------------------------------------------------
// Saves

bool FrmTeam::saveTeamInfo(const QString& notSaved) {
    // The typed boxes are checked for text that cannot be stored before anything is written. A
    // refusal marks the screen as changed and returns false without writing.
    const TeamInfoBoxes boxes = teamBoxes();
    if (refusedUnstorable(notSaved, TeamInfoEdit::namedBoxes(boxes))) return false;
    const FileResult saved = TeamInfoEdit::save(m_ctx.state, boxes);
    if (!saved) reportFileFailure(m_ctx.prompter, notSaved, saved, windowTitle());
    // The outcome is returned so that a player save can stop when the team part fails.
    return saved.ok();
}

bool FrmTeam::saveNewPlayer() {
    TeamState& s = m_ctx.state;
    // The flag is cleared up front and set again on each failure, so the save question comes back
    // when the user next leaves.
    s.changesMade = false;
    if (!saveTeamInfo(kTeamAndPlayerNotSaved)) {
        s.changesMade = true;
        // Unloading is reset on each failure, so a later save from the screen asks the add-another
        // question again.
        Unloading = 0;
        return false;
    }
    const PlayerBoxes boxes = playerBoxes();
    if (refusedWithoutNames(boxes) || refusedUnstorable(kPlayerNotSaved, PlayerEdit::namedBoxes(boxes))) {
        Unloading = 0;
        return false;
    }
    const PlayerEdit::SaveResult saved = PlayerEdit::saveNew(s, boxes);
    if (!saved.ok()) {
        s.changesMade = true;
        Unloading = 0;
        reportFileFailure(m_ctx.prompter, kPlayerNotSaved, saved.file, windowTitle());
        return false;
    }
    Command2->setVisible(true);
    // Rebuilds the list, then selects and shows the new player by the id that saveNew returned.
    refillAndSelect(saved.playerId);

    lstTeam->setEnabled(true);
    setNewPlayerSaveShown(false);
    Command4->setEnabled(true);
    Command6->setEnabled(true);
    Command1->setEnabled(false);

    // The no-team mark is left alone here: only applying a team clears it.
    if (Unloading == 1) {
        Unloading = 0;
        return true;
    }
    m_ctx.prompter.beep();
    const int answer = m_ctx.prompter.message(QStringLiteral("Would you like  to add another player?"),
                                              Prompter::YesNo | Prompter::Question,
                                              QStringLiteral("Puckbook...Add Another"));
    // Command2 is enabled again only after the question. A Yes goes straight back into new-player
    // entry with the flag cleared.
    Command2->setEnabled(true);
    if (answer == Prompter::Yes) {
        Command2_Click();
        s.changesMade = false;
    }
    return true;
}

bool FrmTeam::saveShownPlayer() {
    TeamState& s = m_ctx.state;
    // After a list click, m_editRow already holds the row loaded before the click; otherwise the
    // current selection is the row to save. The flag is used once and reset at once.
    if (SaveFromListClick != 1) m_editRow = lstTeam->currentRow();
    SaveFromListClick = 0;
    // Without a selected player the team information alone is saved.
    const bool withPlayer = m_editRow >= 0 && m_editRow < s.playerCount();
    if (!saveTeamInfo(withPlayer ? kTeamAndPlayerNotSaved : kTeamNotSaved)) return false;
    if (!withPlayer) return true;
    const PlayerBoxes boxes = playerBoxes();
    if (refusedWithoutNames(boxes) || refusedUnstorable(kPlayerNotSaved, PlayerEdit::namedBoxes(boxes)))
        return false;
    const PlayerEdit::SaveResult saved = PlayerEdit::saveEdited(s, m_editRow, boxes);
    if (!saved.ok()) {
        reportFileFailure(m_ctx.prompter, kPlayerNotSaved, saved.file, windowTitle());
        return false;
    }
    // The edit may change the sort order, so the saved player is found again by his id.
    refillAndSelect(saved.playerId);
    return true;
}

bool FrmTeam::refusedWithoutNames(const PlayerBoxes& boxes) {
    if (PlayerEdit::hasBothNames(boxes)) return false;
    m_ctx.prompter.beep();
    m_ctx.prompter.message(PlayerEdit::kBothNamesNeeded, Prompter::Question, SavePrompt::Title);
    // The typed player is still unsaved: keep the screen marked so it is asked about.
    m_ctx.state.changesMade = true;
    // true means refused, and every caller then stops its save.
    return true;
}

bool FrmTeam::refusedUnstorable(const QString& notSaved, const QList<UnstorableText::Box>& boxes) {
    if (!UnstorableText::refuse(m_ctx.prompter, notSaved, boxes, windowTitle())) return false;
    m_ctx.state.changesMade = true;
    return true;
}

bool FrmTeam::askToSave() {
    return SavePrompt::ask(m_ctx.prompter);
}

bool FrmTeam::savePendingEdits(bool closing) {
    // A new player being typed is saved as new. When closing, Unloading is set so that save skips
    // the add-another question.
    if (inNewPlayerEntry()) {
        if (closing) Unloading = 1;
        return saveNewPlayer();
    }
    const int shown = m_loadedRow;
    m_editRow = m_loadedRow;
    m_loadedRow = -1;
    const bool saved = saveShownPlayer();
    // On failure m_loadedRow gets its value back, so the boxes still count as edits of that row.
    if (!saved) m_loadedRow = shown;
    return saved;
}

// ---------------------------------------------------------------------------------------
// Screen helpers

bool FrmTeam::inNewPlayerEntry() const {
    // isEnabledTo(this) checks Command6's own enabled state up to this window. A Command6 that is
    // disabled or hidden means new-player entry.
    return !Command6->isEnabledTo(this) || Command6->isHidden();
}

void FrmTeam::setNewPlayerSaveShown(bool shown) {
    // The two Save buttons share one place.
    cmdsavenew->setVisible(shown);
    Command6->setVisible(!shown);
}

void FrmTeam::enterEmptyRosterEntry() {
    // An empty roster leaves nothing to edit. saveNewPlayer shows Command2 again after the first
    // save.
    Command6->setEnabled(false);
    Command2->setVisible(false);
    setNewPlayerSaveShown(true);
}

// Reads each team box as typed. FrmPrint also calls this so that a printout uses the screen's
// current team text.
TeamInfoBoxes FrmTeam::teamBoxes() const {
    TeamInfoBoxes b;
    b.teamName = Textteamname->text();
    b.homeTown = Texthometown->text();
    b.homeIce = Texthomefield->text();
    b.league = Textleague->text();
    b.headCoach = Textheadcoach->text();
    b.headPhone = Textheadphone->text();
    b.headEmail = Textheademail->text();
    b.ass1 = Textass1->text();
    b.ass1Phone = Textass1phone->text();
    b.ass1Email = Textass1email->text();
    b.ass2 = Textass2->text();
    b.ass2Phone = Textass2phone->text();
    b.ass2Email = Textass2email->text();
    b.minutes = Txtinnings->text();
    b.allowFloat = Cfloat->isChecked();
    return b;
}

void FrmTeam::showTeamBoxes(const TeamInfoBoxes& b, bool withMinutes) {
    if (withMinutes) {
        // The minutes box takes at least 3 characters and widens for a longer stored value, so
        // that value is shown and saved whole.
        Txtinnings->setMaxLength(std::max<int>(3, b.minutes.size()));
        showText(Txtinnings, b.minutes);
    }
    showText(Textteamname, b.teamName);
    showText(Texthometown, b.homeTown);
    showText(Texthomefield, b.homeIce);
    showText(Textleague, b.league);
    showText(Textheadcoach, b.headCoach);
    showText(Textheadphone, b.headPhone);
    showText(Textheademail, b.headEmail);
    showText(Textass1email, b.ass1Email);
    showText(Textass2email, b.ass2Email);
    showText(Textass1, b.ass1);
    showText(Textass1phone, b.ass1Phone);
    showText(Textass2, b.ass2);
    showText(Textass2phone, b.ass2Phone);
    Cfloat->setChecked(b.allowFloat);
}

void FrmTeam::showStoredTeamInfo(TeamText text, const QString& zeroMinutes, const QString& nameWhenEmpty) {
    TeamState& s = m_ctx.state;
    s.takeTeamName();
    // text == Padded picks the padded form. A null zeroMinutes makes showTeamBoxes leave the
    // minutes box as it is.
    TeamInfoBoxes boxes = TeamInfoEdit::boxesOf(s.teamInfoRecords[0], text == Padded, zeroMinutes);
    // The fallback name applies only when the stored name is empty, as for a new team on opening.
    if (boxes.teamName.isEmpty()) boxes.teamName = nameWhenEmpty;
    showTeamBoxes(boxes, !zeroMinutes.isNull());
}

void FrmTeam::clearEveryBox() {
    // Cfloat is cleared here along with the equipment ticks, whereas uncheckEquipment leaves it
    // alone.
    for (QCheckBox* c : m_equipment + QList<QCheckBox*>{Chballs, Cfloat})
        c->setChecked(false);
    for (QLineEdit* e : m_teamBoxes + m_playerBoxes + QList<QLineEdit*>{Txtinnings})
        clearBox(e);
    Textplayernotes->clear();
    // Clearing captions through setCaption sets changesMade when they held text, so callers reset
    // the flag afterwards.
    setCaption(lblage, QString());
    setCaption(Lblbirth, QString());
}

PlayerBoxes FrmTeam::playerBoxes() const {
    PlayerBoxes b;
    b.first = Textnamefirst->text();
    b.last = Textnamelast->text();
    b.sweater = Textjerseynum->text();
    b.contact = Textconfirst->text();
    b.phone1 = Textphone1->text();
    b.address = Textaddress->text();
    b.zip = Textzip->text();
    b.city = Textcity->text();
    b.birth = Lblbirth->text();
    b.age = lblage->text();
    b.altContact = Textaltcon->text();
    b.phone2 = Textphone2->text();
    b.notes = Textplayernotes->toPlainText();
    b.email = textemail->text();
    b.sweaterIssued = Chjersey->isChecked();
    b.pantsIssued = Chpants->isChecked();
    b.socksIssued = Chsocks->isChecked();
    b.helmetIssued = Chcap->isChecked();
    b.padsIssued = Chbat->isChecked();
    b.ballsIssued = Chballs->isChecked();
    b.glovesIssued = Chglove->isChecked();
    return b;
}

// keepCity lets a new player start with the previous player's city. The notes are cleared only
// when they are not empty.
void FrmTeam::clearPlayerBoxes(bool keepCity) {
    for (QLineEdit* e : std::as_const(m_playerBoxes))
        if (!(keepCity && e == Textcity)) clearBox(e);
    if (!Textplayernotes->toPlainText().isEmpty()) Textplayernotes->clear();
    setCaption(lblage, QString());
    setCaption(Lblbirth, QString());
}

void FrmTeam::restorePlayerBoxLimits() {
    // Only the player's boxes: a shorter limit cuts what a box shows, and the team boxes
    // keep theirs.
    for (QLineEdit* box : std::as_const(m_playerBoxes))
        box->setMaxLength(m_designLimits.value(box));
}

void FrmTeam::uncheckEquipment(bool includeBalls) {
    for (QCheckBox* c : std::as_const(m_equipment))
        c->setChecked(false);
    // Chballs is cleared apart from the other equipment ticks, and only when asked.
    if (includeBalls) Chballs->setChecked(false);
}

void FrmTeam::refillList() {
    // Signals are blocked so refilling does not trigger the list's handlers; the lines follow the
    // stored order of the records.
    const QSignalBlocker quiet(lstTeam);
    lstTeam->clear();
    for (const PlayerRecord& p : std::as_const(m_ctx.state.playerRecords))
        lstTeam->addItem(PlayerEdit::listLine(p));
}

void FrmTeam::refillAndSelect(qint16 playerId) {
    TeamState& s = m_ctx.state;
    {
        const QSignalBlocker quiet(lstTeam);
        lstTeam->clear();
    }
    setCaption(lblage, QString());
    setCaption(Lblbirth, QString());
    // A null zeroMinutes leaves the minutes box untouched, so a typed minutes value survives the
    // refill.
    showStoredTeamInfo(Trimmed, QString());
    refillList();
    const int row = PlayerEdit::indexOfPlayer(s.playerRecords, playerId);
    // Example: an id that is not found gives -1, so row 0 is selected. The flag is cleared so that
    // lstTeam_Click shows the player without asking to save.
    s.changesMade = false;
    selectRowQuietly(std::max(0, row));
    lstTeam_Click();
}

void FrmTeam::selectRowQuietly(int row) {
    // Selecting without signals leaves the showing to the caller, which calls lstTeam_Click or
    // showPlayer itself.
    const QSignalBlocker quiet(lstTeam);
    lstTeam->setCurrentRow(row);
}

void FrmTeam::setCaption(QLabel* label, const QString& text) {
    // An unchanged caption neither gets set again nor marks the screen as changed.
    if (label->text() == text) return;
    label->setText(text);
    field_Change();
}

void FrmTeam::showText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0); // a long text shows its beginning
}

void FrmTeam::clearBox(QLineEdit* box) {
    if (!box->text().isEmpty()) box->clear();
}
