#pragma once

#include "common/records/RecordFields.h"

#include <array>

// One line of one game's lineup, 3447 bytes, in the game's lineup file (one record per
// line). Element j of each 31-element array belongs to bench row j: row 0 is the board's
// template row, rows 1..30 the players in roster order when the line was saved.
struct LineRecord {
    static constexpr int Length = 3447;
    static constexpr int Slots = 31;         // rows 0..30
    static constexpr int PositionSlots = 11; // 0..5 used

    std::array<FixedText<25>, PositionSlots> PositionText{}; // the six ice captions
    std::array<FixedText<25>, Slots> BenchText{};            // bench entries
    std::array<FixedText<25>, Slots> OrderText{};            // order slots
    std::array<FixedText<25>, Slots> BenchPos{};             // "Ce", "RW", ... or blank
    qint16 GameId = 0;
    qint16 LineNumber = 0; // 1..6
    qint16 ReservedInt1 = 0;
    qint16 ReservedInt2 = 0;
    qint16 ReservedInt3 = 0;
    std::array<FixedText<25>, Slots> ReservedTexts{};
    std::array<qint16, Slots> PlayerIds{};

    template <class Self, class V> static void fields(Self& r, V& v) {
        for (auto& t : r.PositionText)
            v(t);
        for (auto& t : r.BenchText)
            v(t);
        for (auto& t : r.OrderText)
            v(t);
        for (auto& t : r.BenchPos)
            v(t);
        v(r.GameId), v(r.LineNumber), v(r.ReservedInt1), v(r.ReservedInt2), v(r.ReservedInt3);
        for (auto& t : r.ReservedTexts)
            v(t);
        for (auto& id : r.PlayerIds)
            v(id);
    }

    // The first player slot (1..30) that carries this player's number, or -1. A stored
    // position belongs to that slot, wherever the player stands on today's bench.
    int slotOfPlayer(qint16 playerId) const;

    bool operator==(const LineRecord&) const = default;
};

static_assert(LineRecord::PositionSlots * 25 + 3 * LineRecord::Slots * 25 + 5 * 2 + LineRecord::Slots * 25 +
                      LineRecord::Slots * 2 ==
                  LineRecord::Length,
              "LineRecord fields must add up to its record length");
