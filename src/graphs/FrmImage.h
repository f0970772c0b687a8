#pragma once

#include "shell/LoadableForm.h"
#include "shell/PictureViewer.h"

#include <QDialog>

class AppContext;
class QKeyEvent;
class QLabel;
class QPushButton;

// The graph image viewer: a saved graph picture, its file as the caption, centred across
// the window. "Select Graph" picks another one as View Reports/Graphs does (the
// procedure "ViewGraphFile"); "Ok" closes it, and so does turning to another window of
// the program.
class FrmImage : public QDialog, public LoadableForm, public PictureViewer {
    Q_OBJECT
public:
    explicit FrmImage(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    bool showPicture(const QString& path) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    AppContext& m_ctx;
    QLabel* Image1;
    QPushButton* Command2; // "Select Graph"
    QPushButton* Command1; // "Ok"
};
