#pragma once

#include "common/records/RecordFields.h"

// One rink name of fields.dah, 50 bytes. Loaded with a team; no screen writes it.
struct LocationRecord {
    static constexpr int Length = 50;
    FixedText<50> Location;

    template <class Self, class V> static void fields(Self& r, V& v) { v(r.Location); }
    bool operator==(const LocationRecord&) const = default;
};
