/*
 * Writes the statistics table to stats.dah once TeamChanges confirms that no schedule delete of
 * the affected game is waiting; a waiting delete's result is returned before anything is written.
 * Removal moves the last record into the gap and rebuilds the file.
 */
#include "stats/StatsFile.h"

#include "common/recovery/TeamChanges.h"

FileResult StatsFile::WriteStatsFile(const TeamState& state, qint16 game) {
    if (FileResult waiting = TeamChanges::waitingDeleteOf(state.dataFolder, game); !waiting) return waiting;
    return RecordFile::saveInPlace(state.dataFile(FileName), state.statsRecords);
}

FileResult StatsFile::RemoveStatsRecord(TeamState& state, int k) {
    // An index out of range returns a default FileResult and leaves the table unchanged.
    if (k < 0 || k >= state.statsCount()) return {};
    if (FileResult waiting = TeamChanges::waitingDeleteOf(state.dataFolder, state.statsRecords[k].GameId);
        !waiting)
        return waiting;
    // A copy is kept so a failed rebuild can restore the table.
    const QList<GameStatsRecord> before = state.statsRecords;
    state.statsRecords[k] = state.statsRecords.last();
    state.statsRecords.removeLast();
    const FileResult written = RecordFile::saveRebuilt(state.dataFile(FileName), state.statsRecords);
    if (!written) state.statsRecords = before;
    return written;
}
