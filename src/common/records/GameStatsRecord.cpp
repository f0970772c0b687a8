#include "common/records/GameStatsRecord.h"

#include <algorithm>

// The fields' widths in file order add up to the record length: a slip in the struct
// shows at compile time.
static_assert([] {
    constexpr int ints = 2 * GameStatsRecord::Slots;
    constexpr int singles = 4 * GameStatsRecord::Slots;
    return 2 + ints                                       // GameId, PlayerIds
           + singles + 14 * ints + 2 * singles + 2 * ints // skater block
           + singles + 4 * ints + 2 * singles + 4 * ints + singles + 2 * ints + singles +
           4 * ints    // goalie block
           + 600 + 600 // reserved text, notes
           + 2 * ints; // goals by period
}() == GameStatsRecord::Length);

int GameStatsRecord::slotOf(qint16 playerId) const {
    const auto it = std::find(PlayerIds.begin(), PlayerIds.end(), playerId);
    return it == PlayerIds.end() ? -1 : int(it - PlayerIds.begin());
}
