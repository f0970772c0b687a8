#include "stats/StatsHandOver.h"

#include <algorithm>

void StatsHandOver::statsFilterButton(int selectorIndex) {
    m_filterGameIndex = qint16(std::max(0, selectorIndex));
}

void StatsHandOver::graphsOpenedFromStats(int selectorIndex) {
    m_graphGameIndex = qint16(selectorIndex);
}

void StatsHandOver::statsViewSwitched(StatView view) {
    m_graphStatIndex = view == StatView::Goalie ? 1 : 0;
}

void StatsHandOver::statsManagerClosing() {
    m_graphGameIndex = 0;
}

void StatsHandOver::statsManagerClosed() {
    m_passing = Passing::None;
    m_graphStatIndex = 0;
    m_graphPlayerIndex = 0;
}

void StatsHandOver::statisticDrawn(int index) {
    m_graphStatIndex = qint16(index);
}

void StatsHandOver::teamGraphChoseGame(int gameIndex, qint16 ownStatIndex) {
    m_filterFor = FilterFor::TeamGraphToo;
    if (m_passing == Passing::None) m_graphStatIndex = ownStatIndex;
    m_graphGameIndex = qint16(gameIndex);
}

void StatsHandOver::teamGraphFilterButton(int gameIndex) {
    m_filterGameIndex = qint16(gameIndex);
}

void StatsHandOver::teamGraphTakesTheFilter() {
    m_filterFor = FilterFor::TeamGraphToo;
}

void StatsHandOver::teamGraphClosed() {
    m_filterFor = FilterFor::StatsManager;
}

void StatsHandOver::teamGraphOpensPlayerGraph(int gameIndex, qint16 statIndex) {
    m_graphGameIndex = qint16(gameIndex);
    m_passing = Passing::BetweenGraphs;
    m_graphStatIndex = statIndex;
}

void StatsHandOver::playerGraphOpensTeamGraph(int statIndex, int playerIndex) {
    m_passing = Passing::BetweenGraphs;
    m_graphStatIndex = qint16(statIndex);
    m_graphPlayerIndex = qint16(playerIndex);
}

void StatsHandOver::handOverTaken() {
    m_passing = Passing::None;
}

void StatsHandOver::filterRetitledTeamGraph() {
    m_passing = Passing::AfterFilterApply;
}
