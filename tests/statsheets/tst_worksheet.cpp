// The blank worksheet on the recording surface: title, score box text, heading lines,
// roster rows and the ruled grid, for skaters and goalies, and how the printout ends.
#include "PdfText.h"
#include "PrintingProgram.h"
#include "common/print/PageFrame.h"
#include "statsheets/SheetPrintouts.h"
#include "statsheets/Worksheet.h"
#include "statsheets/WorksheetLayout.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

PlayerRecord player(const QString& number, const QString& first, const QString& last) {
    PlayerRecord p;
    p.SweaterNumber.set(number);
    p.FirstName.set(first);
    p.LastName.set(last);
    return p;
}

// The three players have numbers of one and two digits and names with accented letters; goalies
// only switches the sheet's view.
Worksheet fixtureSheet(bool goalies) {
    Worksheet w;
    w.teamName = QStringLiteral("Eagles");
    w.goalieView = goalies;
    w.gameText = QStringLiteral("Hawks at Eagles  1/10/03");
    w.date = QStringLiteral("Jan. 10, 2003");
    w.time = QStringLiteral("7:00 PM");
    w.home = QStringLiteral("Eagles");
    w.away = QStringLiteral("Hawks");
    w.players = {player("7", "Zoë", "Adams"), player("12", "Ann", "Brown"), player("30", "Luc", "Côté")};
    return w;
}

// Line positions with the recording surface's heights (23 twips a point).
constexpr double TitleY = 552;
// Each step is the point size times 23: 552 + 2 × 230 = 1012, then 1012 + 11 × 23 = 1265, 1265 +
// 460 = 1725 and 1725 + 460 = 2185.
constexpr double ScoreY = 1012;    // title and an empty line at 10 pt
constexpr double HomeY = 1265;     // score headings at 11 pt
constexpr double AwayLineY = 1725; // home and an empty line at 10 pt
constexpr double HeadingY = 2185;  // away and an empty line at 10 pt
// 2185 + 9 × 23 + 230 = 2185 + 207 + 230 = 2622.
constexpr double FirstRowY = 2622; // skater headings at 9 pt and an empty line at 10 pt

using Rule = WorksheetLayout::Rule;

} // namespace

// Each test prints through SheetPrintouts::printWorksheet onto the PrintingProgram's recording
// surface, then reads back the texts, lines and page ends it recorded, comparing positions in
// twips exactly.
class TestWorksheet : public WidgetTest {
    Q_OBJECT

    std::unique_ptr<PrintingProgram> p;

    // The prompter is told the outcome first because the print dialog comes up inside
    // printWorksheet; cleanup fails the test if that expectation goes unused.
    void print(const Worksheet& sheet, PrintingProgram::Outcome outcome = PrintingProgram::Printed) {
        p->expectPrintout(outcome);
        SheetPrintouts::printWorksheet(*p->ctx, nullptr, sheet);
    }

    // Truncates each recorded line's end points to int; a single line in any colour but black
    // empties the whole result, so the comparison with the layout fails instead of passing on
    // coordinates alone.
    QList<Rule> recordedRules() const {
        QList<Rule> out;
        for (const auto& l : p->surface.lines) {
            if (l.rgb != 0) return {};
            out.append({int(l.from.x()), int(l.from.y()), int(l.to.x()), int(l.to.y())});
        }
        return out;
    }

private slots:
    // Without this, closing the last window during one test could quit the application under later
    // ones.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() {
        WidgetTest::init();
        p = std::make_unique<PrintingProgram>(program());
    }
    void cleanup() {
        QVERIFY2(p->prompter.clean(), qPrintable(p->prompter.report()));
        WidgetTest::cleanup();
    }

    // Each row gives the view, the exact text, its x and y in twips and its point size; the two
    // lambdas put the goalies column first.
    void texts_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("size");
        auto skaters = [](const char* name) -> QTestData& { return QTest::newRow(name) << false; };
        auto goalies = [](const char* name) -> QTestData& { return QTest::newRow(name) << true; };
        skaters("score 1") << " 1 " << 3550.0 << ScoreY << 11.0;
        skaters("score 2") << " 2 " << 4000.0 << ScoreY << 11.0;
        skaters("score 3") << " 3 " << 4450.0 << ScoreY << 11.0;
        skaters("score OT") << "OT" << 4840.0 << ScoreY << 11.0;
        skaters("score G") << "G" << 5350.0 << ScoreY << 11.0;
        skaters("home") << "Eagles" << 1200.0 << HomeY << 10.0;
        // The away team is drawn 100 twips above its own line, at 1625.
        skaters("away lifted") << "Hawks" << 1200.0 << AwayLineY - 100 << 10.0;
        skaters("Ppl first") << "Ppl" << 3900.0 << HeadingY << 9.0;
        skaters("FOW") << "FOW" << 9750.0 << HeadingY << 9.0;
        skaters("+/- last") << "+/-" << 10650.0 << HeadingY << 9.0;
        // Numbers are padded to four characters ("7   ", "12  ") at x 800, left of the names at
        // 1200; rows are 460 apart, so Brown is at 3082 and Côté at 3542.
        skaters("Adams number") << "7   " << 800.0 << FirstRowY << 10.0;
        skaters("Adams") << "Zoë  Adams" << 1200.0 << FirstRowY << 10.0;
        skaters("Brown number") << "12  " << 800.0 << FirstRowY + 460 << 10.0;
        skaters("Brown") << "Ann  Brown" << 1200.0 << FirstRowY + 460 << 10.0;
        skaters("Cote") << "Luc  Côté" << 1200.0 << FirstRowY + 920 << 10.0;
        // The headings repeat after the roster: three rows of 460 put them at 2622 + 1380 = 4002.
        skaters("second headings") << "Ppl" << 3900.0 << FirstRowY + 1380 << 9.0;
        skaters("second headings end") << "+/-" << 10650.0 << FirstRowY + 1380 << 9.0;
        goalies("goalie score 1") << " 1 " << 3600.0 << ScoreY << 11.0;
        goalies("goalie score OT") << "OT" << 5040.0 << ScoreY << 11.0;
        goalies("goalie score G") << "G" << 5600.0 << ScoreY << 11.0;
        goalies("goalie Ppl at 10 pt") << "Ppl" << 4000.0 << HeadingY << 10.0;
        goalies("goalie SVO") << "SVO" << 8500.0 << HeadingY << 10.0;
        goalies("goalie W") << " W" << 9000.0 << HeadingY << 10.0;
        goalies("goalie T last") << " T" << 10000.0 << HeadingY << 10.0;
        // Goalie headings are 10 pt: the rows start 23 twips lower than under skater headings.
        goalies("goalie Adams") << "Zoë  Adams" << 1200.0 << FirstRowY + 23 << 10.0;
        // 2622 + 23 + 1380 = 4025: the repeated headings keep the 23-twip shift.
        goalies("goalie second headings") << " T" << 10000.0 << FirstRowY + 23 + 1380 << 10.0;
    }
    void texts() {
        QFETCH(bool, goalies);
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, size);
        print(fixtureSheet(goalies));
        const RecordingSurface::Text* t = p->textAt(x, y);
        QVERIFY2(t, qPrintable(QStringLiteral("nothing at %1, %2").arg(x).arg(y)));
        QCOMPARE(t->text, text);
        QCOMPARE(t->font.size, size);
        QVERIFY(!t->font.bold);
    }

    // A time of a single blank drops the " at ..." part of the title; the game text follows "for"
    // after two spaces.
    void title_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("title");
        QTest::newRow("skaters")
            << false << "7:00 PM"
            << "Eagles Offensive Stats for  Hawks at Eagles  1/10/03  Jan. 10, 2003 at 7:00 PM";
        QTest::newRow("goalies, no time")
            << true << " "
            << "Eagles Goalie Stats for  Hawks at Eagles  1/10/03  Jan. 10, 2003";
    }
    void title() {
        QFETCH(bool, goalies);
        QFETCH(QString, time);
        QFETCH(QString, title);
        Worksheet sheet = fixtureSheet(goalies);
        sheet.time = time;
        print(sheet);
        // The title is the third text drawn and is centred: its x is half of the portrait width
        // less the title's width in its bold 10-point font.
        const RecordingSurface::Text& t = p->surface.texts.at(2);
        QCOMPARE(t.text, title);
        QCOMPARE(t.y, TitleY);
        QCOMPARE(t.font.size, 10.0);
        QVERIFY(t.font.bold);
        QCOMPARE(t.x, (p->surface.portrait.width() - RecordingSurface::widthOf(t.font, title)) / 2);
    }

    // The lift leaves the next lines where they would be without it.
    void awayLiftMovesNothingBelow() {
        print(fixtureSheet(false));
        QCOMPARE(p->surface.find(QStringLiteral("Hawks"))->y, AwayLineY - 100);
        QCOMPARE(p->surface.find(QStringLiteral("Ppl"))->y, AwayLineY + 2 * 230);
    }

    // With 80 rows the bottom rule lies at 2600 + 456 × 80 = 39080 twips.
    void rules_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<int>("players");
        QTest::newRow("skaters") << false << 3;
        QTest::newRow("goalies") << true << 3;
        QTest::newRow("no players") << false << 0;
        QTest::newRow("25 players") << false << 25;
        // A roster file made elsewhere: the bottom rule passes 32767 twips.
        QTest::newRow("80 players") << true << 80;
    }
    // Drawn after the text, in black, in the layout's order.
    void rules() {
        QFETCH(bool, goalies);
        QFETCH(int, players);
        Worksheet sheet = fixtureSheet(goalies);
        sheet.players.clear();
        for (int i = 0; i < players; ++i)
            sheet.players.append(player(QString::number(i + 1), "A", QStringLiteral("P%1").arg(i + 1)));
        print(sheet);
        QCOMPARE(recordedRules(), WorksheetLayout::rules(goalies, players));
        QCOMPARE(p->surface.lines.first().from, QPointF(1180, 1380));
        // The grid starts at 2600 and each player adds a 456-twip row: three players end it at
        // 3968, none at 2600.
        const int bottom = 2600 + 456 * players;
        // The last rule is the grid's right edge, at 10450 for goalies and 11050 for skaters.
        QCOMPARE(p->surface.lines.last().to, QPointF(goalies ? 10450 : 11050, bottom));
        QCOMPARE(p->surface.ends, 1);
    }

    // The score box takes the first ten rules: three horizontals 300 twips apart from 1180 to
    // 5650, its left edge and a divider at 3400, and its right edge at 5650 as the tenth.
    void fixtureRules() {
        print(fixtureSheet(false));
        const QList<Rule> rules = recordedRules();
        QCOMPARE(rules.mid(0, 5), (QList<Rule>{{1180, 1380, 5650, 1380},
                                               {1180, 1680, 5650, 1680},
                                               {1180, 1980, 5650, 1980},
                                               {1180, 1380, 1180, 1980},
                                               {3400, 1380, 3400, 1980}}));
        QCOMPARE(rules.at(9), (Rule{5650, 1380, 5650, 1980}));
        // With three players the grid has four horizontals 456 apart, then its left edge.
        QCOMPARE(rules.mid(10, 5), (QList<Rule>{{1180, 2600, 11050, 2600},
                                                {1180, 3056, 11050, 3056},
                                                {1180, 3512, 11050, 3512},
                                                {1180, 3968, 11050, 3968},
                                                {1180, 2600, 1180, 3968}}));
        // After those 15 come 17 verticals, from 3850 to the right edge at 11050, one more than
        // the 16 skater headings.
        QCOMPARE(rules.size(), 15 + 17);
        QCOMPARE(rules.at(15), (Rule{3850, 2600, 3850, 3968}));
        QCOMPARE(rules.last(), (Rule{11050, 2600, 11050, 3968}));
    }

    // With no rows the repeated headings fall at 2185 + 207 + 230 = 2622, where the first row
    // would otherwise be.
    void noPlayers() {
        Worksheet sheet = fixtureSheet(false);
        sheet.players.clear();
        print(sheet);
        QList<double> headingLines;
        for (const auto& t : p->surface.texts)
            if (t.text == QStringLiteral("Ppl")) headingLines.append(t.y);
        QCOMPARE(headingLines, (QList<double>{HeadingY, HeadingY + 207 + 230}));
    }

    // A blank first name still leaves the two-space separator, and blanks around either name are
    // dropped before joining.
    void namesAsTheRosterHoldsThem_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("printed");
        QTest::newRow("blank first name") << ""
                                          << "Adams"
                                          << "  Adams";
        QTest::newRow("blanks around") << "  Zoë "
                                       << " Adams  "
                                       << "Zoë  Adams";
    }
    void namesAsTheRosterHoldsThem() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, printed);
        Worksheet sheet = fixtureSheet(false);
        sheet.players = {player("7", first, last)};
        print(sheet);
        const RecordingSurface::Text* t = p->textAt(1200, FirstRowY);
        QVERIFY(t);
        QCOMPARE(t->text, printed);
    }

    void cancelPrintsNothing() {
        print(fixtureSheet(true), PrintingProgram::Cancelled);
        QVERIFY(p->surface.texts.isEmpty());
        QVERIFY(p->surface.lines.isEmpty());
        QCOMPARE(p->surface.ends, 0);
    }

    // Only the three texts before the failing call are kept, no rules are drawn, and the page is
    // still ended once.
    void failureAfterTheHeader() {
        // Texts 1 to 3 are the header, the notice and the title.
        p->surface.failAt(RecordingSurface::Op::Text, 4);
        print(fixtureSheet(false), PrintingProgram::Failed);
        QCOMPARE(p->surface.texts.size(), 3);
        QVERIFY(p->surface.lines.isEmpty());
        QCOMPARE(p->surface.ends, 1);
    }

    void printsToPdf_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QString>("headings");
        QTest::newRow("skaters") << false << "Ppl Min SOG G PP SH GW EN OT UA A Pen PIM FOW FOL +/-";
        QTest::newRow("goalies") << true << "Ppl Min GA1 GA2 GA3 GAO SV1 SV2 SV3 SVO W L T";
    }
    // Prints through the real printer into a PDF in a temporary folder and reads its text back;
    // the expected strings use single spaces where the printout puts two or pads a number.
    void printsToPdf() {
        QFETCH(bool, goalies);
        QFETCH(QString, headings);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("worksheet.pdf"));
        p->ctx->setPrintSurface(nullptr); // the real printer, writing a PDF file
        p->prompter.expectPrinter(true, pdf);
        SheetPrintouts::printWorksheet(*p->ctx, nullptr, fixtureSheet(goalies));
        QVERIFY2(p->prompter.clean(), qPrintable(p->prompter.report()));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with "%PDF-", so a file of another kind fails here before any text is
        // read.
        QVERIFY(file.read(5) == "%PDF-");
        const PdfText text(pdf);
        QCOMPARE(text.pages(), 1);
        const QString word = goalies ? QStringLiteral("Goalie") : QStringLiteral("Offensive");
        for (const QString& expected :
             {QStringLiteral("Eagles %1 Stats for Hawks at Eagles 1/10/03 Jan. 10, 2003 at 7:00 PM")
                  .arg(word),
              QStringLiteral("7 Zoë Adams"), QStringLiteral("30 Luc Côté"), headings})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text.all()));
        // The heading line is found twice, above and below the rows, on a single page.
        QCOMPARE(text.all().count(headings), 2);
    }
};

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
