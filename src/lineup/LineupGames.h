#pragma once

#include "common/ScheduleRecord.h"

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

// What the screen's load puts in its two lists: every game's selector item, and the games
// that have a lineup file with their copy-list items. Each game's date is written once.
struct LoadLists {
    QStringList games;
    QList<LineupGame> copyGames;
    QStringList copyItems;
};
LoadLists atLoad(const QList<LineupGame>& games, const QString& dataFolder);

// The game selector's item: teams, two blanks, the date as the system writes it short.
QString selectorItem(const LineupGame& game);
// The copy-source list's item as the screen's load writes it (four blanks and the short
// date) and as a later refill writes it (the teams alone).
QString copyItemAtLoad(const LineupGame& game);
QString copyItemRefilled(const LineupGame& game);

// The system's short date ("the date as Windows would write it").
QString shortDate(const QDate& date);

} // namespace LineupGames
