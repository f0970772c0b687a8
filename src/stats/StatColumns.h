#pragma once

#include "common/records/GameStatsRecord.h"
#include "common/team/TeamState.h"

#include <QString>

#include <array>

// The grid's 19 columns and what each holds in the two views. A column is named by its
// control array; its index here is its place in the record's blocks (T1..T12, t13,
// T14..T19), not its place on the screen.
namespace StatColumn {
enum Column : int { T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15, T16, T17, T18, T19 };
inline constexpr int Count = 19;

// Left to right as the screen shows them.
inline constexpr std::array<int, Count> ScreenOrder = {T13, T1,  T2,  T3,  T4,  T5,  T6,  T18, T7, T8,
                                                       T9,  T10, T11, T12, T14, T15, T16, T17, T19};
// Place on the screen (0 = leftmost) of a column.
int screenPosition(int column);
// The control array's name: "T1" .. "T19", "t13".
QString arrayName(int column);
// Characters a user may type into a cell of the column; 0 = no limit.
int inputLimit(int column);
} // namespace StatColumn

// The two views of one record: the skaters' block and the goalies' block.
enum class StatView { Skater, Goalie };

// One per-player array of the record: an Integer or a Single array.
struct StatField {
    GameStatsRecord::Ints GameStatsRecord::*ints = nullptr;
    GameStatsRecord::Singles GameStatsRecord::*singles = nullptr;

    bool isSingle() const { return singles != nullptr; }
    double get(const GameStatsRecord& r, int slot) const {
        return isSingle() ? double((r.*singles)[slot]) : double((r.*ints)[slot]);
    }
    // Stores by the field's rule: Integer nearest (halves to even), Single nearest float.
    void set(GameStatsRecord& r, int slot, double value) const;
    // Whether the value can be stored without leaving the field's range.
    bool fits(double value) const;
};

namespace StatFields {
// The field a column holds in a view (the hidden goalie columns hold the spare slots).
StatField field(StatView view, int column);
// The heading code of a column ("Pts", "GA1" ...); empty for the hidden goalie columns.
QString code(StatView view, int column);
// Whether the column is shown in the view (the goalie view hides t13 and T19).
bool isShown(StatView view, int column);
// Whether the value kept for the view not shown is a Single; the others are whole numbers.
bool cacheIsSingle(StatView view, int column);
} // namespace StatFields
