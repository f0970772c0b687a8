#pragma once

#include "shell/LoadableForm.h"

#include <QDialog>
#include <QVector>

class AppContext;
class StatsManagerState;
class QPushButton;
class QRadioButton;

// The "Print Stats" dialog of the Stats Manager: the stat sheet of what the Stats Manager
// shows, a blank worksheet of the roster, or the stat definitions page, each in the view
// the Stats Manager shows. It stays open for further printouts and closes when the user
// turns to another window of the program (its own print dialog and boxes excepted) or
// when the Stats Manager closes.
class StatPrint : public QDialog, public LoadableForm {
    Q_OBJECT
public:
    explicit StatPrint(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    QVector<QRadioButton*> Option1; // 0 stat sheet, 1 blank worksheet, 2 stat definitions
    QPushButton* Command1;          // Print
    QPushButton* Command2;          // Exit

public slots:
    void reject() override; // Escape leaves as Exit does

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    void buildControls();
    void PrintStatSheet();
    void PrintBlankWorksheet();
    void PrintStatDefinitions();

    AppContext& m_ctx;
    const StatsManagerState* m_stats = nullptr; // while the Stats Manager is open
};
