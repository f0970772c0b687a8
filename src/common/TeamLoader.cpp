/*
 * Fills a TeamState from the data files in its folder. readTeamFiles loads each table in turn,
 * refreshes player ages against the clock's date, and derives the last game and player ids, the
 * team name and the minutes per game. startupLoad first checks the folder.
 */
#include "common/TeamLoader.h"

#include "common/RecordFile.h"
#include "roster/Ages.h"

#include <algorithm>

using namespace RecordFile;

void TeamLoader::recomputeAges(QList<PlayerRecord>& players, const QDate& today) {
    for (PlayerRecord& p : players) {
        const QString text = RecordText::trimBlanks(p.BirthDate.text());
        if (text.isEmpty()) continue;
        const QDate birth = Ages::parseBirthDate(text);
        if (!birth.isValid()) continue;
        // The age is worked out again from the birth date on every load; a blank or unreadable
        // date keeps the age as it was read.
        p.Age.set(Ages::ageField(Ages::ageOn(birth, today)));
    }
}

void TeamLoader::readTeamFiles(TeamState& state, const Clock& clock) {
    state.scheduleRecords = loadToEnd<ScheduleRecord>(state.dataFile(QStringLiteral("schedule.dah")));
    // Reset before the scan so that an empty schedule gives 0. The highest GameId wins, not the
    // last one read: ids 3, 7, 5 give 7.
    state.lastGameId = 0;
    for (const ScheduleRecord& r : state.scheduleRecords)
        state.lastGameId = std::max(state.lastGameId, r.GameId);

    state.statsRecords = loadCountFromLength<GameStatsRecord>(state.dataFile(QStringLiteral("stats.dah")));

    state.playerRecords = loadCountFromLength<PlayerRecord>(state.dataFile(QStringLiteral("teammem.dah")));
    recomputeAges(state.playerRecords, clock.today());

    state.locationRecords = loadCountFromLength<LocationRecord>(state.dataFile(QStringLiteral("fields.dah")));

    const auto info = loadToEnd<TeamInfoRecord>(state.dataFile(QStringLiteral("admin.dah")));
    state.teamInfoRecords = {};
    // Only the first two records are kept. The count keeps the full number read, capped at 32767
    // to fit a qint16.
    for (int i = 0; i < std::min<int>(2, info.size()); ++i)
        state.teamInfoRecords[i] = info[i];
    state.teamInfoCount = qint16(std::min<qsizetype>(info.size(), 32767));
    state.teamName = RecordText::trimBlanks(state.teamInfoRecords[0].TeamName.text());

    const auto counters = loadToEnd<PlayerCounterRecord>(state.dataFile(QStringLiteral("playercnt.dah")));
    state.playerCounters = {};
    for (int i = 0; i < std::min<int>(2, counters.size()); ++i)
        state.playerCounters[i] = counters[i];
    state.lastPlayerId = state.playerCounters[0].LastPlayerId;

    // Taken from the team just read, so that no value of the previous team survives when
    // the Team Manager's opening save (which sets it again) fails.
    state.minutesPerGame = state.teamInfoRecords[0].GameMinutes;
    if (state.minutesPerGame == 0) state.minutesPerGame = 9;
}

bool TeamLoader::startupLoad(TeamState& state, const Clock& clock) {
    if (state.dataFolder.isEmpty() || !ensureExists(state.dataFile(QStringLiteral("schedule.dah")))) {
        state.noTeam = 1;
        state.dataFolder.clear();
        return false;
    }
    readTeamFiles(state, clock);
    return true;
}
