// The stat sheet of a full roster with notes printed to a PDF file, beside a bare QPainter
// drawing the same texts at the same places on a QPrinter. The ratio is what matters.
#include "BenchFloor.h"
#include "BenchPrompter.h"
#include "common/print/PageFrame.h"
#include "common/print/QPrinterSurface.h"
#include "common/seams/Clock.h"
#include "common/seams/Prompter.h"
#include "statsheets/StatSheet.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The printer surface, noting what it draws, so the bare painter can draw the same.
class CapturingSurface : public QPrinterSurface {
public:
    // One call to deviceText as the surface made it: where the text's box starts, its font and the
    // text, kept in drawing order.
    struct Drawn {
        QPointF topLeft;
        Font font;
        QString text;
    };
    // Grows with every print through this surface; BarePainter prints through it once, so it holds
    // one sheet's texts.
    QList<Drawn> drawn;

protected:
    // Records the text, then hands it to QPrinterSurface, so the PDF is still printed and the
    // base's result returned.
    bool deviceText(const QPointF& topLeft, const Font& font, const QString& text) override {
        drawn.append({topLeft, font, text});
        return QPrinterSurface::deviceText(topLeft, font, text);
    }
};

// 25 players and a TOTALS row (i == 25), cells 1 to 19 each (i*7 + c*3) % 40, e.g. row 0, cell 1
// gives 3. The notes take 18 copies of the 33-character phrase: after 17 they are 561 long, under
// 580, so one more makes 594.
StatSheet fullSheet() {
    StatSheet s;
    s.teamName = QStringLiteral("Eagles");
    s.gameText = QStringLiteral("Hawks at Eagles  1/10/03");
    s.date = QStringLiteral("Jan. 10, 2003");
    s.time = QStringLiteral("7:00 PM");
    s.home = QStringLiteral("Eagles");
    s.away = QStringLiteral("Hawks");
    s.homeGoals = {"1", "1", "1", "", "3"};
    s.awayGoals = {"0", "1", "0", "", "1"};
    s.playerCount = 25;
    for (int i = 0; i <= 25; ++i) {
        StatSheet::Row row;
        row.name = i < 25 ? QStringLiteral("%1  First%1  Last%1").arg(i + 1) : QStringLiteral("TOTALS");
        for (int c = 1; c < 20; ++c)
            row.cells[c] = QString::number((i * 7 + c * 3) % 40);
        s.rows.append(row);
    }
    while (s.notes.size() < 580)
        s.notes += QStringLiteral("Strong shift by the second line, ");
    return s;
}

// The fixed clock gives each print the same time. When begin fails nothing is printed; begin,
// printBody and finish go in that order.
void printSheet(QPrinterSurface& surface, Prompter& prompter, const StatSheet& sheet) {
    FixedClock clock(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    PageFrame frame(surface, prompter, clock, PrintSettings{QStringLiteral(" Puckbook"), QString()}, {});
    if (!frame.begin(PrintSurface::Orientation::Portrait, sheet.title(), StatSheet::TitleSize)) return;
    sheet.printBody(frame.surface());
    frame.finish();
}

// The floor: what the sheet drew, drawn by a bare QPainter on a PDF printer.
class BarePainter {
public:
    // m_dir is declared before m_prompter, so it exists when the path is made. The sheet is
    // printed once through the capturing surface, so drawn is filled before print is called.
    BarePainter() : m_prompter(m_dir.filePath(QStringLiteral("capture.pdf"))) {
        printSheet(m_capture, m_prompter, fullSheet());
    }
    qsizetype texts() const { return m_capture.drawn.size(); }
    void print() const;

private:
    QTemporaryDir m_dir;
    BenchPrompter m_prompter;
    CapturingSurface m_capture;
};

// The clock spans all iterations together. The BarePainter is built after it stops, so its
// capturing print is not counted.
void BM_StatSheetToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    BenchPrompter prompter(dir.filePath(QStringLiteral("sheet.pdf")));
    const StatSheet sheet = fullSheet();
    QPrinterSurface surface;
    const qint64 start = processCpuNs();
    for (auto _ : state)
        printSheet(surface, prompter, sheet);
    const double printNs = double(processCpuNs() - start);
    const BarePainter bare;
    reportFloorRun(state, "bare painter", printNs, [&] { bare.print(); });
}
BENCHMARK(BM_StatSheetToPdf)->Unit(benchmark::kMillisecond);

void BarePainter::print() const {
    const QString path = m_dir.filePath(QStringLiteral("bare.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QPainter painter(&printer);
        // Maps the recorded positions, in units of PrintSurface::TwipsPerInch, onto the printer's
        // dots.
        const double scale = printer.resolution() / PrintSurface::TwipsPerInch;
        painter.scale(scale, scale);
        for (const auto& d : m_capture.drawn) {
            const QFont font = QPrinterSurface::qtFont(d.font);
            painter.setFont(font);
            // drawText places the baseline, so the top-left is moved down by the font's ascent.
            painter.drawText(d.topLeft + QPointF(0, QFontMetricsF(font, &printer).ascent()), d.text);
        }
        // Ends the PDF inside the scope, before the printer is destroyed.
        painter.end();
    }
}

// The capture runs once, outside the loop; "texts" counts the strings each print draws.
void BM_BarePainterToPdf(benchmark::State& state) {
    const BarePainter bare;
    for (auto _ : state)
        bare.print();
    state.counters["texts"] = double(bare.texts());
}
BENCHMARK(BM_BarePainterToPdf)->Unit(benchmark::kMillisecond);

} // namespace
