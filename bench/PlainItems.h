#pragma once

#include "common/records/ScheduleRecord.h"
#include "stats/GameLists.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The items of the selectors that list every game, as a plain program makes them from the
// team's rows: the floors of the screens' openings make them inside their clock, as the
// screens make their own.
namespace PlainItems {

// What a plain job makes its items from.
struct Rows {
    const QList<ScheduleRecord>& schedule;
    // The Stats Manager's games, which it made before the team graph opens.
    const QList<GameLists::SelectorItem>& madeByStats;
    QString dataFolder; // ends in "/"
};

// The plain jobs, one per kind of game list; Copied is a list that does not grow with the
// games (a selector's fixed items), copied anew.
enum class Job : qint32 {
    Copied,
    // The Stats Manager's games: "Game Filter", then "Hawks at Eagles  1/9/03" for each.
    Captions,
    // The team graph's games: "Game Filter", then the Stats Manager's captions without date.
    CaptionsListed,
    // The Lineup Manager's games: "Hawks at Eagles  1/9/03" for each.
    LineupGames,
    // The Lineup Manager's copy list: "Hawks at Eagles    1/9/03" for each game whose
    // lineup file the team folder lists.
    LineupCopies,
};

// The items of the selectors of one window, each list made once by its job: the Lineup
// Manager's two lists are made in one pass over the schedule, as the screen makes them.
struct LineupLists;
class Made {
public:
    explicit Made(const Rows& rows);
    // The job's items; a list goes to the first selector that asks for it.
    QStringList items(Job job);

private:
    const Rows& m_rows;
    std::shared_ptr<LineupLists> m_lineup;
};

// The items of one job alone.
QStringList make(Job job, const Rows& rows);

// The job whose items are exactly these, Copied when none is.
Job jobOf(const QStringList& items, const Rows& rows);

} // namespace PlainItems
