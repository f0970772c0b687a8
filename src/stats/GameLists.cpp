/*
 * Builds two game lists from the team's schedule and statistics tables. selectorItems walks the
 * schedule once, skips practices and turns each remaining entry into a caption that names the
 * visiting side first. statGames joins each statistics record to every schedule entry with the
 * same game number through a chained index, then reorders the joined list by date with
 * ExchangeOrder. BuildStatGames stores that result in the team state.
 */
#include "stats/GameLists.h"

#include "common/records/RepeatedTexts.h"
#include "stats/ExchangeOrder.h"

#include <QStringBuilder>

#include <vector>

QList<GameLists::SelectorItem> GameLists::selectorItems(const QList<ScheduleRecord>& schedule,
                                                        const QLocale& locale) {
    QList<SelectorItem> items;
    items.reserve(schedule.size());
    RepeatedTexts texts;
    for (const ScheduleRecord& e : schedule) {
        if (e.isPractice()) continue;
        const QString team = texts.trimmed(e.TeamName);
        const QString opponent = texts.trimmed(e.Opponent);
        const bool home = e.HomeGame == 1;
        // HomeGame 1 means the opponent visits: team "Eagles", opponent "Hawks", home gives "Hawks
        // at Eagles"; any other value gives "Eagles at Hawks".
        const QString matchUp = (home ? opponent : team) % u" at " % (home ? team : opponent);
        SelectorItem item;
        item.date = e.GameDate.date();
        item.caption = matchUp % u"  " % locale.toString(item.date, QLocale::ShortFormat).trimmed();
        // Cut to CaptionWidth and then padded with spaces, so a 60-character match-up keeps its
        // first 50 and a 20-character one gains 30 spaces.
        item.shortCaption = matchUp.left(CaptionWidth).leftJustified(CaptionWidth, u' ');
        item.gameId = e.GameId;
        item.time = texts.raw(e.GameTime);
        items.append(std::move(item));
    }
    return items;
}

QList<GameListEntry> GameLists::statGames(const QList<GameStatsRecord>& stats,
                                          const QList<ScheduleRecord>& schedule) {
    // The games by number, each number's entries in schedule order: a game number is
    // 16 bits, so the table is indexed by it directly.
    constexpr int None = -1;
    // first holds each game number's earliest schedule index, and next links each entry to the
    // next one with the same number; -1 ends a chain.
    std::vector<int> first(1 << 16, None), next(size_t(schedule.size()), None);
    // The signed number is read as unsigned, so game -1 lands in slot 65535 rather than at a
    // negative index.
    const auto slot = [](qint16 id) { return size_t(quint16(id)); };
    // Walking backwards and pushing each entry onto the front of its chain leaves every chain in
    // schedule order.
    for (int g = int(schedule.size()) - 1; g >= 0; --g)
        if (schedule[g].GameType > ScheduleRecord::Practice) {
            next[size_t(g)] = first[slot(schedule[g].GameId)];
            first[slot(schedule[g].GameId)] = g;
        }

    // Every statistics record in file order, with each schedule entry of its game.
    QList<GameListEntry> joined;
    QList<qint64> days;
    for (const GameStatsRecord& s : stats)
        for (int g = first[slot(s.GameId)]; g != None; g = next[size_t(g)]) {
            const ScheduleRecord& r = schedule[g];
            GameListEntry e;
            e.GameId = r.GameId;
            e.Opponent = r.Opponent;
            e.GameType = r.GameType;
            e.GameDate = r.GameDate.date();
            joined.append(e);
            // Julian day numbers run parallel to joined, so the sort compares whole dates.
            days.append(e.GameDate.toJulianDay());
        }

    // Games of one date stay in the order the exchange sort leaves them (ExchangeOrder).
    QList<GameListEntry> games;
    games.reserve(joined.size());
    // Each index picks an entry of joined, so the date order carries the full entries.
    for (qsizetype i : ExchangeOrder::of(days))
        games.append(joined[i]);
    return games;
}

void GameLists::BuildStatGames(TeamState& state) {
    state.statGames = statGames(state.statsRecords, state.scheduleRecords);
}
