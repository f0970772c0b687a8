#pragma once

#include "common/records/GameListEntry.h"
#include "common/records/GameStatsRecord.h"
#include "stats/FilterConditions.h"
#include "stats/StatColumns.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// Each player's statistics summed over the games with statistics that meet the filter's
// conditions, as the Stats Manager's grid shows them read-only: the texts of every cell,
// the summed period goals of both sides, and the games won, lost and tied.
namespace FilterTotals {

struct Input {
    const QList<GameListEntry>* games = nullptr;     // statGames, oldest first
    const QList<GameStatsRecord>* records = nullptr; // statsRecords
    QList<qint16> rowPlayerIds;                      // the grid's rows in roster order
    StatView view = StatView::Skater;
    double minutesPerGame = 0;
    const FilterConditions* conditions = nullptr; // none: no game is totalled
};

struct Result {
    // Cell texts by column, rows 0 .. players - 1 then the TOTALS row; zeros already empty.
    std::array<QStringList, StatColumn::Count> cells;
    // Goals of periods 1-3 and overtime, own team [0] and opponent [1]; empty texts when
    // no game was totalled (the total box is the grid's own sum of these).
    std::array<std::array<QString, 4>, 2> periods;
    int games = 0;
    int wins = 0, losses = 0, ties = 0;
};

Result compute(const Input& input);

} // namespace FilterTotals
