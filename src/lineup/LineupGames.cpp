/*
 * Turns schedule records into the Lineup Manager's games, skipping practices, and narrows them to
 * the games whose lineup file exists, found from one folder listing per call. atLoad builds the
 * selector items for every game and the copy list only for games with a file.
 */
#include "lineup/LineupGames.h"

#include "common/records/RepeatedTexts.h"
#include "lineup/LineupFile.h"

#include <QLocale>

namespace LineupGames {

namespace {

// The selector separates teams from date by two blanks, the copy list by four.
const QString SelectorGap = QStringLiteral("  ");
const QString CopyGap = QStringLiteral("    ");

} // namespace

QList<LineupGame> fromSchedule(const QList<ScheduleRecord>& schedule) {
    QList<LineupGame> out;
    out.reserve(schedule.size());
    RepeatedTexts texts;
    for (const ScheduleRecord& r : schedule) {
        if (r.isPractice()) continue;
        LineupGame g;
        g.gameId = r.GameId;
        g.date = r.GameDate.date();
        g.time = texts.raw(r.GameTime);
        const QString team = texts.trimmed(r.TeamName);
        const QString opponent = texts.trimmed(r.Opponent);
        // A HomeGame of 1 names the own team as home; any other value makes it the visitor.
        g.visitor = r.HomeGame == 1 ? opponent : team;
        g.home = r.HomeGame == 1 ? team : opponent;
        out.append(std::move(g));
    }
    return out;
}

QList<LineupGame> withLineupFile(const QList<LineupGame>& games, const QString& dataFolder) {
    const QSet<qint16> withFile = LineupFile::gamesWithFile(dataFolder);
    QList<LineupGame> out;
    out.reserve(withFile.size());
    for (const LineupGame& g : games)
        if (withFile.contains(g.gameId)) out.append(g);
    return out;
}

LoadLists atLoad(const QList<LineupGame>& games, const QString& dataFolder) {
    const QSet<qint16> withFile = LineupFile::gamesWithFile(dataFolder);
    LoadLists lists;
    lists.games.reserve(games.size());
    lists.copyGames.reserve(withFile.size());
    lists.copyItems.reserve(withFile.size());
    for (const LineupGame& g : games) {
        const QString teams = g.teams();
        const QString date = shortDate(g.date);
        lists.games.append(teams + SelectorGap + date);
        // A game without a file still gets its selector item, but nothing in copyGames or
        // copyItems, which stay parallel index for index.
        if (!withFile.contains(g.gameId)) continue;
        lists.copyGames.append(g);
        lists.copyItems.append(teams + CopyGap + date);
    }
    return lists;
}

QString copyItemRefilled(const LineupGame& game) {
    return game.teams();
}

QString shortDate(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace LineupGames
