#pragma once

#include "common/Clock.h"
#include "common/TeamState.h"

// Reading a team's files into the shared tables.
namespace TeamLoader {

// Empties the tables, then reads every file of state.dataFolder in the fixed order
// (schedule, statistics, players with their ages, locations, team information, player
// counter) and derives lastGameId, teamName, lastPlayerId and minutesPerGame (from the
// team information, 0 becoming 9). Missing files are created empty; an unreadable file
// leaves its table empty and the rest is read.
void readTeamFiles(TeamState& state, const Clock& clock);

// The load at start-up: false (and no team) when the folder cannot be opened; otherwise
// the team is read.
bool startupLoad(TeamState& state, const Clock& clock);

// Recomputes the age of every player whose birth date can be read.
void recomputeAges(QList<PlayerRecord>& players, const QDate& today);

} // namespace TeamLoader
