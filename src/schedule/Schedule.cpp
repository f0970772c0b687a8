#include "schedule/Schedule.h"

#include <algorithm>

void Schedule::SortSchedule(QList<ScheduleRecord>& entries) {
    const int n = int(entries.size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j)
            if (entries[i].GameDate.value < entries[j].GameDate.value) std::swap(entries[i], entries[j]);
}

FileResult Schedule::WriteScheduleFile(const TeamState& state) {
    return RecordFile::saveInPlace(state.dataFile(QStringLiteral("schedule.dah")), state.scheduleRecords);
}

FileResult Schedule::RebuildScheduleFile(const TeamState& state) {
    return RecordFile::saveRebuilt(state.dataFile(QStringLiteral("schedule.dah")), state.scheduleRecords);
}

std::optional<qint16> Schedule::nextGameId(const TeamState& state) {
    if (state.lastGameId >= 32767) return std::nullopt;
    return qint16(state.lastGameId + 1);
}

int Schedule::positionOfGame(const QList<ScheduleRecord>& entries, qint16 gameId) {
    int found = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].GameId == gameId) found = i;
    return found;
}
