#pragma once

#include "common/files/RecordFile.h"
#include "common/team/TeamState.h"

#include <optional>

// The roster table and its two files, teammem.dah and playercnt.dah.
namespace Roster {

inline constexpr int MaxPlayers = 25;

// The sort key: the whole last-name field, padding included, in upper case, as its
// Windows-1252 bytes (compared as unsigned character codes).
QByteArray sortKey(const PlayerRecord& p);
// Puts the roster into last-name order by a plain exchange sort (each entry against every
// one before it, exchanged when its key is smaller), whose order the file keeps: equal
// keys are never exchanged with each other, but a run of them can change order when an
// entry moves in front of it.
void SortRoster(QList<PlayerRecord>& players);

// Rewrites records 1..n of teammem.dah in place.
FileResult WriteRosterFile(const TeamState& state);
// Rebuilds teammem.dah from the table (after a removal).
FileResult RebuildRosterFile(const TeamState& state);
// Writes playerCounters[0] as record 1 of playercnt.dah.
FileResult WritePlayerCounter(const TeamState& state);

// The next player number: one more than the largest of 0, lastPlayerId and the highest
// number in the roster. Empty when that would not fit in the 16-bit field.
std::optional<qint16> nextPlayerId(const TeamState& state);
inline const QString kPlayerNumbersUsedUp =
    QStringLiteral("No more player numbers can be handed out for this team (the highest is 32767).");

} // namespace Roster
