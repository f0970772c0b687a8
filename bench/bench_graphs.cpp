// Graphs: drawing the 25-player team graph into its image beside a bare QPainter doing
// the least such a picture needs, and writing each image file beside writing the same
// number of bytes with QFile.
#include "BenchCheck.h"
#include "BenchFloor.h"
#include "graphs/Graph.h"
#include "graphs/GraphImageFile.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Built on the first call only and then reused, never deleted. Point i + 1 gets the value (i * 7)
// % 11, so the first points read 0, 7, 3, 10, 6, and every value from 0 to 10 appears.
Graph& teamGraph() {
    static Graph* g = [] {
        auto* graph = new Graph;
        graph->setPointCount(25);
        for (int i = 0; i < 25; ++i) {
            graph->setCurrentPoint(i + 1);
            graph->setPointValue((i * 7) % 11);
            graph->setPointLabel(QStringLiteral("%1  Firstname%2  Lastname%2").arg(i + 1).arg(i));
        }
        graph->setSortStyle(Graph::SortStyle::MostToLeast);
        graph->setChartTitle(QStringLiteral("Shots On Goal"));
        graph->setFooterText(QStringLiteral("Team Total = 125     Team Average = 5.000"));
        return graph;
    }();
    return *g;
}

// 25 bars and 27 texts (title, footer and the 25 labels) with no layout at all.
void barePainter(QImage& image) {
    // Filled white first, as each graph run is, so both sides paint the same kind of fresh
    // picture.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(60, 111, 180));
    // Every bar ends at y = 301. For example, i = 24 gives x = 712, top 108 and height 193.
    for (int i = 0; i < 25; ++i)
        p.drawRect(QRectF(40 + i * 28, 300 - i * 8, 20, i * 8 + 1));
    p.drawText(QPointF(300, 20), QStringLiteral("Shots On Goal"));
    p.drawText(QPointF(250, 460), QStringLiteral("Team Total = 125     Team Average = 5.000"));
    for (int i = 0; i < 25; ++i)
        p.drawText(QPointF(40 + i * 28, 320), QStringLiteral("%1  Firstname%2").arg(i + 1).arg(i));
}

// The image is reused across iterations. Each QPainter ends at the close of its iteration, so the
// painting is finished before the next fill.
void BM_TeamGraphImage(benchmark::State& s) {
    QImage image(Graph::imageSize(), QImage::Format_RGB32);
    const qint64 start = processCpuNs();
    for (auto _ : s) {
        image.fill(Qt::white);
        QPainter p(&image);
        teamGraph().render(p, QRectF(0, 0, 761, 473));
    }
    // The bare painter runs on this same image, with the graph's CPU time passed in for the ratio.
    reportFloorRun(s, "bare painter", double(processCpuNs() - start), [&] { barePainter(image); });
}

void BM_BarePainter25Bars27Texts(benchmark::State& s) {
    QImage image(Graph::imageSize(), QImage::Format_RGB32);
    for (auto _ : s)
        barePainter(image);
}

// The one temporary folder that every file benchmark shares. It lives until the program exits.
QTemporaryDir& benchDir() {
    static QTemporaryDir dir;
    return dir;
}

// Indexed by int(F), so each format's integer value must fall within these five entries.
const char* const kImageNames[] = {"", "g.wmf", "g.bmp", "g.jpg", "g.gif"};

// The floor: as many bytes as the image file written with QFile.
void qfileWrite(const QString& path, const QByteArray& bytes) {
    // WriteOnly truncates the earlier copy. When the open fails, nothing is written and nothing is
    // reported.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The image is rendered once, outside the timed loop, so only the file write is timed.
template <GraphImageFile::Format F> void BM_WriteGraphFile(benchmark::State& s) {
    const QString path = benchDir().filePath(QString::fromLatin1(kImageNames[int(F)]));
    const QImage image = teamGraph().toImage(Graph::imageSize());
    const qint64 start = processCpuNs();
    for (auto _ : s)
        mustSucceed(GraphImageFile::write(image, path));
    const double writeNs = double(processCpuNs() - start);
    // The size comes from the last write, so the floor writes exactly as many bytes as the format
    // produced.
    const QByteArray bytes(QFile(path).size(), 'x');
    const QString plain = path + QStringLiteral(".plain");
    reportFloorRun(s, "QFile, same bytes", writeNs, [&] { qfileWrite(plain, bytes); });
    s.counters["bytes"] = double(bytes.size());
}

// Writes the graph file once so its size is known even when this benchmark runs on its own.
template <GraphImageFile::Format F> void BM_QFileSameBytes(benchmark::State& s) {
    const QString written = benchDir().filePath(QString::fromLatin1(kImageNames[int(F)]));
    mustSucceed(GraphImageFile::write(teamGraph().toImage(Graph::imageSize()), written));
    const QByteArray bytes(QFile(written).size(), 'x');
    const QString path = written + QStringLiteral(".plain");
    for (auto _ : s)
        qfileWrite(path, bytes);
    s.counters["bytes"] = double(bytes.size());
}

} // namespace

// Each format's file write is followed by its QFile floor of the same size.
BENCHMARK(BM_TeamGraphImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePainter25Bars27Texts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteGraphFile<GraphImageFile::Format::Wmf>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QFileSameBytes<GraphImageFile::Format::Wmf>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteGraphFile<GraphImageFile::Format::Bmp>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QFileSameBytes<GraphImageFile::Format::Bmp>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteGraphFile<GraphImageFile::Format::Jpg>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QFileSameBytes<GraphImageFile::Format::Jpg>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteGraphFile<GraphImageFile::Format::Gif>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QFileSameBytes<GraphImageFile::Format::Gif>)->Unit(benchmark::kMicrosecond);
