#pragma once

#include <QList>
#include <QString>

#include <array>

class PrintSurface;

// What the stat sheet prints, as the Stats Manager shows it when Print is clicked: one
// game or the totals over the filtered games, in the skater or the goalie view.
struct StatSheet {
    // One grid row: the name cell ("TOTALS" on the last row) and the cells by grid column
    // number (13 is the points column `t13`, n is `Tn` otherwise; 0 is not used).
    struct Row {
        QString name;
        std::array<QString, 20> cells;
    };

    QString teamName;
    bool goalieView = false;
    bool filterView = false; // the totals over the filtered games
    QString gameText;        // the game selector's text
    QString date;
    QString time;
    QString filterText;                          // the filter description
    QString home, away;                          // the names of the score box rows
    std::array<QString, 5> homeGoals, awayGoals; // periods 1 to 3, overtime, game
    int playerCount = 0;
    QList<Row> rows; // playerCount player rows and the totals row
    QString notes;

    QString title() const;
    // Everything below the title. False when the grid has fewer rows than it should; the
    // caller then ends the printout as a failure with what was printed so far.
    bool printBody(PrintSurface& surface) const;

    static constexpr double TitleSize = 12;
};
