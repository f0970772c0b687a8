// Loading a team into the shared tables, on teams of 300, 4,096 and 32,767 games, beside
// reading the same six files with plain file reads in the same run; and saving each table
// beside writing the same bytes. "x_plain_read" is the load's time over the plain read's.
// "peak_x_tables" is the memory a start-up load takes at its peak (in a process of its
// own) over the bytes of the team's files.
#include "BenchCheck.h"
#include "BenchTeam.h"
#include "common/RecordFile.h"
#include "common/TeamLoader.h"
#include "roster/Roster.h"
#include "schedule/Schedule.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct Team {
    QTemporaryDir dir;
    QString folder = dir.path() + u'/';
    qint64 bytes = 0;
    SystemClock clock;
    explicit Team(int games) : bytes(BenchTeam::write(folder, games, false)) {}
};

Team& team(int games) {
    static std::map<int, std::unique_ptr<Team>> teams;
    auto& t = teams[games];
    if (!t) t = std::make_unique<Team>(games);
    return *t;
}

const QStringList kFiles = {QStringLiteral("schedule.dah"), QStringLiteral("stats.dah"),
                            QStringLiteral("teammem.dah"),  QStringLiteral("fields.dah"),
                            QStringLiteral("admin.dah"),    QStringLiteral("playercnt.dah")};

void plainRead(const QString& folder) {
    for (const QString& name : kFiles) {
        QFile f(folder + name);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
}

// The memory a start-up load of the team takes at its peak, measured in a fresh process
// (this program with --load-peak), whose heap holds nothing freed by other benchmarks.
qint64 peakLoadBytes(const Team& t) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load-peak"), t.folder});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return -1;
    return p.readAllStandardOutput().trimmed().toLongLong();
}

void BM_LoadTeam(benchmark::State& st) {
    Team& t = team(int(st.range(0)));
    TeamState state;
    state.dataFolder = t.folder;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : st) {
        TeamLoader::readTeamFiles(state, t.clock);
        benchmark::DoNotOptimize(state.statsRecords.data());
    }
    const double loadNs = double(clock.nsecsElapsed());
    clock.restart();
    for (benchmark::IterationCount i = 0; i < st.iterations(); ++i)
        plainRead(t.folder);
    const double readNs = double(clock.nsecsElapsed());
    st.counters["x_plain_read"] = readNs > 0 ? loadNs / readNs : 0;
    const qint64 peak = peakLoadBytes(t);
    st.counters["tables_MB"] = double(t.bytes) / 1e6;
    st.counters["peak_MB"] = double(peak) / 1e6;
    st.counters["peak_x_tables"] = double(peak) / double(t.bytes);
}

void BM_PlainReadSameFiles(benchmark::State& st) {
    Team& t = team(int(st.range(0)));
    for (auto _ : st)
        plainRead(t.folder);
}

// The saves, on the 300-game team.
TeamState& loaded() {
    static TeamState* state = [] {
        auto* s = new TeamState;
        s->dataFolder = team(300).folder;
        TeamLoader::readTeamFiles(*s, team(300).clock);
        return s;
    }();
    return *state;
}

void BM_SaveRoster(benchmark::State& s) {
    for (auto _ : s)
        mustSucceed(Roster::WriteRosterFile(loaded()));
}

void BM_SaveSchedule(benchmark::State& s) {
    for (auto _ : s)
        mustSucceed(Schedule::WriteScheduleFile(loaded()));
}

void BM_SaveStats(benchmark::State& s) {
    for (auto _ : s)
        mustSucceed(
            RecordFile::saveInPlace(loaded().dataFile(QStringLiteral("stats.dah")), loaded().statsRecords));
}

template <int Which> void BM_PlainWrite(benchmark::State& s) {
    const QString name = kFiles[Which];
    const QString path = loaded().dataFile(QStringLiteral("plain-") + name);
    QFile src(loaded().dataFile(name));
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

BENCHMARK(BM_LoadTeam)->ArgName("games")->Arg(300)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadSameFiles)
    ->ArgName("games")
    ->Arg(300)
    ->Arg(4096)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRoster);
BENCHMARK(BM_PlainWrite<2>)->Name("BM_PlainWriteRosterBytes");
BENCHMARK(BM_SaveSchedule);
BENCHMARK(BM_PlainWrite<0>)->Name("BM_PlainWriteScheduleBytes");
BENCHMARK(BM_SaveStats);
BENCHMARK(BM_PlainWrite<1>)->Name("BM_PlainWriteStatsBytes");
