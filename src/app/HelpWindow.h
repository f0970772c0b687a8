#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

// The program's help: the bundled page of a screen, with links between the pages.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page of a help context (unknown contexts show the contents page).
    void showContext(int context);

    QPushButton* cmdContents;
    QPushButton* cmdBack;
    QTextBrowser* helpBrowser;

private slots:
    void cmdContents_Click();
};

// The address of the bundled page of a help context; unknown contexts get the contents page.
QString helpPage(int context);
// The help window when one is open.
HelpWindow* findHelpWindow();
