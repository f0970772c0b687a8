/*
 * Computes, in twips, where the worksheet's score-box headings, statistic headings and ruled lines
 * go. Everything is derived from X0 and the step of the view, so headings and rules stay aligned
 * when either changes.
 */
#include "statsheets/WorksheetLayout.h"

namespace WorksheetLayout {

namespace {

constexpr int BoxLeft = 1180;
constexpr int ScoreRows[] = {1380, 1680, 1980};
constexpr int ScoreColumns = 6; // name column's right edge, three periods, overtime, goals
constexpr int RosterTop = 2600;
constexpr int RowPitch = 456;
constexpr int RuleOffset = 50; // rules stand this far left of the text they frame

// These counts match the lengths of the goalie and skater heading arrays in columnHeadings, which
// are indexed up to them.
int statColumns(bool goalieView) {
    return goalieView ? 13 : 16;
}

} // namespace

int step(bool goalieView) {
    return goalieView ? GoalieStep : SkaterStep;
}

QList<Heading> scoreHeadings(bool goalieView) {
    const int s = step(goalieView);
    // For skaters, first is 3000 + 450 + 100 = 3550. "OT" is then at 3550 + 1350 - 60 = 4840, and
    // "G" is at 3550 + 1800 = 5350.
    const int first = X0 + s + 100;
    return {{QStringLiteral(" 1 "), first},
            {QStringLiteral(" 2 "), first + s},
            {QStringLiteral(" 3 "), first + 2 * s},
            {QStringLiteral("OT"), first + 3 * s - 60},
            {QStringLiteral("G"), first + 4 * s}};
}

QList<Heading> columnHeadings(bool goalieView) {
    static const char* const skaterTexts[] = {"Ppl", "Min", "SOG", "G",   "PP",  "SH",  "GW",  "EN",
                                              "OT",  "UA",  "A",   "Pen", "PIM", "FOW", "FOL", "+/-"};
    static const char* const goalieTexts[] = {"Ppl", "Min", "GA1", "GA2", "GA3", "GAO", "SV1",
                                              "SV2", "SV3", "SVO", " W",  " L",  " T"};
    const int s = step(goalieView);
    QList<Heading> out;
    // The statistic headings begin two steps past X0, one step right of where the score box's
    // rules begin.
    int x = X0 + 2 * s;
    for (int i = 0; i < statColumns(goalieView); ++i, x += s)
        out.append({QString::fromLatin1(goalieView ? goalieTexts[i] : skaterTexts[i]), x});
    return out;
}

QList<Rule> rules(bool goalieView, int playerCount) {
    const int s = step(goalieView);
    QList<Rule> out;

    // For skaters, scoreFirst is 3000 + 450 - 50 = 3400 and scoreRight is 3400 + 5 * 450 = 5650.
    // The six vertical rules run from 3400 to 5650, in addition to the one at BoxLeft.
    const int scoreFirst = X0 + s - RuleOffset;
    const int scoreRight = scoreFirst + (ScoreColumns - 1) * s;
    for (int y : ScoreRows)
        out.append({BoxLeft, y, scoreRight, y});
    out.append({BoxLeft, ScoreRows[0], BoxLeft, ScoreRows[2]});
    for (int k = 0; k < ScoreColumns; ++k)
        out.append({scoreFirst + k * s, ScoreRows[0], scoreFirst + k * s, ScoreRows[2]});

    const int rosterFirst = X0 + 2 * s - RuleOffset;
    // For skaters, rosterFirst is 3850 and rosterRight is 3850 + 16 * 450 = 11050.
    const int rosterRight = rosterFirst + statColumns(goalieView) * s;
    // Ten players give a bottom of 2600 + 10 * 456 = 7160. With zero players, bottom equals
    // RosterTop, so one horizontal rule is drawn and the vertical rules have no length.
    const int bottom = RosterTop + RowPitch * playerCount;
    for (int k = 0; k <= playerCount; ++k)
        out.append({BoxLeft, RosterTop + k * RowPitch, rosterRight, RosterTop + k * RowPitch});
    out.append({BoxLeft, RosterTop, BoxLeft, bottom});
    // There is one more rule than columns, so every column is closed on both sides.
    for (int k = 0; k <= statColumns(goalieView); ++k)
        out.append({rosterFirst + k * s, RosterTop, rosterFirst + k * s, bottom});
    return out;
}

} // namespace WorksheetLayout
