#include "stats/GameLists.h"

using RecordText::trimBlanks;

QList<GameLists::SelectorItem> GameLists::selectorItems(const QList<ScheduleRecord>& schedule,
                                                        const QLocale& locale) {
    QList<SelectorItem> items;
    for (const ScheduleRecord& e : schedule) {
        if (e.isPractice()) continue;
        const QString team = trimBlanks(e.TeamName.text());
        const QString opponent = trimBlanks(e.Opponent.text());
        const bool home = e.HomeGame == 1;
        const QString matchUp = (home ? opponent : team) + QStringLiteral(" at ") + (home ? team : opponent);
        SelectorItem item;
        item.date = e.GameDate.date();
        item.caption =
            matchUp + QStringLiteral("  ") + locale.toString(item.date, QLocale::ShortFormat).trimmed();
        item.shortCaption = matchUp.left(CaptionWidth).leftJustified(CaptionWidth, u' ');
        item.gameId = e.GameId;
        item.time = e.GameTime.raw();
        items.append(item);
    }
    return items;
}

void GameLists::setGameCaptions(TeamState& state, const QList<SelectorItem>& items) {
    state.gameCaptions.clear();
    for (const SelectorItem& item : items)
        state.gameCaptions.append(item.shortCaption);
}

QList<GameListEntry> GameLists::statGames(const QList<GameStatsRecord>& stats,
                                          const QList<ScheduleRecord>& schedule) {
    QList<GameListEntry> games;
    for (const GameStatsRecord& s : stats)
        for (const ScheduleRecord& g : schedule)
            if (s.GameId == g.GameId && g.GameType > ScheduleRecord::Practice) {
                GameListEntry e;
                e.GameId = g.GameId;
                e.Opponent = g.Opponent;
                e.GameType = g.GameType;
                e.GameDate = g.GameDate.date();
                games.append(e);
            }
    // The exchange sort as it always ran: it decides where games of one date end up.
    for (qsizetype i = 0; i < games.size(); ++i)
        for (qsizetype j = 0; j <= i; ++j)
            if (games[i].GameDate < games[j].GameDate) games.swapItemsAt(i, j);
    return games;
}

void GameLists::BuildStatGames(TeamState& state) {
    state.statGames = statGames(state.statsRecords, state.scheduleRecords);
}
