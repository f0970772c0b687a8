// The Schedule Manager's list: building the lines and standings of a long season, and
// filling the list box with them. Each reports its time as a share of one 16 ms frame
// ("frames" far below 1: the screen never stutters when the list is rebuilt).
#include "schedule/ScheduleList.h"

#include <QElapsedTimer>
#include <QFont>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

QList<ScheduleRecord> season(int n) {
    QList<ScheduleRecord> out;
    for (int i = 0; i < n; ++i) {
        ScheduleRecord r;
        r.GameId = qint16(i + 1);
        r.TeamName.set(QStringLiteral("Eagles"));
        r.Opponent.set(QStringLiteral("Opponent number %1").arg(i % 12));
        r.HomeGame = qint16(i % 2);
        r.GameDate.setDate(QDate(2003, 1, 1).addDays(i));
        r.GameTime.set(QStringLiteral("7:00 PM"));
        r.Location.set(QStringLiteral("Rink %1").arg(i % 7));
        r.GameType = i % 5 == 0 ? ScheduleRecord::Practice : ScheduleRecord::Game;
        r.TeamScore = qint16(i % 6);
        r.OpponentScore = qint16((i * 7) % 5);
        out.append(r);
    }
    return out;
}

constexpr double kFrameMs = 16.0;

void reportFrames(benchmark::State& s, const QElapsedTimer& clock) {
    const double perRunMs = double(clock.nsecsElapsed()) / 1e6 / double(s.iterations());
    s.counters["frames"] = perRunMs / kFrameMs;
}

void BM_ScheduleLinesAndStandings300(benchmark::State& s) {
    const QList<ScheduleRecord> entries = season(300);
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    QElapsedTimer clock;
    clock.start();
    for (auto _ : s) {
        ScheduleListTables t = ScheduleList::build(entries, locale);
        benchmark::DoNotOptimize(t.listLines.data());
    }
    reportFrames(s, clock);
}

void BM_FillScheduleListBox300(benchmark::State& s) {
    const QStringList lines = ScheduleList::build(season(300)).listLines;
    QListWidget list;
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(8.25);
    list.setFont(f);
    list.setUniformItemSizes(true);
    list.resize(720, 400);
    list.show();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : s) {
        list.setUpdatesEnabled(false);
        list.clear();
        list.addItems(lines);
        list.setUpdatesEnabled(true);
        list.setCurrentRow(0);
        list.repaint();
    }
    reportFrames(s, clock);
}

} // namespace

BENCHMARK(BM_ScheduleLinesAndStandings300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillScheduleListBox300)->Unit(benchmark::kMicrosecond);
