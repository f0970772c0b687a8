#pragma once

#include "common/records/RecordFields.h"

#include <array>

// The statistics of one game in stats.dah, 4142 bytes. For each of 30 slots (the grid row
// a player had when the record was saved, named by PlayerIds) the skater block and the
// goalie block, then the notes and the goals of both sides by period. Three goalie
// arrays and two skater arrays are Single where their neighbours are Integer: that is
// the file layout, kept as it is.
struct GameStatsRecord {
    static constexpr int Length = 4142;
    static constexpr int Slots = 30;
    using Ints = std::array<qint16, Slots>;
    using Singles = std::array<float, Slots>;

    qint16 GameId = 0;
    Ints PlayerIds{};
    // Skater block
    Singles PeriodsPlayed{};
    Ints MinutesPlayed{};
    Ints ShotsOnGoal{};
    Ints Goals{};
    Ints PowerPlayGoals{};
    Ints ShortHandedGoals{};
    Ints EmptyNetGoals{};
    Ints OvertimeGoals{};
    Ints UnassistedGoals{};
    Ints Assists{};
    Ints Penalties{};
    Ints PenaltyMinutes{};
    Ints Points{};
    Ints FaceoffsWon{};
    Ints FaceoffsLost{};
    Singles PlusMinus{};
    Singles FaceoffPercent{};
    Ints GameWinningGoals{};
    Ints ShootingPercent{};
    // Goalie block
    Singles GoaliePeriodsPlayed{};
    Ints GoalieMinutesPlayed{};
    Ints GoalsAgainstP1{};
    Ints GoalsAgainstP2{};
    Ints GoalsAgainstP3{};
    Singles GoalsAgainstOT{};
    Singles SavesP2{};
    Ints SavesP3{};
    Ints SavesOT{};
    Ints GoalieWins{};
    Ints GoalieLosses{};
    Singles GoalieTies{};
    Ints GoalieSpare13{};
    Ints GoalsAgainst{};
    Singles GoalsAgainstAverage{};
    Ints Saves{};
    Ints SavePercent{};
    Ints SavesP1{};
    Ints GoalieSpare19{};
    // Text and scores
    RawBytes<600> ReservedText; // never assigned; carried over as read
    FixedText<600> GameNotes;
    Ints TeamGoals{};     // boxes 1-3 periods, 4 overtime, 5 the game total
    Ints OpponentGoals{}; // likewise for the opponent

    template <class Self, class V> static void fields(Self& r, V& v) {
        v(r.GameId), v(r.PlayerIds);
        v(r.PeriodsPlayed), v(r.MinutesPlayed), v(r.ShotsOnGoal), v(r.Goals), v(r.PowerPlayGoals);
        v(r.ShortHandedGoals), v(r.EmptyNetGoals), v(r.OvertimeGoals), v(r.UnassistedGoals), v(r.Assists);
        v(r.Penalties), v(r.PenaltyMinutes), v(r.Points), v(r.FaceoffsWon), v(r.FaceoffsLost);
        v(r.PlusMinus), v(r.FaceoffPercent), v(r.GameWinningGoals), v(r.ShootingPercent);
        v(r.GoaliePeriodsPlayed), v(r.GoalieMinutesPlayed), v(r.GoalsAgainstP1), v(r.GoalsAgainstP2);
        v(r.GoalsAgainstP3), v(r.GoalsAgainstOT), v(r.SavesP2), v(r.SavesP3), v(r.SavesOT), v(r.GoalieWins);
        v(r.GoalieLosses), v(r.GoalieTies), v(r.GoalieSpare13), v(r.GoalsAgainst), v(r.GoalsAgainstAverage);
        v(r.Saves), v(r.SavePercent), v(r.SavesP1), v(r.GoalieSpare19);
        v(r.ReservedText), v(r.GameNotes), v(r.TeamGoals), v(r.OpponentGoals);
    }
    bool operator==(const GameStatsRecord&) const = default;

    // The first slot (0-based) holding this player, or -1.
    int slotOf(qint16 playerId) const;
};
