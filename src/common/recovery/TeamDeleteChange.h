#pragma once

#include "common/FileOps.h"

#include <QString>
#include <QStringList>

// Teams > Delete of a team as one change: after a kill or a power cut at any moment the team
// is there whole or gone. Before its first file goes, a record (ChangeRecord, kind
// TeamDelete) naming only the team is written, synced, in the team's own folder; what the
// delete removes is known here, never read from the record: the folder's *.dah files, the
// records of the team's other changes (TeamChanges::dropTeam) and the folder once empty.
// Teams.ini stops naming the team before the record goes. A record found later (at the
// start, before any team is read, and before a team of its folder is added, loaded, backed
// up or restored over) finishes the delete. The record travels with its folder: one handed
// over with a team folder deletes nothing but that folder's team files.
namespace TeamDeleteChange {

// The record's name in the team folder.
inline const QString RecordName = QStringLiteral(".team-delete.journal");

struct Deleted {
    FileResult begun;   // the record could not be written: nothing was deleted
    QStringList failed; // the team's files that could not be deleted: the delete waits
    FileResult cleared; // Teams.ini could not stop naming the team
};
// Teams > Delete of the team in `teamFolder`, a real folder directly in `programFolder`.
Deleted run(const QString& programFolder, const QString& teamFolder, FileOps& ops);

struct Settled {
    enum class How {
        None,     // no record: the team is as it is
        Finished, // the team is gone
        Waiting,  // some of its files could not be deleted: the team is still going
        SetAside, // the record cannot be used: nothing was done, the team is as it is
    };
    How how = How::None;
    QStringList told; // one paragraph for the coach, or none
    bool teamGone() const { return how == How::Finished || how == How::Waiting; }
};
// The delete whose record waits in `teamFolder` (a real folder directly in `programFolder`;
// a folder reached through a link is left alone), finished, or its record set aside.
Settled settle(const QString& programFolder, const QString& teamFolder, FileOps& ops);

} // namespace TeamDeleteChange
