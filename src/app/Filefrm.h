#pragma once

#include "shell/LoadableForm.h"

#include <QDialog>
#include <QStringList>

class ProgramContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The team files dialog: lists the team folders and selects (applies), adds or deletes a
// team, in the mode the opener put in teamFormMode (TeamState::TeamFormMode). With no
// team on disk it always works in add mode. It closes when the user turns to another
// window of the program.
class Filefrm : public QDialog, public LoadableForm {
    Q_OBJECT
public:
    Filefrm(ProgramContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    // The folder of the team last clicked: the one Delete removes.
    QString SelectedFolder() const { return m_selectedFolder; }

    QLabel* Label1;        // what to do in this mode
    QListWidget* filelist; // team folder names
    QLineEdit* Text1;      // add mode: the new team's name
    QPushButton* Command1; // Add
    QPushButton* Command4; // Apply
    QPushButton* Command3; // Delete
    QLabel* lblfile;       // path of the selected team folder (never shown)

public slots:
    void reject() override; // Escape closes like the window's close button

protected:
    void closeEvent(QCloseEvent* event) override; // the dialog's unload

private slots:
    void filelist_Click();
    void filelist_DblClick(QListWidgetItem* item);
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();

private:
    void FillTeamList();
    QStringList listedTeams() const; // the names in the list, in order
    // The entry the user picked; none until one is clicked (a current row alone is not a choice).
    QListWidgetItem* selectedEntry() const;
    void showMode(int mode);
    QString teamFolderPath(const QString& name) const;
    void warn(const QString& text, const QString& title);

    ProgramContext& m_ctx;
    QString m_selectedFolder;
};
