/*
 * Puts every table and derived team value back to no team. The stored name is read back from the
 * first team information record, with its blanks trimmed.
 */
#include "common/TeamState.h"

void TeamState::clearTeam() {
    playerRecords.clear();
    teamInfoRecords = {};
    teamInfoCount = 0;
    playerCounters = {};
    scheduleRecords.clear();
    statsRecords.clear();
    locationRecords.clear();
    dataFolder.clear();
    teamName.clear();
    lastPlayerId = 0;
    lastGameId = 0;
    selectedGame = 0;
    lineRecords.clear();
    changesMade = 0;
    statGames.clear();
    gameCaptions.clear();
}

QString TeamState::storedTeamName() const {
    return RecordText::trimBlanks(teamInfoRecords[0].TeamName.text());
}
