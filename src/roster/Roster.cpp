/*
 * Puts the roster table into last-name order, writes it and the player counter to their data files
 * through RecordFile, and hands out the next player number. WriteRosterFile rewrites the file in
 * place, while RebuildRosterFile builds it anew from the table.
 */
#include "roster/Roster.h"

#include "common/text/Win1252.h"

#include <algorithm>

QByteArray Roster::sortKey(const PlayerRecord& p) {
    return Win1252::encode(Win1252::toUpper(p.LastName.raw()));
}

void Roster::SortRoster(QList<PlayerRecord>& players) {
    const int n = int(players.size());
    // Each key is encoded once; swapping keys with their players keeps key i belonging to player
    // i. With keys B, A: at i 1, j 0, A < B swaps, giving A, B.
    QList<QByteArray> keys;
    keys.reserve(n);
    for (const PlayerRecord& p : players)
        keys.append(sortKey(p));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j)
            if (keys[i] < keys[j]) {
                std::swap(players[i], players[j]);
                std::swap(keys[i], keys[j]);
            }
}

FileResult Roster::WriteRosterFile(const TeamState& state) {
    return RecordFile::saveInPlace(state.dataFile(QStringLiteral("teammem.dah")), state.playerRecords);
}

FileResult Roster::RebuildRosterFile(const TeamState& state) {
    return RecordFile::saveRebuilt(state.dataFile(QStringLiteral("teammem.dah")), state.playerRecords);
}

FileResult Roster::WritePlayerCounter(const TeamState& state) {
    return RecordFile::saveInPlace(state.dataFile(QStringLiteral("playercnt.dah")),
                                   QList<PlayerCounterRecord>{state.playerCounters[0]});
}

std::optional<qint16> Roster::nextPlayerId(const TeamState& state) {
    // Numbers start at 1: a counter below zero (a damaged file) counts as 0.
    int highest = std::max<int>(0, state.lastPlayerId);
    for (const PlayerRecord& p : state.playerRecords)
        highest = std::max<int>(highest, p.PlayerId);
    // 32767 is the qint16 maximum, so one more would overflow. Example: lastPlayerId 10 and roster
    // highest 12 gives 13.
    if (highest >= 32767) return std::nullopt;
    return qint16(highest + 1);
}
