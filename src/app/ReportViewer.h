#pragma once

#include <QString>

class AppContext;

// Opening saved pages and graph images again: HTML Reports/Graphs > View Reports/Graphs
// (the procedure "ViewReportFile") and the image viewer's "Select Graph" share it.
namespace ReportViewer {

inline const QString kTitle = QStringLiteral("View Reports/Graphs");
inline const QString kRefused =
    QStringLiteral("Only saved pages (.htm) and graph images (.jpg) can be opened here.");

enum class Choice { PagesAndGraphs, Graphs };

// Asks for a file in the reports folder and opens it (openChosen). Cancel changes nothing.
void chooseAndOpen(AppContext& ctx, Choice choice);

// A page (.htm, .html, any case) goes to the browser, a picture (.jpg, any case) to the
// image viewer; anything else is refused with a message, as is a picture that cannot be
// read. The folder of a file opened becomes the reports folder. True when it was opened.
bool openChosen(AppContext& ctx, const QString& path);

} // namespace ReportViewer
