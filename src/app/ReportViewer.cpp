/*
 * Lets the user pick a saved report page or graph image and opens it. chooseAndOpen builds the
 * dialog's folder and filter from the choice and resets the schedule page path, then passes any
 * chosen path to openChosen. openChosen dispatches on the lower-cased suffix to the page flow or
 * the picture viewer window, and stores the folder of a file only once it has opened.
 */
#include "app/ReportViewer.h"

#include "common/print/ReportPageFlow.h"
#include "common/settings/ReportPage.h"
#include "shell/AppContext.h"
#include "shell/PictureViewer.h"

#include <QDir>
#include <QFileInfo>

void ReportViewer::chooseAndOpen(AppContext& ctx, Choice choice) {
    TeamState& s = ctx.state;
    const QString folder = ReportPage::dialogFolder(ctx.paths, ReportPage::folder(ctx.paths));
    // Whatever is chosen, the page path becomes the schedule page's usual name in the
    // program folder.
    s.htmlPagePath =
        ctx.paths.programFolder + u'/' + RecordText::trimBlanks(s.teamName) + QStringLiteral("-Schedule.htm");
    const QString filter =
        choice == Choice::Graphs
            ? QStringLiteral("Graph Files (*.jpg *.JPG)")
            : QStringLiteral("Graphs and Reports (*.jpg *.htm *.html *.JPG *.HTM *.HTML);;"
                             "Report Files (*.htm *.html *.HTM *.HTML);;Graph Files (*.jpg *.JPG)");
    const QString path = ctx.prompter.openFileName(QStringLiteral("View htm"), folder, filter);
    if (path.isEmpty()) return; // the reports folder stays as it was
    openChosen(ctx, path);
}

bool ReportViewer::openChosen(AppContext& ctx, const QString& path) {
    // QFileInfo::suffix takes only the part after the last dot, so "Game.Report.HTM" gives "htm",
    // and a name with no dot gives an empty suffix, which is refused.
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool opened = false;
    if (suffix == u"htm" || suffix == u"html") {
        opened = ReportPageFlow::openPage({ctx.prompter, ctx.desktop(), ctx.state, ctx.paths}, path, kTitle);
    } else if (suffix == u"jpg") {
        // Recorded before opening, so that on failure only a viewer this call opened is closed
        // again; one the user already had open stays.
        const bool wasOpen = ctx.registry.find(WindowName::frmimage) != nullptr;
        auto* viewer = dynamic_cast<PictureViewer*>(ctx.registry.open(WindowName::frmimage));
        opened = viewer && viewer->showPicture(path);
        if (viewer && !opened) {
            if (!wasOpen) ctx.registry.close(WindowName::frmimage);
            ctx.prompter.message(
                QStringLiteral("The picture %1 could not be read.").arg(QDir::toNativeSeparators(path)),
                Prompter::Exclamation, kTitle);
        }
    } else {
        ctx.prompter.message(kRefused, Prompter::Exclamation, kTitle);
    }
    // A cancelled, refused or unreadable file leaves the stored reports folder unchanged.
    if (opened) ReportPage::storeFolderOf(ctx.paths, path);
    return opened;
}
