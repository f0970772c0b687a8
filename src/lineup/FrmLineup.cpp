/*
 * Lets the user edit the lines of one scheduled game and save them. Combo1 picks the game, and
 * Combo1_Click reads that game's lineup file into state.lineRecords. m_board holds the bench rows
 * and the positions of the line being edited, m_sinning. Players are dragged from bench labels
 * onto position labels and taken off with a double click. Both actions set state.changesMade.
 * Sinning_Change, Combo1_Click and Form_Unload ask before leaving unsaved edits, and saveLine
 * writes the current line. The form can also copy another game's lineup, print a line, and open
 * the summary, whose Close triggers a reload in Form_GotFocus.
 */
#include "lineup/FrmLineup.h"

#include "common/files/FileFailure.h"
#include "common/seams/Prompter.h"
#include "common/text/GameDateCaption.h"
#include "common/text/LineupCaption.h"
#include "common/widgets/ComboPopup.h"
#include "common/widgets/SavePrompt.h"
#include "lineup/LineupEdit.h"
#include "lineup/LineupFile.h"
#include "lineup/LineupPrint.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

FrmLineup::FrmLineup(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(WindowName::frmLineup.text());
    setWindowTitle(QStringLiteral("Lineup Manager"));
    buildControls();
    connectHandlers();
}

bool FrmLineup::load() {
    Form_Load();
    return true;
}

// ---------------------------------------------------------------------------------------
// Opening, focus and closing

void FrmLineup::Form_Load() {
    // The help context and active manager are set on each load, so help and the menus follow this
    // screen.
    TeamState& s = m_ctx.state;
    s.helpContext = HelpContext::LineupManager;
    placePositions();
    s.activeManager = TeamState::LineupManager;
    m_ctx.hideReportMenu();

    m_sinning = 1;
    shownLine = 1;
    lopk->setText(Lineup::lineName(1));
    // The table holds the lines of the game chosen on this screen, and none is chosen yet:
    // the line buttons must not show an earlier visit's game.
    s.lineRecords.clear();

    // The bench can hold fewer rows than the roster, so it uses m_board.rowCount() and never the
    // player count. Bench rows are 1-based here and the label array is 0-based.
    m_board.setRoster(s.playerRecords);
    for (int k = 1; k <= m_board.rowCount(); ++k) {
        buildBenchRow(k);
        l1[k - 1]->setText(m_board.rows()[k - 1].text);
    }
    // Shown only when players are left off the bench.
    if (s.playerCount() > m_board.rowCount())
        benchNote->setText(
            QStringLiteral("The bench holds %1 players: the last %2 of the roster are not on it.")
                .arg(Lineup::MaxBenchRows)
                .arg(s.playerCount() - m_board.rowCount()));
    sizeBench(m_board.rowCount());

    fillGameLists();

    // Greyed until a game is chosen.
    for (QWidget* w :
         {static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command2),
          static_cast<QWidget*>(cmdcopy), static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(Command1)})
        w->setEnabled(false);
    // The bench and position labels stay greyed until Combo1_Click enables them.
    for (QLabel* l : lbl1)
        l->setEnabled(false);
    for (QLabel* l : std::as_const(l1))
        l->setEnabled(false);
    showBoard();

    // Inside an MDI area, only a change from inactive to active runs Form_GotFocus, so repaints of
    // a window that is already active do not count.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->move(0, 0);
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) Form_GotFocus();
                });
    }
    // Filling the board is not an edit, so the form starts with nothing to save.
    s.changesMade = false;
    Timer1->start();
}

bool FrmLineup::event(QEvent* event) {
    // As a window of its own (no main window around it) the form is activated directly.
    if (event->type() == QEvent::WindowActivate && isWindow()) Form_GotFocus();
    return QWidget::event(event);
}

void FrmLineup::Form_GotFocus() {
    TeamState& s = m_ctx.state;
    if (!s.reloadLineup) return;
    s.reloadLineup = false;
    if (m_loadedItem < 0) return; // no game chosen: nothing to reload
    const int line = m_sinning;
    Combo1_Click();
    setSinning(line);
}

void FrmLineup::closeEvent(QCloseEvent* event) {
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

// Returning false keeps the window open. The user is asked only when there are edits, and
// answering No drops them. Only a Yes followed by a failed save stops the close.
bool FrmLineup::Form_Unload() {
    TeamState& s = m_ctx.state;
    // A save that failed has said why: the window stays open with the edits, still
    // unsaved, and so does the program.
    if (s.changesMade && SavePrompt::ask(m_ctx.prompter) && !saveLine()) return false;
    Timer1->stop();
    s.changesMade = false;
    m_ctx.setWindowCheck(TeamState::LineupManager, false);
    return true;
}

void FrmLineup::Command1_Click() {
    m_ctx.showHelp(HelpContext::LineupManager);
}

// ---------------------------------------------------------------------------------------
// Choosing a game, saving and deleting its lineup

void FrmLineup::Combo1_Click() {
    TeamState& s = m_ctx.state;
    const int item = Combo1->currentIndex();
    // Guards against no selection and against an index past the game list.
    if (item < 0 || item >= m_games.size()) return;
    const int markedBefore = markedLine;
    // Puts the marked column and Combo1 back to the loaded game. The signal blocker keeps the
    // restored index from running this handler again.
    const auto keepLoadedGame = [&] {
        // A save on the way failed: the board keeps its game and its edits.
        paintColumn(1, false);
        paintColumn(markedBefore, true);
        markedLine = markedBefore;
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(m_loadedItem);
    };
    // The line-1 column is marked before switching, so a failed save can restore the earlier mark.
    paintColumn(markedLine, false);
    paintColumn(1, true);
    markedLine = 1;

    // Back to line 1 of the game shown so far, with its own save question.
    setSinning(1);
    if (m_sinning != 1) return keepLoadedGame();
    tclick->hide();
    Label38->show();
    if (s.changesMade) {
        if (SavePrompt::ask(m_ctx.prompter) && !saveLine()) return keepLoadedGame();
        s.changesMade = false;
    }

    // Enables every button and label on the form, including those greyed at load.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setEnabled(true);
    for (QLabel* l : findChildren<QLabel*>())
        l->setEnabled(true);
    // Must run before the file is read, because it sets selectedGame, which names the lineup file.
    showGameBoxes(item);
    m_loadedItem = item;

    m_board.reset();
    const LineupFile::ReadResult read = LineupFile::read(LineupFileName::path(s.dataFolder, s.selectedGame));
    // The records are replaced by whatever the read returned, whether it succeeded, failed or
    // found damage.
    s.lineRecords = read.records;
    const QDate date = m_games[item].date;
    if (!read.file)
        reportFileFailure(m_ctx.prompter, QStringLiteral("The %1 could not be read.").arg(lineupOf(date)),
                          read.file, windowTitle());
    if (read.damaged)
        m_ctx.prompter.message(LineupFile::damageMessage(LineupFileName::path(s.dataFolder, s.selectedGame),
                                                         *read.damaged, date),
                               Prompter::Exclamation);
    // A negative result leaves currentLineRecord unchanged.
    if (const int first = m_board.showLine(s.lineRecords, 1, true); first >= 0) currentLineRecord = first;
    showBoard();

    s.changesMade = false;
    setSinning(2);
    setSinning(1);
    m_board.refreshGrid(s.lineRecords);
    showBoard();
}

void FrmLineup::showGameBoxes(int item) {
    const LineupGame& g = m_games[item];
    txtdate->setText(gameDateCaption(g.date));
    txttime->setText(RecordText::trimBlanks(g.time));
    // Later file paths and saves use this game id.
    m_ctx.state.selectedGame = g.gameId;
    for (QPushButton* b : {Command2, Command3, Command4})
        b->setEnabled(true);
}

void FrmLineup::Command2_Click() {
    saveLine();
}

// Refills both lists and keeps the loaded game and the copy source by game id, not by position. A
// game that is gone leaves m_loadedItem at -1. Signals are blocked, so the Combo2_Click call
// updates the copy date by hand.
void FrmLineup::teamReread() {
    const qint16 loaded =
        m_loadedItem >= 0 && m_loadedItem < m_games.size() ? m_games[m_loadedItem].gameId : 0;
    const qint16 source = copySourceGame;
    fillGameLists();
    const LineupGame* game = gameOf(loaded);
    // The pointer points into m_games, so subtracting its start gives the game's index.
    m_loadedItem = game ? int(game - m_games.constData()) : -1;
    const QSignalBlocker quiet(Combo1);
    Combo1->setCurrentIndex(m_loadedItem);
    for (int k = 0; k < m_copyGames.size(); ++k)
        if (m_copyGames[k].gameId == source) {
            const QSignalBlocker quietCopy(Combo2);
            Combo2->setCurrentIndex(k);
            Combo2_Click(k);
        }
}

// The dates are captured while the ids can still be found. After the lists are refreshed, every id
// must still be in the schedule. The first one that is missing is named with the refusal message,
// and the result is false.
bool FrmLineup::gamesListed(const QList<qint16>& games, const QString& refused) {
    QStringList dates;
    for (qint16 id : games)
        dates.append(gameDateCaption(gameDate(id))); // the lists may be read again
    m_ctx.finishWaitingChange(windowTitle());
    for (int k = 0; k < games.size(); ++k)
        if (!gameOf(games[k])) {
            m_ctx.prompter.message(
                refused + QStringLiteral("\nThe game of %1 is no longer in the schedule: it was deleted.")
                              .arg(dates[k]),
                Prompter::Exclamation, windowTitle());
            return false;
        }
    return true;
}

// Writes the line shown, m_sinning, to the selected game's file. It refuses if the game has left
// the schedule. On success it clears changesMade.
bool FrmLineup::saveLine() {
    TeamState& s = m_ctx.state;
    if (!gamesListed(
            {s.selectedGame},
            QStringLiteral("The line was not saved in the %1.").arg(lineupOf(gameDate(s.selectedGame)))))
        return false;
    const LineupEdit::SaveResult saved =
        LineupEdit::saveLine(s.lineRecords, m_board, m_sinning, s.selectedGame,
                             LineupFileName::path(s.dataFolder, s.selectedGame));
    if (!saved.ok()) {
        // The edits stay on the board and stay unsaved.
        reportFileFailure(
            m_ctx.prompter,
            QStringLiteral("The line was not saved in the %1.").arg(lineupOf(gameDate(s.selectedGame))),
            saved.file, windowTitle());
        return false;
    }
    s.changesMade = false;
    // A newly created file gives the game a lineup other games can copy, so the copy list and the
    // grid are refreshed.
    if (saved.created) {
        refillCopyList();
        m_board.refreshGrid(s.lineRecords);
        showBoard();
    } else {
        currentLineRecord = saved.recordIndex;
    }
    return true;
}

void FrmLineup::Command3_Click() {
    TeamState& s = m_ctx.state;
    // Deletes every line record of the game only after OK is pressed.
    m_ctx.prompter.beep();
    if (m_ctx.prompter.message(QStringLiteral("Are you sure you want to Delete all the information for ") +
                                   Combo1->currentText() + u'?',
                               Prompter::OkCancel | Prompter::Critical,
                               QStringLiteral("Puckbook...Delete a Game Information")) != Prompter::Ok)
        return;
    const FileResult removed =
        RecordFile::removeRecords(LineupFileName::path(s.dataFolder, s.selectedGame), LineRecord::Length);
    if (!removed) {
        // Refused: the board keeps its edits, still unsaved, and the file is as it was, so
        // the reload would only drop the edits and name the damage again.
        reportFileFailure(m_ctx.prompter,
                          QStringLiteral("The %1 was not deleted.").arg(lineupOf(gameDate(s.selectedGame))),
                          removed, windowTitle());
        return;
    }
    // The edits went with the lineup: nothing may ask to write them back.
    s.changesMade = false;
    // Reloads the game, which now has no lineup. Because changesMade was just cleared, no save
    // question is asked.
    Combo1_Click();
}

// ---------------------------------------------------------------------------------------
// The summary and the copy of another game's lineup

void FrmLineup::Command4_Click() {
    TeamState& s = m_ctx.state;
    bool unsaved = false;
    if (s.changesMade) {
        // No keeps the edits on the board, and so in the summary, without saving them. A
        // save that fails has said so and leaves them unsaved: the screen asks again later.
        unsaved = SavePrompt::ask(m_ctx.prompter) && !saveLine();
    }
    // The summary's Form_Load reads these three fields, so they are set before it is shown.
    s.summaryGameText = Combo1->currentText();
    s.summaryDate = txtdate->text();
    s.summaryTime = txttime->text();
    s.changesMade = unsaved;
    m_ctx.registry.show(WindowName::frmLSummary);
}

// The copy controls and the normal buttons share one place, so showing one set hides the other.
void FrmLineup::showCopyPanel(bool open) {
    for (QWidget* w : {static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Ldate), static_cast<QWidget*>(Cgamcopy)})
        w->setVisible(open);
    for (QWidget* w : {cmdcopy, cmdPrint, Command1})
        w->setVisible(!open);
}

void FrmLineup::cmdcopy_Click() {
    showCopyPanel(true);
}

void FrmLineup::Combo2_Click(int item) {
    if (item < 0 || item >= m_copyGames.size()) return;
    // Kept by id so teamReread can find the same game again after the list is refilled.
    copySourceGame = m_copyGames[item].gameId;
    Ldate->setText(gameDateCaption(m_copyGames[item].date));
}

void FrmLineup::Cgamcopy_Click() {
    TeamState& s = m_ctx.state;
    // The panel closes whatever follows, even if the copy is then cancelled or refused.
    showCopyPanel(false);
    const QString source = Combo2->currentText();
    if (source.isEmpty()) return;
    if (s.selectedGame == 0 || copySourceGame == 0) return;
    if (m_ctx.prompter.message(QStringLiteral("Are you sure you want to copy all the game data from ") +
                                   source + QStringLiteral(" to ") + Combo1->currentText() + u'?',
                               Prompter::OkCancel | Prompter::Question,
                               QStringLiteral("Puckbook...Copy a Game")) != Prompter::Ok)
        return;
    if (!gamesListed({copySourceGame, s.selectedGame},
                     QStringLiteral("The %1 was not copied to the %2.")
                         .arg(lineupOf(gameDate(copySourceGame)), lineupOf(gameDate(s.selectedGame)))))
        return;
    const LineupGame* from = gameOf(copySourceGame);
    // If the source is no longer listed, the date is left empty.
    const QDate sourceDate = from ? from->date : QDate();
    const LineupFile::CopyResult copied =
        LineupFile::copy(LineupFileName::path(s.dataFolder, copySourceGame),
                         LineupFileName::path(s.dataFolder, s.selectedGame));
    // Only a lineup copied replaces the board: a copy that was refused or had nothing to
    // copy leaves the target's file as it was, and the board with its unsaved edits.
    switch (copied.outcome) {
    case LineupFile::CopyResult::Outcome::Copied:
        // The target's unsaved edits went with the lineup it had.
        s.changesMade = false;
        Combo1_Click();
        break;
    case LineupFile::CopyResult::Outcome::SourceMissing:
        // Its lineup was deleted since the list was filled: the list is refilled below.
        m_ctx.prompter.message(
            QStringLiteral("The game of %1, %2, has no lineup any more. Nothing was copied.")
                .arg(gameDateCaption(sourceDate), from ? from->teams() : source),
            Prompter::OkOnly | Prompter::Exclamation, QStringLiteral("Puckbook...Copy a Game"));
        break;
    case LineupFile::CopyResult::Outcome::Failed:
        // Nothing changed: the pick stays, so the copy can be asked for again.
        reportFileFailure(m_ctx.prompter,
                          QStringLiteral("The %1 was not copied to the %2.")
                              .arg(lineupOf(sourceDate), lineupOf(gameDate(s.selectedGame))),
                          copied.file, windowTitle());
        return;
    }
    // Runs after Copied and SourceMissing, so the copy list matches the files on disk.
    refillCopyList();
}

// ---------------------------------------------------------------------------------------
// Print Line

void FrmLineup::cmdPrint_Click() {
    // Pending edits are saved first, without a question. A save that fails has said so;
    // the line still prints as the screen shows it and stays unsaved.
    if (m_ctx.state.changesMade && saveLine()) m_ctx.state.changesMade = false;
    PrintLine();
}

// Builds the printout from the screen's captions, not from the file.
void FrmLineup::PrintLine() {
    LineupPrintouts::PrintedLine line;
    line.game = Combo1->currentText();
    line.date = txtdate->text();
    line.time = txttime->text();
    line.lineName = lopk->text();
    for (int p = 0; p < Lineup::PositionCount; ++p)
        line.positions[p] = lbl1[p]->text();
    LineupPrint::PrintLine(m_ctx, line);
}

// ---------------------------------------------------------------------------------------
// Lines

void FrmLineup::setSinning(int line) {
    // Choosing the line already shown is a no-op, which is why callers that must redraw step to
    // another line first.
    if (line == m_sinning) return;
    m_sinning = line;
    Sinning_Change();
}

void FrmLineup::Sinning_Change() {
    TeamState& s = m_ctx.state;
    if (s.lineRecords.isEmpty()) {
        // A game without lines has only its first line.
        shownLine = 1;
        setSinning(1);
        return;
    }
    lopk->setText(Lineup::lineName(m_sinning));
    if (saveOnLineSwitch == 1) {
        // Back on the line being left, still as the board shows it: save it, then go on
        // to the line chosen.
        saveOnLineSwitch = 0;
        if (!saveLine()) return;
        s.changesMade = false;
        setSinning(prevLine);
    }
    if (s.changesMade) {
        if (SavePrompt::ask(m_ctx.prompter)) {
            prevLine = m_sinning;
            saveOnLineSwitch = 1;
            setSinning(shownLine);
            saveOnLineSwitch = 0;
            // A failed save leaves m_sinning on the line being left, which is different from
            // prevLine.
            if (m_sinning != prevLine) return; // not saved: the line being left stays
        }
        s.changesMade = false;
    }
    // Updated only after the questions, so it keeps naming the line still on the board if a save
    // fails.
    shownLine = m_sinning;
    if (const int item = Combo1->currentIndex(); item >= 0 && item < m_games.size()) {
        txtdate->setText(gameDateCaption(m_games[item].date));
        s.selectedGame = m_games[item].gameId;
    }
    // A negative result leaves currentLineRecord unchanged.
    if (const int shown = m_board.showLine(s.lineRecords, m_sinning, false); shown >= 0)
        currentLineRecord = shown;
    s.changesMade = false;
    m_board.refreshGrid(s.lineRecords);
    showBoard();
}

void FrmLineup::Command6_Click(int index) {
    TeamState& s = m_ctx.state;
    const int line = index + 1;
    if (s.lineRecords.isEmpty()) {
        if (m_board.columnEmpty(1)) {
            m_ctx.prompter.message(QStringLiteral("You must enter the 1st line first........"),
                                   Prompter::OkOnly | Prompter::Exclamation, QStringLiteral("First Line"));
            return;
        }
        // The board holds a first line that is not on file: the other lines need it.
        if (!SavePrompt::ask(m_ctx.prompter)) {
            m_board.clearFirstLine();
            showBoard();
            s.changesMade = false;
            return;
        }
        if (!saveLine()) return;
        s.changesMade = false;
    }
    setSinning(line);
    // If the switch was refused, the earlier column stays marked.
    if (m_sinning != line) return;
    paintColumn(markedLine, false);
    paintColumn(line, true);
    markedLine = line;
}

// ---------------------------------------------------------------------------------------
// The mouse on the board

bool FrmLineup::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label) return false;
    const auto posIn = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Drags start only from an enabled bench label or from Label3 or Label4.
        if (label->isEnabled() && (l1.contains(label) || label == Label3 || label == Label4)) {
            startDrag(label, posIn());
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (label == m_dragSource) {
            moveDrag(label->mapTo(this, posIn()));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (label == m_dragSource) {
            endDrag(label->mapTo(this, posIn()));
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        for (int p = 0; p < Lineup::PositionCount; ++p)
            if (label == lbl1[p] && label->isEnabled()) {
                lbl1_DblClick(p);
                return true;
            }
        break;
    default:
        break;
    }
    return false;
}

void FrmLineup::startDrag(QLabel* source, const QPoint& pressPos) {
    m_ctx.prompter.beep();
    dragText = source->text();
    m_dragSource = source;
    // The press point inside the label is kept, so the outline follows the cursor at the same
    // offset.
    m_dragOffset = pressPos;
    dragOutline->setGeometry(QRect(source->mapTo(this, QPoint(0, 0)), source->size()));
    dragOutline->show();
    dragOutline->raise();
}

void FrmLineup::moveDrag(const QPoint& formPos) {
    dragOutline->move(formPos - m_dragOffset);
}

void FrmLineup::endDrag(const QPoint& formPos) {
    // Hidden before childAt, which does not find hidden widgets, so the outline cannot hide the
    // label under it.
    dragOutline->hide();
    m_dragSource = nullptr;
    QWidget* target = childAt(formPos);
    // Drops land only on an enabled position label. Anywhere else the drag ends with no change.
    for (int p = 0; p < Lineup::PositionCount; ++p)
        if (target == lbl1[p] && lbl1[p]->isEnabled()) lbl1_DragDrop(p);
}

void FrmLineup::lbl1_DragDrop(int index) {
    // A refused drop is not an edit and leaves the flag alone.
    if (!m_board.drop(index, dragText, m_sinning)) return;
    m_ctx.state.changesMade = true;
    showBoard();
}

void FrmLineup::lbl1_DblClick(int index) {
    // Removing nothing is not an edit.
    if (!m_board.takeOff(index, m_sinning)) return;
    m_ctx.state.changesMade = true;
    showBoard();
}

// ---------------------------------------------------------------------------------------
// Screen helpers

void FrmLineup::showBoard() {
    for (int p = 0; p < Lineup::PositionCount; ++p) {
        const QString caption = m_board.position(p);
        lbl1[p]->setText(caption);
        QFont f = lbl1[p]->font();
        // The point size depends on the caption, so it is recomputed for every caption.
        f.setPointSizeF(LineBoard::pointSizeFor(caption));
        lbl1[p]->setFont(f);
    }
    // Only the board's rows are drawn, never more than the bench holds.
    for (int i = 0; i < m_board.rowCount(); ++i) {
        const BenchRow& row = m_board.rows()[i];
        QFont f = l1[i]->font();
        f.setBold(row.bold);
        l1[i]->setFont(f);
        for (int n = 0; n < Lineup::LineCount; ++n)
            lf[n][i]->setText(row.cells[n]);
    }
}

// Rebuilds the games from the schedule and leaves both lists with no selection. Ldate is cleared
// only when the schedule has games.
void FrmLineup::fillGameLists() {
    TeamState& s = m_ctx.state;
    m_games = LineupGames::fromSchedule(s.scheduleRecords);
    LineupGames::LoadLists lists = LineupGames::atLoad(m_games, s.dataFolder);
    ComboPopup::setItems(Combo1, lists.games);
    Combo1->setCurrentIndex(-1);
    m_copyGames = std::move(lists.copyGames);
    ComboPopup::setItems(Combo2, lists.copyItems);
    Combo2->setCurrentIndex(-1);
    if (s.scheduleCount() > 0) Ldate->clear();
}

// A linear search by id. The pointer it returns stays valid only until m_games is replaced, as
// fillGameLists does.
const LineupGame* FrmLineup::gameOf(qint16 gameId) const {
    for (const LineupGame& g : m_games)
        if (g.gameId == gameId) return &g;
    return nullptr;
}

QDate FrmLineup::gameDate(qint16 gameId) const {
    const LineupGame* g = gameOf(gameId);
    return g ? g->date : QDate();
}

// The copy list holds only games that have a lineup file. The pick and its date are cleared, so a
// new source must be chosen.
void FrmLineup::refillCopyList() {
    m_copyGames = LineupGames::withLineupFile(m_games, m_ctx.state.dataFolder);
    QStringList items;
    items.reserve(m_copyGames.size());
    for (const LineupGame& g : std::as_const(m_copyGames))
        items.append(LineupGames::copyItemRefilled(g));
    ComboPopup::setItems(Combo2, items);
    Combo2->setCurrentIndex(-1);
    Ldate->clear();
}
