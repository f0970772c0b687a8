// The statistics page, byte for byte: one game in the skater view and the totals in the
// goalie view; its name, the winning percentage, escaping and the credit line.
#include "ControlCharacterRows.h"
#include "StatsPageLines.h"
#include "TeamFixture.h"
#include "common/files/IniFile.h"
#include "common/settings/ReportPage.h"
#include "stats/StatsPage.h"

#include <QTest>

using namespace StatColumn;

using namespace StatsPageLines;

namespace {

// A fixed US English locale, so the date and time in the credit line do not depend on the machine
// that runs the tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// A row of cells by column from (column, text) pairs; the rest empty.
QStringList cells(std::initializer_list<std::pair<int, const char*>> values) {
    // Count is the number of stat columns, so every row gets one empty cell per column; each pair
    // then overwrites its column, and a column named twice keeps the last text.
    QStringList row(Count);
    for (const auto& [column, text] : values)
        row[column] = QString::fromUtf8(text);
    return row;
}

// Two players and the TOTALS row. Adams has a skater line, Ándre's row is empty.
StatsPageInput skaterGame() {
    StatsPageInput in;
    in.view = StatView::Skater;
    // The blanks around the team name and after the time are deliberate: the expected page in
    // gameInTheSkaterView shows "Eagles" and "7:00 PM" without them.
    in.teamName = QStringLiteral("  Eagles  ");
    in.gameCaption = QStringLiteral("Hawks at Eagles  10/12/03");
    in.dateCaption = QStringLiteral("Oct. 12, 2003");
    in.timeCaption = QStringLiteral("7:00 PM ");
    in.homeCaption = QStringLiteral("Eagles");
    // Markup characters in the away caption check escaping in the score table, where the expected
    // cell is "A&lt;B &amp; Co".
    in.awayCaption = QStringLiteral("A<B & Co");
    // An empty score is shown as "-" in the score table. Here the third period of the home line
    // becomes "-".
    in.homeScores = {"1", "2", "", "1", "4"};
    in.awayScores = {"", "", "3", "", "3"};
    // The second caption has leading blanks and an "é". The expected row drops the blanks, and the
    // byte checks require the "é" to be written as one byte.
    in.rowCaptions = {QStringLiteral("4  Al  Adams"), QStringLiteral("  Zo\u00e9  Andr\u00e9"),
                      QStringLiteral("TOTALS")};
    // The Adams row and the TOTALS row differ only in T5, which TOTALS sets to "0". The expected
    // page prints that zero, while an empty cell shows "-". The empty row in the middle expects
    // "." in its first shown column and "-" everywhere else.
    in.cells = {cells({{T13, "3"},
                       {T1, "2.5"},
                       {T2, "30"},
                       {T3, "3"},
                       {T4, "1"},
                       {T10, "2"},
                       {T16, "-1"},
                       {T17, "750"},
                       {T19, "333"}}),
                QStringList(Count),
                cells({{T13, "3"},
                       {T1, "2.5"},
                       {T2, "30"},
                       {T3, "3"},
                       {T4, "1"},
                       {T5, "0"},
                       {T10, "2"},
                       {T16, "-1"},
                       {T17, "750"},
                       {T19, "333"}})};
    // The credit cell is passed through as it is, so the expected top lines hold "<td>credit</td>"
    // unchanged.
    in.creditCell = QStringLiteral("<td>credit</td>");
    return in;
}

// A totals page in the goalie view. The heading text comes from filterDescription instead of the
// game captions. The wins and losses make the page show the record table before the score table.
StatsPageInput goalieTotals() {
    StatsPageInput in;
    in.view = StatView::Goalie;
    in.totals = true;
    in.teamName = QStringLiteral("Eagles");
    in.gameCaption = QStringLiteral("Game Filter");
    // The outer blanks are dropped in both the name and the heading. The name also loses the dots
    // and commas, which gives "Oct 05 2003".
    in.filterDescription = QStringLiteral(" 2 Games with  ALL TEAMS from Oct. 05, 2003 to Oct. 12, 2003 ");
    // The trailing blanks are trimmed, so the score table shows "Eagles".
    in.homeCaption = QStringLiteral("Eagles                                            ");
    // A null away caption is expected to show as "Other Teams" in the score table.
    in.awayCaption = QString();
    in.homeScores = {"1", "2", "3", "1", "7"};
    in.awayScores = {"2", "", "3", "", "5"};
    in.rowCaptions = {QStringLiteral("30  Cy  Clark"), QStringLiteral("TOTALS")};
    // One goalie: the TOTALS row is his.
    const QStringList clark = cells({{T1, "6"},
                                     {T2, "120"},
                                     {T3, "2"},
                                     {T6, "1"},
                                     {T18, "10"},
                                     {T7, "9"},
                                     {T8, "8"},
                                     {T10, "1"},
                                     {T11, "1"},
                                     {T14, "3"},
                                     {T15, "150"},
                                     {T16, "27"},
                                     {T17, "900"}});
    // There is only one goalie, so his line and the TOTALS line hold the same cells.
    in.cells = {clark, clark};
    // Ties is not set and is expected as "Ties 0". One win in two games gives "Win%  500".
    in.wins = 1;
    in.losses = 1;
    in.creditCell = QStringLiteral("<td>credit</td>");
    return in;
}

} // namespace

class TestStatsPage : public QObject {
    Q_OBJECT
private slots:
    void gameInTheSkaterView() {
        // The expected page is built in order: top lines, score table, column header, one block
        // per row, the header again, the table close, the definitions and the closing tags.
        QStringList expected =
            top("Eagles", "Hawks at Eagles  101203  Oct 12 2003 700 PM",
                "Player stats for Hawks at Eagles  10/12/03  Oct. 12, 2003, 7:00 PM", "<td>credit</td>");
        expected << scoreTable("Eagles", {"1", "2", "-", "1", "4"}, "A&lt;B &amp; Co",
                               {"-", "-", "3", "-", "3"});
        expected << header(kSkaterCodes);
        expected << "<tr>"
                 << "<td>4  Al  Adams</td>"
                 << td({"3", "2.5", "30", "3", "1", "-", "-", "-", "-", "-", "-", "2", "-", "-", "-", "-",
                        "-1", "750", "333"})
                 << "</tr>";
        expected << "<tr>"
                 << "<td>Zo\u00e9  Andr\u00e9</td>"
                 << td({".", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-",
                        "-", "-"})
                 << "</tr>";
        expected << "<tr>"
                 << "<td>TOTALS</td>"
                 << td({"3", "2.5", "30", "3", "1", "0", "-", "-", "-", "-", "-", "2", "-", "-", "-", "-",
                        "-1", "750", "333"})
                 << "</tr>";
        expected << header(kSkaterCodes) << "</table></center>";
        expected << StatsPage::definitions(StatView::Skater) << "</body>"
                 << "</htm>";

        const StatsPageInput in = skaterGame();
        const QStringList lines = StatsPage::lines(in);
        // Comparing line by line first makes a failure point at the first differing line. The loop
        // stops at the shorter list, so the size check after it is still needed.
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());
        // The fixed lines, a header row and three rows of 22 lines each, the header again.
        QCOMPARE(lines.size(), 16 + 25 + 5 + 2 + (1 + 3 + 1) * 22 + 1 + 26 + 2);

        // The bytes: CR LF after every line, "é" as one byte E9.
        const QByteArray bytes = StatsPage::bytes(in);
        // The page must end with the closing tag followed by CR LF.
        QVERIFY(bytes.endsWith("</htm>\r\n"));
        // Equal counts of CR LF and of LF show that every line ends in CR LF and that no bare LF
        // slips in.
        QCOMPARE(bytes.count("\r\n"), lines.size());
        QCOMPARE(bytes.count('\n'), lines.size());
        QVERIFY(bytes.contains("<td>Zo\xe9  Andr\xe9</td>\r\n"));
        // No 0xC3 byte means the "é" was not written as UTF-8, where it would start with that
        // byte.
        QVERIFY(!bytes.contains("\xc3"));
    }

    // A totals page in the goalie view. The filter description is both the name and the heading,
    // and the wins, losses, ties and Win% table comes right after the top lines.
    void totalsInTheGoalieView() {
        // This is filterDescription without its outer blanks. The heading keeps the dots and
        // commas; the name drops them.
        const QString description = "2 Games with  ALL TEAMS from Oct. 05, 2003 to Oct. 12, 2003";
        QStringList expected = top("Eagles", "2 Games with  ALL TEAMS from Oct 05 2003 to Oct 12 2003",
                                   "Goalie stats for " + description, "<td>credit</td>");
        expected << "<br>"
                 << "<center><table BORDER=0  WIDTH=\"60%\" >"
                 << "<tr>"
                 << "<td ALIGN=CENTER><font size=+1>Wins 1</font></td>"
                 << "<td ALIGN=CENTER><font size=+1>Losses 1</font></td>"
                 << "<td ALIGN=CENTER><font size=+1>Ties 0</font></td>"
                 << "<td ALIGN=CENTER><font size=+1>Win%  500</font></td>"
                 << "</table></center>";
        expected << scoreTable("Eagles", {"1", "2", "3", "1", "7"}, "Other Teams", {"2", "-", "3", "-", "5"});
        expected << header(kGoalieCodes);
        // The goalie view shows 17 cells per row, against 19 in the skater view. Empty fields
        // again show as "-".
        const QStringList clark =
            td({"6", "120", "2", "-", "-", "1", "10", "9", "8", "-", "1", "1", "-", "3", "150", "27", "900"});
        expected << "<tr>"
                 << "<td>30  Cy  Clark</td>" << clark << "</tr>";
        expected << "<tr>"
                 << "<td>TOTALS</td>" << clark << "</tr>";
        expected << header(kGoalieCodes) << "</table></center>";
        expected << StatsPage::definitions(StatView::Goalie) << "</body>"
                 << "</htm>";

        const QStringList lines = StatsPage::lines(goalieTotals());
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());
    }

    // The definitions close the page: 26 lines each, word for word.
    void definitions_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        const int skater = int(StatView::Skater), goalie = int(StatView::Goalie);
        // Line indexes count from 0 into the 26 lines that definitions returns for a view.
        QTest::newRow("skater first") << skater << 0 << "<p><b><font size=+1>Definitions:</font></b>";
        QTest::newRow("skater assists") << skater << 14 << "<p><b><font size=-1>( A)   Assists </font></b>";
        QTest::newRow("skater last")
            << skater << 25
            << "<br><font size=-1> Shooting Percent is automatically calculated by Puckbook. </font></b>";
        QTest::newRow("goalie saves") << goalie << 20 << "<p><b><font size=-1> (Sv)  Total Saves </font></b>";
        QTest::newRow("goalie GAA") << goalie << 18
                                    << "<br><font size=-1> GA / (Min / minutes per game - set by user in the "
                                       "Team Manager Module)</font></b>";
        QTest::newRow("goalie last")
            << goalie << 25
            << "<br><font size=-1> Save Percent is automatically calculated by Puckbook .</font></b>";
    }
    void definitions() {
        QFETCH(int, view);
        QFETCH(int, line);
        QFETCH(QString, text);
        // The view travels through the data table as an int, so it is cast back to StatView here.
        const QStringList lines = StatsPage::definitions(StatView(view));
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines[line], text);
    }

    // The page's name: the base text with only "-", blanks, digits and plain letters.
    void names_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("proposed");
        const int skater = int(StatView::Skater), goalie = int(StatView::Goalie);
        // The proposed name starts with "PL-" in the skater view and "GO-" in the goalie view. It
        // joins caption + two blanks + date + one blank + time after dropping punctuation.
        QTest::newRow("a game, skater view") << skater << false << "Hawks at Eagles  10/12/03"
                                             << "Oct. 12, 2003"
                                             << "7:00 PM"
                                             << "PL-Hawks at Eagles  101203  Oct 12 2003 700 PM";
        // The blanks around the date and time are trimmed, while the separators between the parts
        // stay: "Oct. 12, 2003 " gives "Oct 12 2003".
        QTest::newRow("a game, goalie view") << goalie << false << "Hawks at Eagles  10/12/03"
                                             << " Oct. 12, 2003 "
                                             << " 7:00 PM"
                                             << "GO-Hawks at Eagles  101203  Oct 12 2003 700 PM";
        // The caption keeps its leading and trailing blanks, and ".", "'", ":", "/" and the "é"
        // are dropped. With an empty date and time, the caption's own trailing blank, the
        // two-blank and one-blank separators give the four trailing blanks after "AB".
        QTest::newRow("the caption as shown, not trimmed")
            << skater << false << " St. Mary's-B \u00e9quipe: A/B "
            << ""
            << ""
            << "PL- St Marys-B quipe AB    ";
        // In totals the description is trimmed and no date or time is added. "12,2003" becomes
        // "122003" because a dropped comma leaves no blank behind.
        QTest::newRow("totals") << goalie << true
                                << " 3 Playoff Games with Hawks from Oct. 05, 2003 to Oct. 12,2003 "
                                << ""
                                << ""
                                << "GO-3 Playoff Games with Hawks from Oct 05 2003 to Oct 122003";
    }
    void names() {
        QFETCH(int, view);
        QFETCH(bool, totals);
        QFETCH(QString, caption);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, proposed);
        StatsPageInput in;
        in.view = StatView(view);
        in.totals = totals;
        (totals ? in.filterDescription : in.gameCaption) = caption;
        in.dateCaption = date;
        in.timeCaption = time;
        QCOMPARE(StatsPage::proposedName(in), proposed);
        // pageName is the proposed name without its three-character view prefix.
        QCOMPARE(StatsPage::pageName(in), proposed.mid(3));
    }

    void winPercent_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("t");
        QTest::addColumn<QString>("text");
        // The text is wins per game times 1000, rounded and padded to three digits. For example, 2
        // of 3 is 666.67, which becomes "667".
        QTest::newRow("2-1-0") << 2 << 1 << 0 << "667";
        QTest::newRow("1-2-0") << 1 << 2 << 0 << "333";
        // Fifteen losses make 16 games, and 1 of 16 is 62.5. The expected "063" shows that a half
        // rounds up.
        QTest::newRow("1-15-0") << 1 << 15 << 0 << "063";
        QTest::newRow("1-7-0") << 1 << 7 << 0 << "125";
        QTest::newRow("7-2-0") << 7 << 2 << 0 << "778";
        // A perfect record gives four digits, "1000", with no cap at three.
        QTest::newRow("3-0-0") << 3 << 0 << 0 << "1000";
        QTest::newRow("0-2-0") << 0 << 2 << 0 << "000";
        // With no games at all the text is empty, not "000".
        QTest::newRow("0-0-0") << 0 << 0 << 0 << "";
        // Games are wins + losses + ties, so 1 win and 1 tie is 1 of 2, or "500".
        QTest::newRow("ties count as games") << 1 << 0 << 1 << "500";
        QTest::newRow("3-7-0") << 3 << 7 << 0 << "300";
        QTest::newRow("1-6-0") << 1 << 6 << 0 << "143";
    }
    void winPercent() {
        QFETCH(int, w);
        QFETCH(int, l);
        QFETCH(int, t);
        QFETCH(QString, text);
        QCOMPARE(StatsPage::winPercent(w, l, t), text);
    }

    void noGamesPlayed() {
        StatsPageInput in = goalieTotals();
        // Ties is cleared too, so the record adds up to no games.
        in.wins = in.losses = in.ties = 0;
        const QStringList lines = StatsPage::lines(in);
        for (const char* line : {"<td ALIGN=CENTER><font size=+1>Wins 0</font></td>",
                                 "<td ALIGN=CENTER><font size=+1>Losses 0</font></td>",
                                 "<td ALIGN=CENTER><font size=+1>Ties 0</font></td>",
                                 "<td ALIGN=CENTER><font size=+1>Win%  </font></td>"})
            QVERIFY2(lines.contains(QString::fromLatin1(line)), line);
    }

    // Every text from the team's data reaches the page as text, never as markup; what
    // Windows-1252 lacks becomes a numeric reference.
    void textsAreEscaped_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup") << "A<B & Co"
                                << "A&lt;B &amp; Co";
        QTest::newRow("bold") << "<b>"
                              << "&lt;b&gt;";
        QTest::newRow("quotes") << "O'Neil \"Ace\""
                                << "O&#39;Neil &quot;Ace&quot;";
        // The euro sign exists in Windows-1252, so it stays a character and is written as a single
        // byte.
        QTest::newRow("euro stays a byte") << "5\u20ac"
                                           << "5\u20ac";
        // A snowman has no Windows-1252 byte, so it becomes its decimal reference.
        QTest::newRow("snowman") << "\u2603 Cup"
                                 << "&#9731; Cup";
        // A character outside the 16-bit range becomes a single reference for the whole code
        // point, not one per UTF-16 half.
        QTest::newRow("beyond 16 bits") << "\U0001F3D2"
                                        << "&#127954;";
        addControlCharacterRows();
    }
    void textsAreEscaped() {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        // pageText alone must turn the value into the expected shown form.
        QCOMPARE(ReportPage::pageText(value), shown);

        // Eight fields receive the value: the team name, game caption, both score captions, the
        // first row caption, one cell, one home score and the credit's site name. The page must
        // then hold the escaped form exactly eight times.
        StatsPageInput in = skaterGame();
        in.teamName = value;
        in.gameCaption = value;
        in.homeCaption = value;
        in.awayCaption = value;
        in.rowCaptions[0] = value;
        in.cells[0][T16] = value;
        in.homeScores[2] = value;
        // The address, time and locale are fixed, so the credit cell varies only with the site
        // name.
        const auto credit = [](const QString& siteName) {
            return ReportPage::creditCellAt(QUrl(QStringLiteral("https://x.org/")), siteName,
                                            QDateTime(QDate(2003, 10, 20), QTime(19, 5, 9)), kEnglish);
        };
        in.creditCell = credit(value);
        const QString page = StatsPage::lines(in).join(u'\n');
        QCOMPARE(page.count(shown), 8);
        // The raw text adds nothing to what the page holds anyway.
        StatsPageInput plainInput = skaterGame();
        plainInput.creditCell = credit(QStringLiteral("Eagles"));
        const QString plain = StatsPage::lines(plainInput).join(u'\n');
        // Only when escaping changes the text: the raw value may appear no more often than in the
        // same page built without it. Any extra raw copy would be unescaped text.
        if (shown != value) QCOMPARE(page.count(value), plain.count(value));
        // No control character but tab, CR and LF reaches the file.
        const QByteArray bytes = StatsPage::bytes(in);
        // firstControlByte gives -1 when the bytes hold no control character other than tab, CR or
        // LF.
        QCOMPARE(firstControlByte(bytes), qsizetype(-1));
    }

    void creditLine_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("href");
        // A "&" in the query is escaped as "&amp;" inside the href.
        QTest::newRow("https") << "https://puck.example.net/a?b=1&c=2"
                               << "https://puck.example.net/a?b=1&amp;c=2";
        QTest::newRow("http") << "http://puck.example.net/"
                              << "http://puck.example.net/";
        // Addresses with a scheme other than http or https leave the href empty.
        QTest::newRow("script refused") << "javascript:alert(1)"
                                        << "";
        QTest::newRow("mail refused") << "mailto:a@b.org"
                                      << "";
    }
    void creditLine() {
        QFETCH(QString, address);
        QFETCH(QString, href);
        const QDateTime at(QDate(2003, 10, 20), QTime(19, 5, 9));
        // The site name in the link text is escaped like any page text. The date is the short US
        // form with a two-digit year, and the time is on the 12-hour clock with seconds.
        QCOMPARE(ReportPage::creditCellAt(QUrl(address), QStringLiteral("O'Hare & Co"), at, kEnglish),
                 "<td ALIGN=CENTER><b>Created by <a href=\"" + href +
                     "\"target=\"_blank\">Puckbook for Zududi (O&#39;Hare &amp; Co) </a>10/20/03 7:05:09 "
                     "PM</b></td>");
    }

    void creditLineAtMidnight() {
        // Date and time always both, also in the first second of a day.
        QCOMPARE(ReportPage::dateAndTime(QDateTime(QDate(2003, 10, 20), QTime(0, 0)), kEnglish),
                 QStringLiteral("10/20/03 12:00:00 AM"));
    }

    void reportsFolderStoredWhenMissing() {
        TeamFixture fx;
        // The settings file belongs to the fixture's team folder, so the test starts with no
        // "ddir" value.
        const QString settings = fx.paths().settingsFile();
        // Reads the value from the file on every call, so each check sees what
        // folderStoringDefault wrote.
        const auto ddir = [&] {
            return GetIniValue(settings, QStringLiteral("dELTA"), QStringLiteral("ddir"));
        };
        QCOMPARE(ddir(), kIniMissing);
        // With the key missing, folderStoringDefault returns the default reports folder and also
        // stores it, as the next check shows.
        QCOMPARE(ReportPage::folderStoringDefault(fx.paths()), fx.paths().defaultReportsFolder());
        QCOMPARE(ddir(), fx.paths().defaultReportsFolder());
        // A folder already set is kept.
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"), QStringLiteral("/tmp/pages/"),
                            settings));
        // An existing value is returned as it is and not overwritten by the default.
        QCOMPARE(ReportPage::folderStoringDefault(fx.paths()), QStringLiteral("/tmp/pages/"));
        QCOMPARE(ddir(), QStringLiteral("/tmp/pages/"));
    }
};

QTEST_GUILESS_MAIN(TestStatsPage)
#include "tst_statspage.moc"
