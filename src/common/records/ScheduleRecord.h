#pragma once

#include "common/records/RecordFields.h"

// One game or practice of schedule.dah, 393 bytes: 387 bytes of fields and 6 filler
// bytes (the file's record length counts the date as 16 bytes, the field holds 10).
struct ScheduleRecord {
    static constexpr int Length = 393;
    static constexpr qint16 NotPlayed = 1000;
    enum Type : qint16 { NoType = 0, Practice = 1, Game = 2, PlayoffGame = 3, TournamentGame = 4 };

    qint16 GameId = 0;
    qint16 ReservedInt1 = 0;
    FixedText<40> TeamName;
    qint16 TeamScore = 0;
    FixedText<40> Opponent;
    qint16 OpponentScore = 0;
    qint16 HomeGame = 0;
    VariantDate GameDate;
    FixedText<10> GameTime;
    FixedText<40> Location;
    qint16 GameType = 0;
    qint16 ReservedInt2 = 0;
    FixedText<200> ReservedText1;
    qint16 DefaultWin = 0;
    qint16 DefaultLoss = 0;
    FixedText<25> ReservedText2;
    qint16 ReservedInt3 = 0;
    qint16 ReservedInt4 = 0;
    RawBytes<6> Filler;

    template <class Self, class V> static void fields(Self& r, V& v) {
        v(r.GameId), v(r.ReservedInt1), v(r.TeamName), v(r.TeamScore), v(r.Opponent), v(r.OpponentScore);
        v(r.HomeGame), v(r.GameDate), v(r.GameTime), v(r.Location), v(r.GameType), v(r.ReservedInt2);
        v(r.ReservedText1), v(r.DefaultWin), v(r.DefaultLoss), v(r.ReservedText2), v(r.ReservedInt3);
        v(r.ReservedInt4), v(r.Filler);
    }
    bool isPractice() const { return GameType == Practice; }
    // Every entry but a practice counts as a game, whatever its type number.
    bool isGame() const { return !isPractice(); }
    bool operator==(const ScheduleRecord&) const = default;
};

// "the game of Oct. 05, 2024 against Hawks", "the practice of Oct. 07, 2024": an entry as
// the coach's messages name it.
QString entryDescription(const ScheduleRecord& r);
