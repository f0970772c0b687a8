// The printed stat sheet on the recording surface: the top of the sheet, the rows with
// their pair rule, the cells of both views, the notes, and the ways a printout ends.
#include "PdfText.h"
#include "PrintingProgram.h"
#include "common/print/PageFrame.h"
#include "common/print/QPrinterSurface.h"
#include "statsheets/SheetPrintouts.h"
#include "statsheets/StatSheet.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The notes are long enough to need two note lines at 9 pt, and the notes test checks the exact
// split between them, so any change to this wording moves where that split falls.
const QString FixtureNotes =
    QStringLiteral("Strong first period by the whole team. Brown scored twice and Adams set "
                   "up the winner with a clean pass from the corner. Cote made 25 saves.");

// The fixture game, "Hawks at Eagles" on Jan. 10, 2003 at 7:00 PM.
StatSheet fixtureSheet(bool goalies) {
    // Each view fills different rows. The skater view fills the first two player rows and the
    // totals. The goalie view fills only the third player row and the totals. Every other cell
    // stays empty, so a lookup that finds no text proves that nothing was drawn there.
    StatSheet s;
    s.teamName = QStringLiteral("Eagles");
    s.goalieView = goalies;
    s.gameText = QStringLiteral("Hawks at Eagles  1/10/03");
    s.date = QStringLiteral("Jan. 10, 2003");
    s.time = QStringLiteral("7:00 PM");
    s.home = QStringLiteral("Eagles");
    s.away = QStringLiteral("Hawks");
    // There are five score boxes: periods 1 to 3, overtime and the game. The empty overtime string
    // prints nothing, and the score tests skip empty values when they count the boxes.
    s.homeGoals = {"1", "1", "1", "", "3"};
    s.awayGoals = {"0", "1", "0", "", "1"};
    // playerCount must match the three player rows that stand before TOTALS. shortGrid shows that
    // a grid with fewer rows than this count ends the printout as a failure.
    s.playerCount = 3;
    s.notes = FixtureNotes;
    StatSheet::Row adams{QStringLiteral("7  Zoë  Adams"), {}};
    StatSheet::Row brown{QStringLiteral("12  Ann  Brown"), {}};
    StatSheet::Row cote{QStringLiteral("30  Luc  Côté"), {}};
    StatSheet::Row totals{QStringLiteral("TOTALS"), {}};
    if (!goalies) {
        // Grid indexes do not follow print order. Cell 13 prints under Pts at 3000, the first
        // column, and cell 1 prints at 3410. Cell 1 is padded with blanks so the cells test can
        // check that it comes out trimmed as "3".
        adams.cells[13] = "3", adams.cells[1] = " 3 ", adams.cells[2] = "45", adams.cells[3] = "1";
        adams.cells[4] = "1", adams.cells[10] = "2", adams.cells[14] = "3", adams.cells[15] = "1";
        adams.cells[17] = "750", adams.cells[19] = "1000";
        // The second row leaves the PP cell empty, which the cells test reads back as nothing at
        // 5050.
        brown.cells[13] = "2", brown.cells[3] = "4", brown.cells[4] = "2", brown.cells[19] = "500";
        totals.cells[13] = "5", totals.cells[3] = "5", totals.cells[4] = "3";
    } else {
        // The goalie columns also draw on scattered grid indexes: cell 18 is the one printed under
        // SV1 at 6164.
        cote.cells[1] = "3", cote.cells[2] = "60", cote.cells[3] = "1", cote.cells[4] = "1";
        cote.cells[18] = "9", cote.cells[7] = "8", cote.cells[8] = "8", cote.cells[10] = "1";
        cote.cells[14] = "2", cote.cells[15] = "200", cote.cells[16] = "25", cote.cells[17] = "926";
        // Hidden in the goalie view: never printed.
        cote.cells[13] = "99", cote.cells[19] = "999";
        // The totals row also carries the hidden cells 13 and 19. This lets the goalie totals rows
        // confirm that nothing reaches the Pts column there either.
        totals.cells[14] = "2", totals.cells[17] = "926", totals.cells[13] = "99", totals.cells[19] = "999";
    }
    // TOTALS must be the last row: longTotalsStayInTheirColumns writes into rows.last(), and the
    // pair rule expects the totals after every player.
    s.rows = {adams, brown, cote, totals};
    return s;
}

// A sheet of n players named P1..Pn.
StatSheet sheetOf(int players) {
    // The sheet starts from the skater fixture, so the title, scores and notes stay the same. Only
    // the rows are replaced, with empty cells, so rowLines sees just names, dashes and blank
    // lines.
    StatSheet s = fixtureSheet(false);
    s.playerCount = players;
    s.rows.clear();
    for (int i = 1; i <= players; ++i)
        s.rows.append({QStringLiteral("P%1").arg(i), {}});
    s.rows.append({QStringLiteral("TOTALS"), {}});
    return s;
}

// All y positions below are in the surface's units, which the gap comment further down gives as
// twips. A 9 pt line is the step between table lines.
double lineHeight(double points) {
    return RecordingSurface::lineHeightOf(points);
}

// Where the sheet's lines stand with the recording surface's line heights.
constexpr double TitleY = 552;         // header and two empty lines at 8 pt
constexpr double ScoreHeadingY = 1288; // title at 12 pt, two empty lines at 10 pt
constexpr double HomeY = 1794;         // score headings and an empty line at 11 pt
constexpr double HeadingY = 3174;      // two score rows, the dashes and three empty lines at 10 pt
// The table dashes are expected at HeadingY + 207 and the first row at HeadingY + 414, which is
// two equal 9 pt steps below the headings.
constexpr double FirstRowY = 3588;     // headings and dashes at 9 pt

// Dash lines are compared as whole strings, so these lengths of 157 and 173 must match exactly
// what the printout draws.
const QString ScoreDashes(157, u'-');
const QString TableDashes(173, u'-');

} // namespace

// Each test prints through PrintingProgram, whose recording surface keeps every drawn text with
// its position and font. The prompter checks the dialogs and messages that come up during the
// print.
class TestStatSheet : public WidgetTest {
    Q_OBJECT

    std::unique_ptr<PrintingProgram> p;

    // The outcome must be declared before printStatSheet runs, because the print prompts are
    // answered during that call. Every test passes null as the second argument.
    void print(const StatSheet& sheet, PrintingProgram::Outcome outcome = PrintingProgram::Printed) {
        p->expectPrintout(outcome);
        SheetPrintouts::printStatSheet(*p->ctx, nullptr, sheet);
    }

    // The lines of 9 pt from the first row on: names, "-" for the dash lines, "" for empty lines.
    QStringList rowLines() const {
        // Only texts at x 800 count here. That is where names and dash lines start; cells and the
        // closing headings start at 3000 or further right. Each text's line index is its distance
        // below FirstRowY in 9 pt lines, rounded, so a text two lines down lands at index 2.
        // Indexes that were never filled become "" through QMap::value, and that is how blank
        // lines appear in the list.
        QMap<int, QString> byLine;
        int last = 0;
        for (const auto& t : p->surface.texts) {
            if (t.y < FirstRowY || t.x != 800) continue;
            const int line = qRound((t.y - FirstRowY) / lineHeight(9));
            // Every dash line shrinks to "-" whatever its length, so the pair-rule data stays
            // readable.
            byLine[line] = t.text.startsWith(u'-') ? QStringLiteral("-") : t.text;
            last = std::max(last, line);
        }
        QStringList out;
        for (int i = 0; i <= last; ++i)
            out.append(byLine.value(i));
        return out;
    }

private slots:
    // This keeps the application alive when a print dialog window closes during a test.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() {
        WidgetTest::init();
        // A fresh PrintingProgram per test keeps recorded texts, end counts and prompter
        // expectations from leaking from one test into the next.
        p = std::make_unique<PrintingProgram>(program());
    }
    void cleanup() {
        // After each test the prompter must report itself clean; otherwise its report becomes the
        // failure message.
        QVERIFY2(p->prompter.clean(), qPrintable(p->prompter.report()));
        WidgetTest::cleanup();
    }

    void topOfTheSheet_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        // The score block and the dash lines are the same in both views, so each is listed twice.
        // The view prefix keeps the row names unique.
        for (bool goalies : {false, true}) {
            const char* view = goalies ? "goalies: " : "skaters: ";
            // The helper returns a new row with the goalies flag already streamed in, so each call
            // adds only text, x, y, size and bold.
            auto row = [&](const QString& name) -> QTestData& {
                return QTest::newRow(qPrintable(view + name)) << goalies;
            };
            // The score headings stand 500 apart from 4500 on, the same box grid that
            // scoreRowsStayInTheirColumns checks its values against.
            row("score 1") << " 1 " << 4500.0 << ScoreHeadingY << 11.0 << false;
            row("score 2") << " 2 " << 5000.0 << ScoreHeadingY << 11.0 << false;
            row("score 3") << " 3 " << 5500.0 << ScoreHeadingY << 11.0 << false;
            row("score OT") << "OT" << 6000.0 << ScoreHeadingY << 11.0 << false;
            row("score G") << "G" << 6500.0 << ScoreHeadingY << 11.0 << false;
            row("home") << "Eagles" << 800.0 << HomeY << 10.0 << false;
            row("home period 1") << "1" << 4500.0 << HomeY << 10.0 << false;
            row("home period 3") << "1" << 5500.0 << HomeY << 10.0 << false;
            row("home goals") << "3" << 6500.0 << HomeY << 10.0 << false;
            // The away row is expected 230 below the home row, and the score dashes 460 below it,
            // one and two 10 pt steps down.
            row("away") << "Hawks" << 800.0 << HomeY + 230 << 10.0 << false;
            row("away period 2") << "1" << 5000.0 << HomeY + 230 << 10.0 << false;
            row("score dashes") << ScoreDashes << 800.0 << HomeY + 460 << 10.0 << false;
            row("table dashes") << TableDashes << 800.0 << HeadingY + 207 << 9.0 << false;
        }
        auto skaters = [](const char* name) -> QTestData& { return QTest::newRow(name) << false; };
        // The skater headings are not simply over their cells. Ppl stands at 3360 while its cell
        // prints at 3410, G at 4660 over a cell at 4640, and FO% at 9970 over a cell at 10070.
        skaters("Pts first") << "Pts" << 3000.0 << HeadingY << 9.0 << false;
        skaters("Ppl moved left") << "Ppl" << 3360.0 << HeadingY << 9.0 << false;
        skaters("G moved right") << "G" << 4660.0 << HeadingY << 9.0 << false;
        skaters("FO%") << "FO%" << 9970.0 << HeadingY << 9.0 << false;
        skaters("Sh% last") << "Sh%" << 10480.0 << HeadingY << 9.0 << false;
        auto goalies = [](const char* name) -> QTestData& { return QTest::newRow(name) << true; };
        // Without a Pts column, the goalie headings begin further right, at 3452.
        goalies("goalie Ppl first") << "Ppl" << 3452.0 << HeadingY << 9.0 << false;
        goalies("goalie SV1") << "SV1" << 6164.0 << HeadingY << 9.0 << false;
        goalies("goalie SV% last") << "SV%" << 10784.0 << HeadingY << 9.0 << false;
    }
    void topOfTheSheet() {
        QFETCH(bool, goalies);
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, size);
        QFETCH(bool, bold);
        print(fixtureSheet(goalies));
        // The test looks up the text recorded at the expected position and fails with that
        // position if nothing stands there.
        const RecordingSurface::Text* t = p->textAt(x, y);
        QVERIFY2(t, qPrintable(QStringLiteral("nothing at %1, %2").arg(x).arg(y)));
        QCOMPARE(t->text, text);
        QCOMPARE(t->font.size, size);
        QCOMPARE(t->font.bold, bold);
    }

    void headingLines_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("skaters") << false << QStringList{"Pts", "Ppl", "Min", "SOG", "G",  "PP",  "SH",
                                                         "GW",  "EN",  "OT",  "UA",  "A",  "Pen", "PIM",
                                                         "FOW", "FOL", "+/-", "FO%", "Sh%"};
        QTest::newRow("goalies") << true
                                 << QStringList{"Ppl", "Min", "GA1", "GA2", "GA3", "GAO", "SV1", "SV2", "SV3",
                                                "SVO", "W",   "L",   "T",   "GA",  "GAA", "SV",  "SV%"};
    }
    // The headings above the rows and again below them: the same texts at the same places.
    void headingLines() {
        QFETCH(bool, goalies);
        QFETCH(QStringList, headings);
        print(fixtureSheet(goalies));
        // The test keeps regular 9 pt texts at x 3000 or more that read as a heading, grouped by
        // y. QMap sorts by y, so firstKey is the topmost of these lines.
        QMap<double, QList<std::pair<QString, double>>> lines;
        for (const auto& t : p->surface.texts)
            if (t.font.size == 9 && !t.font.bold && t.x >= 3000 && headings.contains(t.text))
                lines[t.y].append({t.text, t.x});
        // Cells that happen to read like a heading are not on a line of headings.
        QList<QList<std::pair<QString, double>>> headingLines;
        // A data row may contain a few cells that read like headings, but only a line holding as
        // many matches as there are headings counts as a heading line.
        for (const auto& line : lines)
            if (line.size() == headings.size()) headingLines.append(line);
        // Exactly two heading lines must exist: one above the rows and one closing the table below
        // them.
        QCOMPARE(headingLines.size(), 2);
        QCOMPARE(lines.firstKey(), HeadingY);
        // The pairs compare both texts and x positions, so the closing line must repeat the order
        // and spacing of the top one.
        QCOMPARE(headingLines[0], headingLines[1]);
        QStringList texts;
        for (const auto& [text, x] : headingLines[0])
            texts.append(text);
        QCOMPARE(texts, headings);
    }

    void pairRule_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("lines");
        // An empty line stands before each even-numbered player. After the dashes an empty line
        // comes only when the player count is odd: with two players there is none, with three
        // there is one.
        QTest::newRow("one player") << 1 << QStringList{"P1", "-", "", "TOTALS", "-"};
        QTest::newRow("two players") << 2 << QStringList{"P1", "", "P2", "-", "TOTALS", "-"};
        QTest::newRow("three players") << 3 << QStringList{"P1", "", "P2", "P3", "-", "", "TOTALS", "-"};
        QTest::newRow("five players")
            << 5 << QStringList{"P1", "", "P2", "P3", "", "P4", "P5", "-", "", "TOTALS", "-"};
        QTest::newRow("no players") << 0 << QStringList{"-", "TOTALS", "-"};
    }
    void pairRule() {
        QFETCH(int, players);
        QFETCH(QStringList, lines);
        print(sheetOf(players));
        QCOMPARE(rowLines(), lines);
    }

    // With 25 players the list has 25 names, 12 blank lines before the even players, 1 blank after
    // the dashes (since 25 is odd), 2 dash lines and TOTALS, which makes 41 lines with 13 blanks.
    void fullRoster() {
        print(sheetOf(25));
        const QStringList lines = rowLines();
        QCOMPARE(lines.size(), 41);
        QCOMPARE(lines.count(QString()), 13);
        QCOMPARE(lines.count(QStringLiteral("-")), 2);
        QCOMPARE(lines.mid(lines.size() - 4), (QStringList{"-", "", "TOTALS", "-"}));
    }

    // Each row gives a grid row, an x and the text expected on that row's line at x.
    void cells_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<int>("row"); // from 0
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text"); // empty: nothing printed there
        QTest::newRow("Adams points") << false << 0 << 3000.0 << "3";
        // The cell holds " 3 ", and the printed text must be the trimmed "3".
        QTest::newRow("Adams periods trimmed") << false << 0 << 3410.0 << "3";
        QTest::newRow("Adams SOG") << false << 0 << 4230.0 << "1";
        QTest::newRow("Adams G") << false << 0 << 4640.0 << "1";
        QTest::newRow("Adams FO% right of its heading") << false << 0 << 10070.0 << "750";
        QTest::newRow("Adams Sh% under its heading") << false << 0 << 10480.0 << "1000";
        QTest::newRow("Brown empty PP") << false << 1 << 5050.0 << "";
        QTest::newRow("totals SOG") << false << 3 << 4230.0 << "5";
        QTest::newRow("Cote Ppl") << true << 2 << 3452.0 << "3";
        QTest::newRow("Cote SV1 from T18") << true << 2 << 6164.0 << "9";
        QTest::newRow("Cote W") << true << 2 << 7972.0 << "1";
        QTest::newRow("Cote GA") << true << 2 << 9328.0 << "2";
        QTest::newRow("Cote SV%") << true << 2 << 10784.0 << "926";
        // The player's cell 13 holds "99", yet the goalie view must print nothing in the Pts
        // column.
        QTest::newRow("goalie view: no points") << true << 2 << 3000.0 << "";
        QTest::newRow("goalie view: no Sh%") << true << 2 << 10480.0 << "";
        QTest::newRow("goalie totals: no points") << true << 3 << 3000.0 << "";
        QTest::newRow("goalie totals GA") << true << 3 << 9328.0 << "2";
    }
    void cells() {
        QFETCH(bool, goalies);
        QFETCH(int, row);
        QFETCH(double, x);
        QFETCH(QString, text);
        const StatSheet sheet = fixtureSheet(goalies);
        print(sheet);
        const QString name = sheet.rows[row].name;
        // Rows are found by their name text, so names must be unique on the sheet. The cell is
        // then looked up on the y of the bold name at x 800.
        const RecordingSurface::Text* nameCell = p->surface.find(name);
        QVERIFY(nameCell);
        QCOMPARE(nameCell->x, 800.0);
        QVERIFY(nameCell->font.bold);
        const RecordingSurface::Text* cell = p->textAt(x, nameCell->y);
        // For an empty expectation, no text may be recorded at that position at all; the failure
        // message shows whatever stands there.
        if (text.isEmpty()) {
            QVERIFY2(!cell, qPrintable(cell ? cell->text : QString()));
            return;
        }
        QVERIFY(cell);
        QCOMPARE(cell->text, text);
        QVERIFY(!cell->font.bold);
        QCOMPARE(cell->font.size, 9.0);
    }

    void titles_data() {
        QTest::addColumn<QString>("team");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("title");
        QTest::newRow("game")
            << "Eagles" << false << "7:00 PM"
            << "Eagles Offensive Stats for  Hawks at Eagles  1/10/03  Jan. 10, 2003 at 7:00 PM";
        // A time made only of blanks drops the " at ..." part from the title.
        QTest::newRow("no time") << "Eagles" << false << "  "
                                 << "Eagles Offensive Stats for  Hawks at Eagles  1/10/03  Jan. 10, 2003";
        // The filter view replaces the game text, date and time with filterText. That field is set
        // with a trailing blank, which the title leaves off.
        QTest::newRow("filter totals")
            << "Eagles" << true << "7:00 PM"
            << "Eagles Offensive Stats for  2  Games with All Teams from Jan. 10, 2003 to Feb. 01, 2003";
        // An empty team name drops both the name and the space that would follow it.
        QTest::newRow("no team") << "" << false << "7:00 PM"
                                 << "Offensive Stats for  Hawks at Eagles  1/10/03  Jan. 10, 2003 at 7:00 PM";
    }
    void titles() {
        QFETCH(QString, team);
        QFETCH(bool, filter);
        QFETCH(QString, time);
        QFETCH(QString, title);
        StatSheet sheet = fixtureSheet(false);
        sheet.teamName = team;
        sheet.filterView = filter;
        sheet.time = time;
        sheet.filterText = QStringLiteral("2  Games with All Teams from Jan. 10, 2003 to Feb. 01, 2003 ");
        print(sheet);
        // A single print job named "Stat Sheet" must have been started.
        QCOMPARE(p->prompter.printerDocNames, QStringList{"Stat Sheet"});
        // The title is the third recorded text: two texts are recorded before it, at the top of
        // the page.
        const RecordingSurface::Text& t = p->surface.texts.at(2);
        QCOMPARE(t.text, title);
        QCOMPARE(t.y, TitleY);
        QCOMPARE(t.font.size, 12.0);
        QVERIFY(t.font.bold);
        // Centring rule: x is half of what is left after the title's width is taken from the
        // portrait page width.
        QCOMPARE(t.x, (p->surface.portrait.width() - RecordingSurface::widthOf(t.font, title)) / 2);
    }

    // The notes stand in column 11 of the 9 pt text (900 twips here): the 1200 set first
    // is past it, so the first note line goes one line further down.
    void notes() {
        print(fixtureSheet(false));
        const auto& texts = p->surface.texts;
        const RecordingSurface::Text* closingSh = nullptr;
        for (const auto& t : texts)
            if (t.text == QStringLiteral("Sh%")) closingSh = &t;
        QVERIFY(closingSh && closingSh->y > FirstRowY);
        // The notes are the last two texts drawn on the sheet.
        const RecordingSurface::Text& first = texts.at(texts.size() - 2);
        const RecordingSurface::Text& second = texts.last();
        QCOMPARE(first.text,
                 QStringLiteral(
                     "Strong first period by the whole team. Brown scored twice and Adams set up the "));
        QCOMPARE(second.text,
                 QStringLiteral("winner with a clean pass from the corner. Cote made 25 saves."));
        QCOMPARE(first.x, 900.0);
        QCOMPARE(second.x, 900.0);
        QCOMPARE(first.y, closingSh->y + 3 * lineHeight(9));
        QCOMPARE(second.y, first.y + lineHeight(9));
        QVERIFY(!first.font.bold);
    }

    // The score rows' sums over many games: each value stands at its box's place, ends a
    // point before the next box's, and is printed whole at 10 points when it fits there,
    // else smaller, down to 5 points, and past that cut with "…".
    void scoreRowsStayInTheirColumns_data() {
        QTest::addColumn<QStringList>("home"); // periods 1-3, overtime, the game
        QTest::addColumn<QStringList>("away");
        QTest::addColumn<bool>("cut"); // whether a value does not fit even at 5 points
        QTest::newRow("a game") << QStringList{"1", "1", "1", "", "3"} << QStringList{"0", "1", "0", "", "1"}
                                << false;
        // Of all the rows, only the one at the fields' limits expects a value that does not fit
        // even at 5 points.
        QTest::newRow("4,095 games at 3, 3, 3, 1") << QStringList{"12285", "12285", "12285", "4095", "40950"}
                                                   << QStringList{"4095", "0", "8190", "0", "12285"} << false;
        QTest::newRow("one game typed past 16 bits") << QStringList{"9999", "9999", "9999", "12345", "42342"}
                                                     << QStringList{"", "", "", "", ""} << false;
        QTest::newRow("32,767 games at 30 a period")
            << QStringList{"983010", "983010", "983010", "983010", "3932040"}
            << QStringList{"-98301", "-98301", "-98301", "-98301", "-393204"} << false;
        QTest::newRow("32,767 games at the fields' limits")
            << QStringList{"1073676289", "1073676289", "1073676289", "1073676289", "4294705156"}
            << QStringList{"-1073709056", "-1073709056", "-1073709056", "-1073709056", "-4294836224"} << true;
    }
    void scoreRowsStayInTheirColumns() {
        QFETCH(QStringList, home);
        QFETCH(QStringList, away);
        QFETCH(bool, cut);
        StatSheet sheet = fixtureSheet(false);
        // Only the score boxes change; the rest of the skater fixture stays the same.
        for (int k = 0; k < 5; ++k) {
            sheet.homeGoals[size_t(k)] = home[k];
            sheet.awayGoals[size_t(k)] = away[k];
        }
        print(sheet);

        bool anyCut = false;
        for (const auto& [line, values] : {std::pair{0, home}, std::pair{1, away}}) {
            // A smaller text stands at the foot of its line.
            const double bottom = HomeY + line * lineHeight(10) + lineHeight(10);
            QList<RecordingSurface::Text> boxes;
            for (const auto& t : p->surface.texts)
                if (t.x >= 4500 && !t.text.isEmpty() && t.y + lineHeight(t.font.size) == bottom)
                    boxes.append(t);
            std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
            QStringList printed;
            for (const QString& value : values)
                if (!value.isEmpty()) printed.append(value);
            QCOMPARE(boxes.size(), printed.size());
            for (const auto& b : std::as_const(boxes)) {
                // The box index comes from x: a text at 5500 gives k = 2, period 3. The comparison
                // then requires x to sit exactly on 4500 + 500k.
                const int k = qRound((b.x - 4500) / 500);
                QCOMPARE(b.x, 4500.0 + 500 * k);
                const QString& value = values.at(k);
                // The game's box has the room to the edge of the page: its sum is whole.
                if (k == 4) QCOMPARE(b.font.size, 10.0);
                // Boxes 0 to 3 must end 20 before the next box starts; box 4, the game, may run up
                // to the page width.
                const double limit = k < 4 ? b.x + 500 - 20 : p->surface.portrait.width();
                const QString what =
                    QStringLiteral("%1 (box %2) at %3 pt").arg(b.text).arg(k + 1).arg(b.font.size);
                QVERIFY2(b.x + RecordingSurface::widthOf(b.font, b.text) <= limit, qPrintable(what));
                RecordingSurface::Font full = b.font;
                full.size = 10;
                // Character 0x2026 is the ellipsis. A cut text must be a prefix of its value and
                // is only allowed at the 5-point floor.
                if (b.text.endsWith(QChar(0x2026))) {
                    anyCut = true;
                    QVERIFY2(value.startsWith(b.text.chopped(1)), qPrintable(what));
                    QCOMPARE(b.font.size, 5.0);
                } else {
                    QCOMPARE(b.text, value);
                    QVERIFY2(b.font.size >= 5 && b.font.size <= 10, qPrintable(what));
                    // Whole at 10 points wherever it fits there.
                    const bool fitsFull = b.x + RecordingSurface::widthOf(full, value) <= limit;
                    // The size must be 10 exactly when the whole value fits at 10. A value shrunk
                    // although it fits fails, and so does a 10 pt value that overflows.
                    QVERIFY2(fitsFull == (b.font.size == 10), qPrintable(what));
                }
            }
        }
        // At least one cut must appear in either row exactly when the data row expects one.
        QCOMPARE(anyCut, cut);
    }

    // Totals over many games: each value is printed whole, smaller where it must be, and
    // a gap stays between it and the next column's value.
    void longTotalsStayInTheirColumns_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QString>("value"); // in every cell of the totals row
        QTest::addColumn<bool>("smaller");  // whether any value must be printed smaller
        QTest::newRow("skaters, three digits fit") << false << "999" << false;
        QTest::newRow("skaters, 48 games") << false << "23560" << true;
        QTest::newRow("skaters, 300 games") << false << "22500" << true;
        QTest::newRow("skaters, seven digits: cut at 5 points") << false << "1474515" << true;
        QTest::newRow("goalies, three digits fit") << true << "926" << false;
        QTest::newRow("goalies, 300 games") << true << "18885" << true;
    }
    void longTotalsStayInTheirColumns() {
        QFETCH(bool, goalies);
        QFETCH(QString, value);
        QFETCH(bool, smaller);
        StatSheet sheet = fixtureSheet(goalies);
        // All grid indexes 1 to 19 of TOTALS are filled, including the ones the goalie view hides.
        // That is why 17 printed cells are expected for goalies and 19 for skaters.
        for (int grid = 1; grid <= 19; ++grid)
            sheet.rows.last().cells[grid] = value;
        print(sheet);

        const RecordingSurface::Text* name = p->surface.find(QStringLiteral("TOTALS"));
        QVERIFY(name);
        const double bottom = name->y + lineHeight(name->font.size);
        QList<RecordingSurface::Text> cells;
        for (const auto& t : p->surface.texts)
            if (t.x >= 3000 && !t.text.isEmpty() && t.y + lineHeight(t.font.size) == bottom) cells.append(t);
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        QCOMPARE(cells.size(), goalies ? 17 : 19);
        const double gap = 20; // twips, a point
        int smallerCells = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const auto& c = cells.at(i);
            if (c.text.endsWith(QChar(0x2026))) {
                // Past five digits a value may not fit even at 5 points: it is cut with
                // "…" rather than printed over its neighbour.
                QVERIFY2(value.size() > 5 && value.startsWith(c.text.chopped(1)), qPrintable(c.text));
                QCOMPARE(c.font.size, 5.0);
            } else {
                QCOMPARE(c.text, value);
            }
            // Totals start at the table's 9 pt size and may shrink to 5 pt.
            QVERIFY(c.font.size >= 5 && c.font.size <= 9);
            if (c.font.size < 9) ++smallerCells;
            const double end = c.x + RecordingSurface::widthOf(c.font, c.text);
            // The last cell may run to the page width. Every other cell must end at least one
            // point before its neighbour starts.
            const double limit = i + 1 < cells.size() ? cells.at(i + 1).x - gap : p->surface.portrait.width();
            QVERIFY2(
                end <= limit,
                qPrintable(
                    QStringLiteral("%1 at %2 ends at %3, past %4").arg(c.text).arg(c.x).arg(end).arg(limit)));
        }
        // A shrunk cell must appear exactly when the data row says one is needed.
        QCOMPARE(smallerCells > 0, smaller);
    }

    // A web address pasted into the notes, longer than a line: every note line ends on the
    // page and nothing of the address is lost.
    void longWordsStayOnThePage() {
        StatSheet sheet = fixtureSheet(false);
        // The text is grown in pieces until it passes 240 characters. The result has no spaces, so
        // no single note line can hold it.
        QString address = QStringLiteral("https://eagles.example.org/games/2003/");
        while (address.size() < 240)
            address += QStringLiteral("hawks-at-eagles/");
        sheet.notes = QStringLiteral("Video: ") + address + QStringLiteral(" and the scoresheet.");
        print(sheet);
        const auto& texts = p->surface.texts;
        qsizetype first = texts.size();
        // The walk goes back from the end until the text just after the last "Sh%", so every text
        // from there on is a note line.
        while (first > 0 && texts.at(first - 1).text != QStringLiteral("Sh%"))
            --first;
        const QList<RecordingSurface::Text> notes = texts.mid(first);
        // Five note lines are expected for this text, because the long word has to be broken
        // across lines.
        QCOMPARE(notes.size(), 5);
        QString printed;
        for (const RecordingSurface::Text& t : notes) {
            QVERIFY2(t.x + RecordingSurface::widthOf(t.font, t.text) <= p->surface.portrait.width(),
                     qPrintable(t.text));
            printed += t.text;
        }
        // Joining the lines must give back the notes exactly: breaks add no characters and drop
        // none, not even the spaces at line ends.
        QCOMPARE(printed, sheet.notes);
    }

    // The totals view hides the notes box, which still holds the last game's notes.
    void filterTotalsPrintNoNotes() {
        StatSheet sheet = fixtureSheet(false);
        sheet.filterView = true;
        print(sheet);
        // In the totals view the closing "Sh%" heading is the last thing drawn.
        QCOMPARE(p->surface.texts.last().text, QStringLiteral("Sh%"));
        QVERIFY(!p->surface.find(QStringLiteral("Strong"), true));
        // The document is still ended once, exactly as after a full printout.
        QCOMPARE(p->surface.ends, 1);
    }

    void cancelPrintsNothing() {
        // A cancelled print draws nothing, never ends a document, and shows no message.
        print(fixtureSheet(false), PrintingProgram::Cancelled);
        QVERIFY(p->surface.texts.isEmpty());
        QCOMPARE(p->surface.ends, 0);
        QVERIFY(p->prompter.shown.isEmpty());
    }

    void failureInTheRows() {
        const StatSheet sheet = fixtureSheet(false);
        // The first print only measures where the second row's name falls among the recorded
        // strings.
        print(sheet); // counts the texts up to Brown's name
        const qsizetype brown = p->surface.strings().indexOf(sheet.rows[1].name);
        QVERIFY(brown > 0);
        const QStringList before = p->surface.strings().mid(0, brown);
        p->surface.clear();
        // If the name sits at index 40, it is the 41st text drawn, so failing text operation 41
        // stops the print right at the name. The 40 strings before it must remain, and the
        // document must still end once.
        p->surface.failAt(RecordingSurface::Op::Text, int(brown) + 1);
        print(sheet, PrintingProgram::Failed);
        QCOMPARE(p->surface.strings(), before);
        QCOMPARE(p->surface.ends, 1);
    }

    // A grid with fewer rows than the roster has players ends as a failure, not a crash.
    void shortGrid() {
        StatSheet sheet = fixtureSheet(false);
        // Two rows remain while playerCount is still 3. The second row prints, TOTALS never does,
        // the closing headings are not drawn (only one "Pts"), and the page still ends once.
        sheet.rows.resize(2);
        print(sheet, PrintingProgram::Failed);
        QVERIFY(p->surface.find(sheet.rows[1].name));
        QVERIFY(!p->surface.find(QStringLiteral("TOTALS")));
        QCOMPARE(p->surface.strings().count(QStringLiteral("Pts")), 1);
        QCOMPARE(p->surface.ends, 1);
    }

    void printsToPdf() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        // A null print surface routes the print to the real printer, and the prompter answers the
        // printer dialog with the PDF path.
        p->ctx->setPrintSurface(nullptr); // the real printer, writing a PDF file
        p->prompter.expectPrinter(true, pdf);
        StatSheet sheet = fixtureSheet(false);
        SheetPrintouts::printStatSheet(*p->ctx, nullptr, sheet);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with the bytes "%PDF-".
        QVERIFY(file.read(5) == "%PDF-");
        const PdfText text(pdf);
        QCOMPARE(text.pages(), 1);
        // The title is expected here with single spaces, while the printed title carries double
        // spaces at the same places.
        for (const QString& expected :
             {QStringLiteral("Eagles Offensive Stats for Hawks at Eagles 1/10/03 Jan. 10, 2003 at 7:00 PM"),
              QStringLiteral("7 Zoë Adams"), QStringLiteral("TOTALS"), QStringLiteral("Cote made 25 saves.")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text.all()));
    }
};

// QTEST_MAIN creates the QApplication that the widget tests need and runs every private slot as a
// test.
QTEST_MAIN(TestStatSheet)
#include "tst_statsheet.moc"
