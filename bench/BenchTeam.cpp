/*
 * Builds a synthetic team, writes it as the program's data files and measures the memory of
 * loading and saving it. tables fills a TeamState with schedule, statistics, players, locations
 * and team info, each computed from its index so every run gives the same data. write saves each
 * table with RecordFile::saveRebuilt, optionally adds one lineup file per game, and returns the
 * size of the six table files. loadPeakBytes and savePeakBytes read /proc/self/status around
 * TeamLoader::readTeamFiles and StatsFile::WriteStatsFile to measure how far the resident size
 * peaks.
 */
#include "BenchTeam.h"

#include "BenchCheck.h"
#include "common/files/RecordFile.h"
#include "common/team/TeamLoader.h"
#include "common/team/TeamState.h"
#include "lineup/LineupFile.h"
#include "stats/StatsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <random>

namespace {

// The six table files that tableBytes adds up; lineup files are not counted.
const QStringList kFiles = {QStringLiteral("schedule.dah"), QStringLiteral("stats.dah"),
                            QStringLiteral("teammem.dah"),  QStringLiteral("fields.dah"),
                            QStringLiteral("admin.dah"),    QStringLiteral("playercnt.dah")};

// Names of several lengths; tables clamps the opponent count to the size of this list.
const QStringList kOpponents = {QStringLiteral("Hawks"),
                                QStringLiteral("Grizzly Bears"),
                                QStringLiteral("River Hawks"),
                                QStringLiteral("St. Mary's Saints"),
                                QStringLiteral("North Shore Ice Dogs Junior B"),
                                QStringLiteral("Wolves"),
                                QStringLiteral("Lakeside Lumberjacks"),
                                QStringLiteral("Kings"),
                                QStringLiteral("Flyers"),
                                QStringLiteral("Valley Thunder"),
                                QStringLiteral("Bulldogs"),
                                QStringLiteral("Mountain View Avalanche")};

QList<PlayerRecord> players() {
    QList<PlayerRecord> out;
    for (int i = 0; i < 25; ++i) {
        PlayerRecord p;
        p.FirstName.set(QStringLiteral("First%1").arg(i));
        // Last names run from 25 down to 1, so sorting by last name is not sorting by id.
        p.LastName.set(QStringLiteral("Last%1").arg(25 - i));
        p.SweaterNumber.set(QString::number(i + 2));
        // Days run from 1 to 25, which every month has, while the months cycle from January to
        // December.
        p.BirthDate.set(QDate(1990, 1 + i % 12, 1 + i).toString(QStringLiteral("MMMM dd, yyyy")));
        p.PlayerId = qint16(i + 1);
        out.append(p);
    }
    return out;
}

// Each value is computed from the game index g and the player p, so every run writes the same
// data. For g=3, p=4: minutes 17, shots 12%7=5, goals 7%3=1, assists 0, points 1, plus-minus
// (7%5)/2-1 = 0.
GameStatsRecord statsOf(qint16 gameId, int g) {
    GameStatsRecord s;
    s.GameId = gameId;
    for (int p = 0; p < 25; ++p) {
        s.PlayerIds[p] = qint16(p + 1);
        s.PeriodsPlayed[p] = 3;
        s.MinutesPlayed[p] = qint16(10 + (g + p) % 20);
        s.ShotsOnGoal[p] = qint16((g * p) % 7);
        s.Goals[p] = qint16((g + p) % 3);
        s.Assists[p] = qint16(p % 2);
        s.Points[p] = qint16(s.Goals[p] + s.Assists[p]);
        s.PlusMinus[p] = float((g + p) % 5) / 2 - 1;
    }
    s.GoalieMinutesPlayed[0] = 45;
    s.GoalsAgainst[0] = qint16(g % 5);
    s.Saves[0] = qint16(20 + g % 9);
    s.GameNotes.set(QStringLiteral("Game %1: strong shift by the second line.").arg(g));
    s.TeamGoals = {1, 1, qint16(g % 3), 0, qint16(2 + g % 3)};
    s.OpponentGoals = {1, 0, 1, 0, 2};
    return s;
}

} // namespace

TeamState BenchTeam::tables(int games, int opponents) {
    // Clamped to 1..12: 0 opponents become 1 and 20 become 12.
    opponents = std::clamp(opponents, 1, int(kOpponents.size()));
    TeamState s;
    const QDate opening(2003, 9, 1);
    for (int i = 0; i < games; ++i) {
        ScheduleRecord r;
        r.GameId = qint16(i + 1);
        r.TeamName.set(QStringLiteral("Eagles"));
        r.Opponent.set(kOpponents[i % opponents]);
        r.HomeGame = qint16(i % 2);
        // Oldest first; every fifth day holds two games.
        r.GameDate.setDate(opening.addDays(i - i / 5));
        r.GameTime.set(i % 2 ? QStringLiteral("7:00 PM") : QStringLiteral("4:30 PM"));
        r.Location.set(QStringLiteral("Rink %1").arg(i % 7));
        // Game types cycle through 2, 3 and 4.
        r.GameType = qint16(2 + i % 3);
        r.TeamScore = qint16(i % 6);
        r.OpponentScore = qint16((i * 7) % 5);
        s.scheduleRecords.append(r);
        s.statsRecords.append(statsOf(r.GameId, i));
    }
    // The last game id equals the highest GameId just assigned.
    s.lastGameId = qint16(games);
    // Statistics are saved game by game as the coach enters them, not in schedule order.
    std::mt19937 shuffle(20031012);
    std::shuffle(s.statsRecords.begin(), s.statsRecords.end(), shuffle);

    s.playerRecords = players();
    for (int i = 0; i < 7; ++i) {
        LocationRecord l;
        l.Location.set(QStringLiteral("Rink %1").arg(i));
        s.locationRecords.append(l);
    }
    s.teamInfoRecords[0].TeamName.set(QStringLiteral("Eagles"));
    s.teamInfoRecords[0].GameMinutes = 45;
    s.playerCounters[0] = {25, 0};
    s.takeTeamName();
    s.minutesPerGame = 45;
    return s;
}

qint64 BenchTeam::write(const QString& folder, int games, bool lineupFiles, int opponents) {
    QDir().mkpath(folder);
    TeamState s = tables(games, opponents);
    // The data folder is kept with a trailing slash, whichever form the caller passed.
    s.dataFolder = folder.endsWith(u'/') ? folder : folder + u'/';
    // Any table that cannot be saved ends the benchmark through mustSucceed, with the file's
    // error.
    mustSucceed(RecordFile::saveRebuilt(s.dataFile(QStringLiteral("teammem.dah")), s.playerRecords));
    mustSucceed(RecordFile::saveRebuilt(s.dataFile(QStringLiteral("schedule.dah")), s.scheduleRecords));
    mustSucceed(RecordFile::saveRebuilt(s.dataFile(QStringLiteral("stats.dah")), s.statsRecords));
    mustSucceed(RecordFile::saveRebuilt(s.dataFile(QStringLiteral("fields.dah")), s.locationRecords));
    // The team-info and player-counter files each hold a single record.
    mustSucceed(RecordFile::saveRebuilt(s.dataFile(QStringLiteral("admin.dah")),
                                        QList<TeamInfoRecord>{s.teamInfoRecords[0]}));
    mustSucceed(RecordFile::saveRebuilt(s.dataFile(QStringLiteral("playercnt.dah")),
                                        QList<PlayerCounterRecord>{s.playerCounters[0]}));

    if (lineupFiles)
        for (const ScheduleRecord& r : std::as_const(s.scheduleRecords)) {
            LineRecord line;
            line.GameId = r.GameId;
            line.LineNumber = 1;
            // Every line holds player ids 1 to 25, the ids players() gives.
            for (int j = 1; j <= 25; ++j)
                line.PlayerIds[j] = qint16(j);
            // One lineup file per game, at the path LineupFileName gives for that game's id.
            mustSucceed(LineupFile::write(LineupFileName::path(s.dataFolder, r.GameId), {line}));
        }
    return tableBytes(s.dataFolder);
}

qint64 BenchTeam::tableBytes(const QString& folder) {
    qint64 total = 0;
    for (const QString& name : kFiles)
        total += QFileInfo(QDir(folder).filePath(name)).size();
    return total;
}

namespace {

// A field of /proc/self/status, in bytes.
qint64 statusBytes(const QByteArray& field) {
    QFile f(QStringLiteral("/proc/self/status"));
    // Returns 0 when the status file cannot be read or the field is not found.
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// The peak starts again from the resident size of now.
bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Returns false when the file cannot be opened or the single byte is not written, so a peak
    // that was not reset is never reported.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

TeamState emptyTables(const QString& folder) {
    TeamState state;
    state.dataFolder = folder.endsWith(u'/') ? folder : folder + u'/';
    return state;
}

} // namespace

qint64 BenchTeam::loadPeakBytes(const QString& folder) {
    TeamState state = emptyTables(folder);
    const SystemClock clock;
    // -1 marks a measurement that could not be made, so it is not mistaken for zero growth.
    if (!resetPeak()) return -1;
    // The baseline is taken after the reset, so the difference is the peak growth during the load
    // alone.
    const qint64 before = statusBytes("VmRSS:");
    TeamLoader::readTeamFiles(state, clock);
    return statusBytes("VmHWM:") - before;
}

BenchTeam::SavePeak BenchTeam::savePeakBytes(const QString& folder) {
    TeamState state = emptyTables(folder);
    const SystemClock clock;
    // The first figure counts from before the load, the loaded tables included; the second counts
    // from after the load, the save's peak alone.
    const qint64 beforeLoad = statusBytes("VmRSS:");
    TeamLoader::readTeamFiles(state, clock);
    if (!resetPeak()) return {};
    const qint64 beforeSave = statusBytes("VmRSS:");
    // A save that fails ends the benchmark through mustSucceed.
    mustSucceed(StatsFile::WriteStatsFile(state, 0));
    const qint64 peak = statusBytes("VmHWM:");
    return {peak - beforeLoad, peak - beforeSave};
}
