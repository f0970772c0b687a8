#pragma once

#include "backup/TeamsCopyDialog.h"

// The backup dialog: copies the chosen teams of the program folder into a folder on
// another drive or in the home folder, each team into a folder of its own name.
class Copydat : public TeamsCopyDialog {
    Q_OBJECT
public:
    Copydat(AppContext& ctx, const VolumeList& volumes, FileOps& ops, BackupMemory& memory,
            QWidget* parent = nullptr);

    QPushButton* Command1; // Backup
    FolderList* Dir2;      // the destination

protected:
    void FillTeamList() override;
    QString folderToStore() override;

private slots:
    void Command1_Click();
    void Dir2_Click(const QString& folder);

private:
    QString sourceOf(const QListWidgetItem* item) const;
    // The folder is the open team's.
    bool isOpenTeam(const QString& folder) const;
};
