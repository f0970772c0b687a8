/*
 * Builds the restore dialog on the shared teams-copy dialog and runs a restore when Restore/Import
 * is clicked. Opening a folder in Dir1 refills the team list from it, read as a backup. A click
 * refuses a source that reads the program's own team folders, asks for confirmation, then passes
 * each chosen team to one RestoreCopy and gathers the outcomes. After any confirmed run the dialog
 * closes, no team stays loaded, and one message sums up the run.
 */
#include "backup/Restore.h"

#include "backup/FolderList.h"
#include "backup/RestoreCopy.h"
#include "common/recovery/UnfinishedChanges.h"
#include "common/text/Sentence.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/FormControls.h"
#include "shell/AppContext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

Restore::Restore(AppContext& ctx, const VolumeList& volumes, FileOps& ops, BackupMemory& memory,
                 QWidget* parent)
    : TeamsCopyDialog(ctx, WindowName::restore, volumes, ops, memory, parent) {
    setWindowTitle(QStringLiteral("Restore/Import Teams"));
    Command2 = FormControls::button(QStringLiteral("Command2"), QStringLiteral("Restore/Import"), this);
    Dir1 = makeFolderList("Dir1");
    Label1->setText(QStringLiteral("Select Teams to Restore/Import  Then click Restore/Import"));
    Label2->setText(QStringLiteral("Select Folder to Restore/Import from"));
    placeControls(5790, 5670,
                  {{l13, 210, 60, 3105, 345},
                   {l12, 150, 480, 3015, 255},
                   {l11, 210, 570, 2895, 75},
                   {Command2, 3060, 870, 1815, 345},
                   {Label2, 60, 1200, 2145, 465},
                   {Label1, 2580, 1290, 3015, 465},
                   {Drive1, 60, 1770, 2265, 315},
                   {Command4, 2610, 1830, 1245, 285},
                   {Command5, 4200, 1830, 1245, 285},
                   {Dir1, 90, 2190, 2175, 3015},
                   {filelist, 2430, 2190, 3135, 2790},
                   {Command3, 3600, 5250, 1215, 315}});
    setTabOrder(Command2);
    connect(Command2, &QPushButton::clicked, this, &Restore::Command2_Click);
    // A chosen entry only asks Dir1 to open it; the list is refilled through pathChanged, so a
    // folder set by code refills it too.
    connect(Dir1, &FolderList::entryChosen, this, &Restore::Dir1_Click);
    connect(Dir1, &FolderList::pathChanged, this, &Restore::Dir1_Change);
}

namespace {

const QString Title = QStringLiteral("Puckbook Restore Utility");

// The closing message: what more there is to say of the teams restored, the earlier
// changes finished or undone first, each team not restored with its reason, and the folder
// keeping the files that were replaced. Empty after a clean run that replaced nothing.
QString runReport(const QStringList& restored, const QStringList& settled, const QStringList& notRestored,
                  const QString& safety) {
    QStringList parts = restored;
    if (!settled.isEmpty()) parts << UnfinishedChanges::told(settled);
    if (!notRestored.isEmpty()) {
        // Each team's line is a sentence, ended as one.
        QStringList lines;
        for (const QString& line : notRestored)
            lines << asSentence(line);
        parts << QStringLiteral("These teams were not restored:\n") + lines.join(u'\n');
    }
    if (!safety.isEmpty())
        parts << QStringLiteral("The files that the restore replaced are kept in %1.").arg(safety);
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

void Restore::FillTeamList() {
    const QString folder = Dir1->path();
    // Reading as a backup looks for each folder's team information in any letter case and lists
    // linked folders as left out, with their reason.
    showListing(folder, TeamList::read(folder, TeamList::Source::Backup), Title);
}

QString Restore::folderToStore() {
    return Dir1->path();
}

void Restore::Command2_Click() {
    const QString source = Dir1->path();
    const QString program = m_ctx.paths.programFolder;
    QStringList chosen;
    for (const QListWidgetItem* item : filelist->selectedItems())
        if (item->text() != TeamList::BackupFolder) chosen << teamFolderOf(item);
    // This check comes before the confirmation, so a refused source closes nothing and the dialog
    // stays open for another folder.
    if (RestoreCopy::readsProgramFolder(source, program, chosen)) {
        m_ctx.prompter.message(QStringLiteral("Teams cannot be restored from the program's own folder."),
                               Prompter::Exclamation, Title);
        return;
    }
    AppContext& ctx = m_ctx; // the dialog is gone before the run's end
    // DefaultButton2 makes No the default, and any answer but Yes closes the dialog with nothing
    // changed.
    if (ctx.prompter.message(QStringLiteral("Are you sure you want to restore from ") + source,
                             Prompter::YesNo | Prompter::Critical | Prompter::DefaultButton2,
                             Title) != Prompter::Yes) {
        close();
        return;
    }

    const BusyCursor busy;
    startRun();
    Command2->hide();
    Command3->hide();
    // After every confirmed run no team is loaded: a manager must not write the old
    // tables over restored files. Teams.ini keeps the team for the next start.
    const auto finish = [&ctx] {
        ctx.leaveNoTeam();
        ctx.repaintMainWindow();
    };
    // An empty list still counts as a confirmed run: the dialog closes and finish still leaves no
    // team loaded.
    if (filelist->count() == 0) {
        close();
        ctx.prompter.beep();
        ctx.prompter.message(QStringLiteral("No Data Found.."), Prompter::Question,
                             QStringLiteral("Registration "));
        finish();
        return;
    }

    QStringList restored, settled, notRestored;
    QString safety;
    {
        RestoreCopy run(m_ops, program, source, ctx.clock.now());
        forEachChosenEntry([&](QListWidgetItem* item) {
            showStatus(QStringLiteral("  Copying from ") + source + u' ' + item->text());
            const QString name = teamFolderOf(item);
            const RestoreCopy::Outcome outcome = run.restoreTeam(name);
            // Settled lines are gathered for every team, refused ones too, because the earlier
            // change was already finished or undone.
            settled << outcome.settled;
            if (!outcome.told.isEmpty()) restored << outcome.told;
            // Only a refusal gives a line of its own, shaped as name and reason, for example "A:
            // its folder is missing".
            if (outcome.kind == RestoreCopy::Outcome::NotRestored)
                notRestored << name + QStringLiteral(": ") + outcome.reason;
            return true;
        });
        safety = run.safetyFolder();
    }
    close();
    finish();
    if (const QString report = runReport(restored, settled, notRestored, safety); !report.isEmpty())
        ctx.prompter.message(report,
                             notRestored.isEmpty() && settled.isEmpty() ? Prompter::Information
                                                                        : Prompter::Exclamation,
                             Title);
}

void Restore::Dir1_Click(const QString& folder) {
    // A folder that cannot be opened leaves Dir1 and the team list as they were; the false result
    // is ignored.
    Dir1->setPath(folder);
}

void Restore::Dir1_Change() {
    // The path sent with the signal is not used: FillTeamList reads Dir1's path itself.
    FillTeamList();
}
