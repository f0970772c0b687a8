#include "common/GameStatsRecord.h"

#include <algorithm>

namespace {
constexpr int kInts = 2 * GameStatsRecord::Slots;
constexpr int kSingles = 4 * GameStatsRecord::Slots;
// The fields' widths in file order add up to the record length: a slip in the struct
// shows at compile time.
constexpr int kSum = 2 + kInts                                          // GameId, PlayerIds
                     + kSingles + 14 * kInts + 2 * kSingles + 2 * kInts // skater block
                     + kSingles + 4 * kInts + 2 * kSingles + 4 * kInts + kSingles + 2 * kInts + kSingles +
                     4 * kInts    // goalie block
                     + 600 + 600  // reserved text, notes
                     + 2 * kInts; // goals by period
static_assert(kSum == GameStatsRecord::Length);
} // namespace

int GameStatsRecord::slotOf(qint16 playerId) const {
    const auto it = std::find(PlayerIds.begin(), PlayerIds.end(), playerId);
    return it == PlayerIds.end() ? -1 : int(it - PlayerIds.begin());
}
