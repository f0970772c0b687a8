#include "BackupProgram.h"

#include "BackupFixture.h"
#include "FolderSnapshot.h"
#include "StandInForm.h"
#include "app/MDIForm1.h"
#include "backup/BackupForms.h"
#include "backup/Copydat.h"
#include "backup/FolderList.h"
#include "backup/Restore.h"
#include "common/files/IniFile.h"
#include "shell/WindowHelpers.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QTest>

namespace BackupDialogs {

QStringList listed(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

QStringList selected(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) out.append(list->item(i)->text());
    return out;
}

QStringList folderEntries(const FolderList* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(FolderList::folderOf(list->item(i)));
    return out;
}

void clickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    // Scrolls first so that the item's rectangle lies inside the viewport where the click lands.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

bool clickFolder(FolderList* list, const QString& folder) {
    const int row = folderEntries(list).indexOf(folder);
    if (row < 0) return false;
    clickRow(list, row);
    // An unlisted folder gives false with no click; otherwise true only when the click made the
    // list show that folder.
    return list->path() == folder;
}

QMap<QString, QByteArray> teamsOf(const QString& programFolder) {
    auto s = snapshot(programFolder);
    s.remove("Teams.ini");
    return s;
}

Program::Program(TestProgram& test, bool realTeamManager)
    : fx(test.fx), prompter(test.prompter), ctx(*test.ctx) {
    test.clock.set(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    test.withoutTeamFolder();
    program = fx.paths().programFolder;
    // The home folder is the program folder's parent, and the fake volumes take it as their home.
    home = QFileInfo(program).path();
    backups = home + "/Backups";
    QDir().mkpath(backups);
    volumes.homeFolder = home;
    QList<WindowName> standIns = ManagerForms;
    if (realTeamManager) standIns.removeAll(WindowName::frmTeam);
    StandInForm::registerAs(ctx, standIns);
    registerBackupForms(ctx, volumes, ops, memory);
    // The program starts with no team open and only the main window left open.
    ctx.state.noTeam = true;
    ctx.mainWindow()->show();
    ctx.registry.closeAllExcept(WindowName::MDIForm1);
}

Program::~Program() {
    ctx.registry.closeAllExcept(WindowName::MDIForm1);
}

void Program::makeTeams() {
    BackupFixture::writeEagles(program + "/Eagles");
    const QString hawks = fx.makeTeam("Hawks");
    TeamFixture::writeFile(hawks + "admin.dah", "Hawks admin");
    TeamFixture::writeFile(hawks + "teammem.dah", "Hawks roster");
    fx.makeTeam("long");
    // "long" and "Long" differ only in case; Owls is made as a bare folder, not through makeTeam.
    fx.makeTeam("Long");
    fx.makeTeam("BACKUP");
    QDir().mkpath(program + "/Owls");
}

QAction* Program::item(const char* name) {
    return ctx.mainWindow()->findChild<QAction*>(name);
}

Copydat* Program::openBackup() {
    item("mnubt")->trigger();
    // Null when triggering the menu action leaves no backup window in the registry.
    return qobject_cast<Copydat*>(ctx.registry.find(WindowName::copydat));
}

Restore* Program::openRestore() {
    item("mnuit")->trigger();
    return qobject_cast<Restore*>(ctx.registry.find(WindowName::restore));
}

QString Program::lastFolder() const {
    return GetIniValue(fx.paths().teamsIni(), "LOCO", "LASE");
}

void Program::setLastFolder(const QString& folder) const {
    // QVERIFY here fails the running test when the INI write fails.
    QVERIFY(PutIniValue("LOCO", "LASE", folder, fx.paths().teamsIni()));
}

bool Program::isOpen(WindowName name) const {
    return ctx.registry.find(name) != nullptr;
}

} // namespace BackupDialogs
