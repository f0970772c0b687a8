#pragma once

#include "roster/TeamInfoEdit.h"
#include "shell/LoadableForm.h"

#include <QDialog>
#include <QVector>

class AppContext;
class QPushButton;
class QRadioButton;

// The roster print dialog: the contact list or the player information sheets. Opened by
// the Team Manager's Print; it closes with Cancel, when the user turns to another window,
// and at the end of every printout.
class FrmPrint : public QDialog, public LoadableForm {
    Q_OBJECT
public:
    explicit FrmPrint(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    QVector<QRadioButton*> Option1; // 0 contact list, 1 player information
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;

public slots:
    void reject() override; // Escape closes like Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void PrintRoster();
    // The Team Manager's boxes as they stand; the stored team information when it is not open.
    TeamInfoBoxes teamManagerBoxes() const;
    AppContext& m_ctx;
};
