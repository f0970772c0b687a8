// The Stats Manager's command buttons (Print, Help, Filter) and the game notes panel.
#include "common/widgets/NotesBox.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "stats/FrmBatStats.h"

#include <QEvent>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

const QString kGameNotes = QStringLiteral("Game Notes");
const QString kHideNotes = QStringLiteral("Hide Notes");

// Runs an action on a double click in the watched widget.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void FrmBatStats::connectCommands() {
    connect(cmdPrint, &QPushButton::clicked, this, &FrmBatStats::cmdPrint_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmBatStats::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &FrmBatStats::Command6_Click);
    connect(cmdGNotes, &QPushButton::clicked, this, &FrmBatStats::cmdGNotes_Click);
    connect(txtGNotes, &QPlainTextEdit::textChanged, this, &FrmBatStats::keepNotesWithinField);
    txtGNotes->viewport()->installEventFilter(new DoubleClickFilter(this, [this] { txtGNotes_DblClick(); }));
}

void FrmBatStats::cmdPrint_Click() {
    // Pending edits are saved without asking; a save that is refused or fails keeps them,
    // and the stat sheet is not offered for numbers that are not stored.
    if (m_ctx.state.changesMade && m_state->hasSheet() && !saveAction()) return;
    m_ctx.state.changesMade = false;
    m_ctx.registry.show(WindowName::statprint);
}

void FrmBatStats::Command2_Click() {
    m_ctx.showHelp(HelpContext::StatsManagerGoalies);
}

void FrmBatStats::Command6_Click() {
    TeamState& s = m_ctx.state;
    if (m_state->hasSheet() && !askAboutPendingEdits()) return; // a refused save keeps the edits shown
    s.changesMade = false;
    m_edit.handOver().statsFilterButton(m_state->gameIndex());
    chooseGame(0);
    // Brought to the front again when it was already open.
    if (QWidget* filter = m_ctx.registry.find(WindowName::frmFilter)) {
        filter->hide();
        filter->show();
    }
}

void FrmBatStats::cmdGNotes_Click() {
    const QString caption = cmdGNotes->text();
    if (caption != kGameNotes && caption != kHideNotes) return;
    const bool open = caption == kGameNotes;
    txtGNotes->setVisible(open);
    lblGNotes->setVisible(open);
    if (open) {
        // The grid's rows are made after the notes, at load: the panel comes to the front.
        lblGNotes->raise();
        txtGNotes->raise();
    }
    QFont font = cmdGNotes->font();
    font.setBold(open);
    cmdGNotes->setFont(font);
    cmdGNotes->setText(open ? kHideNotes : kGameNotes);
}

void FrmBatStats::txtGNotes_DblClick() {
    cmdGNotes_Click();
}

void FrmBatStats::keepNotesWithinField() {
    if (NotesBox::keepWithin(txtGNotes, decltype(GameStatsRecord::GameNotes)::Width)) m_ctx.prompter.beep();
}
