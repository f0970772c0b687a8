#pragma once

#include "backup/TeamList.h"
#include "backup/Volumes.h"
#include "shell/LoadableForm.h"
#include "shell/WindowNames.h"

#include <QDialog>

#include <functional>
#include <initializer_list>

class AppContext;
class FileOps;
struct BackupMemory;
class FolderList;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// What the backup and restore dialogs share: the team list, the drive list and a folder
// list, Select All and Deselect All, Exit, the progress bar with its status line, the
// last folder kept in Teams.ini, and closing when the user turns to another window.
class TeamsCopyDialog : public QDialog, public LoadableForm {
    Q_OBJECT
public:
    bool load() override;

    QLineEdit* l13;        // status line
    QLabel* l12;           // frame of the progress bar
    QLabel* l11;           // progress bar
    QPushButton* Command4; // Select All
    QPushButton* Command5; // Deselect All
    QPushButton* Command3; // Exit
    QLabel* Label1;
    QLabel* Label2;
    QListWidget* filelist; // team names
    QComboBox* Drive1;

    // The folder an entry of the team list copies: its real name (the list shows it
    // without blanks at either end).
    static QString teamFolderOf(const QListWidgetItem* item);

public slots:
    void reject() override; // Escape closes like Exit

protected:
    // A control's place in twips (left, top, width, height), as the design gives it.
    struct Place {
        QWidget* control;
        int left, top, width, height;
    };

    TeamsCopyDialog(AppContext& ctx, WindowName name, const VolumeList& volumes, FileOps& ops,
                    BackupMemory& memory, QWidget* parent);
    // The visible folder list; the subclass creates it with its own name.
    FolderList* makeFolderList(const char* name);
    void placeControls(int clientWidth, int clientHeight, std::initializer_list<Place> places);
    void setTabOrder(QPushButton* copyButton);

    virtual void FillTeamList() = 0;
    // The folder stored as the last one when the dialog closes.
    virtual QString folderToStore() = 0;
    // Lists the teams that `listing` read from `folder`, and names the folders whose team
    // is not listed, with the reasons, in one message titled `title` in front of the
    // dialog: once for each listing, not again when the same list of the same folder is
    // only filled again.
    void showListing(const QString& folder, const TeamList::Listing& listing, const QString& title);

    // The copy: bar and frame shown; then `work` runs for each selected entry that is not
    // "BACKUP", the bar growing by one step per entry, selected or not. False when `work`
    // stopped the run.
    void startRun();
    bool forEachChosenEntry(const std::function<bool(QListWidgetItem*)>& work);
    void showStatus(const QString& text);

    void closeEvent(QCloseEvent* event) override; // the dialog's unload

    AppContext& m_ctx;
    const WindowName m_name;
    FileOps& m_ops;
    BackupMemory& m_memory;
    FolderList* m_folders = nullptr;

protected slots:
    void Drive1_Change();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();

private:
    void showTeams(const QList<TeamList::Entry>& teams);
    void tellLeftOut(const QString& folder, const QList<TeamList::LeftOut>& leftOut, const QString& title);
    void setDrive(int entry);
    void goHome();
    void rememberFolder(const QString& path);

    const VolumeList& m_volumes;
    QList<Drives::Entry> m_drives;
    double m_barWidth = 0; // the full bar, as designed
    // The folder last listed and the folders it left out, as told.
    QString m_listedFolder;
    QStringList m_listedLeftOut;
};
