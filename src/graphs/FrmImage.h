#pragma once

#include "shell/LoadableForm.h"

#include <QDialog>

class AppContext;
class QKeyEvent;
class QLabel;
class QPushButton;

// The graph image viewer: a saved graph picture, its file as the caption, centred across
// the window. "Select Graph" picks another one as View Reports/Graphs does; "Ok" closes
// it, and so does turning to another window of the program.
class FrmImage : public QDialog, public LoadableForm {
    Q_OBJECT
public:
    explicit FrmImage(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    // Shows the picture of `path` (caption, picture, centred) and makes the window
    // visible. False when the file is not a readable picture; the window then stays as
    // it was.
    bool showPicture(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    AppContext& m_ctx;
    QLabel* Image1;
    QPushButton *Command2, *Command1;
};
