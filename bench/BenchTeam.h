#pragma once

#include "common/team/TeamState.h"

#include <QString>

// A team folder as a coach who kept every game would have it: 25 players, `games`
// schedule entries (games, playoff and tournament games, two on some dates, home and away
// in turn, against up to 12 opponents of every length taken in turn, or against one: the
// Hawks), a statistics record of 25 players for each game in another order than
// the schedule's, and a lineup file of one line for each game. The files are written as
// the program writes them.
namespace BenchTeam {

// The team's tables as a load leaves them (no folder).
constexpr int MostOpponents = 12;
TeamState tables(int games, int opponents = MostOpponents);

// Writes the tables and the lineup files; returns the bytes of the six team files.
qint64 write(const QString& folder, int games, bool lineupFiles = true, int opponents = MostOpponents);

// Loads the team of `folder` into empty tables as the start-up does and returns the
// memory that took at its peak: the highest resident size during the load less the
// resident size before it.
qint64 loadPeakBytes(const QString& folder);

// Loads the team of `folder` as the start-up does, then saves its statistics as the Stats
// Manager does: the memory the save took at its peak, the loaded tables included (the
// highest resident size during the save less the resident size before the load), and
// what of it the save itself took (less the resident size before the save); -1 each when
// the system keeps no peak.
struct SavePeak {
    qint64 withTables = -1;
    qint64 ownBytes = -1;
};
SavePeak savePeakBytes(const QString& folder);

// The bytes of the six team files of a team folder (the lineup files are read per game).
qint64 tableBytes(const QString& folder);

} // namespace BenchTeam
