/*
 * Tests ScheduleList::build, which turns a list of ScheduleRecord entries into ScheduleListTables:
 * fixed-width list lines plus separate team, location and result texts, and the season's win, loss
 * and tie counts with points. Every case builds its entries from hawksLions, a Hawks-versus-Lions
 * game from TeamFixture::game, then changes fields such as the home flag, scores, game type or
 * default flags. The data slots feed rows through QFETCH into line and standings, and
 * tablesFollowTheTableOrder checks row order and empty input directly.
 */
#include "TeamFixture.h"
#include "schedule/ScheduleList.h"

#include <QTest>

namespace {

// A fixed US English locale keeps the month abbreviation in the date column, such as "Mar", the
// same whatever the system locale is.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The Hawks' game against the Lions on 5 March 2003: "3:2" is Hawks 3, Lions 2; "" not
// played.
ScheduleRecord hawksLions(bool home, const QString& score, qint16 type = ScheduleRecord::Game) {
    ScheduleRecord r = TeamFixture::game(7, QDate(2003, 3, 5), QStringLiteral("Lions"));
    r.TeamName.set(QStringLiteral("Hawks"));
    r.HomeGame = home ? 1 : 0;
    r.GameTime.set(QStringLiteral("7:00 PM"));
    r.Location.set(QStringLiteral("Arena 1"));
    r.GameType = type;
    // With an empty score the team and opponent scores stay as TeamFixture::game left them.
    if (!score.isEmpty()) {
        // section splits on the colon, so "0:10" gives a team score of 0 and an opponent score of
        // 10.
        r.TeamScore = qint16(score.section(u':', 0, 0).toInt());
        r.OpponentScore = qint16(score.section(u':', 1, 1).toInt());
    }
    return r;
}

QString blanks(int n) {
    return QString(n, u' ');
}

} // namespace

class TestScheduleList : public QObject {
    Q_OBJECT
private slots:
    // One entry's line and texts; every line is 97 characters.
    void line_data() {
        QTest::addColumn<ScheduleRecord>("entry");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("teams");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("result");

        // The date column is 12 characters wide: "05-Mar-03" is 9, plus 3 blanks. Time is 7 plus
        // 3, so 10. Location is 7 plus 12, so 19.
        const QString date = "05-Mar-03" + blanks(3);
        const QString time = "7:00 PM" + blanks(3);
        const QString place = "Arena 1" + blanks(12);

        // Column widths are 12 + 10 + 40 for teams + 19 + 6 for the score + 10 for the word, which
        // makes 97. At home the visitor is named first, and its 2 goals come before the Hawks' 3.
        QTest::newRow("home win: visitor first, visitor's goals first")
            << hawksLions(true, "3:2")
            << date + time + "Lions at Hawks" + blanks(26) + place + "2-3" + blanks(3) + "WIN" + blanks(7)
            << "Lions at Hawks"
            << "Arena 1"
            << "2-3  WIN";
        // Away, the Hawks are the visitor, so they come first in both the names and the score.
        QTest::newRow("away win") << hawksLions(false, "3:2")
                                  << date + time + "Hawks at Lions" + blanks(26) + place + "3-2" + blanks(3) +
                                         "WIN" + blanks(7)
                                  << "Hawks at Lions"
                                  << "Arena 1"
                                  << "3-2  WIN";
        // "0-10" uses 4 of the score's 6 characters, so only 2 blanks follow. The result text
        // always joins score and word with two spaces.
        QTest::newRow("away loss 10-0")
            << hawksLions(false, "0:10")
            << date + time + "Hawks at Lions" + blanks(26) + place + "0-10" + blanks(2) + "LOSS" + blanks(6)
            << "Hawks at Lions"
            << "Arena 1"
            << "0-10  LOSS";
        QTest::newRow("tie") << hawksLions(true, "4:4")
                             << date + time + "Lions at Hawks" + blanks(26) + place + "4-4" + blanks(3) +
                                    "TIE" + blanks(7)
                             << "Lions at Hawks"
                             << "Arena 1"
                             << "4-4  TIE";
        // An unplayed game leaves both the score and word columns blank, but its result text is
        // still the two joining spaces.
        QTest::newRow("unplayed: no score, no word")
            << hawksLions(true, "") << date + time + "Lions at Hawks" + blanks(26) + place + blanks(16)
            << "Lions at Hawks"
            << "Arena 1"
            << "  ";
        // A practice shows "Practice" in place of the two sides and ignores its 3:2 score.
        QTest::newRow("practice: no sides, no result")
            << hawksLions(true, "3:2", ScheduleRecord::Practice)
            << date + time + "Practice" + blanks(32) + place + blanks(16) << "Practice"
            << "Arena 1"
            << "  ";

        ScheduleRecord practiceByDefault = hawksLions(false, "", ScheduleRecord::Practice);
        practiceByDefault.DefaultWin = 1;
        QTest::newRow("practice ticked Default Win: still no result")
            << practiceByDefault << date + time + "Practice" + blanks(32) + place + blanks(16) << "Practice"
            << "Arena 1"
            << "  ";

        // The 0:5 score would be a loss, but the DefaultWin flag wins over it.
        ScheduleRecord defaultWin = hawksLions(true, "0:5");
        defaultWin.DefaultWin = 1;
        // "DEF -" fills 5 of the 6 score characters.
        QTest::newRow("default win whatever the scores")
            << defaultWin
            << date + time + "Lions at Hawks" + blanks(26) + place + "DEF -" + blanks(1) + "WIN" + blanks(7)
            << "Lions at Hawks"
            << "Arena 1"
            << "DEF -  WIN";
        ScheduleRecord defaultLoss = hawksLions(false, "");
        defaultLoss.DefaultLoss = 1;
        QTest::newRow("default loss of an unplayed game")
            << defaultLoss
            << date + time + "Hawks at Lions" + blanks(26) + place + "DEF -" + blanks(1) + "LOSS" + blanks(6)
            << "Hawks at Lions"
            << "Arena 1"
            << "DEF -  LOSS";

        // The team is away, so 12345 against 23456 is a loss.
        ScheduleRecord longTexts = hawksLions(false, "12345:23456");
        longTexts.TeamName.set(QStringLiteral("The Very Long Named Hockey Club"));
        longTexts.Opponent.set(QStringLiteral("Opponents With A Long Name"));
        longTexts.Location.set(QStringLiteral("  Memorial Arena Number Two  "));
        // The teams text is cut to its first 40 characters. The location is trimmed, then cut to
        // 19. "12345-23456" is cut to "12345-". The separate list texts keep the full, uncut
        // values.
        QTest::newRow("cut at 40, 19 and 6")
            << longTexts
            << date + time + QStringLiteral("The Very Long Named Hockey Club at Oppon") +
                   "Memorial Arena Numb" + "12345-" + "LOSS" + blanks(6)
            << "The Very Long Named Hockey Club at Opponents With A Long Name"
            << "Memorial Arena Number Two"
            << "12345-23456  LOSS";

        ScheduleRecord bars = hawksLions(true, "3:2");
        bars.Opponent.set(QStringLiteral("A|B"));
        bars.GameTime.set(QStringLiteral("7|30"));
        bars.Location.set(QStringLiteral("<b>Rink</b>"));
        // A bar and HTML tags pass into the line and the texts unchanged. The shorter "A|B at
        // Hawks" is padded to 40 like any other name.
        QTest::newRow("a | and markup are plain characters")
            << bars
            << date + "7|30" + blanks(6) + "A|B at Hawks" + blanks(28) + "<b>Rink</b>" + blanks(8) + "2-3" +
                   blanks(3) + "WIN" + blanks(7)
            << "A|B at Hawks"
            << "<b>Rink</b>"
            << "2-3  WIN";
    }
    void line() {
        QFETCH(ScheduleRecord, entry);
        QFETCH(QString, line);
        // One entry in gives one line out, so each table is compared as a one-element list.
        const ScheduleListTables t = ScheduleList::build({entry}, kEnglish);
        QCOMPARE(t.listLines, QStringList{line});
        QCOMPARE(t.listLines[0].size(), ScheduleList::LineLength);
        QFETCH(QString, teams);
        QFETCH(QString, location);
        QFETCH(QString, result);
        QCOMPARE(t.listTeams, QStringList{teams});
        QCOMPARE(t.listLocations, QStringList{location});
        QCOMPARE(t.listResults, QStringList{result});
    }

    // The standings over a season: wins, losses, ties, points.
    void standings_data() {
        QTest::addColumn<QList<ScheduleRecord>>("season");
        QTest::addColumn<QList<int>>("wlt");
        QTest::addColumn<QString>("points");

        // Practices carrying either default flag, or a score, must still add nothing to the
        // standings.
        ScheduleRecord practiceDefaultWin = hawksLions(true, "", ScheduleRecord::Practice);
        practiceDefaultWin.DefaultWin = 1;
        ScheduleRecord practiceDefaultLoss = hawksLions(false, "4:1", ScheduleRecord::Practice);
        practiceDefaultLoss.DefaultLoss = 1;
        // DefaultLoss turns this 5:1 home win into a loss.
        ScheduleRecord defaultLossOfAWin = hawksLions(true, "5:1");
        defaultLossOfAWin.DefaultLoss = 1;
        // A file the program did not write may tick both: the game is lost, as its line
        // says and as a save of it would store it.
        ScheduleRecord bothDefaults = hawksLions(true, "");
        bothDefaults.DefaultWin = 1;
        bothDefaults.DefaultLoss = 1;

        // A win is worth 2 points and a tie 1, so one of each gives "3".
        QTest::newRow("one win and one tie")
            << QList<ScheduleRecord>{hawksLions(true, "3:2"), hawksLions(false, "1:1")} << QList<int>{1, 0, 1}
            << "3";
        // Zero points is shown as an empty string, not "0".
        QTest::newRow("losses only: no points")
            << QList<ScheduleRecord>{hawksLions(true, "1:2"), hawksLions(false, "0:3")} << QList<int>{0, 2, 0}
            << "";
        QTest::newRow("unplayed and practices count for nothing")
            << QList<ScheduleRecord>{hawksLions(true, ""), hawksLions(true, "9:0", ScheduleRecord::Practice)}
            << QList<int>{0, 0, 0} << "";
        QTest::newRow("a practice never counts, default flags and scores alike")
            << QList<ScheduleRecord>{practiceDefaultWin, practiceDefaultLoss, hawksLions(true, "2:2")}
            << QList<int>{0, 0, 1} << "1";
        QTest::newRow("a default beats the score")
            << QList<ScheduleRecord>{defaultLossOfAWin} << QList<int>{0, 1, 0} << "";
        // The entry with both flags counts as one loss and the 3:2 win as one win, giving 2
        // points.
        QTest::newRow("both defaults ticked: one loss")
            << QList<ScheduleRecord>{bothDefaults, hawksLions(true, "3:2")} << QList<int>{1, 1, 0} << "2";
        QTest::newRow("ties alone give points")
            << QList<ScheduleRecord>{hawksLions(true, "2:2")} << QList<int>{0, 0, 1} << "1";
    }
    void standings() {
        QFETCH(QList<ScheduleRecord>, season);
        QFETCH(QList<int>, wlt);
        QFETCH(QString, points);
        // count() is the number of entries given, played or not, since practices and unplayed
        // games are counted here too.
        const ScheduleListTables t = ScheduleList::build(season, kEnglish);
        QCOMPARE((QList<int>{t.wins, t.losses, t.ties}), wlt);
        QCOMPARE(t.points(), points);
        QCOMPARE(t.count(), season.size());
    }

    void tablesFollowTheTableOrder() {
        ScheduleRecord later = hawksLions(true, "3:2");
        later.GameDate.setDate(QDate(2003, 12, 24));
        later.Opponent.set(QStringLiteral("Owls"));
        // Rows come out in the order the entries are given, which here is also date order. The
        // second line's date column is "24-Dec-03" padded to 12.
        const ScheduleListTables t = ScheduleList::build({hawksLions(false, ""), later}, kEnglish);
        QCOMPARE(t.listTeams, (QStringList{"Hawks at Lions", "Owls at Hawks"}));
        QVERIFY(t.listLines[1].startsWith(QStringLiteral("24-Dec-03   ")));
        // An empty entry list yields no lines.
        QVERIFY(ScheduleList::build({}, kEnglish).listLines.isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the tests with no GUI application object.
QTEST_GUILESS_MAIN(TestScheduleList)
#include "tst_schedulelist.moc"
