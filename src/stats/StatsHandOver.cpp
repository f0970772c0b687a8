/*
 * Carries out each window's writes to the shared hand-over: every step sets a few fields of the
 * one StatsHandOver its face refers to, and the getters in the header read them back. A Passing
 * value set by one graph's opening step stays until the receiving graph calls its handOverTaken.
 * teamGraphChoseGame reads that value to decide whether to take the team graph's own statistic.
 * forgetTeam resets everything to the starting values except the team graph's statistic.
 */
#include "stats/StatsHandOver.h"

#include <algorithm>

void StatsHandOver::forgetTeam() {
    // Saved before the reset, because assigning a default-constructed object returns every field
    // to its initial value, this one included.
    const qint16 teamGraphStat = m_teamGraphStatIndex;
    *this = StatsHandOver();
    m_teamGraphStatIndex = teamGraphStat;
}

// ---- The Stats Manager's steps

void StatsHandOver::StatsManagerSteps::statsFilterButton(int selectorIndex) {
    // A selector with nothing chosen reports -1, and clamping turns that into 0, the Game Filter
    // item.
    m_h.m_filterGameIndex = qint16(std::max(0, selectorIndex));
}

void StatsHandOver::StatsManagerSteps::graphsOpenedFromStats(int selectorIndex) {
    m_h.m_graphGameIndex = qint16(selectorIndex);
}

void StatsHandOver::StatsManagerSteps::statsViewSwitched(StatView view) {
    // The goalie view maps to statistic index 1, and any other view maps to 0.
    m_h.m_graphStatIndex = view == StatView::Goalie ? 1 : 0;
}

void StatsHandOver::StatsManagerSteps::statsManagerClosing() {
    m_h.m_graphGameIndex = 0;
}

void StatsHandOver::StatsManagerSteps::statsManagerClosed() {
    m_h.m_passing = Passing::None;
    m_h.m_graphStatIndex = 0;
    m_h.m_graphPlayerIndex = 0;
}

// ---- The team graph's steps

void StatsHandOver::TeamGraphSteps::statisticDrawn(int index) {
    m_h.m_teamGraphStatIndex = qint16(index);
    m_h.m_graphStatIndex = qint16(index);
}

void StatsHandOver::TeamGraphSteps::teamGraphChoseGame(int gameIndex) {
    m_h.m_filterFor = FilterFor::TeamGraphToo;
    // When the player graph has handed a statistic over (Passing not None), that statistic is left
    // in place. Only without one does the team graph fall back to the statistic it drew last.
    if (m_h.m_passing == Passing::None) m_h.m_graphStatIndex = m_h.m_teamGraphStatIndex;
    m_h.m_graphGameIndex = qint16(gameIndex);
}

void StatsHandOver::TeamGraphSteps::teamGraphFilterButton(int gameIndex) {
    m_h.m_filterGameIndex = qint16(gameIndex);
}

void StatsHandOver::TeamGraphSteps::teamGraphTakesTheFilter() {
    m_h.m_filterFor = FilterFor::TeamGraphToo;
}

void StatsHandOver::TeamGraphSteps::teamGraphClosed() {
    m_h.m_filterFor = FilterFor::StatsManager;
}

void StatsHandOver::TeamGraphSteps::teamGraphOpensPlayerGraph(int gameIndex) {
    m_h.m_graphGameIndex = qint16(gameIndex);
    m_h.m_passing = Passing::BetweenGraphs;
    m_h.m_graphStatIndex = m_h.m_teamGraphStatIndex;
}

void StatsHandOver::TeamGraphSteps::handOverTaken() {
    m_h.m_passing = Passing::None;
}

// ---- The player graph's steps

void StatsHandOver::PlayerGraphSteps::statisticDrawn(int index) {
    m_h.m_graphStatIndex = qint16(index);
}

void StatsHandOver::PlayerGraphSteps::playerGraphOpensTeamGraph(int statIndex, int playerIndex) {
    m_h.m_passing = Passing::BetweenGraphs;
    m_h.m_graphStatIndex = qint16(statIndex);
    m_h.m_graphPlayerIndex = qint16(playerIndex);
}

void StatsHandOver::PlayerGraphSteps::handOverTaken() {
    m_h.m_passing = Passing::None;
}

// ---- The game filter's steps

void StatsHandOver::FilterSteps::filterRetitledTeamGraph() {
    m_h.m_passing = Passing::AfterFilterApply;
}
