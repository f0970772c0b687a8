#pragma once

#include "common/team/TeamState.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// The two lists of games the Stats Manager prepares when it opens: the items of its game
// selector, and the games that have statistics.
namespace GameLists {

// One game of the selector (after its first item, "Game Filter").
struct SelectorItem {
    QString caption;      // "Hawks at Eagles  1/10/03"
    QString shortCaption; // the same without its date, padded or cut to 50 characters
    qint16 gameId = 0;
    QDate date;
    QString time; // all ten characters of the stored time
};

inline const QString FilterItem = QStringLiteral("Game Filter");
inline constexpr int CaptionWidth = 50;

// Every scheduled entry that is not a practice, in schedule order; the date in the
// locale's short format.
QList<SelectorItem> selectorItems(const QList<ScheduleRecord>& schedule, const QLocale& locale);

// The games that have a statistics record and a schedule entry of type 2 or more,
// oldest first, games of one date in the order the exchange sort leaves them
// (ExchangeOrder).
QList<GameListEntry> statGames(const QList<GameStatsRecord>& stats, const QList<ScheduleRecord>& schedule);
// Rebuilds state.statGames.
void BuildStatGames(TeamState& state);

} // namespace GameLists
