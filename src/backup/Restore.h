#pragma once

#include "backup/TeamsCopyDialog.h"

// The restore dialog: lists the teams of a backup folder and brings the chosen ones back
// into the program folder, over the team of that name or as a new team.
class Restore : public TeamsCopyDialog {
    Q_OBJECT
public:
    Restore(AppContext& ctx, const VolumeList& volumes, FileOps& ops, BackupMemory& memory,
            QWidget* parent = nullptr);

    QPushButton* Command2; // Restore/Import
    FolderList* Dir1;      // the source

protected:
    void FillTeamList() override;
    QString folderToStore() override;

private slots:
    void Command2_Click();
    void Dir1_Click(const QString& folder);
    void Dir1_Change();
};
