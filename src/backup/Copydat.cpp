/*
 * Backs up the chosen teams of the program folder into the destination picked in Dir2.
 * Command1_Click first refuses the whole run if any team would land on its own folder, then checks
 * the destination. It then plans every selected entry but BACKUP and hands the plan to one
 * BackupCopy::Run, whose begin is called once before any team is copied. Each team is copied by
 * its index in the plan, and the first failure is told along with the run's later teams. Changes
 * settled on the way are told once at the end, and the open team is reread when one of them
 * changed its files.
 */
#include "backup/Copydat.h"

#include "backup/BackupCopy.h"
#include "backup/BackupMemory.h"
#include "backup/FolderList.h"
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

Copydat::Copydat(AppContext& ctx, const VolumeList& volumes, FileOps& ops, BackupMemory& memory,
                 QWidget* parent)
    : TeamsCopyDialog(ctx, WindowName::copydat, volumes, ops, memory, parent) {
    setWindowTitle(QStringLiteral("Backup Data"));
    // Command1 and Dir2 are made here; every other control placed below comes from
    // TeamsCopyDialog.
    Command1 = FormControls::button(QStringLiteral("Command1"), QStringLiteral("Backup"), this);
    Dir2 = makeFolderList("Dir2");
    Label1->setText(QStringLiteral("Click Teams to Backup"));
    Label2->setText(QStringLiteral("Select Destination then click Backup"));
    placeControls(5865, 5475,
                  {{l13, 0, 30, 3765, 345},
                   {l12, 210, 510, 3015, 255},
                   {l11, 270, 600, 2895, 105},
                   {Command1, 3840, 750, 1425, 345},
                   {Command4, 360, 840, 1245, 285},
                   {Command5, 1830, 840, 1245, 285},
                   {Label2, 3510, 1140, 2145, 375},
                   {Label1, 210, 1230, 2985, 225},
                   {filelist, 180, 1530, 3135, 3180},
                   {Drive1, 3480, 1560, 2175, 315},
                   {Dir2, 3480, 1950, 2175, 3015},
                   {Command3, 4050, 5070, 1215, 315}});
    setTabOrder(Command1);
    connect(Command1, &QPushButton::clicked, this, &Copydat::Command1_Click);
    connect(Dir2, &FolderList::entryChosen, this, &Copydat::Dir2_Click);
}

// Refills the shared teamNames in listing order alongside the list. baseFolder later uses these
// names to tell whether the destination is itself a team's folder.
void Copydat::FillTeamList() {
    const QString folder = m_ctx.paths.programFolder;
    const TeamList::Listing listing = TeamList::read(folder, TeamList::Source::ProgramFolder);
    showListing(folder, listing, windowTitle());
    QStringList& names = m_memory.teamNames;
    names.clear();
    for (const TeamList::Entry& t : listing.teams)
        names.append(t.folder);
}

// Once a run has set lastFolder to its base folder, that is kept; only when none was set does the
// folder list's current path get stored.
QString Copydat::folderToStore() {
    if (m_memory.lastFolder.isEmpty()) m_memory.lastFolder = Dir2->path();
    return m_memory.lastFolder;
}

void Copydat::Dir2_Click(const QString& folder) {
    Dir2->setPath(folder);
}

// A folder counts as the open team's only when a team is loaded and it has a data folder;
// sameFolder then compares the two as folders on disk.
bool Copydat::isOpenTeam(const QString& folder) const {
    const TeamState& s = m_ctx.state;
    return !s.noTeam && !s.dataFolder.isEmpty() && BackupCopy::sameFolder(s.dataFolder, folder);
}

QString Copydat::sourceOf(const QListWidgetItem* item) const {
    return m_ctx.paths.programFolder + u'/' + teamFolderOf(item);
}

void Copydat::Command1_Click() {
    const QString destination = Dir2->path();
    // With destination .../Hawks and Hawks a listed team, base is the parent, so each team still
    // goes to base/team.
    const QString base = BackupCopy::baseFolder(destination, Dir2->root(), m_memory.teamNames);

    // Copying a team onto itself would replace each file by its own half-written copy.
    for (const QListWidgetItem* item : filelist->selectedItems()) {
        const QString target = BackupCopy::teamTarget(base, teamFolderOf(item));
        // BACKUP is skipped here, as it is in the plan below, since it is never copied.
        if (item->text() != TeamList::BackupFolder && BackupCopy::sameFolder(target, sourceOf(item))) {
            m_ctx.prompter.message(target +
                                       QStringLiteral(" is the team's own folder. Please choose a backup "
                                                      "folder outside the program folder."),
                                   Prompter::Exclamation, QStringLiteral("Backup Failed"));
            return;
        }
    }

    // The busy cursor stays up until this method returns, across every team copied.
    const BusyCursor busy;
    startRun();
    const QString volume = Drive1->currentText();
    // A destination with a problem closes the dialog before anything is planned or written.
    if (const QString problem = folderProblem(destination); !problem.isEmpty()) {
        m_ctx.prompter.beep();
        m_ctx.prompter.message(
            QStringLiteral("Please insert a blank formatted disk into %1 and try again..\n%2: %3")
                .arg(volume, destination, asSentence(problem)),
            Prompter::Question, QStringLiteral("Registration "));
        close();
        return;
    }
    // Hidden before any copying, so neither button can be clicked while the run goes on.
    Command1->hide();
    Command3->hide();

    // A run cut off is told, team by team, at the next start through its record in BACKUP;
    // each team's backup folder keeps a record of its own by which it is finished.
    const QString recordFolder = m_ctx.paths.programFolder + u'/' + TeamList::BackupFolder;
    // Planned in list order; each team's position here is the k that run.copy and notReached take.
    QList<BackupCopy::Planned> planned;
    for (int i = 0; i < filelist->count(); ++i)
        if (const QListWidgetItem* item = filelist->item(i);
            item->isSelected() && item->text() != TeamList::BackupFolder)
            planned.append({sourceOf(item), BackupCopy::teamTarget(base, teamFolderOf(item))});
    // The run's record goes when run leaves scope, after every failure has been told.
    BackupCopy::Run run(m_ops, recordFolder);
    QStringList settled;
    bool openTeamChanged = false; // the open team's files changed as a waiting change was settled
    // The next team's index in planned. It advances once per visited item, so it matches only if
    // forEachChosenEntry visits the same entries in the same order as the planning loop.
    qsizetype next = 0;
    // The team that failed, and each of the run's later teams, which the run stops before.
    const auto tell = [this](const BackupCopy::Result& r, const QListWidgetItem* item, const QString& target,
                             const QStringList& notReached) {
        // The failed file and its reason go on a new line, then each team not reached, each after
        // a blank line.
        const QString detail =
            u'\n' + r.file + QStringLiteral(": ") + asSentence(r.reason) +
            (notReached.isEmpty() ? QString()
                                  : QStringLiteral("\n\n") + notReached.join(QStringLiteral("\n\n")));
        m_ctx.prompter.beep();
        // The folder the team goes to is on the full disk; the drive box may name another.
        if (r.diskFull)
            m_ctx.prompter.message(
                QStringLiteral("Disk Full - Please insert a blank formatted disk into %1 and try again..")
                        .arg(target) +
                    detail,
                Prompter::Question, QStringLiteral("Disk Full "));
        else
            m_ctx.prompter.message(
                QStringLiteral("The team %1 could not be backed up to %2.").arg(item->text(), target) +
                    detail,
                Prompter::Question, QStringLiteral("Backup Failed"));
    };
    // If begin fails, its result stands in for the first visited team, which is told, and the
    // callback returns false without copying.
    const BackupCopy::Result begun = run.begin(planned);
    const bool completed = forEachChosenEntry([&](QListWidgetItem* item) {
        showStatus(QStringLiteral("  Copying  ") + item->text());
        // Set before each copy, so a run that fails part way still remembers where it went.
        m_memory.lastFolder = base;
        const QString target = BackupCopy::teamTarget(base, teamFolderOf(item));
        const qsizetype k = next++;
        const BackupCopy::Result r = begun.ok ? run.copy(k) : begun;
        settled << r.settled;
        // Only a settled change that altered the open team's own folder asks for a reread.
        openTeamChanged = openTeamChanged || (r.changed && isOpenTeam(sourceOf(item)));
        if (r.ok) return true;
        tell(r, item, target, run.notReached(k));
        return false;
    });
    // The screens show what the team's files now hold.
    if (openTeamChanged) m_ctx.rereadTeam();
    // Settled changes are gathered over all teams and told once, after any failure message.
    if (!settled.isEmpty())
        m_ctx.prompter.message(UnfinishedChanges::told(settled), Prompter::Exclamation, windowTitle());
    // Kept in a local because close may destroy the dialog and, with it, m_ctx.
    AppContext& ctx = m_ctx;
    close();
    // The main window is repainted only when every visited team was backed up.
    if (completed) ctx.repaintMainWindow();
}
