// The Stats Manager's statistics page: what the grid shows, saved as HTML for viewing or
// for the e-mail dialog.
#include "common/print/ReportPageFlow.h"
#include "common/settings/ReportPage.h"
#include "shell/AppContext.h"
#include "stats/FrmBatStats.h"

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
    if (m_state->content() == StatsManagerState::Content::Nothing || !m_state->hasSheet()) {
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
    const StatsManagerState& shown = *m_state;
    StatsPageInput in;
    in.view = shown.view();
    in.totals = shown.content() == StatsManagerState::Content::Totals;
    in.teamName = m_ctx.state.teamName;
    // The game the grid shows, by its selector caption (the selector may stand on
    // "Game Filter" while the filter is open).
    if (shown.shownIndex() > 0) in.gameCaption = shown.itemText(shown.shownIndex());
    in.dateCaption = shown.dateCaption();
    in.timeCaption = shown.timeCaption();
    in.filterDescription = shown.filterDescription();
    in.homeCaption = shown.homeCaption();
    in.awayCaption = shown.awayCaption();
    for (int box = 0; box < StatGrid::ScoreBoxes; ++box) {
        in.homeScores.append(shown.scoreText(StatGrid::Home, box));
        in.awayScores.append(shown.scoreText(StatGrid::Away, box));
    }
    for (int r = 0; r <= shown.totalsRow(); ++r) {
        in.rowCaptions.append(shown.rowCaption(r));
        QStringList row;
        for (int c = 0; c < Count; ++c)
            row.append(shown.cellText(c, r));
        in.cells.append(row);
    }
    in.wins = shown.filterWins();
    in.losses = shown.filterLosses();
    in.ties = shown.filterTies();
    in.creditCell = ReportPage::creditCellAt(m_ctx.paths, m_ctx.clock.now());
    return in;
}
