#pragma once

#include <QString>
#include <QStringList>

class ProgramContext;

// Making a team the active one: the second half of loading a team, run by the team files
// dialog (Apply, Add, double-click).
namespace TeamApply {

// Makes the team `teamName` in `folderPath` (no trailing slash) active: Teams.ini names
// it, every table is read afresh from its files, the Team Manager opens on it, the main
// window's title shows it, the team files dialog closes and noTeam is lowered. A team
// file that is damaged or cannot be opened is told in one message at the end.
// A manager still showing the previous team is closed first (it may save its changes
// there); when one refuses to close nothing is applied and false is returned.
bool apply(ProgramContext& ctx, const QString& teamName, const QString& folderPath);

} // namespace TeamApply
