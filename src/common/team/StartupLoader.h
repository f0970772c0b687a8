#pragma once

#include "common/files/AppPaths.h"
#include "common/seams/Clock.h"
#include "common/team/TeamState.h"

#include <QStringList>

// What runs shortly after the splash opens: the reports-folder default, the active team
// from Teams.ini, the move of an old single-team installation, and the team's load.
namespace StartupLoader {

struct Result {
    bool teamLoaded = false;
    QString teamValue; // TEAMNAME as stored, for the main window's title
    // Changes cut off at the last run that were finished or undone now (settledChanges),
    // then team files that are damaged or cannot be opened, or a Teams.ini that cannot be
    // read, in one message; empty when none.
    QString problems;
};

// What the coach is told of the changes that a kill or a power cut had cut off, one line
// each as TeamChanges::settleAll gives them; empty when there were none.
QString settledChanges(const QStringList& lines);

Result run(TeamState& state, const AppPaths& paths, const Clock& clock);

// The active team as Teams.ini stores it (TEAMNAME, `\Eagles\`), which the start opens;
// empty when it names none.
QString storedTeam(const AppPaths& paths);

// The old layout kept one team's files directly in the program folder. When a non-empty
// admin.dah is there, its *dah files move into a folder named after the team. Each file
// is copied, checked and only then deleted; nothing in the target folder is overwritten,
// and a team name that cannot be a folder name leaves the files where they are.
// Returns the names of the files moved.
QStringList moveOldInstallation(TeamState& state, const AppPaths& paths);

} // namespace StartupLoader
