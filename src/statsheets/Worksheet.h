#pragma once

#include "common/records/PlayerRecord.h"

#include <QList>
#include <QString>

class PrintSurface;

// The blank worksheet on which a game's statistics are written down by hand: the game's
// title, an empty score box, a ruled row for every player of the roster and a ruled
// column for every statistic that is typed in, for skaters or for goalies.
struct Worksheet {
    QString teamName;
    bool goalieView = false;
    // The game as the Stats Manager shows it; over the filter totals the selector reads
    // "Game Filter" and the date is the one still shown.
    QString gameText;
    QString date;
    QString time;
    QString home, away;
    QList<PlayerRecord> players; // the roster, not the grid

    QString title() const;
    // Everything below the title, the rules last.
    void printBody(PrintSurface& surface) const;

    static constexpr double TitleSize = 10;
};
