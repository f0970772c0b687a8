#pragma once

#include "common/files/AppPaths.h"
#include "common/seams/Prompter.h"

#include <QString>

class Graph;

// Saving a graph as an image file, the same for every graph window: the Save As dialog
// opens in the reports folder under a proposed name, and the file name's extension
// picks the format.
namespace GraphSave {

inline const QString kTitle = QStringLiteral("Save Graph");
inline const QString kFormats = QStringLiteral("Graphs can be saved as .wmf, .bmp, .jpg or .gif files.");
inline const QString kFilter = QStringLiteral("JPG - JPEG (*.jpg)");

// The folder the Save Graph dialog opens in: that of saved reports and graphs ("ddir").
// When the setting is missing the reports folder is stored and used; a stored folder
// that is not there gives the reports folder, created when missing (ReportPage).
QString graphFolder(const AppPaths& paths);

enum class Outcome { Saved, Cancelled, Refused, Failed };
struct Result {
    Outcome outcome = Outcome::Cancelled;
    QString path; // the file written or refused
};

// Asks for the file and writes the graph as it is now (its title and text size are the
// caller's). A name without an extension gets ".jpg", the dialog's only type; another
// extension than the four is refused with a message; a failed write says why and leaves
// no partial file. The folder chosen is never stored.
Result saveGraph(Graph& graph, Prompter& prompter, const AppPaths& paths, const QString& proposedName);

} // namespace GraphSave
