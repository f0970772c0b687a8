#pragma once

#include "common/records/GameListEntry.h"
#include "common/records/GameStatsRecord.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// The player graph's fill: one statistic of one player, one point per game that has
// statistics (oldest first), with the value axis, the title and the line under the graph.
// A pure function of the records; the window hands the result to its graph.
namespace PlayerGraphSeries {

struct Input {
    const QList<GameStatsRecord>* stats = nullptr;
    const QList<GameListEntry>* games = nullptr; // statGames
    qint16 playerId = 0;
    QString playerCaption; // "12  Ann  Lee", the player's option as shown
    int index = 0;         // stat button 0-19
    bool goalieView = false;
    int minutesPerGame = 0;
    QLocale locale; // the labels' month abbreviations and date separator, the total's decimal separator
};

struct Series {
    bool drawn = false; // the index has a statistic in the view
    int pointCount = 0; // one per game of the list
    // Per point, from point 1; two records of one game give two points, so these can be
    // longer than pointCount.
    QList<QString> labels;
    QList<std::optional<double>> values; // nullopt: the player has no slot in that game
    double scaleBottom = 0;
    double scaleTop = 100;
    QString title;
    QString footer;
};

Series fill(const Input& in);

// "Jan05/03": the locale's month abbreviation, day, date separator, two-digit year
// ("Jan05.03" in German).
QString pointLabel(const QDate& date, const QLocale& locale);
// The axis top: the largest value rounded up to a multiple of 10.
int roundedTop(int largest);

} // namespace PlayerGraphSeries
