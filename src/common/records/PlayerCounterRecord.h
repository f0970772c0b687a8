#pragma once

#include "common/records/RecordFields.h"

// playercnt.dah: the last player number handed out, and one value kept as read.
struct PlayerCounterRecord {
    static constexpr int Length = 4;
    qint16 LastPlayerId = 0;
    qint16 Reserved = 0;

    template <class Self, class V> static void fields(Self& r, V& v) { v(r.LastPlayerId), v(r.Reserved); }
    bool operator==(const PlayerCounterRecord&) const = default;
};
