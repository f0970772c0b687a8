#pragma once

#include "stats/StatColumns.h"

#include <QtGlobal>

// What the Stats Manager, the two graphs and the game filter hand each other, kept for the
// program's run: the game the filter's Cancel goes back to, the game, statistic and player
// the graphs show, the statistic the team graph drew last, and two states of the hand-over
// between these windows.
//
// Every window reads all of it, const. Each one writes only its own part, through a face of
// its own steps (StatsManagerSteps, TeamGraphSteps, PlayerGraphSteps, FilterSteps) made
// from the hand-over itself: the program context holds it writable and gives each window
// its face as it makes the window; the Stats Manager takes its own from its Editor. No field
// is written from outside. A team change forgets the old team's part (forgetTeam).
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

    class StatsManagerSteps;
    class TeamGraphSteps;
    class PlayerGraphSteps;
    class FilterSteps;

    // ---- What every window reads
    // The Stats Manager's selector index the game filter's Cancel goes back to.
    qint16 filterGameIndex() const { return m_filterGameIndex; }
    // The selector index the graphs show (0 "Game Filter", -1 none), the statistic button
    // (0-19) they show or are about to show, and the player graph's player (its 1-based option).
    qint16 graphGameIndex() const { return m_graphGameIndex; }
    qint16 graphStatIndex() const { return m_graphStatIndex; }
    qint16 graphPlayerIndex() const { return m_graphPlayerIndex; }
    // The statistic the team graph drew last, which it takes back at its next opening
    // unless one is handed to it (its window goes at every close).
    qint16 teamGraphStatIndex() const { return m_teamGraphStatIndex; }
    bool statisticHandedOver() const { return m_passing != Passing::None; }
    bool teamGraphTakesFilter() const { return m_filterFor == FilterFor::TeamGraphToo; }

    // The team changed: the indices into the old team's games and roster, and the states
    // between its windows, go back to what the program starts with. The team graph's own
    // statistic stays: its buttons are the same for every team.
    void forgetTeam();

private:
    qint16 m_filterGameIndex = 0;
    qint16 m_graphGameIndex = 0;
    qint16 m_graphStatIndex = 0;
    qint16 m_graphPlayerIndex = 0;
    qint16 m_teamGraphStatIndex = 0;
    Passing m_passing = Passing::None;
    FilterFor m_filterFor = FilterFor::StatsManager;
};

// The Stats Manager's steps.
class StatsHandOver::StatsManagerSteps {
public:
    explicit StatsManagerSteps(StatsHandOver& handOver) : m_h(handOver) {}
    // Its Filter button: the selector's item Cancel goes back to (none chosen: 0, no game).
    void statsFilterButton(int selectorIndex);
    // Its Team Graphs and Player Graphs buttons: the graphs open on the selector's item.
    void graphsOpenedFromStats(int selectorIndex);
    // Its view switch: the view's first statistic.
    void statsViewSwitched(StatView view);
    // Its closing: first the graphs' game, then, once it really goes, the rest of the graphs' part.
    void statsManagerClosing();
    void statsManagerClosed();

private:
    StatsHandOver& m_h;
};

// The team graph's steps.
class StatsHandOver::TeamGraphSteps {
public:
    explicit TeamGraphSteps(StatsHandOver& handOver) : m_h(handOver) {}
    const StatsHandOver& read() const { return m_h; }
    // A statistic drawn: the graphs' and the team graph's own.
    void statisticDrawn(int index);
    // Its game choice (the pick its opening makes included): the filter is the team
    // graph's too from now on, and the statistic its own unless one was handed to it.
    void teamGraphChoseGame(int gameIndex);
    // Its Filter button: Cancel goes back to the game it showed.
    void teamGraphFilterButton(int gameIndex);
    void teamGraphTakesTheFilter();
    // It has gone: a later Apply is the Stats Manager's only.
    void teamGraphClosed();
    // Its Player Graphs button hands on its game and its own statistic.
    void teamGraphOpensPlayerGraph(int gameIndex);
    // What was handed to it has been taken.
    void handOverTaken();

private:
    StatsHandOver& m_h;
};

// The player graph's steps.
class StatsHandOver::PlayerGraphSteps {
public:
    explicit PlayerGraphSteps(StatsHandOver& handOver) : m_h(handOver) {}
    const StatsHandOver& read() const { return m_h; }
    // A statistic drawn.
    void statisticDrawn(int index);
    // Its Team Graphs button hands on its statistic and player.
    void playerGraphOpensTeamGraph(int statIndex, int playerIndex);
    // What was handed to it has been taken.
    void handOverTaken();

private:
    StatsHandOver& m_h;
};

// The game filter's steps.
class StatsHandOver::FilterSteps {
public:
    explicit FilterSteps(StatsHandOver& handOver) : m_h(handOver) {}
    const StatsHandOver& read() const { return m_h; }
    // Its Apply retitled the open team graph.
    void filterRetitledTeamGraph();

private:
    StatsHandOver& m_h;
};
