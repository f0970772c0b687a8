/*
 * Carries out saving a graph as an image: it proposes a name in the report folder, asks the user
 * for a path, adds ".jpg" when none is typed, checks the format, then writes through
 * Graph::writeOutputFile. The returned Result holds the chosen path and an outcome; an empty path
 * means the dialog was cancelled.
 */
#include "graphs/GraphSave.h"

#include "common/files/FileFailure.h"
#include "common/settings/ReportPage.h"
#include "graphs/Graph.h"
#include "graphs/GraphImageFile.h"
#include "graphs/GraphNames.h"

#include <QDir>
#include <QFileInfo>

namespace GraphSave {

QString graphFolder(const AppPaths& paths) {
    return ReportPage::dialogFolder(paths, ReportPage::folderStoringDefault(paths));
}

Result saveGraph(Graph& graph, Prompter& prompter, const AppPaths& paths, const QString& proposedName) {
    const QString folder = graphFolder(paths);
    const QString proposal = QDir(folder).filePath(GraphNames::safeProposal(proposedName));
    Result result;
    result.path = prompter.saveFileName(QString(), proposal, kFilter);
    // On cancel the result keeps its empty path and its default outcome.
    if (result.path.isEmpty()) return result;

    if (QFileInfo(result.path).suffix().isEmpty()) {
        // The dialog offers only JPEG and adds no extension itself.
        result.path += QStringLiteral(".jpg");
        // The name with ".jpg" added is checked here for an existing file; declining returns the
        // path with the outcome untouched.
        if (QFileInfo::exists(result.path) &&
            prompter.message(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(result.path)),
                             Prompter::YesNo | Prompter::Exclamation, kTitle) != Prompter::Yes)
            return result;
    }
    const GraphImageFile::Format format = GraphImageFile::formatOf(result.path);
    if (format == GraphImageFile::Format::None) {
        prompter.message(kFormats, Prompter::OkOnly | Prompter::Exclamation, kTitle);
        result.outcome = Outcome::Refused;
        return result;
    }
    // writeOutputFile writes to the file last set, so the path must be set first.
    graph.setOutputFile(result.path);
    if (!graph.writeOutputFile()) {
        // lastError() carries the reason the graph gave, passed on as a FileResult.
        reportFileFailure(prompter, QStringLiteral("The graph could not be saved."),
                          FileResult{graph.lastError()}, kTitle);
        result.outcome = Outcome::Failed;
        return result;
    }
    result.outcome = Outcome::Saved;
    return result;
}

} // namespace GraphSave
