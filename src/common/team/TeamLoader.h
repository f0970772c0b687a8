#pragma once

#include "common/seams/Clock.h"
#include "common/team/TeamState.h"

#include <QList>
#include <QString>

// Reading a team's files into the shared tables.
namespace TeamLoader {

// A team file the load could not take as it is.
struct FileProblem {
    QString path;
    // Damaged: the file ends inside a record. It is copied aside (to `copy`) before
    // anything can write over it. Otherwise the file cannot be opened at all.
    bool damaged = false;
    QString copy;   // where the damaged file's copy is; empty when it could not be made
    QString reason; // why the file cannot be opened, or why the copy failed
};

// What the user is told after a load: one message for every problem found.
struct Report {
    QList<FileProblem> problems;
    // Changes over several of the team's files that had not been finished, settled before
    // the team was read (TeamChanges::settleTeam), as told.
    QStringList settled;
    // A delete of the team was found cut off (TeamDeleteChange): it was finished, or it is
    // still going; nothing was read, and the tables are empty.
    bool teamGone = false;
    bool ok() const { return problems.isEmpty() && settled.isEmpty(); }
    // What was settled, then each file, the reason, and where a damaged file's copy is;
    // empty when ok().
    QString message() const;
};

// One problem as the user is told it; `kind` names the file ("team file", "lineup file").
QString describe(const FileProblem& problem, const QString& kind);

// Finishes a delete of the team that was cut off (then nothing is read: Report::teamGone),
// settles the changes of the team that wait (TeamChanges::settleTeam), empties the
// tables, then reads every file of state.dataFolder in the fixed order
// (schedule, statistics, players with their ages, locations, team information, player
// counter) and derives lastGameId, teamName, lastPlayerId and minutesPerGame (from the
// team information, 0 becoming 9). Missing files are created empty; an unreadable file
// leaves its table empty and the rest is read. A file whose length is not a whole number
// of records is first copied aside ("admin.dah.damaged", never over an earlier copy);
// of the team information and the player counter, the fields that lie wholly inside
// the bytes present are read, so the next save keeps them. The files the report names
// as not to be opened, or damaged and not copied aside, are kept in
// state.filesNamedByLoad.
Report readTeamFiles(TeamState& state, const Clock& clock);

// The load at start-up: false (and no team) when the folder or its schedule cannot be
// opened, or when the team turns out to be deleted; otherwise the team is read. `report`,
// when given, receives what went wrong.
bool startupLoad(TeamState& state, const Clock& clock, Report* report = nullptr);

// Recomputes the age of every player whose birth date can be read.
void recomputeAges(QList<PlayerRecord>& players, const QDate& today);

} // namespace TeamLoader
