#pragma once

#include "shell/LoadableForm.h"

#include <QDialog>
#include <QList>

class AppContext;
class QCheckBox;
class QLabel;
class QPushButton;

// The e-mail dialog: one row per coach and player, ticked rows get the message. Opened
// from the Team Manager (activeManager 1) it starts a new message to them; opened by the
// schedule's or the statistics' page (activeManager 2 or 4, the page at htmlPagePath) it
// starts one with the page attached and can preview the page. Rows without an address are
// greyed out; ticked addresses that cannot be used are left out and named. It closes
// after Compose and whenever another window of the program becomes active.
class Email2 : public QDialog, public LoadableForm {
    Q_OBJECT
public:
    explicit Email2(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    // The mode's captions of the Compose and Preview buttons (mode 1 has no Preview).
    static QString composeCaption(int mode);
    static QString previewCaption(int mode);

    static constexpr int RowHeightTwips = 285;
    static constexpr int ClientWidthTwips = 4605;
    static constexpr int ClientHeightTwips = 2610;

private slots:
    void c1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void cmdPrint_Click();

private:
    void Form_Load();
    void addRow(const QString& name, const QString& address);
    void layOutButtons();
    int px(int twips) const;
    bool attachesPage() const { return m_mode == 2 || m_mode == 4; }

    AppContext& m_ctx;
    int m_mode = 1;
    int LoadingRows = 0;
    double m_scale = 1.0;
    int m_height = 0; // the dialog's height: the design's, or taller for many rows

    QList<QCheckBox*> c1;  // [0] the hidden template row
    QList<QLabel*> l1;     // the address of each row, never shown
    QPushButton* Command1; // "&Select All"
    QPushButton* Command2; // "&Deselect all"
    QPushButton* cmdPrint;
    QPushButton* Command3;
};
