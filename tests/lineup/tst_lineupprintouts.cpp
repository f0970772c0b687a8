// The three lineup printouts through the page frame: recorded on the recording surface
// (positions in twips by its fixed measures) and written to PDF files whose pages are
// rendered and measured.
#include "PdfText.h"
#include "PrintingProgram.h"
#include "lineup/LineupPrint.h"
#include "lineup/LineupSummary.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Text = RecordingSurface::Text;

// The recording surface's measures: 8 pt header lines, 10 pt and 12 pt lines, and the
// width of a text.
constexpr double Header = 8 * 23, Line10 = 10 * 23, Line12 = 12 * 23;
constexpr double PageWidth = 11520, PageHeight = 16440;

double centredX(const QString& text, double size, bool bold) {
    return (PageWidth - RecordingSurface::widthOf(PrintSurface::Font{"arial", size, bold, false}, text)) / 2;
}

QStringList playerRows(int count) {
    QStringList rows;
    for (int i = 1; i <= count; ++i) {
        std::array<QString, 6> cells;
        cells[(i - 1) % 6] = QStringLiteral("Ce");
        rows.append(LineupSummary::rowText(QStringLiteral("%1  Player  Number%1").arg(i), cells));
    }
    return rows;
}

LineupPrintouts::PrintedLine aLine() {
    LineupPrintouts::PrintedLine line;
    line.game = QStringLiteral(" Hawks at Eagles  1/10/26 ");
    line.date = QStringLiteral("Jan. 10, 2026 ");
    line.time = QStringLiteral(" 7:30 PM");
    line.lineName = QStringLiteral("Power Play Line");
    line.positions = {"7   Ann  Lee", "Right Wing", "Left Wing", "12  Bob  Moss", "Left Defence", "Cy  Nash"};
    return line;
}

bool busy() {
    return QGuiApplication::overrideCursor() != nullptr;
}

// A page of a PDF rendered at 72 dpi: one pixel a point.
QImage renderedPage(const QString& pdf, int page) {
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-f", QString::number(page), "-l",
                                         QString::number(page), "-singlefile", pdf, prefix});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png"));
}

bool dark(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y)) < 128;
}

// The longest dark vertical run of each column, for the columns with one of at least
// `minimum` pixels.
QMap<int, std::pair<int, int>> verticalRuns(const QImage& img, int minimum) {
    QMap<int, std::pair<int, int>> out; // x -> (top, length)
    for (int x = 0; x < img.width(); ++x) {
        int best = 0, bestTop = 0, run = 0;
        for (int y = 0; y < img.height(); ++y) {
            run = dark(img, x, y) ? run + 1 : 0;
            if (run > best) best = run, bestTop = y - run + 1;
        }
        if (best >= minimum) out.insert(x, {bestTop, best});
    }
    return out;
}

} // namespace

class TestLineupPrintouts : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The printed line: the header and at once the title, the line's name, the captions
    // where the players stand, and the half rink at its points with its pens.
    void thePrintedLine() {
        PrintingProgram p(program());
        p.expectPrintout();
        LineupPrint::PrintLine(*p.ctx, aLine());
        const RecordingSurface& s = p.surface;
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(s.pageCount(), 1);
        QCOMPARE(s.ends, 1);
        QVERIFY(!busy());
        QCOMPARE(s.texts.size(), 2 + 8);

        const QString title =
            QStringLiteral("Lineup for Hawks at Eagles  1/10/26 on Jan. 10, 2026 at 7:30 PM");
        const auto at = [&](int i, const QString& text, double x, double y, double size, bool bold) {
            const Text& t = s.texts[i];
            QCOMPARE(t.text, text);
            QCOMPARE(t.x, x);
            QCOMPARE(t.y, y);
            QCOMPARE(t.font, (PrintSurface::Font{"arial", size, bold, false}));
        };
        at(2, title, centredX(title, 10, true), Header, 10, true); // no empty line after the header
        // A PDF is proposed under a name of its own, not the lines summary's.
        QCOMPARE(s.documentName, title + " - Power Play Line");
        const double name = Header + 2 * Line10;
        at(3, "Power Play Line", centredX("Power Play Line", 10, true), name, 10, true);
        const double center = name + Line10 + 10 * Line12;
        at(4, "7   Ann  Lee", centredX("7   Ann  Lee", 12, false), center, 12, false);
        const double wings = center + 2 * Line12;
        at(5, "Left Wing", 3000, wings, 12, false);
        at(6, "Right Wing", 7200, wings, 12, false);
        const double defence = wings + 7 * Line12;
        at(7, "Left Defence", 3000, defence, 12, false);
        at(8, "12  Bob  Moss", 7200, defence, 12, false);
        at(9, "Cy  Nash", centredX("Cy  Nash", 12, false), defence + 7 * Line12, 12, false);

        // In points from the printable area's corner (20 twips a point), black, 3 dots wide.
        const QList<QLineF> lines = {{117, 110, 117, 500}, {477, 110, 477, 500}, {117, 500, 477, 500},
                                     {117, 435, 477, 435}, {117, 280, 477, 280}, {117, 159, 477, 159},
                                     {117, 158, 477, 158}, {117, 157, 477, 157}, {266, 454, 328, 454},
                                     {266, 435, 266, 454}, {328, 435, 328, 454}};
        QCOMPARE(s.lines.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(s.lines[i].from, lines[i].p1() * 20);
            QCOMPARE(s.lines[i].to, lines[i].p2() * 20);
            QCOMPARE(s.lines[i].rgb, 0u);
            QCOMPARE(s.lines[i].width, 3);
        }
        const QList<std::tuple<double, double, double>> circles = {
            {398, 370, 3}, {398, 370, 30}, {196, 370, 3}, {196, 370, 30},
            {297, 158, 3}, {297, 158, 30}, {196, 217, 3}, {398, 217, 3}};
        QCOMPARE(s.circles.size(), circles.size());
        for (int i = 0; i < circles.size(); ++i) {
            const auto [x, y, r] = circles[i];
            QCOMPARE(s.circles[i].centre, QPointF(x, y) * 20);
            QCOMPARE(s.circles[i].radius, r * 20);
            QCOMPARE(s.circles[i].rgb, 0u);
            QCOMPARE(s.circles[i].width, 1);
        }
        QCOMPARE(s.drawWidth(), 3); // the lines' pen again after the circles
    }

    // Empty date and time, and a position without a player: printed as they stand.
    void aLineWithEmptyParts() {
        PrintingProgram p(program());
        p.expectPrintout();
        LineupPrintouts::PrintedLine line;
        line.positions = {"Center", "Right Wing", "Left Wing", "Right Defence", "Left Defence", "Goalie"};
        line.lineName = QStringLiteral("1st Line");
        LineupPrint::PrintLine(*p.ctx, line);
        QCOMPARE(p.surface.strings().mid(2),
                 QStringList({"Lineup for  on  at", "1st Line", "Center", "Left Wing", "Right Wing",
                              "Left Defence", "Right Defence", "Goalie"}));
    }

    // The lines summary: title, "LINES", the header between rules, the rows in Courier New
    // in groups of three, the closing rule and the header again.
    void theLinesSummary_data() {
        QTest::addColumn<int>("players");
        QTest::newRow("1 player") << 1;
        QTest::newRow("3 players: a gap after the last") << 3;
        QTest::newRow("6 players") << 6;
        QTest::newRow("25 players") << 25;
    }
    void theLinesSummary() {
        QFETCH(int, players);
        PrintingProgram p(program());
        p.expectPrintout();
        const QStringList rows = playerRows(players);
        LineupPrint::PrintLineupSummary(*p.ctx, QStringLiteral(" Hawks at Eagles  1/10/26 "),
                                        QStringLiteral(" Jan. 10, 2026 at 7:30 PM "), rows);
        const RecordingSurface& s = p.surface;
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(s.pageCount(), 1);
        QVERIFY(s.lines.isEmpty());
        QCOMPARE(s.documentName,
                 QStringLiteral("Lineup for Hawks at Eagles  1/10/26 on Jan. 10, 2026 at 7:30 PM"));

        const QString header =
            QStringLiteral("#     Player") + QString(45, u' ') + "1st   2nd   3rd    4th    PP   SH   ";
        QCOMPARE(header.size(), 93);
        for (const auto& [caption, column] : QList<std::pair<QString, int>>{
                 {"1st", 58}, {"2nd", 64}, {"3rd", 70}, {"4th", 77}, {"PP", 84}, {"SH", 89}})
            QCOMPARE(header.mid(column - 1, caption.size()), caption);
        const QString dashes(121, u'-');
        const PrintSurface::Font arial12{"arial", 12, false, false};
        const PrintSurface::Font courier12{"courier new", 12, false, false};

        QList<Text> expected;
        const QString title =
            QStringLiteral("Lineup for Hawks at Eagles  1/10/26 on Jan. 10, 2026 at 7:30 PM");
        expected.append({1, centredX(title, 10, true), 3 * Header, title, {"arial", 10, true, false}});
        double y = 3 * Header + Line10 + 2 * Line12;
        expected.append({1, 6000, y, "LINES", arial12});
        y += 2 * Line12;
        expected.append({1, 1200, y, header, arial12});
        expected.append({1, 1200, y += Line12, dashes, arial12});
        y += 2 * Line12;
        for (int i = 0; i < rows.size(); ++i) {
            expected.append({1, 1100, y, rows[i], courier12});
            y += Line12;
            if (i % 3 == 2) y += Line12; // the gap after every third row, the last one too
        }
        expected.append({1, 1200, y, dashes, arial12});
        expected.append({1, 1200, y + Line12, header, arial12});

        const QList<Text> printed = s.texts.mid(2);
        QCOMPARE(printed.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(printed[i].text, expected[i].text);
            QCOMPARE(printed[i].x, expected[i].x);
            QCOMPARE(printed[i].y, expected[i].y);
            QCOMPARE(printed[i].font, expected[i].font);
            QCOMPARE(printed[i].page, 1);
        }
    }

    // The player list: a rule 200 twips above every band and after the last, each row 200
    // twips below its rule with an empty line under it; a band that would pass the bottom
    // of the page begins the next one, so no row is lost.
    void thePlayerList_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("pages");
        QTest::newRow("1 player") << 1 << 1;
        QTest::newRow("3 players") << 3 << 1;
        QTest::newRow("6 players") << 6 << 1;
        QTest::newRow("25 players: two pages") << 25 << 2;
    }
    void thePlayerList() {
        QFETCH(int, players);
        QFETCH(int, pages);
        PrintingProgram p(program());
        p.expectPrintout();
        const QStringList rows = playerRows(players);
        LineupPrint::PrintPlayerList(*p.ctx, QStringLiteral("Hawks at Eagles"),
                                     QStringLiteral("Jan. 10, 2026 at 7:30 PM"), rows);
        const RecordingSurface& s = p.surface;
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(s.pageCount(), pages);

        const QString title = QStringLiteral("Player List for Hawks at Eagles on Jan. 10, 2026 at 7:30 PM");
        QCOMPARE(s.texts[2].text, title);
        QCOMPARE(s.texts[2].x, centredX(title, 10, true));
        const double headerTop = 3 * Header + Line10 + 2 * Line12;
        QCOMPARE(s.texts[3].text, QStringLiteral("#     Player    "));
        QCOMPARE(s.texts[3].x, 1200.0);
        QCOMPARE(s.texts[3].y, headerTop);

        // Every row once, in order, whole on its page, under a rule of its own.
        const QList<Text> printed = s.texts.mid(4, rows.size());
        QCOMPARE(s.texts.size(), 4 + rows.size() + 1);
        QCOMPARE(s.lines.size(), rows.size() + 1);
        double bandTop = headerTop + 2 * Line12; // the position each band starts from
        for (int i = 0; i < rows.size(); ++i) {
            const Text& row = printed[i];
            QCOMPARE(row.text, rows[i]);
            QCOMPARE(row.x, 1100.0);
            QCOMPARE(row.font, (PrintSurface::Font{"courier new", 12, false, false}));
            QVERIFY(row.y + 2 * Line12 <= PageHeight);
            if (i > 0 && row.page != printed[i - 1].page) bandTop = 200; // its rule at the page's top
            QCOMPARE(row.y, bandTop + 200);
            const RecordingSurface::Line& rule = s.lines[i];
            QCOMPARE(rule.page, row.page);
            QCOMPARE(rule.from, QPointF(1100, bandTop - 200));
            QCOMPARE(rule.to, QPointF(PageWidth - 1000, bandTop - 200));
            bandTop += 200 + 2 * Line12;
        }
        QCOMPARE(printed.last().page, pages);
        // The closing rule, 200 down, the header again.
        QCOMPARE(s.lines.last().from, QPointF(1100, bandTop - 200));
        QCOMPARE(s.lines.last().to, QPointF(PageWidth - 1000, bandTop - 200));
        QCOMPARE(s.texts.last().text, QStringLiteral("#     Player    "));
        QCOMPARE(s.texts.last().y, bandTop + 200);
        QCOMPARE(s.texts.last().font, (PrintSurface::Font{"arial", 12, false, false}));
    }

    // Cancel prints nothing and says nothing; a failure is reported once and the pointer
    // comes back.
    void cancelAndFailure_data() {
        QTest::addColumn<int>("printout"); // 0 line, 1 lines summary, 2 player list
        QTest::addColumn<int>("outcome");
        for (int printout = 0; printout < 3; ++printout) {
            const char* name = printout == 0 ? "line" : printout == 1 ? "lines summary" : "player list";
            QTest::addRow("%s, cancelled", name) << printout << int(PrintingProgram::Cancelled);
            QTest::addRow("%s, failing", name) << printout << int(PrintingProgram::Failed);
        }
    }
    void cancelAndFailure() {
        QFETCH(int, printout);
        QFETCH(int, outcome);
        PrintingProgram p(program());
        p.expectPrintout(PrintingProgram::Outcome(outcome));
        if (outcome == PrintingProgram::Failed)
            p.surface.failAt(printout == 0 ? RecordingSurface::Op::Circle : RecordingSurface::Op::Text,
                             printout == 0 ? 1 : 5);
        const QStringList rows = playerRows(4);
        if (printout == 0) LineupPrint::PrintLine(*p.ctx, aLine());
        if (printout == 1) LineupPrint::PrintLineupSummary(*p.ctx, "g", "d", rows);
        if (printout == 2) LineupPrint::PrintPlayerList(*p.ctx, "g", "d", rows);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(!busy());
        if (outcome == PrintingProgram::Cancelled) {
            QVERIFY(p.surface.texts.isEmpty());
            QCOMPARE(p.surface.pageCount(), 0);
        } else {
            QCOMPARE(p.surface.ends, 1); // what was printed still goes out
            QVERIFY(p.surface.failures.size() == 1);
        }
    }

    // To PDF: the rink measured on the rendered page, the texts read back.
    void thePrintedLineAsPdf() {
        QTemporaryDir dir;
        PrintingProgram p(program());
        p.ctx->setPrintSurface(nullptr);
        const QString pdf = dir.filePath(QStringLiteral("line.pdf"));
        p.prompter.expectPrinter(true, pdf);
        LineupPrint::PrintLine(*p.ctx, aLine());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        const PdfText text(pdf);
        QCOMPARE(text.pages(), 1);
        QVERIFY(
            text.contains(QStringLiteral("Lineup for Hawks at Eagles 1/10/26 on Jan. 10, 2026 at 7:30 PM")));
        QVERIFY(text.contains(QStringLiteral("Power Play Line")));
        QVERIFY(text.contains(QStringLiteral("Left Wing Right Wing")));
        QVERIFY(text.contains(QStringLiteral("Left Defence 12 Bob Moss")));

        const QImage page = renderedPage(pdf, 1);
        QVERIFY(!page.isNull());
        // The boards: the two long vertical strokes, 360 pt apart and 390 pt long.
        const QMap<int, std::pair<int, int>> runs = verticalRuns(page, 300);
        QVERIFY2(!runs.isEmpty(), "no boards on the page");
        const int left = runs.firstKey(), right = runs.lastKey();
        QVERIFY2(qAbs(right - left - 360) <= 2, qPrintable(QString::number(right - left)));
        QVERIFY2(qAbs(runs.first().second - 390) <= 3, qPrintable(QString::number(runs.first().second)));
        QVERIFY(qAbs(runs.last().second - 390) <= 3);
        // The margin is the printable area's corner: the boards start 110 pt below it.
        QVERIFY(qAbs(runs.first().first - 110 - 18) <= 3);
    }

    void thePlayerListAsPdf() {
        QTemporaryDir dir;
        PrintingProgram p(program());
        p.ctx->setPrintSurface(nullptr);
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        p.prompter.expectPrinter(true, pdf);
        const QStringList rows = playerRows(25);
        LineupPrint::PrintPlayerList(*p.ctx, "Hawks at Eagles", "Jan. 10, 2026 at 7:30 PM", rows);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        const PdfText text(pdf);
        QCOMPARE(text.pages(), 2);
        for (int i = 1; i <= 25; ++i)
            QVERIFY2(text.all().count(QStringLiteral("%1 Player Number%1 ").arg(i)) == 1,
                     qPrintable(QString::number(i)));
        QVERIFY(text.page(2).contains(QStringLiteral("# Player")));
        QVERIFY(!renderedPage(pdf, 2).isNull());
    }

    void theLinesSummaryAsPdf() {
        QTemporaryDir dir;
        PrintingProgram p(program());
        p.ctx->setPrintSurface(nullptr);
        const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
        p.prompter.expectPrinter(true, pdf);
        LineupPrint::PrintLineupSummary(*p.ctx, "Hawks at Eagles", "Jan. 10, 2026 at 7:30 PM",
                                        playerRows(25));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        const PdfText text(pdf);
        QCOMPARE(text.pages(), 1);
        QVERIFY(text.contains(QStringLiteral("LINES")));
        QCOMPARE(text.all().count(QStringLiteral("# Player 1st 2nd 3rd 4th PP SH")), 2);
        QVERIFY(text.contains(QStringLiteral("25 Player Number25 Ce -- -- -- -- --")));
    }
};

QTEST_MAIN(TestLineupPrintouts)
#include "tst_lineupprintouts.moc"
