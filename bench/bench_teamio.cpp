// Loading a team into the shared tables and saving its tables, on teams of 300, 4,096 and
// 32,767 games, each item beside its plain job on the same bytes in the same run, timed
// in CPU time of the process (BenchPlain.h), item and floor in turn at every iteration,
// the median of each reported (BenchFloor.h):
// - the load beside a plain read of the same six files (one read call per file into a
//   buffer of its size, every buffer kept until all six are read), 8 times at
//   32,767 games;
// - each save beside a plain write of the same bytes (one buffer, one write, one sync)
//   over a file it replaces, each the lowest of three runs at every iteration
//   (SaveRuns): a single write swings with what the system does with its pages
//   meanwhile, and the save with it.
// - the Schedule Manager's delete of a game with its statistics and lineup beside a plain
//   write of the two files it leaves (statistics and schedule), the lowest of three;
// - its saves of a new and of an edited entry beside a plain write of the schedule file
//   they leave, the lowest of three.
// "peak_x_tables" is the memory a start-up load takes at its peak, "save_peak_x_tables"
// the memory the statistics save takes at its peak on the loaded team (tables included)
// and "save_own_x_tables" what of it the save itself takes, each in a process of its own,
// over the bytes of the team's files.
#include "BenchCheck.h"
#include "BenchFloor.h"
#include "BenchPlain.h"
#include "BenchTeam.h"
#include "common/files/LineupFileName.h"
#include "common/records/LineRecord.h"
#include "common/team/TeamLoader.h"
#include "roster/Roster.h"
#include "schedule/Schedule.h"
#include "schedule/ScheduleEdit.h"
#include "stats/StatsFile.h"

#include <QCoreApplication>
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

QList<QByteArray> plainReadTeam(const QString& folder) {
    QList<QByteArray> kept;
    for (const QString& name : kFiles)
        kept.append(plainRead(folder + name));
    return kept;
}

// The memory a start-up load (--load-peak) or a statistics save (--save-peak) takes at
// its peak, measured in a fresh process of this program, whose heap holds nothing freed
// by other benchmarks: the figures it prints, -1 each when it fails.
QList<qint64> peakBytes(const char* option, const Team& t) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(option), t.folder});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return {-1, -1};
    QList<qint64> figures;
    for (const QByteArray& figure : p.readAllStandardOutput().simplified().split(' '))
        figures.append(figure.toLongLong());
    return figures;
}

void BM_LoadTeam(benchmark::State& st) {
    Team& t = team(int(st.range(0)));
    InTurn turns;
    for (auto _ : st) {
        {
            TeamState state;
            state.dataFolder = t.folder;
            turns.item(st, [&] {
                TeamLoader::readTeamFiles(state, t.clock);
                benchmark::DoNotOptimize(state.statsRecords.data());
            });
        }
        turns.floor(st, [&] { benchmark::DoNotOptimize(plainReadTeam(t.folder)); });
    }
    turns.report(st, "plain read");
    const qint64 peak = peakBytes("--load-peak", t).first();
    st.counters["tables_MB"] = double(t.bytes) / 1e6;
    st.counters["peak_MB"] = double(peak) / 1e6;
    st.counters["peak_x_tables"] = double(peak) / double(t.bytes);
}

void BM_PlainReadSameFiles(benchmark::State& st) {
    Team& t = team(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(plainReadTeam(t.folder));
}

// The team of that many games, loaded as the program loads it, for the saves.
TeamState& loaded(int games) {
    static std::map<int, std::unique_ptr<TeamState>> states;
    auto& s = states[games];
    if (!s) {
        s = std::make_unique<TeamState>();
        s->dataFolder = team(games).folder;
        TeamLoader::readTeamFiles(*s, team(games).clock);
    }
    return *s;
}

using Save = FileResult (*)(const TeamState&);

// The statistics save of a game's record, as the Stats Manager runs it.
FileResult writeStats(const TeamState& state) {
    return StatsFile::WriteStatsFile(state, 0);
}

// A table saved as its manager saves it, the file unchanged (the same records).
void BM_Save(benchmark::State& st, Save save, const char* file) {
    const int games = int(st.range(0));
    const TeamState& s = loaded(games);
    const QString path = s.dataFile(QString::fromLatin1(file));
    const QByteArray bytes = plainRead(path);
    const QString plain = path + QStringLiteral(".plain");
    plainWrite(plain, bytes); // the file the plain writes replace
    InTurn turns;
    for (auto _ : st) {
        turns.item(st, SaveRuns, [&] { mustSucceed(save(s)); });
        turns.floor(st, SaveRuns, [&] { plainWrite(plain, bytes); });
    }
    QFile::remove(plain);
    turns.report(st, "plain write, lowest of 3");
    st.counters["file_MB"] = double(bytes.size()) / 1e6;
    if (save == &writeStats) {
        const QList<qint64> peak = peakBytes("--save-peak", team(games));
        st.counters["save_peak_MB"] = double(peak.first()) / 1e6;
        st.counters["save_peak_x_tables"] = double(peak.first()) / double(team(games).bytes);
        st.counters["save_own_x_tables"] = double(peak.last()) / double(team(games).bytes);
    }
}

void BM_PlainWrite(benchmark::State& st, const char* file) {
    const QString path = loaded(int(st.range(0))).dataFile(QString::fromLatin1(file));
    const QByteArray bytes = plainRead(path);
    const QString plain = path + QStringLiteral(".plain");
    plainWrite(plain, bytes); // the file each write replaces
    for (auto _ : st)
        plainWrite(plain, bytes);
    QFile::remove(plain);
}

// The oldest game deleted as the Schedule Manager deletes it, with its statistics record
// and a lineup file, from a team of its own that loses a game at every iteration and is
// written anew once a tenth of its games went.
void BM_DeleteGame(benchmark::State& st) {
    const int games = int(st.range(0));
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    TeamState s;
    s.dataFolder = folder;
    // The team written anew once a tenth of its games went, each game that a delete takes
    // with a lineup of its own.
    const auto writeTeam = [&] {
        BenchTeam::write(folder, games, false);
        TeamLoader::readTeamFiles(s, team(games).clock);
        for (int k = 0; k < games / 10 + SaveRuns; ++k) {
            LineRecord line;
            line.GameId = s.scheduleRecords.at(k).GameId;
            line.LineNumber = 1;
            QFile f(LineupFileName::path(folder, line.GameId));
            if (!f.open(QIODevice::WriteOnly) || f.write(encodeRecord(line)) != LineRecord::Length)
                qFatal("the benchmark's lineup file cannot be written");
        }
    };
    writeTeam();
    const QString stats = s.dataFile(QStringLiteral("stats.dah")),
                  schedule = s.dataFile(QStringLiteral("schedule.dah"));
    QByteArray statsBytes, scheduleBytes;
    const QString plainStats = stats + QStringLiteral(".plain"),
                  plainSchedule = schedule + QStringLiteral(".plain");
    InTurn turns;
    for (auto _ : st) {
        st.PauseTiming();
        if (s.scheduleCount() < games - games / 10) writeTeam();
        st.ResumeTiming();
        turns.item(st, SaveRuns, [&] { mustSucceed(ScheduleEdit::remove(s, 0).file); });
        st.PauseTiming();
        statsBytes = plainRead(stats);
        scheduleBytes = plainRead(schedule);
        plainWrite(plainStats, statsBytes); // the files the plain writes replace
        plainWrite(plainSchedule, scheduleBytes);
        st.ResumeTiming();
        turns.floor(st, SaveRuns, [&] {
            plainWrite(plainStats, statsBytes);
            plainWrite(plainSchedule, scheduleBytes);
        });
    }
    turns.report(st, "plain write of both files, lowest of 3");
    st.counters["files_MB"] = double(statsBytes.size() + scheduleBytes.size()) / 1e6;
}

// The Schedule Manager's saves of its boxes, on a team of its own whose table and game
// numbers are put back after every save (outside the clock), beside a plain write of the
// schedule.dah the save leaves, the lowest of three. Save New adds the team's last game
// (the table holds one game fewer before it) on the day of the oldest game, so that every
// later day's games change places; Save Edit moves the oldest game past the newest
// (Later) or the newest game to the day of the oldest (Earlier).
enum class Saved { New, Later, Earlier };

void BM_SaveGame(benchmark::State& st, Saved saved) {
    const int games = int(st.range(0));
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    BenchTeam::write(folder, saved == Saved::New ? games - 1 : games, false);
    TeamState s;
    s.dataFolder = folder;
    const SystemClock clock;
    TeamLoader::readTeamFiles(s, clock);
    const QList<ScheduleRecord> table = s.scheduleRecords;
    const qint16 lastGameId = s.lastGameId;
    const int row = saved == Saved::Earlier ? int(table.size()) - 1 : 0;
    ScheduleBoxes boxes = ScheduleEdit::boxesOf(table.at(row));
    boxes.date =
        saved == Saved::Later ? table.last().GameDate.date().addDays(1) : table.first().GameDate.date();
    const QString schedule = s.dataFile(QStringLiteral("schedule.dah")),
                  plain = schedule + QStringLiteral(".plain");
    QByteArray bytes;
    InTurn turns;
    const auto putBack = [&] {
        s.scheduleRecords = table;
        s.lastGameId = lastGameId;
    };
    for (auto _ : st) {
        st.PauseTiming();
        putBack();
        st.ResumeTiming();
        turns.item(
            st, SaveRuns,
            [&] {
                mustSucceed((saved == Saved::New ? ScheduleEdit::saveNew(s, boxes)
                                                 : ScheduleEdit::saveEdited(s, row, boxes))
                                .file);
            },
            putBack);
        st.PauseTiming();
        if (s.scheduleCount() != games) st.SkipWithError("the save did not leave the table whole");
        bytes = plainRead(schedule);
        plainWrite(plain, bytes); // the file the plain writes replace
        st.ResumeTiming();
        turns.floor(st, SaveRuns, [&] { plainWrite(plain, bytes); });
    }
    turns.report(st, "plain write, lowest of 3");
    st.counters["file_MB"] = double(bytes.size()) / 1e6;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("games")->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

// At 32,767 games a load or save takes a good part of a second: a fixed number of turns,
// where the minimum time would give one.
void largest(benchmark::internal::Benchmark* b, int turns) {
    b->ArgName("games")
        ->Arg(32767)
        ->Iterations(turns)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
}
void largestLoads(benchmark::internal::Benchmark* b) {
    largest(b, 8);
}
void largestSaves(benchmark::internal::Benchmark* b) {
    largest(b, 4);
}

} // namespace

BENCHMARK(BM_LoadTeam)->Apply(sizes);
BENCHMARK(BM_LoadTeam)->Apply(largestLoads);
BENCHMARK(BM_PlainReadSameFiles)->Apply(sizes);
BENCHMARK(BM_PlainReadSameFiles)->Apply(largestLoads);
BENCHMARK_CAPTURE(BM_Save, Stats, &writeStats, "stats.dah")->Apply(sizes);
BENCHMARK_CAPTURE(BM_Save, Stats, &writeStats, "stats.dah")->Apply(largestSaves);
BENCHMARK_CAPTURE(BM_PlainWrite, StatsBytes, "stats.dah")->Apply(sizes);
BENCHMARK_CAPTURE(BM_PlainWrite, StatsBytes, "stats.dah")->Apply(largestSaves);
BENCHMARK_CAPTURE(BM_Save, Schedule, &Schedule::WriteScheduleFile, "schedule.dah")->Apply(sizes)->Arg(32767);
BENCHMARK_CAPTURE(BM_PlainWrite, ScheduleBytes, "schedule.dah")->Apply(sizes)->Arg(32767);
BENCHMARK(BM_DeleteGame)->Apply(sizes);
BENCHMARK(BM_DeleteGame)->Apply(largestSaves);
BENCHMARK_CAPTURE(BM_SaveGame, New, Saved::New)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SaveGame, New, Saved::New)->Apply(largestSaves);
BENCHMARK_CAPTURE(BM_SaveGame, EditLater, Saved::Later)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SaveGame, EditLater, Saved::Later)->Apply(largestSaves);
BENCHMARK_CAPTURE(BM_SaveGame, EditEarlier, Saved::Earlier)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SaveGame, EditEarlier, Saved::Earlier)->Apply(largestSaves);
BENCHMARK_CAPTURE(BM_Save, Roster, &Roster::WriteRosterFile, "teammem.dah")
    ->ArgName("games")
    ->Arg(300)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_PlainWrite, RosterBytes, "teammem.dah")
    ->ArgName("games")
    ->Arg(300)
    ->MeasureProcessCPUTime();
