#include "backup/Restore.h"

#include "app/AppContext.h"
#include "backup/FolderList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

Restore::Restore(AppContext& ctx, const VolumeList& volumes, FileOps& ops, QWidget* parent)
    : TeamsCopyDialog(ctx, volumes, ops, parent) {
    setObjectName(QStringLiteral("restore"));
    setWindowTitle(QStringLiteral("Restore/Import Teams"));
    Command2 = new QPushButton(QStringLiteral("Restore/Import"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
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
    connect(Dir1, &FolderList::entryChosen, this, &Restore::Dir1_Click);
    connect(Dir1, &FolderList::pathChanged, this, &Restore::Dir1_Change);
}

void Restore::FillTeamList() {
    showTeams(TeamList::teamsIn(Dir1->path(), false));
}

QString Restore::folderToStore() {
    return Dir1->path();
}

void Restore::Dir1_Click(const QString& folder) {
    Dir1->setPath(folder);
}

void Restore::Dir1_Change() {
    FillTeamList();
}
