// stats.dah: the statistics of each game, and the slot that holds a player.
#include "RecordRoundTrip.h"
#include "common/records/GameStatsRecord.h"

void fuzzOne(const QByteArray& input) {
    for (const GameStatsRecord& game : RecordRoundTrip::check<GameStatsRecord>(input)) {
        for (int i = 0; i < GameStatsRecord::Slots; ++i) {
            const qint16 id = game.PlayerIds[size_t(i)];
            const int slot = game.slotOf(id);
            FUZZ_CHECK(slot >= 0 && slot <= i && game.PlayerIds[size_t(slot)] == id);
        }
    }
}
