#pragma once

#include "TracedCalls.h"
#include "common/files/FileOps.h"
#include "common/recovery/ChangeRecord.h"
#include "common/team/TeamState.h"
#include "schedule/ScheduleEdit.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// A team's season as the tests of the schedule delete, and of what comes after it, use it,
// and that delete run whole, left waiting or cut off.
namespace DeleteFixture {

// "Deleting the game of Jan. 01, 2003 against Lions from the schedule of <team>".
QString deleting(const QString& team);

// Writes into `folder` (made when missing) a season: games 1 (Jan. 1, 2003, against the
// Lions), 2 and 3; statistics records of games 2, 1 and 3; the lineups of games 1 and 2.
// Every record carries `mark`, so that two seasons with different marks (the team's and a
// backup's) differ in each of these files. The other team files are made empty when
// missing, so that a load makes none.
void writeSeason(const QString& folder, char mark);

// The team folder after a whole delete of game 1 from the season of `mark`, as a snapshot.
QMap<QString, QByteArray> seasonWithoutGameOne(char mark);

// The team in `folder` read as a load reads it.
TeamState loaded(const QString& folder);

// The delete of game 1 as the Schedule Manager runs it on the team's tables (game 1 first),
// with schedule.dah's rename failing once stats.dah and the lineup are replaced: the game
// is still listed, and the record waits with that rename.
ScheduleEdit::DeleteResult leaveGameOneWaiting(TeamState& state);
ScheduleEdit::DeleteResult leaveGameOneWaiting(const QString& folder);
// The game whose statistics or lineup a save is refused for while a delete in `folder`
// waits (TeamChanges::waitingDeleteOf); 0 when none is.
int refusedGame(const QString& folder);
// The bytes of such a record, left by a season of its own elsewhere.
QByteArray waitingRecord();
// The same delete in a child process, killed at the n-th call that changes the files.
TracedRun deleteGameOneKilledAt(const QString& folder, int n);

// The ways a delete's record cannot be used, as rows of a test's table: the columns
// "damage" (the way's name) and "why" (what the program says of the record: "is damaged").
void addUnusableRecordRows();
// Puts the unusable record `name` in place of the record `path` (removing what is there):
// made from `real`, a real record's bytes; a link points to `outside`, which then holds
// `real`.
void makeUnusable(const QString& path, const QString& name, const QByteArray& real, const QString& outside);
// What the coach reads of such a record of a delete in the schedule of `team` (in
// `folder`): that it was found and why it cannot be used, never that a delete ran; the
// delete's new files `made` kept, then what the team's files hold.
QString unusableTold(const QString& team, const QString& folder, const QString& why, const QString& holds,
                     const QStringList& made = {});
// The delete's new files (statso.dap, schedule.dap) that `folder` holds, in that order.
QStringList madeIn(const QString& folder);
// What the coach reads of a delete's record set aside, the delete's new files `made` kept.
QString setAsideTold(const QStringList& made);
// What the team's files hold when nothing tells which entry a delete was for: no advice to
// delete an entry again, as no delete is known.
extern const QString kEachFileWhole;

// Puts beside the season of `mark` in `folder` the new files of game 1's delete
// (statso.dap and schedule.dap, as the delete makes them) and gives a committed record
// sealed as the program seals it that names game `game` and the entry `entry`, each file
// with the digests it holds: a record of game 1 is the delete's own but for its entry.
QByteArray handMadeRecord(const QString& folder, char mark, int game, const QString& entry);

// The record at `path`, when it is one of a delete that can be read.
std::optional<ChangeRecord> recordAt(const QString& path);

} // namespace DeleteFixture
