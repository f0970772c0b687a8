#pragma once

#include "common/files/AppPaths.h"
#include "common/seams/Desktop.h"
#include "common/seams/Prompter.h"
#include "common/team/TeamState.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Saving an HTML page the same way for every page (the schedule's, the statistics'):
// the Save As dialog in the reports folder, the write, the question whether to view it,
// and the reports folder remembered. Opening a page reports a failure, naming the page.
namespace ReportPageFlow {

struct Env {
    Prompter& prompter;
    Desktop& desktop;
    TeamState& state;
    const AppPaths& paths;
};

inline const QString kViewTitle = QStringLiteral("View");

// How a page's writer differs from the others.
struct SaveOptions {
    // Store the default reports folder when none is set, before the dialog.
    bool storeDefaultFolder = false;
    // Only names ending in .htm or .html are kept; any other gets ".htm" (else only a name
    // without an extension gets it).
    bool htmlNamesOnly = false;
};

enum class SaveOutcome { Saved, Cancelled, Failed };
struct Saved {
    SaveOutcome outcome = SaveOutcome::Cancelled;
    QString path; // the page written
};

// The whole save, in this order:
//  0. emailMode is taken (a page for e-mail) and lowered, however the save ends.
//  1. Save As titled `title`, opened in the reports folder (created when missing) on
//     `proposedName`; a name left without an extension gets ".htm" (when ".htm" is added
//     after the dialog, the user is asked before an existing file is replaced). Cancel:
//     htmlPagePath becomes "", nothing else changes.
//  2. The page written whole (a failure is reported with path and reason under `title`;
//     htmlPagePath "", nothing else changes).
//  3. htmlPagePath = the page. Unless it is for e-mail the user is asked "Would you like to
//     view <page>?" (Yes opens it in the browser).
//  4. The page's folder becomes the reports folder.
Saved savePage(Env env, const QString& title, const QString& proposedName, const QString& filter,
               const std::function<QByteArray()>& pageBytes, SaveOptions options = {});

// Opens a saved page in the browser; when it is gone or no browser starts, says so under
// `title`, naming the page, also when the browser fails only after the desktop's wait.
// True when the desktop took it.
bool openPage(Env env, const QString& path, const QString& title);

} // namespace ReportPageFlow
