// Loading a full team into the shared tables and saving each table, each beside reading
// or writing the same bytes with plain file I/O. The ratio is what matters.
#include "BenchCheck.h"
#include "common/RecordFile.h"
#include "common/TeamLoader.h"
#include "roster/Roster.h"
#include "schedule/Schedule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct FullTeam {
    QTemporaryDir dir;
    TeamState state;
    SystemClock clock;

    FullTeam() {
        state.dataFolder = dir.path() + u'/';
        QList<PlayerRecord> players;
        for (int i = 0; i < 25; ++i) {
            PlayerRecord p;
            p.FirstName.set(QStringLiteral("First%1").arg(i));
            p.LastName.set(QStringLiteral("Last%1").arg(25 - i));
            p.BirthDate.set(QStringLiteral("March 15, 1990"));
            p.PlayerId = qint16(i + 1);
            players.append(p);
        }
        QList<ScheduleRecord> games;
        QList<GameStatsRecord> stats;
        for (int i = 0; i < 300; ++i) {
            ScheduleRecord g;
            g.GameId = qint16(i + 1);
            g.GameDate.setDate(QDate(2003, 1, 1).addDays(i));
            g.Opponent.set(QStringLiteral("Opponent %1").arg(i % 12));
            games.append(g);
            GameStatsRecord s;
            s.GameId = qint16(i + 1);
            stats.append(s);
        }
        QList<LocationRecord> rinks;
        for (int i = 0; i < 50; ++i) {
            LocationRecord l;
            l.Location.set(QStringLiteral("Rink %1").arg(i));
            rinks.append(l);
        }
        mustSucceed(RecordFile::saveRebuilt(state.dataFile(QStringLiteral("teammem.dah")), players));
        mustSucceed(RecordFile::saveRebuilt(state.dataFile(QStringLiteral("schedule.dah")), games));
        mustSucceed(RecordFile::saveRebuilt(state.dataFile(QStringLiteral("stats.dah")), stats));
        mustSucceed(RecordFile::saveRebuilt(state.dataFile(QStringLiteral("fields.dah")), rinks));
        TeamInfoRecord info;
        info.TeamName.set(QStringLiteral("Eagles"));
        mustSucceed(RecordFile::saveRebuilt(state.dataFile(QStringLiteral("admin.dah")),
                                            QList<TeamInfoRecord>{info}));
        mustSucceed(RecordFile::saveRebuilt(state.dataFile(QStringLiteral("playercnt.dah")),
                                            QList<PlayerCounterRecord>{{25, 0}}));
        TeamLoader::readTeamFiles(state, clock);
    }
};

FullTeam& team() {
    static FullTeam t;
    return t;
}

const QStringList kFiles = {QStringLiteral("schedule.dah"), QStringLiteral("stats.dah"),
                            QStringLiteral("teammem.dah"),  QStringLiteral("fields.dah"),
                            QStringLiteral("admin.dah"),    QStringLiteral("playercnt.dah")};

void BM_LoadTeam(benchmark::State& s) {
    TeamState state;
    state.dataFolder = team().state.dataFolder;
    for (auto _ : s) {
        TeamLoader::readTeamFiles(state, team().clock);
        benchmark::DoNotOptimize(state.playerRecords.data());
    }
}

void BM_PlainReadSameFiles(benchmark::State& s) {
    for (auto _ : s)
        for (const QString& name : kFiles) {
            QFile f(team().state.dataFile(name));
            f.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(f.readAll());
        }
}

void BM_SaveRoster(benchmark::State& s) {
    for (auto _ : s)
        mustSucceed(Roster::WriteRosterFile(team().state));
}

void BM_SaveSchedule(benchmark::State& s) {
    for (auto _ : s)
        mustSucceed(Schedule::WriteScheduleFile(team().state));
}

void BM_SaveStats(benchmark::State& s) {
    for (auto _ : s)
        mustSucceed(RecordFile::saveInPlace(team().state.dataFile(QStringLiteral("stats.dah")),
                                            team().state.statsRecords));
}

template <int Which> void BM_PlainWrite(benchmark::State& s) {
    const QString name = kFiles[Which];
    const QString path = team().state.dataFile(QStringLiteral("plain-") + name);
    QFile src(team().state.dataFile(name));
    src.open(QIODevice::ReadOnly);
    const QByteArray bytes = src.readAll();
    for (auto _ : s) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
    }
}

} // namespace

BENCHMARK(BM_LoadTeam);
BENCHMARK(BM_PlainReadSameFiles);
BENCHMARK(BM_SaveRoster);
BENCHMARK(BM_PlainWrite<2>)->Name("BM_PlainWriteRosterBytes");
BENCHMARK(BM_SaveSchedule);
BENCHMARK(BM_PlainWrite<0>)->Name("BM_PlainWriteScheduleBytes");
BENCHMARK(BM_SaveStats);
BENCHMARK(BM_PlainWrite<1>)->Name("BM_PlainWriteStatsBytes");
