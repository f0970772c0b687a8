/*
 * Shows a read-only lineup summary for the game chosen in the Lineup Manager. The game text, date
 * and time come from shared state that the manager fills before it opens this form. Form_Load
 * copies the manager's bench rows once into m_summaryRows. The print buttons and the list use that
 * copy. Close sets the reload flag and hands the Lineup Manager the focus.
 */
#include "lineup/FrmLSummary.h"

#include "lineup/FrmLineup.h"
#include "lineup/LineupPrint.h"
#include "lineup/LineupSummary.h"
#include "shell/AppContext.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

FrmLSummary::FrmLSummary(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(WindowName::frmLSummary.text());
    setWindowTitle(QStringLiteral("Lineup Summary"));
    buildControls();
    connectHandlers();
}

bool FrmLSummary::load() {
    Form_Load();
    return true;
}

void FrmLSummary::Form_Load() {
    const TeamState& s = m_ctx.state;
    l2->setText(s.summaryGameText);
    l3->setText(s.summaryDate + QStringLiteral(" at ") + s.summaryTime);
    // The board as the Lineup Manager shows it now, bench row by bench row.
    if (const auto* manager = qobject_cast<const FrmLineup*>(m_ctx.registry.find(WindowName::frmLineup)))
        m_summaryRows = LineupSummary::rows(manager->board().rows());
    // If the Lineup Manager is not open, m_summaryRows keeps what it held before, which is empty
    // on a first load.
    Lst1->clear();
    Lst1->addItems(m_summaryRows);
}

void FrmLSummary::Command1_Click() {
    LineupPrint::PrintLineupSummary(m_ctx, l2->text(), l3->text(), m_summaryRows);
}

void FrmLSummary::Command3_Click() {
    LineupPrint::PrintPlayerList(m_ctx, l2->text(), l3->text(), m_summaryRows);
}

void FrmLSummary::Command2_Click() {
    // Set before the manager is shown or activated, because its focus handler reloads only while
    // this flag is set and clears it as it does so.
    m_ctx.state.reloadLineup = true;
    QWidget* manager = m_ctx.registry.find(WindowName::frmLineup);
    if (!manager) {
        // The manager is not open, so it is marked open and opened through the registry.
        m_ctx.setWindowCheck(TeamState::LineupManager, true);
        manager = m_ctx.registry.show(WindowName::frmLineup);
    }
    if (manager) {
        // Maximised and made the active window, which reloads its game.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(manager->parentWidget())) {
            frame->showMaximized();
            if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
        } else {
            manager->showMaximized();
            manager->activateWindow();
        }
    }
    // The summary closes only after the manager has been brought forward.
    m_ctx.registry.closeForm(this);
}
