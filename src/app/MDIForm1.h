#pragma once

#include <QMainWindow>

class AppContext;
class QMdiArea;

// The main window: the managers open inside its workspace.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(AppContext& ctx);

    // Runs once, right after the window is created: opens the Team Manager when a team
    // is loaded, the team files dialog when none is.
    void MDIForm_Load();

    QMdiArea* workspace() const { return m_workspace; }

private:
    AppContext& m_ctx;
    QMdiArea* m_workspace;
};
