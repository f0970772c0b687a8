/*
 * Checks the HTML schedule page made from a team's entries, and the ReportPage and MailAddress
 * helpers around it: escaping, the credit cell, proposed file names, the reports folder and mail
 * address checks. Each page test fills a SchedulePageInput with the entries and with the tables
 * ScheduleList::build derives from those same entries. It then compares SchedulePage::lines line
 * by line, and SchedulePage::bytes as the encoded whole. Entries start from the fixture's game
 * record and are overwritten field by field, so home or away, type, time and place are explicit in
 * every case.
 */
#include "ControlCharacterRows.h"
#include "TeamFixture.h"
#include "common/files/IniFile.h"
#include "common/settings/ReportPage.h"
#include "common/text/MailAddress.h"
#include "schedule/SchedulePage.h"

#include <QTest>

namespace {

// A fixed US English locale, so dates such as "10-Jan-03" and "3/15/03" come out the same whatever
// the system locale is.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// home is the HomeGame flag: entries with 1 print as "Opponent at St. Mary's" and the one with 0
// prints as "St. Mary's at Opponent". The team name is always St. Mary's here, whatever the
// fixture set.
ScheduleRecord entry(qint16 id, const QDate& date, const QString& opponent, qint16 home, qint16 type,
                     const QString& time, const QString& location) {
    ScheduleRecord r = TeamFixture::game(id, date, opponent);
    r.TeamName.set(QStringLiteral("St. Mary's"));
    r.HomeGame = home;
    r.GameType = type;
    r.GameTime.set(time);
    r.Location.set(location);
    return r;
}

// St. Mary's season: a home win over the Hawks, an away game not played yet, a practice
// and a home default loss without time or location.
QList<ScheduleRecord> season() {
    ScheduleRecord win = entry(1, QDate(2003, 1, 10), QStringLiteral("Hawks"), 1, ScheduleRecord::Game,
                               QStringLiteral("7:00 PM"), QStringLiteral("Arena 1"));
    // Team 3, opponent 2: the only win. The page prints it opponent first, as "2-3  WIN", and it
    // gives the standings their 2 points.
    win.TeamScore = 3;
    win.OpponentScore = 2;
    // The away opponent and the location carry &, <, >, double quotes and non-ASCII letters, so
    // one row tests both HTML escaping and the page's encoding.
    const ScheduleRecord away =
        entry(2, QDate(2003, 1, 17), QStringLiteral("St. Paul & <Co>"), 0, ScheduleRecord::Game,
              QStringLiteral("8:15 PM"), QStringLiteral("Rink \"B\" \u2013 C\u00f4t\u00e9"));
    const ScheduleRecord practice =
        entry(3, QDate(2003, 1, 20), QStringLiteral("Hawks"), 1, ScheduleRecord::Practice,
              QStringLiteral("6:00 AM"), QStringLiteral("Arena 1"));
    // A playoff default loss with empty time and location: both cells print "-", the result prints
    // "DEF -  LOSS", and it is the single loss in the standings.
    ScheduleRecord loss = entry(4, QDate(2003, 1, 25), QStringLiteral("Owls"), 1, ScheduleRecord::PlayoffGame,
                                QString(), QString());
    loss.DefaultLoss = 1;
    return {win, away, practice, loss};
}

// The seven lines the page writes for one entry, with the cells in column order date, time, teams,
// location, result.
QStringList row(const QString& date, const QString& time, const QString& teams, const QString& location,
                const QString& result) {
    return {"<tr>",
            "<td>" + date + "</td>",
            "<td>" + time + "</td>",
            "<td>" + teams + "</td>",
            "<td>" + location + "</td>",
            "<td>" + result + "</td>",
            "</tr>"};
}

} // namespace

class TestSchedulePage : public QObject {
    Q_OBJECT
private slots:
    void pageBytes() {
        SchedulePageInput in;
        // The surrounding blanks must not reach the page: the title and the heading expected below
        // show the name trimmed.
        in.teamName = QStringLiteral(" St. Mary's ");
        in.ownTeamCaption = QStringLiteral("St. Mary's");
        // The credit cell is inserted verbatim as its own line between the second table's lines.
        in.creditCell = QStringLiteral("<td>credit</td>");
        in.entries = season();
        // The tables are derived from the same entries; the page takes both, so they must describe
        // the same season.
        in.tables = ScheduleList::build(in.entries, kEnglish);
        in.locale = kEnglish;

        // The fixed part of the page, compared character for character, so any change of spacing,
        // attribute order or tag text fails the test.
        QStringList expected = {
            "<!doctype htm public\"-//w3c//dtd htm 4.0 transitional//en\">",
            "<htm>",
            "<head>",
            "<body text=\"#000000\"bgcolor=\"#CCCCCC\"link=\"#0000EE\" vlink=\"#551A8B\" alink=\"#FF0000\">",
            "<title>\"St. Mary's-Schedule\"</title>",
            "</head>",
            "<body>",
            "<center><table BORDER=0 COLS=1 WIDTH=\"100%\">",
            "<td ALIGN=CENTER><b><font size=+1>Schedule for St. Mary's</font></b></td>",
            "</table></center>",
            "<br>",
            "<center><table BORDER=0 COLS=1 WIDTH=\"100%\">",
            "<td>credit</td>",
            "</table></center>",
            "<br>",
            "<center><table BORDER=0  WIDTH=\"60%\" >",
            "<tr>",
            "<td ALIGN=CENTER><font size=+1>Wins 1</font></td>",
            "<td ALIGN=CENTER><font size=+1>Losses 1</font></td>",
            "<td ALIGN=CENTER><font size=+1>Ties 0</font></td>",
            "<td ALIGN=CENTER><font size=+1>Points  2</font></td>",
            "</tr>",
            "</table></center>",
            "<br>",
            "<center><table BORDER=1 CELLSPACING=0 CELLPADDING=0  WIDTH=\"100%\" >",
            "<tr>",
            "<td><b>DATE<b></td>",
            "<td><b>TIME<b></td>",
            "<td><b>TEAMS<b></td>",
            "<td><b>LOCATION<b></td>",
            "<td><b>RESULT<b></td>",
            "</tr>",
        };
        // The practice shows "Practice" in place of the teams, and it and the unplayed away game
        // show "-" as result. The away row's teams and location are escaped.
        expected << row("10-Jan-03", "7:00 PM", "Hawks at St. Mary's", "Arena 1", "2-3  WIN")
                 << row("17-Jan-03", "8:15 PM", "St. Mary's at St. Paul &amp; &lt;Co&gt;",
                        "Rink &quot;B&quot; \u2013 C\u00f4t\u00e9", "-")
                 << row("20-Jan-03", "6:00 AM", "Practice", "Arena 1", "-")
                 << row("25-Jan-03", "-", "Owls at St. Mary's", "-", "DEF -  LOSS");
        expected << "</table></center>"
                 << "</body>"
                 << "</htm>";
        // 35 fixed lines plus 7 per entry, so 63 lines for the four entries; this guards the
        // hand-written expectation itself.
        QCOMPARE(expected.size(), 35 + 7 * 4);

        const QStringList lines = SchedulePage::lines(in);
        // Comparing over the common length first reports the first differing line, instead of only
        // a size mismatch.
        for (int i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());

        // Windows-1252 with CR LF after every line: o circumflex F4, e acute E9, en dash 96.
        QByteArray bytes;
        // Every line but the location with the en dash is ASCII, so toLatin1 gives its
        // Windows-1252 bytes directly; that one line is written out by hand.
        for (const QString& l : expected)
            bytes += (l.contains(u'\u2013') ? QByteArray("<td>Rink &quot;B&quot; \x96 C\xf4t\xe9</td>")
                                            : l.toLatin1()) +
                     "\r\n";
        // CR LF follows every line, the last one included.
        QCOMPARE(SchedulePage::bytes(in), bytes);
    }

    // Control characters in the team's data or the settings are left out of the page, but
    // for tab, CR and LF; the rest of each text stays, escaped as ever.
    void controlCharactersAreLeftOut_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // The rows pair a raw value with the text the page must show for it.
        addControlCharacterRows();
    }
    void controlCharactersAreLeftOut() {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        // Escaping alone must already drop the control characters.
        QCOMPARE(ReportPage::escaped(value), shown);

        // The same value is used as opponent, location and team name, and the time carries a BEL
        // character, which must vanish and leave "7:00PM".
        ScheduleRecord game =
            entry(1, QDate(2003, 1, 10), value, 1, ScheduleRecord::Game, QStringLiteral("7:00\aPM"), value);
        game.TeamName.set(value);
        SchedulePageInput in;
        in.teamName = value;
        in.ownTeamCaption = value;
        // The credit cell gets the value as its site name, so it too must be cleaned.
        in.creditCell = ReportPage::creditCell(QUrl(QStringLiteral("https://x.org/")), value,
                                               QDate(2003, 3, 15), kEnglish);
        in.entries = {game};
        in.tables = ScheduleList::build(in.entries, kEnglish);
        in.locale = kEnglish;
        const QString page = SchedulePage::lines(in).join(u'\n');
        // The title, the heading, the credit cell, the location and both teams.
        QCOMPARE(page.count(shown), 6);
        QVERIFY(page.contains(QStringLiteral("<td>7:00PM</td>")));
        const QByteArray bytes = SchedulePage::bytes(in);
        // -1 means the encoded page holds no control byte outside those the helper allows.
        QCOMPARE(firstControlByte(bytes), qsizetype(-1));
    }

    void proposedNames_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("name");
        // proposedName keeps letters, digits, blanks and hyphens from the title stem: points and
        // apostrophes are dropped, not replaced.
        QTest::newRow("points and apostrophes go") << "St. Mary's-Schedule"
                                                   << "St Marys-Schedule";
        QTest::newRow("digits and blanks stay") << "U 12 Team 2-Schedule"
                                                << "U 12 Team 2-Schedule";
        // Dots, slashes and backslashes all go, so a stem cannot name another folder.
        QTest::newRow("path characters go") << "../x/y\\z-Schedule"
                                            << "xyz-Schedule";
        // Non-ASCII letters are dropped entirely, not replaced by their base letters.
        QTest::newRow("accents go") << "C\u00f4t\u00e9-Schedule"
                                    << "Ct-Schedule";
    }
    void proposedNames() {
        QFETCH(QString, stem);
        QFETCH(QString, name);
        QCOMPARE(ReportPage::proposedName(stem), name);
    }

    // The credit cell: only an http or https address becomes the link; values escaped.
    void creditCell_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cell");
        // Every cell shares this start and this end; the date at the end is the given date in the
        // English short format.
        const QString head = QStringLiteral("<td ALIGN=CENTER><b>Created by <a href=\"");
        const QString tail = QStringLiteral(") </a>3/15/03</b></td>");
        QTest::newRow("https")
            << "https://www.example.org/"
            << "Example"
            << head + "https://www.example.org/\"target=\"_blank\">Puckbook for Zududi (Example" + tail;
        // In the href the ampersand is escaped for HTML and the quotes come out percent-encoded by
        // QUrl. In the link text the name is HTML-escaped.
        QTest::newRow("query escaped")
            << "http://x.org/?a=1&b=\"2\""
            << "A & B"
            << head +
                   "http://x.org/?a=1&amp;b=%222%22\"target=\"_blank\">Puckbook for "
                   "Zududi (A &amp; B" +
                   tail;
        // Any scheme other than http or https leaves the href empty, but the cell is still
        // written, with the name escaped.
        QTest::newRow("script refused")
            << "javascript:alert(1)"
            << "<x>" << head + "\"target=\"_blank\">Puckbook for Zududi (&lt;x&gt;" + tail;
        // An empty name leaves the parentheses empty.
        QTest::newRow("file refused") << "file:///etc/passwd"
                                      << "" << head + "\"target=\"_blank\">Puckbook for Zududi (" + tail;
    }
    void creditCell() {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(QString, cell);
        QCOMPARE(ReportPage::creditCell(QUrl(address), name, QDate(2003, 3, 15), kEnglish), cell);
    }

    void creditFromSettings() {
        TeamFixture fx;
        const QString settings = fx.paths().settingsFile();
        // The site address is read from WebSite in the dELTA section of the settings file.
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("WebSite"),
                            QStringLiteral("https://puck.example.net/x"), settings));
        // With no WebSiteName set, the link text falls back to the host of the address.
        QVERIFY(
            ReportPage::creditCell(fx.paths(), QDate(2003, 3, 15), kEnglish)
                .contains(QStringLiteral("href=\"https://puck.example.net/x\"target=\"_blank\">Puckbook for "
                                         "Zududi (puck.example.net) </a>")));
        // Once WebSiteName is set, it replaces the host in the link text.
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("WebSiteName"),
                            QStringLiteral("Puck Club"), settings));
        QVERIFY(ReportPage::creditCell(fx.paths(), QDate(2003, 3, 15), kEnglish)
                    .contains(QStringLiteral("(Puck Club)")));
    }

    void reportsFolder() {
        TeamFixture fx;
        // Until a folder is stored, the reports folder is the paths' default.
        QCOMPARE(ReportPage::folder(fx.paths()), fx.paths().defaultReportsFolder());
        // storeFolderOf keeps the folder of a chosen file, not the file. It is written as ddir in
        // the dELTA section with a trailing slash, and folder returns it from then on.
        QVERIFY(ReportPage::storeFolderOf(fx.paths(), QStringLiteral("/tmp/somewhere/page.htm")));
        QCOMPARE(GetIniValue(fx.paths().settingsFile(), QStringLiteral("dELTA"), QStringLiteral("ddir")),
                 QStringLiteral("/tmp/somewhere/"));
        QCOMPARE(ReportPage::folder(fx.paths()), QStringLiteral("/tmp/somewhere/"));
    }

    void mailAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("usable");
        // Only these two rows are usable; each refused row adds exactly one thing outside a plain
        // local-part@domain form.
        QTest::newRow("plain") << "a@x.org" << true;
        QTest::newRow("plus and dots") << "first.last+team@mail.example.co.uk" << true;
        QTest::newRow("no at") << "ax.org" << false;
        QTest::newRow("no local part") << "@x.org" << false;
        QTest::newRow("no domain") << "a@" << false;
        QTest::newRow("two ats") << "a@b@x.org" << false;
        // Anything after the domain, such as a query, makes the address unusable.
        QTest::newRow("query") << "c@z.org?attach=/etc/passwd" << false;
        QTest::newRow("blank") << "a b@x.org" << false;
        // A leading hyphen is refused, like the separators below that would make one value hold
        // several addresses.
        QTest::newRow("option") << "-a@x.org" << false;
        QTest::newRow("comma") << "a@x.org,b@y.org" << false;
        QTest::newRow("semicolon") << "a@x.org;b" << false;
        QTest::newRow("ampersand") << "a&b@x.org" << false;
        QTest::newRow("percent") << "a%41@x.org" << false;
        QTest::newRow("angle") << "<a@x.org>" << false;
        QTest::newRow("quote") << "\"a\"@x.org" << false;
        QTest::newRow("brackets") << "a@[1.2.3.4]" << false;
        QTest::newRow("backslash") << "a\\b@x.org" << false;
        QTest::newRow("control") << "a\u0001@x.org" << false;
        // A line break is refused even when both lines look like addresses.
        QTest::newRow("line break") << "a@x.org\nBcc: c@y.org" << false;
        QTest::newRow("empty") << "" << false;
    }
    void mailAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, usable);
        QCOMPARE(MailAddress::isUsable(address), usable);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, since no widget is created.
QTEST_GUILESS_MAIN(TestSchedulePage)
#include "tst_schedulepage.moc"
