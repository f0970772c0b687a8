#pragma once

#include "common/files/FileOps.h"
#include "common/files/RecordFile.h"

#include <QString>
#include <QStringList>

// The records of changes over several files (GameDeleteChange, RestoreChange, BackupRunRecord,
// TeamDeleteChange) that wait in the
// program folder, found where they belong and nowhere else: a schedule delete's in its
// team folder, a restore's and a backup run's in BACKUP. Folders that are links, and
// hidden folders, are not searched.
namespace TeamChanges {

// At a start, before any team is read: every record of a change in the program folder's
// team folders and in its BACKUP folder is undone, finished or set aside, and every backup
// run recorded there is told, its cut-off backup folder finished where it can be
// (BackupRunRecord). One paragraph per record for the coach, in the order found.
QStringList settleAll(const QString& programFolder, FileOps& ops);

struct TeamSettled {
    QStringList told;    // the changes undone, finished or set aside, for the coach: one paragraph each
    QStringList waiting; // the changes of the team that still wait, as told
    // A change of the team was undone, finished or set aside: its files may no longer be
    // what was read from them, and a team open on screen is read again.
    bool changed = false;
    // A Teams > Delete of the team was finished, or goes on: there is no team to read, and
    // nothing else of it is settled (the delete took its other changes with it).
    bool teamGone = false;
};
// Before the team in `teamFolder` (in the program folder, or a link there) is read,
// restored over or made anew: a Teams > Delete of it, its schedule delete and the restores
// of it that wait are undone, finished or set aside now.
TeamSettled settleTeam(const QString& programFolder, const QString& teamFolder, FileOps& ops);

// Teams > Delete of the team in `teamFolder`: its schedule delete's record goes with the new files it
// names, and the restores of it that wait go with their staged copies. The files a
// restore kept aside stay. A restore whose folders may not be acted on (links) is set
// aside: its staged copies would be removed where the links point.
void dropTeam(const QString& programFolder, const QString& teamFolder, FileOps& ops);

// While the schedule delete of the team in `teamFolder` waits to be finished (its record
// committed, every file still as it was or already as the change leaves it), the refusal
// of a save or delete of the team's schedule: finishing the delete would put its schedule
// over the one saved now. It is the delete's one text (ChangeTexts::deleteWaiting): the file
// that could not be put in place, its folder, the system's reason when this run tried it,
// and what the coach can do. Empty when none waits; a record that cannot be used refuses
// nothing.
FileResult waitingDelete(const QString& teamFolder);

// The refusal of a save of game `game`'s statistics or lineup while the delete of that game
// waits with a step left: they would be left behind for a game no longer listed. Every
// other game's are saved meanwhile.
FileResult waitingDeleteOf(const QString& teamFolder, int game);

} // namespace TeamChanges
