// The Stats Manager's statistics page: what the grid shows, saved as HTML for viewing or
// for the e-mail dialog.
#include "common/ReportPage.h"
#include "common/ReportPageFlow.h"
#include "shell/AppContext.h"
#include "stats/FrmBatStats.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace StatColumn;

namespace {

const QString kNoStats = QStringLiteral("No Stats Selected");

// The form's pointer is the hourglass for the whole run, the dialog's time included.
class FormBusy {
public:
    explicit FormBusy(QWidget* form) : m_form(form) { m_form->setCursor(Qt::WaitCursor); }
    ~FormBusy() { m_form->unsetCursor(); }
    FormBusy(const FormBusy&) = delete;
    FormBusy& operator=(const FormBusy&) = delete;

private:
    QWidget* m_form;
};

} // namespace

void FrmBatStats::writeHtmlPage() {
    WriteStatsHtml();
}

void FrmBatStats::emailHtmlPage() {
    switch (WriteStatsHtml()) {
    case PageRun::Written:
        m_ctx.state.activeManager = TeamState::StatsManager;
        m_ctx.registry.show(WindowName::email2);
        break;
    case PageRun::Cancelled:
        m_ctx.prompter.message(kNoStats);
        break;
    case PageRun::Refused: // said so already
    case PageRun::Failed:  // the failure was reported
        break;
    }
}

FrmBatStats::PageRun FrmBatStats::WriteStatsHtml() {
    // The page is of what the grid shows, whatever the selector says.
    if (m_gridContent == GridContent::Nothing || !m_sheet) {
        m_ctx.prompter.message(kNoStats);
        return PageRun::Refused;
    }
    const FormBusy busy(this);
    const StatsPageInput page = pageInput();
    ReportPageFlow::SaveOptions options;
    options.storeDefaultFolder = true;
    options.htmlNamesOnly = true;
    const ReportPageFlow::Saved saved = ReportPageFlow::savePage(
        {m_ctx.prompter, m_ctx.desktop(), m_ctx.state, m_ctx.paths}, QStringLiteral("Save Stats As"),
        StatsPage::proposedName(page), QStringLiteral(" Files (*.htm)"),
        [&] { return StatsPage::bytes(page); }, options);
    switch (saved.outcome) {
    case ReportPageFlow::SaveOutcome::Saved:
        return PageRun::Written;
    case ReportPageFlow::SaveOutcome::Failed:
        return PageRun::Failed;
    case ReportPageFlow::SaveOutcome::Cancelled:
        break;
    }
    return PageRun::Cancelled;
}

StatsPageInput FrmBatStats::pageInput() const {
    const TeamState& s = m_ctx.state;
    StatsPageInput in;
    in.view = viewOf(s.screenMode);
    in.totals = m_gridContent == GridContent::Totals;
    in.teamName = s.teamName;
    // The game the grid shows, by its selector caption (the selector may stand on
    // "Game Filter" while the filter is open).
    if (m_shownIndex > 0 && m_shownIndex < cboGame->count()) in.gameCaption = cboGame->itemText(m_shownIndex);
    in.dateCaption = Ldate->text();
    in.timeCaption = Ltime->text();
    in.filterDescription = Label5->text();
    in.homeCaption = Lhome->text();
    in.awayCaption = Laway->text();
    for (int box = 0; box < StatGrid::ScoreBoxes; ++box) {
        in.homeScores.append(Thome[box]->text());
        in.awayScores.append(taway[box]->text());
    }
    for (int r = 0; r <= playerRows(); ++r) {
        in.rowCaptions.append(rowCaption(r));
        QStringList row;
        for (int c = 0; c < Count; ++c)
            row.append(cellText(c, r));
        in.cells.append(row);
    }
    in.wins = filterWins();
    in.losses = filterLosses();
    in.ties = filterTies();
    in.creditCell = ReportPage::creditCellAt(m_ctx.paths, m_ctx.clock.now());
    return in;
}
