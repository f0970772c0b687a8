#pragma once

#include "shell/LoadableForm.h"

#include <QDialog>

class AppContext;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About box: the product picture and the legal notice; it closes with OK or as soon
// as the user turns to another window.
class Velmora : public QDialog, public LoadableForm {
    Q_OBJECT
public:
    explicit Velmora(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    static const QString LegalNotice;

    QLabel* Image1;
    QPlainTextEdit* Text1;
    QFrame* Line1;
    QFrame* Line2;
    QPushButton* Command1;

public slots:
    void reject() override; // Escape closes like the window's close button

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void Command1_Click();

private:
    void Form_Load();
    AppContext& m_ctx;
};
