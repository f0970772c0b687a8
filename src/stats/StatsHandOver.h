#pragma once

#include "stats/StatColumns.h"

#include <QtGlobal>

// What the Stats Manager, the two graphs and the game filter hand each other, kept for the
// program's run: the game the filter's Cancel goes back to, the game, statistic and player
// the graphs show, and two states of the hand-over between these windows. Every window
// reads all of it; each one writes its own part, through the named steps below, and no
// field is written from outside. A team change forgets it all (forgetTeam).
class StatsHandOver {
public:
    // Whether a graph about to draw takes the statistic (and player) handed to it.
    enum class Passing {
        None,            // each graph draws its own statistic
        BetweenGraphs,   // one graph window is opening the other: the statistic and player go with it
        AfterFilterApply // the filter's Apply has retitled the open team graph: it keeps its statistic
    };
    // Whose drawing a game filter's Apply renews besides the Stats Manager's grid.
    enum class FilterFor {
        StatsManager, // the Stats Manager's only
        TeamGraphToo  // the team graph's as well: it may have opened the filter and stays open for it
    };

    // ---- What every window reads
    // The Stats Manager's selector index the game filter's Cancel goes back to.
    qint16 filterGameIndex() const { return m_filterGameIndex; }
    // The selector index the graphs show (0 "Game Filter", -1 none), the statistic button
    // (0-19) they show or are about to show, and the player graph's player (its 1-based option).
    qint16 graphGameIndex() const { return m_graphGameIndex; }
    qint16 graphStatIndex() const { return m_graphStatIndex; }
    qint16 graphPlayerIndex() const { return m_graphPlayerIndex; }
    bool statisticHandedOver() const { return m_passing != Passing::None; }
    bool teamGraphTakesFilter() const { return m_filterFor == FilterFor::TeamGraphToo; }

    // ---- The Stats Manager's part
    // Its Filter button: the selector's item Cancel goes back to (none chosen: 0, no game).
    void statsFilterButton(int selectorIndex);
    // Its Team Graphs and Player Graphs buttons: the graphs open on the selector's item.
    void graphsOpenedFromStats(int selectorIndex);
    // Its view switch: the view's first statistic.
    void statsViewSwitched(StatView view);
    // Its closing: first the graphs' game, then, once it really goes, the rest of the graphs' part.
    void statsManagerClosing();
    void statsManagerClosed();

    // ---- The graphs' part
    // A statistic drawn by either graph.
    void statisticDrawn(int index);
    // The team graph's game choice (the pick its opening makes included): the filter is
    // the team graph's too from now on, and the statistic its own unless one was handed to it.
    void teamGraphChoseGame(int gameIndex, qint16 ownStatIndex);
    // The team graph's Filter button: Cancel goes back to the game it showed.
    void teamGraphFilterButton(int gameIndex);
    void teamGraphTakesTheFilter();
    // The team graph has gone: a later Apply is the Stats Manager's only.
    void teamGraphClosed();
    // One graph window opens the other, handing on its statistic (and player).
    void teamGraphOpensPlayerGraph(int gameIndex, qint16 statIndex);
    void playerGraphOpensTeamGraph(int statIndex, int playerIndex);
    // A graph opened has taken what was handed to it.
    void handOverTaken();

    // ---- The game filter's part
    // Its Apply retitled the open team graph.
    void filterRetitledTeamGraph();

    // The team changed: the indices into the old team's games and roster, and the states
    // between its windows, go back to what the program starts with.
    void forgetTeam() { *this = StatsHandOver(); }

private:
    qint16 m_filterGameIndex = 0;
    qint16 m_graphGameIndex = 0;
    qint16 m_graphStatIndex = 0;
    qint16 m_graphPlayerIndex = 0;
    Passing m_passing = Passing::None;
    FilterFor m_filterFor = FilterFor::StatsManager;
};
