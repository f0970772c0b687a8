#pragma once

#include "common/records/RecordFields.h"

#include <QDate>

// One game that has statistics (memory only): the list the filter totals, the game
// filter and the player graph walk, oldest first.
struct GameListEntry {
    qint16 GameId = 0;
    FixedText<40> Opponent; // as the schedule stores it
    qint16 GameType = 0;    // 2 game, 3 playoff game, 4 tournament game
    QDate GameDate;
    bool operator==(const GameListEntry&) const = default;
};
