#pragma once

#include "shell/LoadableForm.h"

#include <QStringList>
#include <QWidget>

#include <array>

class AppContext;
class QLabel;
class QListWidget;
class QPushButton;

// The lineup summary: for the game chosen in the Lineup Manager, every bench player's
// position on the game's six lines, as the board showed them when View Summary was
// pressed (a snapshot: later edits do not reach it), with the lines summary and the
// player list printouts. Close hands back to the Lineup Manager, which reloads the game.
class FrmLSummary : public QWidget, public LoadableForm {
    Q_OBJECT
public:
    explicit FrmLSummary(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    // The rows as built at load, 100 characters each, in bench order.
    const QStringList& summaryRows() const { return m_summaryRows; }

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void buildControls();
    void connectHandlers();
    void Form_Load();

    AppContext& m_ctx;
    QStringList m_summaryRows;

    QLabel* l2;
    QLabel* l3;
    QLabel* Label39; // "Lines"
    QLabel* Label38; // " #       Player    "
    std::array<QLabel*, 6> l1;
    QListWidget* Lst1;
    QPushButton* Command3; // "Print Player List"
    QPushButton* Command1; // "Print Lineup"
    QPushButton* Command2; // "Close"
};
