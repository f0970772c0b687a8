#include "lineup/LineupGames.h"

#include "lineup/LineupFile.h"

#include <QLocale>

namespace LineupGames {

QList<LineupGame> fromSchedule(const QList<ScheduleRecord>& schedule) {
    QList<LineupGame> out;
    for (const ScheduleRecord& r : schedule) {
        if (r.isPractice()) continue;
        LineupGame g;
        g.gameId = r.GameId;
        g.date = r.GameDate.date();
        g.time = r.GameTime.raw();
        const QString team = RecordText::trimBlanks(r.TeamName.text());
        const QString opponent = RecordText::trimBlanks(r.Opponent.text());
        g.visitor = r.HomeGame == 1 ? opponent : team;
        g.home = r.HomeGame == 1 ? team : opponent;
        out.append(g);
    }
    return out;
}

QList<LineupGame> withLineupFile(const QList<LineupGame>& games, const QString& dataFolder) {
    QList<LineupGame> out;
    for (const LineupGame& g : games)
        if (LineupFile::exists(LineupFileName::path(dataFolder, g.gameId))) out.append(g);
    return out;
}

QString selectorItem(const LineupGame& game) {
    return game.teams() + QStringLiteral("  ") + shortDate(game.date);
}

QString copyItemAtLoad(const LineupGame& game) {
    return game.teams() + QStringLiteral("    ") + shortDate(game.date);
}

QString copyItemRefilled(const LineupGame& game) {
    return game.teams();
}

QString shortDate(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace LineupGames
