// The statistics page of a full grid (29 players and the TOTALS row, every cell filled,
// names with letters to escape), built and encoded as its file holds it. Beside it, the
// same number of lines of the same length joined into bytes without escaping or building,
// as the floor for writing such a page.
#include "BenchFloor.h"
#include "stats/StatsPage.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int PagePlayers = 29;

StatsPageInput fullGrid() {
    StatsPageInput in;
    in.teamName = QStringLiteral("St. Mary's & Co");
    in.gameCaption = QStringLiteral("Hawks at St. Mary's  10/12/03");
    in.dateCaption = QStringLiteral("Oct. 12, 2003");
    in.timeCaption = QStringLiteral("7:00 PM");
    in.homeCaption = QStringLiteral("St. Mary's");
    in.awayCaption = QStringLiteral("Hawks <B>");
    in.homeScores = {"1", "2", "0", "1", "4"};
    in.awayScores = {"0", "1", "2", "0", "3"};
    for (int r = 0; r <= PagePlayers; ++r) {
        in.rowCaptions.append(r < PagePlayers ? QStringLiteral("%1  Zo\u00e9  O'Neil-%1").arg(r + 1)
                                              : QStringLiteral("TOTALS"));
        QStringList row;
        for (int c = 0; c < StatColumn::Count; ++c)
            row.append(QString::number((r * 7 + c) % 40));
        in.cells.append(row);
    }
    in.creditCell = QStringLiteral("<td>credit</td>");
    return in;
}

// The floor: the page's lines joined into bytes.
QByteArray plainBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += line.toLatin1() + "\r\n";
    return out;
}

void BM_StatsPageBytes(benchmark::State& st) {
    const StatsPageInput in = fullGrid();
    const qint64 start = processCpuNs();
    for (auto _ : st)
        benchmark::DoNotOptimize(StatsPage::bytes(in));
    const double pageNs = double(processCpuNs() - start);
    const QStringList lines = StatsPage::lines(in);
    reportFloorRun(st, "plain lines to bytes", pageNs, [&] { benchmark::DoNotOptimize(plainBytes(lines)); });
}

void BM_PlainLinesToBytes(benchmark::State& st) {
    const QStringList lines = StatsPage::lines(fullGrid());
    for (auto _ : st)
        benchmark::DoNotOptimize(plainBytes(lines));
}

} // namespace

BENCHMARK(BM_StatsPageBytes);
BENCHMARK(BM_PlainLinesToBytes);
