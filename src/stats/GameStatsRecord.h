#pragma once

#include "common/RecordFields.h"

// The statistics of one game in stats.dah, 4142 bytes. Only the game number is read by
// name here; the rest is carried whole.
struct GameStatsRecord {
    static constexpr int Length = 4142;
    qint16 GameId = 0;
    RawBytes<4140> Body;

    template <class Self, class V> static void fields(Self& r, V& v) { v(r.GameId), v(r.Body); }
    bool operator==(const GameStatsRecord&) const = default;
};
