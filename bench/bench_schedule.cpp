// The Schedule Manager's list: building the lines and standings of a long season, and
// filling the list box with them, each beside its plain job on the same rows in the same
// run. Each reports its time as a share of one 16 ms frame ("frames" far below 1: the
// screen never stutters when the list is rebuilt) and "x_floor", its CPU time over the
// plain job's, run as many times (BenchFloor.h).
#include "BenchFloor.h"
#include "BenchPlain.h"
#include "schedule/ScheduleList.h"

#include <QElapsedTimer>
#include <QFont>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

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

const QLocale kLocale(QLocale::English, QLocale::UnitedStates);

constexpr double kFrameMs = 16.0;

void reportFrames(benchmark::State& s, const QElapsedTimer& clock) {
    const double perRunMs = double(clock.nsecsElapsed()) / 1e6 / double(s.iterations());
    s.counters["frames"] = perRunMs / kFrameMs;
}

// The plain job of the list's lines and standings for this season's rows (games and
// practices, every game played, none by default): each column's text copied into a line
// of blanks, the results counted. It makes the same lines as the program, and nothing
// beside them.
struct PlainLines {
    QStringList lines;
    std::array<int, 3> standings{}; // won, lost, tied
};
PlainLines plainLines(const QList<ScheduleRecord>& entries) {
    PlainLines out;
    out.lines.reserve(entries.size());
    for (const ScheduleRecord& e : entries) {
        QString line(ScheduleList::LineLength, u' ');
        const auto put = [&line](int column, QStringView text) {
            const qsizetype n = std::min<qsizetype>(text.size(), ScheduleList::ColumnWidths[column]);
            std::copy_n(text.data(), n, line.data() + ScheduleList::ColumnStarts[column]);
        };
        put(0, kLocale.toString(e.GameDate.date(), u"dd-MMM-yy"));
        put(1, e.GameTime.text());
        put(3, e.Location.text());
        if (e.isPractice()) {
            put(2, u"Practice");
        } else {
            const bool home = e.HomeGame == 1;
            const QString team = e.TeamName.text(), opponent = e.Opponent.text();
            put(2, (home ? opponent : team) + QStringLiteral(" at ") + (home ? team : opponent));
            put(4, QString::number(home ? e.OpponentScore : e.TeamScore) + u'-' +
                       QString::number(home ? e.TeamScore : e.OpponentScore));
            const int d = e.TeamScore - e.OpponentScore;
            const int result = d > 0 ? 0 : d < 0 ? 1 : 2;
            put(5, std::array{u"WIN", u"LOSS", u"TIE"}[result]);
            ++out.standings[result];
        }
        out.lines.append(line);
    }
    return out;
}

void BM_ScheduleLinesAndStandings300(benchmark::State& s) {
    const QList<ScheduleRecord> entries = season(300);
    QElapsedTimer clock;
    clock.start();
    const qint64 start = processCpuNs();
    for (auto _ : s) {
        ScheduleListTables t = ScheduleList::build(entries, kLocale);
        benchmark::DoNotOptimize(t.listLines.data());
    }
    const double buildNs = double(processCpuNs() - start);
    reportFrames(s, clock);
    reportFloorRun(s, "plain lines", buildNs, [&] { benchmark::DoNotOptimize(plainLines(entries)); });
}

void BM_PlainScheduleLines300(benchmark::State& s) {
    const QList<ScheduleRecord> entries = season(300);
    const ScheduleListTables t = ScheduleList::build(entries, kLocale);
    const PlainLines plain = plainLines(entries);
    if (plain.lines != t.listLines || plain.standings != std::array{t.wins, t.losses, t.ties})
        s.SkipWithError("the plain lines are not the program's");
    for (auto _ : s)
        benchmark::DoNotOptimize(plainLines(entries));
}

// The list box's font and size, as the Schedule Manager has it.
void dressAsTheList(QListView& list) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(8.25);
    list.setFont(f);
    list.setUniformItemSizes(true);
    list.resize(720, 400);
    list.show();
}

void fillListBox(QListWidget& list, const QStringList& lines) {
    list.setUpdatesEnabled(false);
    list.clear();
    list.addItems(lines);
    list.setUpdatesEnabled(true);
    list.setCurrentRow(0);
    list.repaint();
}

// The plain job of showing the same rows: a list view over a string model, the first row
// current, painted.
void fillPlainList(QListView& view, QStringListModel& model, const QStringList& lines) {
    model.setStringList(lines);
    view.setCurrentIndex(model.index(0));
    view.repaint();
}

void BM_FillScheduleListBox300(benchmark::State& s) {
    const QStringList lines = ScheduleList::build(season(300)).listLines;
    QListWidget list;
    dressAsTheList(list);
    QElapsedTimer clock;
    clock.start();
    const qint64 start = processCpuNs();
    for (auto _ : s)
        fillListBox(list, lines);
    const double fillNs = double(processCpuNs() - start);
    reportFrames(s, clock);
    QListView view;
    QStringListModel model;
    view.setModel(&model);
    dressAsTheList(view);
    reportFloorRun(s, "plain list view", fillNs, [&] { fillPlainList(view, model, lines); });
}

void BM_PlainScheduleListView300(benchmark::State& s) {
    const QStringList lines = ScheduleList::build(season(300)).listLines;
    QListView view;
    QStringListModel model;
    view.setModel(&model);
    dressAsTheList(view);
    for (auto _ : s)
        fillPlainList(view, model, lines);
}

} // namespace

BENCHMARK(BM_ScheduleLinesAndStandings300)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PlainScheduleLines300)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FillScheduleListBox300)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PlainScheduleListView300)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
