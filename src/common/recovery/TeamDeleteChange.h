#pragma once

#include "common/files/FileOps.h"
#include "common/recovery/ChangeRecord.h"

#include <QString>
#include <QStringList>

// Teams > Delete of a team as one change: after a kill or a power cut at any moment the team
// is there whole or gone. Before its first file goes, a record (ChangeRecord, kind
// TeamDelete) naming the team and each of its files with the bytes it holds (the folder's
// plain, visible *.dah files) is written, synced, in the team's own folder. A file goes
// only while it holds the bytes the record names; what else goes is known here, never read
// from the record: the records of the team's other changes (TeamChanges::dropTeam) and the
// folder once empty, renamed out of the team's name first. Teams.ini stops naming the team
// before the record goes. A record found later (at the start, before any team is read, and
// before a team of its folder is added, loaded, backed up or restored over) finishes the
// delete, and what it removes then is kept in BACKUP/delete-<stamp>/<team>/: the record
// travels with its folder, and the files it meets may be another computer's or the
// coach's own under the same names.
namespace TeamDeleteChange {

// The record's name in the team folder.
inline const QString RecordName = QStringLiteral(".team-delete.journal");
// A deleted team's folder holding nothing but the record, renamed in the program folder
// before it goes: "<GoneName><n>".
inline const QString GoneName = QStringLiteral(".team-delete-");
// The folder in BACKUP where a delete finished later keeps what it removed.
QString keptName(const QString& stamp);

struct Deleted {
    FileResult begun;   // the record could not be written: nothing was deleted
    QStringList failed; // the team's files that could not be deleted: the delete waits
    QString waits;      // then what waits, why, and what to do, as every place tells it
    FileResult cleared; // Teams.ini could not stop naming the team
};
// Teams > Delete of the team in `teamFolder`, a real folder directly in `programFolder`.
Deleted run(const QString& programFolder, const QString& teamFolder, FileOps& ops);

// The delete whose record waits in `teamFolder` (a real folder directly in `programFolder`;
// a folder reached through a link is left alone): finished (the team is gone), waiting
// (some of its files could not be deleted: the team is still going), left (files it did
// not name, or that changed, stay: the team stays with them), or its record set aside
// (nothing was done, the team is as it is).
SettledChange settle(const QString& programFolder, const QString& teamFolder, FileOps& ops);
// A delete of the team in `teamFolder` (a team folder of `programFolder` as the start finds
// one) waits there, its record in the folder: the team is going, and Teams > Select lists
// it, so that choosing it tries the delete again.
bool waitsIn(const QString& programFolder, const QString& teamFolder);
// The team is gone, or going.
bool teamGone(const SettledChange& settled);
// The team's files are not what they were: gone, going, or fewer.
bool changedTeam(const SettledChange& settled);

// At a start: the folders of deletes cut off between their folder's rename and its
// removal go, with the record each may still hold; anything else in one keeps it.
void removeGone(const QString& programFolder, FileOps& ops);

} // namespace TeamDeleteChange
