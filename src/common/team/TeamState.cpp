#include "common/team/TeamState.h"

void TeamState::clearTeam() {
    // The tables' memory goes with them (clear() would keep it for a refill).
    playerRecords = {};
    teamInfoRecords = {};
    playerCounters = {};
    scheduleRecords = {};
    statsRecords = {};
    locationRecords = {};
    dataFolder.clear();
    filesNamedByLoad.clear();
    teamName.clear();
    lastPlayerId = 0;
    lastGameId = 0;
    selectedGame = 0;
    lineRecords = {};
    changesMade = false;
    statGames = {};
}

QString TeamState::storedTeamName() const {
    return RecordText::trimBlanks(teamInfoRecords[0].TeamName.text());
}
