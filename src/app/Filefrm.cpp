#include "app/Filefrm.h"

#include "app/ProgramContext.h"
#include "app/TeamApply.h"
#include "common/files/IniFile.h"
#include "common/files/RecordFile.h"
#include "common/files/TeamFolder.h"
#include "common/records/TeamInfoRecord.h"
#include "common/recovery/TeamChanges.h"
#include "common/recovery/TeamDeleteChange.h"
#include "common/recovery/UnfinishedChanges.h"
#include "common/text/Sentence.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString TeamInfoFile = QStringLiteral("admin.dah");
// The folder a backup keeps its copies in; never a team.
const QString BackupFolder = QStringLiteral("<BACKUP>");
const QString AddTitle = QStringLiteral("Add Team");

} // namespace

Filefrm::Filefrm(ProgramContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
    setObjectName(WindowName::filefrm.text());
    setWindowTitle(QStringLiteral("Teams"));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(200);
    Command1 = new QPushButton(QStringLiteral("Add"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command4 = new QPushButton(QStringLiteral("Apply"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command3 = new QPushButton(QStringLiteral("Delete"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    QPalette prompt = Label1->palette();
    prompt.setColor(QPalette::Window, QColor(255, 255, 192));
    prompt.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(prompt);
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    Label1->setMargin(4);
    filelist = new QListWidget(this);
    filelist->setObjectName(QStringLiteral("filelist"));
    filelist->setSelectionMode(QAbstractItemView::SingleSelection);
    lblfile = new QLabel(this);
    lblfile->setObjectName(QStringLiteral("lblfile"));
    lblfile->setTextFormat(Qt::PlainText);
    lblfile->hide();

    for (QPushButton* b : {Command1, Command4, Command3}) {
        b->setMinimumWidth(96);
        b->hide();
    }
    Text1->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(Text1, 1);
    top->addStretch();
    top->addWidget(Command4);
    top->addWidget(Command3);
    top->addStretch();
    top->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label1);
    layout->addWidget(filelist, 1);
    layout->addWidget(lblfile);
    resize(380, 300);

    connect(filelist, &QListWidget::itemSelectionChanged, this, &Filefrm::filelist_Click);
    connect(filelist, &QListWidget::itemDoubleClicked, this, &Filefrm::filelist_DblClick);
    connect(Command1, &QPushButton::clicked, this, &Filefrm::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Filefrm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Filefrm::Command4_Click);
}

bool Filefrm::load() {
    showMode(m_ctx.state.teamFormMode);
    FillTeamList();
    CloseOnDeactivate::install(this);
    return true;
}

void Filefrm::showMode(int mode) {
    const bool add = mode == TeamState::AddTeamMode, remove = mode == TeamState::DeleteTeamMode,
               select = !add && !remove;
    Text1->setVisible(add);
    Command1->setVisible(add);
    Command4->setVisible(select);
    Command3->setVisible(remove);
    Label1->setText(add      ? QStringLiteral("Type in Team Name then Click Add")
                    : remove ? QStringLiteral("Select Team to Remove then Click Delete")
                             : QStringLiteral("Select Team then Click Apply"));
    // Return runs the mode's command.
    QPushButton* main = add ? Command1 : remove ? Command3 : Command4;
    for (QPushButton* b : {Command1, Command4, Command3}) {
        b->setAutoDefault(b == main);
        b->setDefault(b == main);
    }
    if (add)
        Text1->setFocus();
    else
        filelist->setFocus();
}

QString Filefrm::teamFolderPath(const QString& name) const {
    return QDir(m_ctx.paths.programFolder).filePath(name);
}

void Filefrm::FillTeamList() {
    filelist->clear();
    const QDir program(m_ctx.paths.programFolder);
    // A team whose delete waits stays listed whichever of its files is left: choosing it
    // tries the delete again, as the coach was told.
    for (const QString& name : TeamFolder::subfolders(m_ctx.paths.programFolder))
        if (name != BackupFolder && (QFileInfo(program.filePath(name) + u'/' + TeamInfoFile).isFile() ||
                                     TeamDeleteChange::waitsIn(program.path(), program.filePath(name))))
            filelist->addItem(name);
    if (filelist->count() == 0)
        showMode(TeamState::AddTeamMode); // nothing to select or delete: the only thing to do is add a team
}

QStringList Filefrm::listedTeams() const {
    QStringList names;
    for (int i = 0; i < filelist->count(); ++i)
        names.append(filelist->item(i)->text());
    return names;
}

QListWidgetItem* Filefrm::selectedEntry() const {
    const auto selected = filelist->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void Filefrm::filelist_Click() {
    const QListWidgetItem* item = selectedEntry();
    if (!item) return;
    const QString path = teamFolderPath(item->text());
    lblfile->setText(path);
    m_selectedFolder = path;
    m_ctx.state.selectedTeamName = RecordText::trimBlanks(item->text());
}

void Filefrm::filelist_DblClick(QListWidgetItem* item) {
    if (!item) return;
    filelist->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    filelist_Click();
    Command4_Click();
}

void Filefrm::warn(const QString& text, const QString& title) {
    m_ctx.prompter.message(text, Prompter::Exclamation, title);
}

void Filefrm::Command1_Click() {
    const QString typed = RecordText::trimBlanks(Text1->text());
    if (typed.isEmpty()) return; // nothing typed: nothing to add
    if (!TeamFolder::isValidName(typed)) {
        warn(TeamFolder::invalidNameMessage(typed), AddTitle);
        return;
    }
    // The Team Manager shows and stores the name in the team information: a longer name
    // would be cut there without a word.
    if (constexpr int width = decltype(TeamInfoRecord::TeamName)::Width; typed.size() > width) {
        warn(QStringLiteral("A team name can have at most %1 characters.").arg(width), AddTitle);
        return;
    }
    if (typed.compare(BackupFolder, Qt::CaseInsensitive) == 0) {
        warn(QStringLiteral("The name %1 is kept for backups. Please choose another team name.")
                 .arg(BackupFolder),
             AddTitle);
        return;
    }
    // A team, or a folder, of that name in another case is the one meant: "eagles" opens
    // "Eagles" rather than making a second team beside it.
    QString name = TeamFolder::match(listedTeams(), typed);
    // A team already listed is opened, not added.
    const bool listed = !name.isEmpty();
    if (name.isEmpty()) name = TeamFolder::match(TeamFolder::subfolders(m_ctx.paths.programFolder), typed);
    if (name.isEmpty()) name = typed;
    const QString folder = teamFolderPath(name);
    // A change left waiting in a folder of that name, or in BACKUP for a team of that name,
    // is settled now, not later over the new team's files; one that still waits refuses
    // the team.
    const TeamChanges::TeamSettled earlier =
        TeamChanges::settleTeam(m_ctx.paths.programFolder, folder, m_ctx.fileOps());
    QStringList told;
    if (!earlier.told.isEmpty()) told << UnfinishedChanges::told(earlier.told);
    if (!earlier.waiting.isEmpty())
        told << (listed ? QStringLiteral("The team %1 was not opened. ")
                        : QStringLiteral("The team %1 was not added. "))
                        .arg(name) +
                    UnfinishedChanges::refusal(earlier.waiting);
    // A change of the open team settled here changed its files under the screens.
    const bool open = !m_ctx.state.noTeam && !m_ctx.state.dataFolder.isEmpty() &&
                      QDir::cleanPath(m_ctx.state.dataFolder) == QDir::cleanPath(folder);
    if (earlier.changed && open) m_ctx.rereadTeam();
    if (!told.isEmpty()) warn(told.join(QStringLiteral("\n\n")), AddTitle);
    if (!earlier.waiting.isEmpty()) return;
    if (!QFileInfo(folder).isDir() && !QDir(m_ctx.paths.programFolder).mkdir(name)) {
        warn(QStringLiteral("The folder for the team %1 could not be created in %2.")
                 .arg(name, m_ctx.paths.programFolder),
             AddTitle);
        return;
    }
    if (!RecordFile::ensureExists(folder + u'/' + TeamInfoFile)) {
        warn(QStringLiteral("The team file %1 could not be created in %2.").arg(TeamInfoFile, folder),
             AddTitle);
        return;
    }
    FillTeamList();
    const auto found = filelist->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) {
        warn(QStringLiteral("The team %1 could not be added.").arg(name), AddTitle);
        return;
    }
    filelist->setCurrentItem(found.front(), QItemSelectionModel::ClearAndSelect);
    Command4_Click();
}

void Filefrm::Command3_Click() {
    const QListWidgetItem* item = selectedEntry();
    if (!item) return;
    const QString name = item->text();
    m_ctx.prompter.beep();
    // Cancel is the default button: Return alone never deletes a team.
    if (m_ctx.prompter.message(QStringLiteral("Are you sure you want to delete  ") + name,
                               Prompter::OkCancel | Prompter::Question | Prompter::DefaultButton2,
                               QStringLiteral("Delete Team")) != Prompter::Ok)
        return;

    const QString folder = teamFolderPath(name);
    // The team loaded now, and the one Teams.ini names for the next start: only these
    // change when their team goes.
    const bool loaded = !m_ctx.state.dataFolder.isEmpty() &&
                        QDir::cleanPath(m_ctx.state.dataFolder) == QDir::cleanPath(folder);
    const QString stored =
        GetIniValue(m_ctx.paths.teamsIni(), QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"));
    const bool named = stored != kIniMissing &&
                       TeamFolder::match(listedTeams(), TeamFolder::nameFromStoredValue(stored)) == name;

    // A manager still open shows the team's tables and would save them into a folder
    // that no longer belongs to an active team.
    if (loaded && !CloseManagers(m_ctx)) return;

    // Only the team's own data files go, and the folder when nothing else is left in it.
    QString waits; // what the coach is told of files that could not be deleted
    FileResult cleared;
    if (QFileInfo(folder).isSymLink()) {
        if (!QFile::remove(folder))
            waits = QStringLiteral("These files of the team %1 could not be deleted:\n%2").arg(name, folder);
        if (named)
            cleared = PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), QString(),
                                  m_ctx.paths.teamsIni());
    } else {
        // One change: a kill or a power cut midway leaves it to the next start to finish.
        const TeamDeleteChange::Deleted deleted =
            TeamDeleteChange::run(m_ctx.paths.programFolder, folder, m_ctx.fileOps());
        if (!deleted.begun) {
            warn(QStringLiteral("The team %1 was not deleted: %2").arg(name, asSentence(deleted.begun.error)),
                 QStringLiteral("Delete Team"));
            return;
        }
        waits = deleted.waits;
        cleared = deleted.cleared;
    }

    // Nothing is selected afterwards, so a second Return finds nothing to delete.
    FillTeamList();
    filelist->clearSelection();
    filelist->setCurrentRow(-1);
    lblfile->setText(m_ctx.paths.programFolder);
    m_selectedFolder.clear();

    // Nothing may act on tables that belong to no team.
    if (loaded) m_ctx.leaveNoTeam();

    if (!waits.isEmpty()) warn(waits, QStringLiteral("Delete Team"));
    if (!cleared)
        warn(QStringLiteral("The active team could not be cleared in Teams.ini:\n") +
                 asSentence(cleared.error),
             QStringLiteral("Delete Team"));
}

void Filefrm::Command4_Click() {
    const QListWidgetItem* item = selectedEntry();
    if (!item) return;
    // A team that turned out to be deleted is listed no more.
    if (!TeamApply::apply(m_ctx, item->text(), lblfile->text())) FillTeamList();
}

void Filefrm::reject() {
    close();
}

void Filefrm::closeEvent(QCloseEvent* event) {
    if (filelist->count() == 0) m_ctx.state.noTeam = true;
    event->accept();
}
