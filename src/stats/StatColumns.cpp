#include "stats/StatColumns.h"

#include "stats/StatNumber.h"

#include <algorithm>

using namespace StatColumn;
using R = GameStatsRecord;

int StatColumn::screenPosition(int column) {
    return int(std::find(ScreenOrder.begin(), ScreenOrder.end(), column) - ScreenOrder.begin());
}

QString StatColumn::arrayName(int column) {
    return column == T13 ? QStringLiteral("t13") : QStringLiteral("T%1").arg(column + 1);
}

int StatColumn::inputLimit(int column) {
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
    if (isSingle())
        (r.*singles)[slot] = StatNumber::toSingle(value);
    else
        (r.*ints)[slot] = StatNumber::toInteger(value);
}

bool StatField::fits(double value) const {
    return isSingle() ? StatNumber::fitsSingle(value) : StatNumber::fitsInteger(value);
}

namespace {

StatField I(R::Ints R::*f) {
    return {f, nullptr};
}
StatField S(R::Singles R::*f) {
    return {nullptr, f};
}

struct ColumnInfo {
    StatField field;
    const char* code;
    bool computed;
    bool cacheSingle; // how the value is kept while the other view is shown
};

// By column T1..T12, t13, T14..T19.
const std::array<ColumnInfo, Count> kSkater = {{
    {S(&R::PeriodsPlayed), "Ppl", false, true},   {I(&R::MinutesPlayed), "Min", false, false},
    {I(&R::ShotsOnGoal), "SOG", false, false},    {I(&R::Goals), "G", false, false},
    {I(&R::PowerPlayGoals), "PP", false, false},  {I(&R::ShortHandedGoals), "SH", false, false},
    {I(&R::EmptyNetGoals), "EN", false, true},    {I(&R::OvertimeGoals), "OT", false, false},
    {I(&R::UnassistedGoals), "UA", false, false}, {I(&R::Assists), "A", false, false},
    {I(&R::Penalties), "Pen", false, false},      {I(&R::PenaltyMinutes), "PIM", false, true},
    {I(&R::Points), "Pts", true, false},          {I(&R::FaceoffsWon), "FOW", false, false},
    {I(&R::FaceoffsLost), "FOL", false, false},   {S(&R::PlusMinus), "+/-", false, false},
    {S(&R::FaceoffPercent), "FO%", true, false},  {I(&R::GameWinningGoals), "GW", false, false},
    {I(&R::ShootingPercent), "Sh%", true, false},
}};

const std::array<ColumnInfo, Count> kGoalie = {{
    {S(&R::GoaliePeriodsPlayed), "Ppl", false, true},
    {I(&R::GoalieMinutesPlayed), "Min", false, false},
    {I(&R::GoalsAgainstP1), "GA1", false, false},
    {I(&R::GoalsAgainstP2), "GA2", false, false},
    {I(&R::GoalsAgainstP3), "GA3", false, false},
    {S(&R::GoalsAgainstOT), "GAO", false, false},
    {S(&R::SavesP2), "SV2", false, true},
    {I(&R::SavesP3), "SV3", false, false},
    {I(&R::SavesOT), "SVO", false, false},
    {I(&R::GoalieWins), "W", false, false},
    {I(&R::GoalieLosses), "L", false, false},
    {S(&R::GoalieTies), "T", false, true},
    {I(&R::GoalieSpare13), "", false, false},
    {I(&R::GoalsAgainst), "GA", true, false},
    {S(&R::GoalsAgainstAverage), "GAA", true, false},
    {I(&R::Saves), "SV", true, false},
    {I(&R::SavePercent), "SV%", true, false},
    {I(&R::SavesP1), "SV1", false, false},
    {I(&R::GoalieSpare19), "", false, false},
}};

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

bool StatFields::isComputed(StatView view, int column) {
    return info(view, column).computed;
}

bool StatFields::isShown(StatView view, int column) {
    return view == StatView::Skater || (column != T13 && column != T19);
}

bool StatFields::cacheIsSingle(StatView view, int column) {
    return info(view, column).cacheSingle;
}
