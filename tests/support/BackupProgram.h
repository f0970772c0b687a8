#pragma once

#include "FailingFileOps.h"
#include "FakeVolumes.h"
#include "ScriptedPrompter.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/ProgramContext.h"
#include "backup/BackupMemory.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

class Copydat;
class FolderList;
class QAction;
class QListWidget;
class Restore;

// Driving the backup and restore dialogs in tests.
namespace BackupDialogs {

QStringList listed(const QListWidget* list);
QStringList selected(const QListWidget* list);
// The folders a folder list shows, in its order.
QStringList folderEntries(const FolderList* list);
void clickRow(QListWidget* list, int row);
// Clicks the entry of `folder`; true when the list then shows that folder.
bool clickFolder(FolderList* list, const QString& folder);
// Everything below the program folder but Teams.ini, which the dialogs write as they close.
QMap<QString, QByteArray> teamsOf(const QString& programFolder);

// The test's program, its home folder holding the program folder (program/), with no team
// in it, and a Backups folder; the dialogs work on fake volumes and through a
// file-operations seam. The managers are stand-ins, but for the real Team Manager when asked.
struct Program {
    explicit Program(TestProgram& test, bool realTeamManager = false);
    // The dialogs use this program's volumes and file operations: they close with it.
    ~Program();

    // The backup fixture: Eagles (its six files, a lineup file, a note, a hidden file, a
    // subfolder and a link), Hawks, long, and folders that are not listed.
    void makeTeams();

    QAction* item(const char* name);
    Copydat* openBackup();
    Restore* openRestore();
    QString lastFolder() const;
    void setLastFolder(const QString& folder) const;
    bool isOpen(WindowName name) const;

    TeamFixture& fx;
    ScriptedPrompter& prompter;
    FakeVolumes volumes;
    FailingFileOps ops;
    BackupMemory memory;
    ProgramContext& ctx;
    QString home, program, backups;
};

} // namespace BackupDialogs
