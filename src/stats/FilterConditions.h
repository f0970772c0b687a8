#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The conditions of the game filter: the games dated FROM to TO (both days included) of a
// game type against an opponent. The filter's count and the Stats Manager's totals over
// filtered games both take them.
struct FilterConditions {
    QDate from, to;
    QString opponent; // as the filter shows it: " ALL TEAMS" for every opponent, or a name
    qint16 type = 0;  // 0 every type, 2 regular, 3 playoff, 4 tournament games
};
