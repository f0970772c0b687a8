#pragma once

#include "common/records/ScheduleRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A game as the Lineup Manager's lists show it: every schedule entry but a practice, in
// the schedule's order, the visiting side named first.
struct LineupGame {
    qint16 gameId = 0;
    QDate date;
    QString time;    // as stored, up to 10 characters
    QString visitor; // trimmed
    QString home;    // trimmed

    QString teams() const { return visitor + QStringLiteral(" at ") + home; }
};

namespace LineupGames {

QList<LineupGame> fromSchedule(const QList<ScheduleRecord>& schedule);
// The games whose lineup file exists in the team folder.
QList<LineupGame> withLineupFile(const QList<LineupGame>& games, const QString& dataFolder);

// What the screen's load puts in its two lists: every game's selector item (teams, two
// blanks, the short date), and the games that have a lineup file with their copy-list
// items (teams, four blanks, the short date). Each game's date is written once.
struct LoadLists {
    QStringList games;
    QList<LineupGame> copyGames;
    QStringList copyItems;
};
LoadLists atLoad(const QList<LineupGame>& games, const QString& dataFolder);

// The copy-source list's item as a refill after a save or delete writes it: the teams
// alone (the load writes the date too, see atLoad).
QString copyItemRefilled(const LineupGame& game);

// The system's short date ("the date as Windows would write it").
QString shortDate(const QDate& date);

} // namespace LineupGames
