// A graph on the printed page: the page frame, the lines before the graph, the graph in
// its fixed area at any resolution, the failures, and one page printed to a PDF.
#include "PdfText.h"
#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "common/print/PageFrame.h"
#include "common/print/QPrinterSurface.h"
#include "common/seams/Clock.h"
#include "graphs/Graph.h"
#include "graphs/GraphPrint.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The blanks at both ends must not reach the page. The tests look for the trimmed caption, and the
// PDF check looks for the simplified one.
const QString kCaption =
    QStringLiteral("  Eagles Offensive Stats for Hawks at Eagles  1/10/03  Jan. 10, 2003  ");

// Fills the same three-bar graph as the image tests, but with Cote unaccented and built from
// Latin-1.
void sampleGraph(Graph& g) {
    g.setPointCount(3);
    const double values[] = {1, 5, 0};
    const char* labels[] = {"Adams", "Brown", "Cote"};
    for (int i = 0; i < 3; ++i) {
        g.setCurrentPoint(i + 1);
        g.setPointValue(values[i]);
        g.setPointLabel(QString::fromLatin1(labels[i]));
    }
    g.setSortStyle(Graph::SortStyle::MostToLeast);
    g.setChartTitle(QStringLiteral("Shots On Goal"));
    g.setFooterText(QStringLiteral("Team Total = 6     Team Average = 2.000"));
}

// Holds a recording surface, a scripted prompter and a fixed clock. print() builds a new PageFrame
// on each call and prints the graph page under the caption at size 12.
struct Page {
    RecordingSurface surface;
    ScriptedPrompter prompter;
    FixedClock clock{QDateTime(QDate(2003, 2, 1), QTime(10, 30))};
    Graph graph;
    Page() { sampleGraph(graph); }
    void print() {
        PageFrame frame(surface, prompter, clock,
                        PrintSettings{QStringLiteral("Notice"), QStringLiteral("555")}, {});
        GraphPrint::printGraphPage(frame, graph, kCaption, 12, prompter);
    }
};

} // namespace

class TestGraphPrint : public QObject {
    Q_OBJECT
private slots:
    void thePage_data() {
        QTest::addColumn<double>("dpi");
        QTest::newRow("300 dpi") << 300.0;
        QTest::newRow("1200 dpi") << 1200.0;
    }
    // Runs at 300 and 1200 dpi; the checked positions and the graph's area must come out as the
    // same numbers at both.
    void thePage() {
        QFETCH(double, dpi);
        Page p;
        p.surface.resolution = dpi;
        p.prompter.expectPrinter(true);
        p.print();
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));

        const auto* header = p.surface.find(QStringLiteral("Printed by Puckbook    "), true);
        QVERIFY(header);
        QCOMPARE(header->font.size, 8.0);
        const QString title = kCaption.trimmed();
        const auto* t = p.surface.find(title);
        QVERIFY(t);
        QCOMPARE(t->font.size, 12.0);
        QVERIFY(t->font.bold);
        // The title is centred: its x is half of what remains of 11520 after its width.
        QCOMPARE(t->x, (11520 - RecordingSurface::widthOf(t->font, title)) / 2);
        // The line with one blank comes after the title's line, three and two empty lines.
        const auto* blank = p.surface.find(QStringLiteral(" "));
        QVERIFY(blank);
        QCOMPARE(blank->font, t->font);
        QCOMPARE(blank->y, t->y + 6 * RecordingSurface::lineHeightOf(12));
        QCOMPARE(p.surface.texts.size(), 4); // header, notice, title, the blank

        QCOMPARE(p.surface.pictures.size(), 1);
        const RecordingSurface::Picture& graph = p.surface.pictures.first();
        // The graph reaches the surface as a single picture in Pixels mode, and its texts are
        // recorded in drawing order.
        QCOMPARE(graph.scaleMode, PrintSurface::ScaleMode::Pixels);
        QCOMPARE(graph.area.topLeft(), QPointF(897.6, 1824));
        QCOMPARE(graph.area.bottomRight(), QPointF(10944, 10560));
        QCOMPARE(graph.texts.first(), QStringLiteral("Shots On Goal"));
        QVERIFY(graph.texts.contains(QStringLiteral("Team Total = 6     Team Average = 2.000")));
        // The labels in the order of the bars.
        const qsizetype brown = graph.texts.indexOf(QStringLiteral("Brown"));
        QVERIFY(brown >= 0 && brown < graph.texts.indexOf(QStringLiteral("Adams")) &&
                graph.texts.indexOf(QStringLiteral("Adams")) < graph.texts.indexOf(QStringLiteral("Cote")));
        QCOMPARE(p.surface.ends, 1);
        QCOMPARE(p.surface.pageCount(), 1);
    }

    void cancelPrintsNothing() {
        Page p;
        p.prompter.expectPrinter(false);
        p.print();
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(p.surface.texts.isEmpty());
        QVERIFY(p.surface.pictures.isEmpty());
        QCOMPARE(p.surface.ends, 0);
        QVERIFY(!p.surface.begunWith);
    }

    void graphFailureStillEndsThePage() {
        Page p;
        // When the graph's paint fails, the message below must be shown and the page must still
        // end once. The header and title are already printed and no picture is recorded.
        p.surface.failAt(RecordingSurface::Op::Paint);
        p.prompter.expectPrinter(true).expect(
            {.text = QStringLiteral(
                 "Function PrintMetafile has failed with error number 482 - recheck your parameters"),
             .part = false,
             .style = 0,
             .title = QString()});
        p.print();
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(p.surface.find(QStringLiteral("Printed by Puckbook    "), true));
        QVERIFY(p.surface.find(kCaption.trimmed()));
        QVERIFY(p.surface.pictures.isEmpty());
        QCOMPARE(p.surface.ends, 1);
    }

    void otherFailureGetsTheFramesMessage() {
        Page p;
        // The fourth text drawn is the blank line, after the header, the notice and the title. A
        // failure there gets the frame's own message, which includes the second print setting,
        // 555.
        p.surface.failAt(RecordingSurface::Op::Text, 4); // the blank line before the graph
        p.prompter.expectPrinter(true).expect(
            {.text = QStringLiteral(
                 "Please set printer to 300 dpi. (High Resolution)\nCall 555 if the problem persists"),
             .style = 0});
        p.print();
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.surface.ends, 1);
    }

    // Prints through the real surface into a PDF and reads its text back through PdfText. The test
    // is skipped when pdftotext is not found.
    void toPdf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("no pdftotext");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
        QPrinterSurface surface;
        ScriptedPrompter prompter;
        FixedClock clock{QDateTime(QDate(2003, 2, 1), QTime(10, 30))};
        Graph graph;
        sampleGraph(graph);
        prompter.expectPrinter(true, pdf);
        {
            // The frame lives only inside this block, so it has ended before the file is read.
            PageFrame frame(surface, prompter, clock,
                            PrintSettings{QStringLiteral("Notice"), QStringLiteral("5")}, {});
            GraphPrint::printGraphPage(frame, graph, kCaption, 12, prompter);
        }
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
        const PdfText text(pdf);
        QCOMPARE(text.pages(), 1);
        // The caption is searched for with its runs of blanks collapsed to one.
        QVERIFY(text.contains(kCaption.simplified()));
        QVERIFY(text.contains(QStringLiteral("Shots On Goal")));
        QVERIFY(text.contains(QStringLiteral("Team Total = 6")));
        const QString all = text.all();
        QVERIFY(all.indexOf(QStringLiteral("Brown")) < all.indexOf(QStringLiteral("Adams")));
        QVERIFY(all.indexOf(QStringLiteral("Adams")) < all.indexOf(QStringLiteral("Cote")));
        // An environment variable can name a path where a copy of the PDF is kept.
        if (qEnvironmentVariableIsSet("PUCKBOOK_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("PUCKBOOK_KEEP_PDF"));
    }
};

QTEST_MAIN(TestGraphPrint)
#include "tst_graphprint.moc"
