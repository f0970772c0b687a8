/*
 * Builds the help window, a top-level widget with Contents and Back buttons above a text browser
 * that shows bundled qrc pages. It also maps each help context to its page and finds an open help
 * window among the top-level widgets. Back follows the browser's own history, so links followed
 * between pages can be retraced.
 */
#include "app/HelpWindow.h"

#include "common/text/Product.h"
#include "shell/Help.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// The help pages are compiled into the ui library; a static library needs to be told.
static void loadHelpResources() {
    Q_INIT_RESOURCE(resources);
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Runs on every construction, before any page is set, so that qrc:/help addresses resolve.
    loadHelpResources();
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(Product::Name + QStringLiteral(" Help"));

    cmdContents = new QPushButton(QStringLiteral("&Contents"), this);
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    cmdBack = new QPushButton(QStringLiteral("&Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    // Starts disabled because a new browser has no history; the backwardAvailable connection below
    // turns it on later.
    cmdBack->setEnabled(false);
    helpBrowser = new QTextBrowser(this);
    helpBrowser->setObjectName(QStringLiteral("helpBrowser"));
    helpBrowser->setOpenExternalLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdContents);
    buttons->addWidget(cmdBack);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(helpBrowser);

    connect(cmdContents, &QPushButton::clicked, this, &HelpWindow::cmdContents_Click);
    connect(cmdBack, &QPushButton::clicked, helpBrowser, &QTextBrowser::backward);
    connect(helpBrowser, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
    resize(620, 560);
}

void HelpWindow::showContext(int context) {
    helpBrowser->setSource(QUrl(helpPage(context)));
}

void HelpWindow::cmdContents_Click() {
    showContext(HelpContext::MainWindow);
}

// Several contexts share a value: Graphs and StatSheets are both 422, the same as
// StatsManagerGoalies, so they get stats.html; MainWindow (405) and any unlisted number fall
// through to main.html.
QString helpPage(int context) {
    switch (context) {
    case HelpContext::TeamManager:
        return QStringLiteral("qrc:/help/team.html");
    case HelpContext::ScheduleManager:
        return QStringLiteral("qrc:/help/schedule.html");
    case HelpContext::LineupManager:
        return QStringLiteral("qrc:/help/lineup.html");
    case HelpContext::StatsManagerGoalies:
    case HelpContext::StatsManager:
        return QStringLiteral("qrc:/help/stats.html");
    case HelpContext::BackupRestore:
        return QStringLiteral("qrc:/help/backup.html");
    default:
        return QStringLiteral("qrc:/help/main.html");
    }
}

HelpWindow* findHelpWindow() {
    // A help window counts as top-level even when the main window is its parent, because it is
    // built with the Qt::Window flag; the first one found is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(w)) return help;
    return nullptr;
}
