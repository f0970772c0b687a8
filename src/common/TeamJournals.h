#pragma once

#include "common/FileJournal.h"
#include "common/FileOps.h"

#include <QString>
#include <QStringList>

// The journals of changes over several files (FileJournal, BackupRunRecord) that wait in the
// program folder, found where they belong and nowhere else: a schedule delete's in its
// team folder, a restore's and a backup run's in BACKUP. Folders that are links, and
// hidden folders, are not searched.
namespace TeamJournals {

// At a start, before any team is read: every journal of the program folder's team folders
// and of its BACKUP folder is undone, finished or set aside, and every backup run it
// records is told and goes. One paragraph per journal for the coach, in the order found.
QStringList settleAll(const QString& programFolder, FileOps& ops);

struct Settled {
    QStringList told;    // the changes undone, finished or set aside, for the coach: one paragraph each
    QStringList waiting; // the changes of the team that still wait, as told
};
// Before the team in `teamFolder` (in the program folder, or a link there) is read,
// restored over or made anew: its schedule delete and the restores of it that wait are
// undone, finished or set aside now.
Settled settleTeam(const QString& programFolder, const QString& teamFolder, FileOps& ops);

// Teams > Delete of the team in `teamFolder`: its delete journal goes with the new files it
// names, and the restores of it that wait go with their staged copies. The files a
// restore kept aside stay. A restore whose folders are links is set aside: its staged
// copies would be removed where the links point.
void dropTeam(const QString& programFolder, const QString& teamFolder, FileOps& ops);

// The schedule delete of the team in `teamFolder`, when its journal waits: undone,
// finished, or set aside with what the team's files now hold. Empty when there is none.
FileJournal::Settled settleDelete(const QString& teamFolder, FileOps& ops);

// While the schedule delete of the team in `teamFolder` waits for the next start (its
// journal committed, every step done or still to do), the refusal of a save of the team's
// schedule, statistics or lineups: the start would finish the delete over a schedule saved
// now, and statistics or a lineup saved now for the game it removes would be left behind
// for a game no longer listed. Empty when none waits; a journal that cannot be used
// refuses nothing.
FileResult waitingDelete(const QString& teamFolder);

} // namespace TeamJournals
