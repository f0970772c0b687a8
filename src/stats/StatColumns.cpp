/*
 * Maps each of the 19 grid columns to the record field, heading code and cache kind it holds in
 * the skater and goalie views, through two tables indexed by column number. A StatField reaches
 * its per-player array through a member pointer to either an Integer or a Single array, and the
 * pointer that is set decides the type. The StatColumn functions give a column's screen place,
 * control-array name and typing limit.
 */
#include "stats/StatColumns.h"

#include "stats/StatNumber.h"

#include <algorithm>

using namespace StatColumn;
using R = GameStatsRecord;

int StatColumn::screenPosition(int column) {
    // A column missing from ScreenOrder yields Count, the distance to the end.
    return int(std::find(ScreenOrder.begin(), ScreenOrder.end(), column) - ScreenOrder.begin());
}

QString StatColumn::arrayName(int column) {
    // Index plus one, so T5 (index 4) gives "T5"; only T13 is spelled "t13".
    return column == T13 ? QStringLiteral("t13") : QStringLiteral("T%1").arg(column + 1);
}

int StatColumn::inputLimit(int column) {
    // T6, T13 and T15 to T19 fall to the default and have no limit.
    switch (column) {
    case T1:
        return 6;
    case T2:
    case T7:
    case T11:
    case T12:
    case T14:
        return 5;
    case T3:
    case T4:
    case T5:
        return 4;
    case T8:
    case T9:
    case T10:
        return 3;
    default:
        return 0;
    }
}

void StatField::set(GameStatsRecord& r, int slot, double value) const {
    // slot picks the player's element of the chosen array; an Integer value passes through
    // toInteger, which clamps past the 16-bit range.
    if (isSingle())
        (r.*singles)[slot] = StatNumber::toSingle(value);
    else
        (r.*ints)[slot] = StatNumber::toInteger(value);
}

bool StatField::fits(double value) const {
    return isSingle() ? StatNumber::fitsSingle(value) : StatNumber::fitsInteger(value);
}

namespace {

// An Integer field with the Single pointer left null; S builds the reverse, and isSingle tells
// them apart by that null.
StatField I(R::Ints R::*f) {
    return {f, nullptr};
}
StatField S(R::Singles R::*f) {
    return {nullptr, f};
}

struct ColumnInfo {
    StatField field;
    const char* code;
    bool cacheSingle; // how the value is kept while the other view is shown
};

// By column T1..T12, t13, T14..T19.
const std::array<ColumnInfo, Count> kSkater = {{
    {S(&R::PeriodsPlayed), "Ppl", true},    {I(&R::MinutesPlayed), "Min", false},
    {I(&R::ShotsOnGoal), "SOG", false},     {I(&R::Goals), "G", false},
    {I(&R::PowerPlayGoals), "PP", false},   {I(&R::ShortHandedGoals), "SH", false},
    {I(&R::EmptyNetGoals), "EN", true},     {I(&R::OvertimeGoals), "OT", false},
    {I(&R::UnassistedGoals), "UA", false},  {I(&R::Assists), "A", false},
    {I(&R::Penalties), "Pen", false},       {I(&R::PenaltyMinutes), "PIM", true},
    {I(&R::Points), "Pts", false},          {I(&R::FaceoffsWon), "FOW", false},
    {I(&R::FaceoffsLost), "FOL", false},    {S(&R::PlusMinus), "+/-", false},
    {S(&R::FaceoffPercent), "FO%", false},  {I(&R::GameWinningGoals), "GW", false},
    {I(&R::ShootingPercent), "Sh%", false},
}};

// The spare slots at T13 and T19 carry empty codes, matching the two columns isShown hides in this
// view.
const std::array<ColumnInfo, Count> kGoalie = {{
    {S(&R::GoaliePeriodsPlayed), "Ppl", true},
    {I(&R::GoalieMinutesPlayed), "Min", false},
    {I(&R::GoalsAgainstP1), "GA1", false},
    {I(&R::GoalsAgainstP2), "GA2", false},
    {I(&R::GoalsAgainstP3), "GA3", false},
    {S(&R::GoalsAgainstOT), "GAO", false},
    {S(&R::SavesP2), "SV2", true},
    {I(&R::SavesP3), "SV3", false},
    {I(&R::SavesOT), "SVO", false},
    {I(&R::GoalieWins), "W", false},
    {I(&R::GoalieLosses), "L", false},
    {S(&R::GoalieTies), "T", true},
    {I(&R::GoalieSpare13), "", false},
    {I(&R::GoalsAgainst), "GA", false},
    {S(&R::GoalsAgainstAverage), "GAA", false},
    {I(&R::Saves), "SV", false},
    {I(&R::SavePercent), "SV%", false},
    {I(&R::SavesP1), "SV1", false},
    {I(&R::GoalieSpare19), "", false},
}};

// column must lie in 0..18; the skater table is used for every view except Goalie.
const ColumnInfo& info(StatView view, int column) {
    return (view == StatView::Goalie ? kGoalie : kSkater)[column];
}

} // namespace

StatField StatFields::field(StatView view, int column) {
    return info(view, column).field;
}

QString StatFields::code(StatView view, int column) {
    return QString::fromLatin1(info(view, column).code);
}

bool StatFields::isShown(StatView view, int column) {
    // Every column shows for skaters; in the goalie view all but t13 and T19 show.
    return view == StatView::Skater || (column != T13 && column != T19);
}

bool StatFields::cacheIsSingle(StatView view, int column) {
    return info(view, column).cacheSingle;
}
