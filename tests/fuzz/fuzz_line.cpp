// A game's lineup file: one record a line, and the bench row that holds a player.
#include "RecordRoundTrip.h"
#include "common/records/LineRecord.h"

void fuzzOne(const QByteArray& input) {
    for (const LineRecord& line : RecordRoundTrip::check<LineRecord>(input)) {
        for (int row = 1; row < LineRecord::Slots; ++row) {
            const qint16 id = line.PlayerIds[size_t(row)];
            const int slot = line.slotOfPlayer(id);
            FUZZ_CHECK(slot >= 1 && slot <= row && line.PlayerIds[size_t(slot)] == id);
        }
    }
}
