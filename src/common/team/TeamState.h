#pragma once

#include "common/records/GameListEntry.h"
#include "common/records/GameStatsRecord.h"
#include "common/records/LineRecord.h"
#include "common/records/LocationRecord.h"
#include "common/records/PlayerCounterRecord.h"
#include "common/records/PlayerRecord.h"
#include "common/records/ScheduleRecord.h"
#include "common/records/TeamInfoRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The tables and values of the active team that every screen shares. One instance is
// owned by the application and handed to every form by reference.
//
// Tables are 0-based lists holding exactly their records: the design's entry k is
// element k - 1, and a count is the list's size.
struct TeamState {
    enum Manager : qint16 {
        NoManager = 0,
        TeamManager = 1,
        ScheduleManager = 2,
        LineupManager = 3,
        StatsManager = 4
    };

    // Tables
    QList<PlayerRecord> playerRecords;               // roster order
    std::array<TeamInfoRecord, 2> teamInfoRecords{}; // [0] is the team, [1] record 2 as read
    std::array<PlayerCounterRecord, 2> playerCounters{};
    QList<ScheduleRecord> scheduleRecords; // oldest date first
    QList<GameStatsRecord> statsRecords;   // file order
    QList<LocationRecord> locationRecords;

    int playerCount() const { return int(playerRecords.size()); }
    int scheduleCount() const { return int(scheduleRecords.size()); }
    int statsCount() const { return int(statsRecords.size()); }
    int locationCount() const { return int(locationRecords.size()); }

    // The active team's folder, ending in '/'; empty when no team is loaded.
    QString dataFolder;
    QString dataFile(const QString& name) const { return dataFolder + name; }
    // The team files that the last load's message names as not to be opened, or damaged
    // and not copied aside, until the Team Manager's opening save on that team has run:
    // that save, which comes after the message, does not name one of them a second time.
    QStringList filesNamedByLoad;

    bool noTeam = false;
    QString teamName;
    // The name the team information holds, without the blanks at either end: the one
    // place the team's name is trimmed.
    QString storedTeamName() const;
    void takeTeamName() { teamName = storedTeamName(); }
    qint16 minutesPerGame = 0;
    qint16 lastPlayerId = 0;
    qint16 lastGameId = 0;
    bool changesMade = false;
    qint16 activeManager = NoManager;
    // What screenMode holds: the screen that opened the calendar (and so what a pick in it
    // does).
    enum ScreenMode : qint16 {
        BirthDateMode = 1,       // the Team Manager's birth date
        EntryDateMode = 3,       // the Schedule Manager's date button
        AfterBrowseMode = 12,    // View Calendar once a day is picked
        BrowseMode = 99,         // View Calendar
        FilterDateMode = 490,    // the game filter's From and To
        PrintScheduleMode = 999, // File > Print Schedule
    };
    qint16 screenMode = 0;
    qint16 savedScreenMode = 0; // what Print Schedule puts back when the calendar closes
    qint16 helpContext = 0;
    QDateTime pickedDate;
    // What filterDateTarget holds: the game filter's date that a pick in the calendar
    // fills (0: none); the calendar puts it back to 0 once it has filled it.
    enum FilterDateTarget : qint16 {
        FillFromDate = 1, // From
        FillToDate = 2,   // To
    };
    qint16 filterDateTarget = 0;
    // What filterDateCode holds: the game filter's date the calendar filled last, so that
    // the filter's recount moves the other date when the two cross (0: none, or settled).
    enum FilterDateCode : qint16 {
        FromDatePicked = 5,
        ToDatePicked = 10,
    };
    qint16 filterDateCode = 0;
    qint16 selectedGame = 0;
    // What teamFormMode holds: the command the team files dialog opens for.
    enum TeamFormMode : qint16 {
        SelectTeamMode = 1, // Apply the team chosen (Teams > Select, and every other opening)
        AddTeamMode = 2,    // Teams > Add
        DeleteTeamMode = 3, // Teams > Delete
    };
    qint16 teamFormMode = 0;
    QString selectedTeamName;
    QString htmlPagePath;
    bool emailMode = false;

    // Graphs: kept for the run.
    qint16 playerGraphType = 0; // 3 bars, 6 line, 0 not chosen yet

    // Game statistics: the games with statistics, oldest first, as the Stats Manager,
    // the game filter and the player graph list them.
    QList<GameListEntry> statGames;

    // Lineups: the chosen game's lines, its lineup file's records in file order (filled
    // when a game is chosen in the Lineup Manager); the summary's request that the Lineup
    // Manager reload its game.
    QList<LineRecord> lineRecords;
    int lineRecordCount() const { return int(lineRecords.size()); }
    bool reloadLineup = false;
    // What View Summary hands the lineup summary: the game selector's text and the date
    // and time boxes as the Lineup Manager showed them.
    QString summaryGameText;
    QString summaryDate;
    QString summaryTime;

    // Empties every team table and the values derived from them; leaves no team active.
    void clearTeam();
};
