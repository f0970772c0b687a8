/*
 * Maps a help context number to a page in the program's resources and shows it in a single help
 * window, which is made on the first request and reused after.
 */
#include "app/Help.h"

#include "app/AppContext.h"
#include "app/HelpWindow.h"
#include "app/MDIForm1.h"

#include <QApplication>

// Any number without a case of its own, including unknown ones, gets the main page; both Stats
// Manager contexts share one page.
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
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(w)) return help;
    return nullptr;
}

void showHelp(AppContext& ctx, int context) {
    HelpWindow* help = findHelpWindow();
    if (!help) {
        // Kept with the main window, so that it goes when the program ends; before there
        // is one, the context keeps it.
        help = new HelpWindow(ctx.existingMainWindow());
        // Without a main window the help window has no parent; it deletes itself on close, and the
        // context deletes it at shutdown if it is still open.
        if (!help->parentWidget()) {
            help->setAttribute(Qt::WA_DeleteOnClose);
            ctx.adoptWindow(help);
        }
    }
    help->showContext(context);
    help->show();
    // Raising and activating brings a window already open to the front, not just a new one.
    help->raise();
    help->activateWindow();
}
