/*
 * Checks the layout helpers of the printed stat sheets against values written out in the tables
 * here. These cover titles for a game or a filtered set of games, the wrapping of game notes into
 * lines, and the position and source grid column of each sheet column in the skater and goalie
 * views. They also cover the worksheet headings and the ruled lines drawn for a given number of
 * players. Each helper is called with its inputs alone and its result compared, so no team data or
 * files are needed.
 */
#include "statsheets/NotesWrap.h"
#include "statsheets/SheetTitle.h"
#include "statsheets/StatSheetColumns.h"
#include "statsheets/WorksheetLayout.h"

#include <QTest>

using Rule = WorksheetLayout::Rule;

class TestSheetLayout : public QObject {
    Q_OBJECT
private slots:
    // The game text keeps its outer blanks, so two blanks fall on each side of it. A time follows
    // " at " with its own blanks kept, and a blank or empty time adds nothing. The filter text
    // loses its outer blanks, follows two blanks and takes no time. An empty team leaves the
    // leading blank.
    void titles_data() {
        QTest::addColumn<QString>("team");
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("expected");
        const QString game =
            QStringLiteral("Eagles Offensive Stats for  Hawks at Eagles  01-10-2003  Jan. 10, 2003");
        QTest::newRow("game with time") << "Eagles" << false << false << "7:00 PM" << game + " at 7:00 PM";
        QTest::newRow("blank time") << "Eagles" << false << false << "   " << game;
        QTest::newRow("empty time") << "Eagles" << false << false << "" << game;
        QTest::newRow("time keeps its blanks")
            << "Eagles" << false << false << " 7:00 PM " << game + " at  7:00 PM ";
        QTest::newRow("goalies") << "Eagles" << true << false << ""
                                 << "Eagles Goalie Stats for  Hawks at Eagles  01-10-2003  Jan. 10, 2003";
        QTest::newRow("filter totals")
            << "Eagles" << false << true << "7:00 PM"
            << "Eagles Offensive Stats for  2  Games with All Teams from Jan. 10, 2003 to Feb. 01, 2003";
        QTest::newRow("no team")
            << "" << false << true << ""
            << " Offensive Stats for  2  Games with All Teams from Jan. 10, 2003 to Feb. 01, "
               "2003";
    }
    void titles() {
        QFETCH(QString, team);
        QFETCH(bool, goalies);
        QFETCH(bool, filter);
        QFETCH(QString, time);
        QFETCH(QString, expected);
        const QString title =
            filter
                ? SheetTitle::forFilter(team, goalies,
                                        "  2  Games with All Teams from Jan. 10, 2003 to Feb. 01, 2003 ")
                : SheetTitle::forGame(team, goalies, " Hawks at Eagles  01-10-2003 ", "Jan. 10, 2003", time);
        QCOMPARE(title, expected);
    }

    // Empty or blank-only notes give no lines, and outer blanks are trimmed first. A tab or
    // backspace becomes one blank and \r\n becomes two. A line may run past 76 characters, as the
    // 80- and 90-character rows show, while a run of more than 76 letters is cut after 76.
    void notesWrap_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("lines");
        const QString a75 = QString(75, u'a');
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("blanks and breaks only") << "  \r\n\t\r\n  " << QStringList{};
        QTest::newRow("20 characters") << "Good game by all of" << QStringList{"Good game by all of"};
        const QString eighty = QString(29, u'x') + u' ' + QString(50, u'y');
        QTest::newRow("80, one blank at 30") << eighty << QStringList{eighty};
        QTest::newRow("blank at 76") << a75 + " tail end" << QStringList{a75 + " ", "tail end"};
        const QString to90 = QString(74, u'a') + u' ' + QString(14, u'b') + u' ';
        QTest::newRow("blanks at 75 and 90") << to90 + "rest" << QStringList{to90, "rest"};
        QTest::newRow("leading line break") << "\r\nfirst" << QStringList{"  first"};
        QTest::newRow("tab and backspace become blanks") << "a\tb\bc" << QStringList{"a b c"};
        // a75 plus one blank fill the first 76 characters, leaving 80 blanks before b: 76 of them
        // form a blank line that is dropped, and the other 4 start the next line.
        QTest::newRow("a line of blanks is skipped")
            << a75 + QString(81, u' ') + "b" << QStringList{a75 + " ", "    b"};
        const QString z76(76, u'z');
        // 600 letters with no blank make seven lines of 76, 532 letters in all, and a last line of
        // 68.
        QTest::newRow("600 without a blank: cut every 76")
            << QString(600, u'z') << QStringList{z76, z76, z76, z76, z76, z76, z76, QString(68, u'z')};
        // 601 characters are given but only the first 600 are read, so the final w is dropped and
        // the last line is 67 z followed by the y.
        QTest::newRow("only 600 characters read")
            << QString(599, u'z') + "yw"
            << QStringList{z76, z76, z76, z76, z76, z76, z76, QString(67, u'z') + "y"};
        QTest::newRow("a word of 76 stays whole") << z76 + " next" << QStringList{z76 + " ", "next"};
        QTest::newRow("a word of 77 is cut at 76") << z76 + "y end" << QStringList{z76, "y end"};
        // The over-long word does not stay after "See " but starts the next line. It is cut after
        // 76 letters, and its last two letters continue with the rest.
        QTest::newRow("a long word starts its own line")
            << "See " + z76 + "yy and more" << QStringList{"See ", z76, "yy and more"};
        // The \r\n after Video: becomes the two blanks that end the first line.
        QTest::newRow("a long word after a line break")
            << "Video:\r\n" + z76 + "y" << QStringList{"Video:  ", z76, "y"};
        QTest::newRow("a long word after the 76th character")
            << a75 + " " + z76 + "y" << QStringList{a75 + " ", z76, "y"};
        // At the very start, the two blanks from \r\n do not appear in the output.
        QTest::newRow("a long word at the start after a break")
            << "\r\n" + z76 + "y" << QStringList{z76, "y"};
        QTest::newRow("outer blanks trimmed first") << "   Strong   " << QStringList{"Strong"};
        QTest::newRow("fixture notes")
            << "Strong first period by the whole team. Brown scored twice and Adams set up the winner with a "
               "clean pass from the corner. Cote made 25 saves."
            << QStringList{"Strong first period by the whole team. Brown scored twice and Adams set up the ",
                           "winner with a clean pass from the corner. Cote made 25 saves."};
    }
    void notesWrap() {
        QFETCH(QString, notes);
        QFETCH(QStringList, lines);
        QCOMPARE(NotesWrap::lines(notes), lines);
    }

    // 150 repeats of "abc " make exactly 600 characters with a blank at every fourth, so each full
    // line ends on a blank at 76. Seven lines hold 532 characters and the eighth holds the
    // remaining 68 less its trailing blank. Joining the lines must give back the trimmed text, so
    // no character is lost or added.
    void notesFillEightLinesAtMost() {
        QString notes;
        while (notes.size() < 600)
            notes += QStringLiteral("abc "); // a blank every fourth character: lines of 76
        const QStringList lines = NotesWrap::lines(notes);
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.join(QString()), notes.left(600).trimmed());
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QCOMPARE(lines[i].size(), 76);
    }

    // grid is the entry-grid column a value is read from. Pts sits leftmost at 3000 yet comes from
    // grid 13, and grid 18 feeds GW for skaters but SV1 for goalies.
    void sheetColumns_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("headingX");
        QTest::addColumn<int>("cellX");
        QTest::addColumn<int>("grid");
        QTest::newRow("Pts") << false << 0 << "Pts" << 3000 << 3000 << 13;
        QTest::newRow("Ppl moved left, cell not") << false << 1 << "Ppl" << 3360 << 3410 << 1;
        QTest::newRow("Min") << false << 2 << "Min" << 3800 << 3820 << 2;
        QTest::newRow("SOG") << false << 3 << "SOG" << 4180 << 4230 << 3;
        QTest::newRow("G moved right") << false << 4 << "G" << 4660 << 4640 << 4;
        QTest::newRow("PP") << false << 5 << "PP" << 5030 << 5050 << 5;
        QTest::newRow("GW from T18") << false << 7 << "GW" << 5870 << 5870 << 18;
        QTest::newRow("Pen") << false << 12 << "Pen" << 7870 << 7920 << 11;
        QTest::newRow("PIM") << false << 13 << "PIM" << 8280 << 8330 << 12;
        QTest::newRow("FOW") << false << 14 << "FOW" << 8690 << 8740 << 14;
        QTest::newRow("+/-") << false << 16 << "+/-" << 9560 << 9560 << 16;
        QTest::newRow("FO% cell right of heading") << false << 17 << "FO%" << 9970 << 10070 << 17;
        QTest::newRow("Sh% both moved") << false << 18 << "Sh%" << 10480 << 10480 << 19;
        QTest::newRow("goalie Ppl") << true << 0 << "Ppl" << 3452 << 3452 << 1;
        QTest::newRow("goalie SV1 from T18") << true << 6 << "SV1" << 6164 << 6164 << 18;
        QTest::newRow("goalie SVO") << true << 9 << "SVO" << 7520 << 7520 << 9;
        QTest::newRow("goalie GA") << true << 13 << "GA" << 9328 << 9328 << 14;
        QTest::newRow("goalie SV% moved") << true << 16 << "SV%" << 10784 << 10784 << 17;
    }
    void sheetColumns() {
        QFETCH(bool, goalies);
        QFETCH(int, index);
        QFETCH(QString, heading);
        QFETCH(int, headingX);
        QFETCH(int, cellX);
        QFETCH(int, grid);
        const auto& c = StatSheetColumns::forView(goalies).at(index);
        QCOMPARE(c.heading, heading);
        QCOMPARE(c.headingX, headingX);
        QCOMPARE(c.cellX, cellX);
        QCOMPARE(c.grid, grid);
    }

    // 19 skater columns and 17 goalie columns. Checking cellX as well shows the goalie set leaves
    // the Pts and Sh% cell positions unused rather than relabelling them.
    void sheetColumnSets() {
        QCOMPARE(StatSheetColumns::skaters().size(), 19);
        QCOMPARE(StatSheetColumns::goalies().size(), 17);
        for (const auto& c : StatSheetColumns::goalies()) {
            QVERIFY(c.grid != 13 && c.grid != 19); // the goalie view hides Pts and Sh%
            QVERIFY(c.cellX != 3000 && c.cellX != 10480);
        }
    }

    // Skater headings start at 3900 and step 450 across 16 columns to 10650. Goalie headings start
    // at 4000 and step 500 across 13 columns to 10000, and their score headings are spread wider
    // too.
    void worksheetHeadings_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QStringList>("scoreTexts");
        QTest::addColumn<QList<int>>("scoreX");
        QTest::addColumn<QStringList>("columnTexts");
        QTest::addColumn<QList<int>>("columnX");
        QTest::newRow("skaters") << false << QStringList{" 1 ", " 2 ", " 3 ", "OT", "G"}
                                 << QList<int>{3550, 4000, 4450, 4840, 5350}
                                 << QStringList{"Ppl", "Min", "SOG", "G",   "PP",  "SH",  "GW",  "EN",
                                                "OT",  "UA",  "A",   "Pen", "PIM", "FOW", "FOL", "+/-"}
                                 << QList<int>{3900, 4350, 4800, 5250, 5700, 6150, 6600,  7050,
                                               7500, 7950, 8400, 8850, 9300, 9750, 10200, 10650};
        QTest::newRow("goalies") << true << QStringList{" 1 ", " 2 ", " 3 ", "OT", "G"}
                                 << QList<int>{3600, 4100, 4600, 5040, 5600}
                                 << QStringList{"Ppl", "Min", "GA1", "GA2", "GA3", "GAO", "SV1",
                                                "SV2", "SV3", "SVO", " W",  " L",  " T"}
                                 << QList<int>{4000, 4500, 5000, 5500, 6000, 6500, 7000,
                                               7500, 8000, 8500, 9000, 9500, 10000};
    }
    void worksheetHeadings() {
        QFETCH(bool, goalies);
        QFETCH(QStringList, scoreTexts);
        QFETCH(QList<int>, scoreX);
        QFETCH(QStringList, columnTexts);
        QFETCH(QList<int>, columnX);
        QStringList texts;
        QList<int> xs;
        for (const auto& h : WorksheetLayout::scoreHeadings(goalies))
            texts << h.text, xs << h.x;
        QCOMPARE(texts, scoreTexts);
        QCOMPARE(xs, scoreX);
        texts.clear(), xs.clear();
        for (const auto& h : WorksheetLayout::columnHeadings(goalies))
            texts << h.text, xs << h.x;
        QCOMPARE(texts, columnTexts);
        QCOMPARE(xs, columnX);
    }

    void worksheetRules_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<int>("players");
        QTest::addColumn<QList<Rule>>("expected");
        // Three horizontals at 1380, 1680 and 1980 run from x 1180 to the right edge, then come a
        // left vertical and six verticals. For skaters 3400 + 5 * 450 = 5650, and for goalies 3450
        // + 5 * 500 = 5950, so the sixth vertical is the right edge.
        auto scoreBox = [](bool goalies) {
            const int right = goalies ? 5950 : 5650;
            QList<Rule> r{{1180, 1380, right, 1380},
                          {1180, 1680, right, 1680},
                          {1180, 1980, right, 1980},
                          {1180, 1380, 1180, 1980}};
            for (int k = 0; k < 6; ++k) {
                const int x = (goalies ? 3450 : 3400) + k * (goalies ? 500 : 450);
                r.append({x, 1380, x, 1980});
            }
            return r;
        };
        // The player table's verticals run from 2600 down to the bottom: 3850 to 11050 in steps of
        // 450 gives 17 for skaters, and 3950 to 10450 in steps of 500 gives 14 for goalies.
        auto verticals = [](bool goalies, int bottom) {
            QList<Rule> r;
            for (int x = goalies ? 3950 : 3850; x <= (goalies ? 10450 : 11050); x += goalies ? 500 : 450)
                r.append({x, 2600, x, bottom});
            return r;
        };
        // Each player adds a row 456 high, so three players give horizontals at 2600, 3056, 3512
        // and 3968, one more than the players, followed by the left vertical.
        QTest::newRow("three skaters") << false << 3
                                       << scoreBox(false) +
                                              QList<Rule>{{1180, 2600, 11050, 2600},
                                                          {1180, 3056, 11050, 3056},
                                                          {1180, 3512, 11050, 3512},
                                                          {1180, 3968, 11050, 3968},
                                                          {1180, 2600, 1180, 3968}} +
                                              verticals(false, 3968);
        QTest::newRow("three goalies") << true << 3
                                       << scoreBox(true) +
                                              QList<Rule>{{1180, 2600, 10450, 2600},
                                                          {1180, 3056, 10450, 3056},
                                                          {1180, 3512, 10450, 3512},
                                                          {1180, 3968, 10450, 3968},
                                                          {1180, 2600, 1180, 3968}} +
                                              verticals(true, 3968);
        // With no players only the top horizontal remains, and the left vertical has zero length,
        // from 2600 to 2600.
        QTest::newRow("no players") << false << 0
                                    << scoreBox(false) +
                                           QList<Rule>{{1180, 2600, 11050, 2600}, {1180, 2600, 1180, 2600}} +
                                           verticals(false, 2600);
    }
    void worksheetRules() {
        QFETCH(bool, goalies);
        QFETCH(int, players);
        QFETCH(QList<Rule>, expected);
        QCOMPARE(WorksheetLayout::rules(goalies, players), expected);
    }

    // The bottom is 2600 + players * 456: 2600 + 25 * 456 = 14000, and 2600 + 72 * 456 = 35432,
    // which is above the 32767 a signed 16-bit value can hold.
    void worksheetRulesOfLongRosters_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("bottom");
        QTest::newRow("25, the roster limit") << 25 << 14000;
        QTest::newRow("72, past a 16-bit bottom") << 72 << 35432;
    }
    void worksheetRulesOfLongRosters() {
        QFETCH(int, players);
        QFETCH(int, bottom);
        const QList<Rule> rules = WorksheetLayout::rules(false, players);
        // There are 10 score-box rules, players + 1 horizontals, one left vertical and the 17
        // skater verticals. So index 10 + players is the last horizontal, and the last rule is the
        // right edge.
        QCOMPARE(rules.size(), 10 + (players + 1) + 1 + 17);
        const Rule& lastHorizontal = rules.at(10 + players);
        QCOMPARE(lastHorizontal.y1, bottom);
        QCOMPARE(rules.last(), (Rule{11050, 2600, 11050, bottom}));
        // For 72 players the height 35432 - 2600 = 32832 must also come out whole, though it is
        // beyond 16 bits.
        QCOMPARE(rules.last().y2 - rules.last().y1, bottom - 2600);
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestSheetLayout)
#include "tst_sheetlayout.moc"
