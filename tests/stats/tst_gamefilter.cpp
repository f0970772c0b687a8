/*
 * Exercises the game filter through Qt Test data rows. FilterDateText writes month captions and
 * reads them back. GameFilter counts a game list within a date range, opponent and type, and lists
 * the distinct opponents. It also offers months and year ranges, reads the year box, and builds
 * the description and graph-title texts. Every test takes a fresh list from season(), so the only
 * shared state is the default locale, which dateTexts sets and then restores. Two checks time
 * recount over 32,767 opponents against LargestTeamPassMs.
 */
#include "CpuClock.h"
#include "stats/FilterDateText.h"
#include "stats/GameFilter.h"

#include <QTest>

namespace {

// Sets only the id, opponent, type and date; the type defaults to GameFilter::Regular, so season()
// names a type only for its playoff and tournament games.
GameListEntry entry(qint16 id, const QDate& date, const QString& opponent,
                    qint16 type = GameFilter::Regular) {
    GameListEntry e;
    e.GameId = id;
    e.Opponent.set(opponent);
    e.GameType = type;
    e.GameDate = date;
    return e;
}

QString padded(const QString& name) {
    // Expected opponent lists are built with this same 40-character left justification;
    // leftJustified never cuts a longer name because its truncate flag stays false.
    return name.leftJustified(40, u' ');
}

// A season over two years, oldest first as the list is kept.
QList<GameListEntry> season() {
    // Ids are not in date order (8 comes before 5), two games share 2003-11-12, HAWKS and Hawks
    // differ only in case, and game 9 has a blank opponent.
    return {
        entry(1, QDate(2003, 10, 5), "Hawks"),
        entry(2, QDate(2003, 11, 12), "HAWKS", GameFilter::Playoff),
        entry(3, QDate(2003, 11, 12), "Wolves"),
        entry(8, QDate(2003, 12, 20), "Hawks"),
        entry(5, QDate(2004, 3, 1), "Hawks", GameFilter::Tournament),
        entry(9, QDate(2004, 3, 2), ""),
        entry(6, QDate(2005, 2, 1), "Bears"),
    };
}

} // namespace

class TestGameFilter : public QObject {
    Q_OBJECT
private slots:
    // Both forms are written with English months and read back to the same day.
    void dateTexts_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("spaced");
        QTest::addColumn<QString>("tight");
        // The spaced form has a blank after the comma and the tight form has none; the day always
        // has two digits, so 5 is written 05.
        QTest::newRow("october") << QDate(2003, 10, 5) << "Oct. 05, 2003"
                                 << "Oct. 05,2003";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "Feb. 29, 2024"
                                  << "Feb. 29,2024";
        QTest::newRow("new year's eve") << QDate(2100, 12, 31) << "Dec. 31, 2100"
                                        << "Dec. 31,2100";
        QTest::newRow("september") << QDate(1980, 9, 1) << "Sep. 01, 1980"
                                   << "Sep. 01,1980";
    }
    void dateTexts() {
        QFETCH(QDate, date);
        QFETCH(QString, spaced);
        QFETCH(QString, tight);
        // A default-constructed QLocale copies the current default, so the German default set
        // below can be undone before the next row.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // no effect on the texts
        QCOMPARE(FilterDateText::caption(date), spaced);
        QCOMPARE(FilterDateText::caption(date, FilterDateText::Form::Tight), tight);
        QLocale::setDefault(before);
        // Both forms read back to one date, so read accepts the comma with or without a following
        // blank.
        QCOMPARE(FilterDateText::read(spaced), date);
        QCOMPARE(FilterDateText::read(tight), date);
    }

    void unreadableDates_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        // Each row breaks one part of the text: the month, the calendar day (Feb. 30), the
        // four-digit year, or the end of the text.
        QTest::newRow("no month") << "05, 2003";
        QTest::newRow("unknown month") << "Okt. 05, 2003";
        QTest::newRow("no such day") << "Feb. 30, 2003";
        QTest::newRow("short year") << "Oct. 05, 03";
        QTest::newRow("trailing words") << "Oct. 05, 2003 and more";
    }
    void unreadableDates() {
        QFETCH(QString, text);
        QVERIFY(!FilterDateText::read(text).isValid());
        // An invalid date gives an empty caption; this check does not depend on the row.
        QVERIFY(FilterDateText::caption(QDate()).isEmpty());
    }

    // The count and the opponents of the matching games.
    void recount_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("opponents");
        // These are the dates of the oldest and newest games in season(), so the range holds all
        // seven games.
        const QDate first(2003, 10, 5), last(2005, 2, 1);
        // Each spelling is listed once, with the blank name first and HAWKS apart from Hawks, even
        // though Hawks appears three times in season().
        const QStringList all = {padded(""), padded("Bears"), padded("HAWKS"), padded("Hawks"),
                                 padded("Wolves")};
        // Type 0 lets every type through, as the count of seven shows.
        QTest::newRow("everything") << first << last << GameFilter::AllTeams << 0 << 7 << all;
        // Both ends are inclusive: games 2 and 3 on the start day, game 8, and game 5 on the end
        // day give 4.
        QTest::newRow("both ends included")
            << QDate(2003, 11, 12) << QDate(2004, 3, 1) << GameFilter::AllTeams << 0 << 4
            << QStringList{padded("HAWKS"), padded("Hawks"), padded("Wolves")};
        // When FROM equals TO, only that day's games 2 and 3 are counted.
        QTest::newRow("one day") << QDate(2003, 11, 12) << QDate(2003, 11, 12) << GameFilter::AllTeams << 0
                                 << 2 << QStringList{padded("HAWKS"), padded("Wolves")};
        // A reversed range is not swapped; it simply matches nothing.
        QTest::newRow("from after to") << last << first << GameFilter::AllTeams << 0 << 0 << QStringList{};
        // Type 2 keeps games 1, 3, 8, 9 and 6, which gives 5. Game 9's blank opponent adds to the
        // count but gets no list line, while the type-0 rows list it as forty blanks.
        QTest::newRow("regular games: a blank opponent counts, unlisted")
            << first << last << GameFilter::AllTeams << 2 << 5
            << QStringList{padded("Bears"), padded("Hawks"), padded("Wolves")};
        // Type 4 matches only game 5.
        QTest::newRow("tournament") << first << last << GameFilter::AllTeams << 4 << 1
                                    << QStringList{padded("Hawks")};
        // The match is case-sensitive: Hawks picks games 1, 8 and 5, but not game 2's HAWKS.
        QTest::newRow("one opponent, case counts")
            << first << last << "Hawks" << 0 << 3 << QStringList{padded("Hawks")};
        QTest::newRow("the other case") << first << last << "HAWKS" << 0 << 1 << QStringList{padded("HAWKS")};
        // The typed name is trimmed before matching; with type 2 it keeps games 1 and 8 and drops
        // the tournament game 5.
        QTest::newRow("opponent typed with blanks")
            << first << last << "  Hawks " << 2 << 2 << QStringList{padded("Hawks")};
        // The upper-case words with trailing blanks act like AllTeams and give the same result as
        // the type-2 row above.
        QTest::newRow("every opponent, in any padding and type")
            << first << last << "ALL TEAMS  " << 2 << 5
            << QStringList{padded("Bears"), padded("Hawks"), padded("Wolves")};
        // Lower case is not read as all teams; it is taken as a name and matches no game.
        QTest::newRow("lower case is a name") << first << last << " all teams" << 0 << 0 << QStringList{};
        QTest::newRow("unknown opponent") << first << last << "Sharks" << 0 << 0 << QStringList{};
    }
    void recount() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, opponent);
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(QStringList, opponents);
        // The filter is built in braces as from, to, opponent, type.
        const GameFilter::Count c = GameFilter::recount(season(), {from, to, opponent, qint16(type)});
        QCOMPARE(c.games, count);
        QCOMPARE(c.opponents, opponents);
    }

    // A name never written holds zero bytes; it lists and matches as blanks.
    void zeroBytesReadAsBlanks() {
        QList<GameListEntry> games = season();
        // Every byte of this name is zero; the next name holds Wolves followed by zeros instead of
        // blanks.
        GameListEntry unwritten = entry(20, QDate(2004, 1, 1), "");
        unwritten.Opponent.bytes.fill('\0');
        GameListEntry halfWritten = entry(21, QDate(2004, 1, 2), "");
        halfWritten.Opponent.bytes.fill('\0');
        std::memcpy(halfWritten.Opponent.bytes.data(), "Wolves", 6);
        games << unwritten << halfWritten;
        // Only the two new entries fall on these two days. The all-zero name lists like an empty
        // one, and the half-written one lists as Wolves.
        const GameFilter::Count c =
            GameFilter::recount(games, {QDate(2004, 1, 1), QDate(2004, 1, 2), GameFilter::AllTeams, 0});
        QCOMPARE(c.opponents, (QStringList{padded(""), padded("Wolves")}));
        // Wolves matches game 3 of season() and the half-written entry, so trailing zeros compare
        // like trailing blanks.
        const GameFilter::Count wolves =
            GameFilter::recount(games, {QDate(2003, 1, 1), QDate(2005, 1, 1), "Wolves", 0});
        QCOMPARE(wolves.games, 2);
        QCOMPARE(wolves.opponents, QStringList{padded("Wolves")});
    }

    // The largest statistics file, every game against an opponent of its own: the count
    // looks each name up once, it does not walk the names listed so far.
    void recountAtTheLargestTeam() {
        QList<GameListEntry> games;
        // Entry k plays opponent number 32767 - k, zero-padded to five digits, so the names arrive
        // in descending order and the result must sort them; seven games share each day.
        for (int k = 0; k < 32767; ++k)
            games.append(entry(qint16(k + 1), QDate(2003, 10, 1).addDays(k / 7),
                               QStringLiteral("Opponent %1").arg(32767 - k, 5, 10, QChar(u'0'))));
        // A second game against the first opponent makes 32,768 games but still 32,767 distinct
        // names, so the duplicate must collapse.
        games.append(entry(1, QDate(2003, 10, 1), "Opponent 32767"));
        const qint64 start = threadCpuMs();
        const GameFilter::Count c =
            GameFilter::recount(games, {QDate(2003, 1, 1), QDate(2020, 1, 1), GameFilter::AllTeams, 0});
        const qint64 spentMs = threadCpuMs() - start;
        QCOMPARE(c.games, 32768);
        QCOMPARE(c.opponents.size(), 32767);
        // Zero padding makes text order follow number order, so 00001 comes first and 32767 last.
        QCOMPARE(c.opponents.first(), padded("Opponent 00001"));
        QCOMPARE(c.opponents.last(), padded("Opponent 32767"));
        // The CPU time taken across the single recount call must stay under LargestTeamPassMs.
        QVERIFY2(spentMs < LargestTeamPassMs, qPrintable(QStringLiteral("%1 ms of CPU").arg(spentMs)));
    }

    void listOrder() {
        QStringList names = {"zebras", "Hawks", "apes", "HAWKS", "Bears", "hawks"};
        // Names sort regardless of case; names equal except for case keep code-unit order, upper
        // case first, as HAWKS, Hawks, hawks.
        GameFilter::sortForList(names);
        QCOMPARE(names, (QStringList{"apes", "Bears", "HAWKS", "Hawks", "hawks", "zebras"}));
    }

    // Months are offered only when FROM and TO lie in one year, and then those with a game.
    void months_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("enabled"); // 1-based months
        // All 2003 games of season() fall in October, November and December.
        QTest::newRow("season in one year")
            << QDate(2003, 10, 5) << QDate(2003, 12, 20) << QList<int>{10, 11, 12};
        // The months come from the whole year of the range, not only from the dates inside it, so
        // a December-only range still enables 10 and 11.
        QTest::newRow("whole year, games outside the range count")
            << QDate(2003, 12, 1) << QDate(2003, 12, 31) << QList<int>{10, 11, 12};
        QTest::newRow("over two years") << QDate(2003, 10, 5) << QDate(2004, 3, 2) << QList<int>{};
        QTest::newRow("year without games") << QDate(2010, 1, 1) << QDate(2010, 12, 31) << QList<int>{};
        // In 2004 there are game 5 (a tournament) and game 9 (blank opponent), both in March, so
        // neither type nor opponent holds a month back.
        QTest::newRow("blank opponent and tournament")
            << QDate(2004, 1, 1) << QDate(2004, 12, 31) << QList<int>{3};
    }
    void months() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<int>, enabled);
        const std::array<bool, 12> months = GameFilter::monthsWithGames(season(), from, to);
        for (int m = 1; m <= 12; ++m)
            QVERIFY2(months[size_t(m - 1)] == enabled.contains(m), qPrintable(QString::number(m)));
        // An empty game list enables no month; January stands for the rest.
        QVERIFY(!GameFilter::monthsWithGames({}, from, to)[0]);
    }

    void monthRanges_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("lastDay");
        QTest::newRow("January") << 2003 << 1 << 31;
        QTest::newRow("April") << 2003 << 4 << 30;
        // Leap rules apply: 2000 is divisible by 400 and is a leap year, 2100 and 1900 are
        // divisible by 100 only and are not, and 2024 is.
        QTest::newRow("February 2000") << 2000 << 2 << 29;
        QTest::newRow("February 2024") << 2024 << 2 << 29;
        QTest::newRow("February 2003") << 2003 << 2 << 28;
        QTest::newRow("February 2100") << 2100 << 2 << 28;
        QTest::newRow("February 1900") << 1900 << 2 << 28;
        QTest::newRow("September") << 2003 << 9 << 30;
        QTest::newRow("December") << 2003 << 12 << 31;
    }
    void monthRanges() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, lastDay);
        const GameFilter::Range r = GameFilter::monthRange(year, month);
        QCOMPARE(r.from, QDate(year, month, 1));
        QCOMPARE(r.to, QDate(year, month, lastDay));
        // A year range always runs from January 1 to December 31.
        QCOMPARE(GameFilter::yearRange(year).from, QDate(year, 1, 1));
        QCOMPARE(GameFilter::yearRange(year).to, QDate(year, 12, 31));
    }

    // The year box: its leading number outside 1980..2100 is replaced; only a plain year
    // gives dates.
    void yearBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("year"); // 0: no readable year
        // With no number at all, the box shows 1980 and gives 1980, exactly as 1979 does.
        QTest::newRow("letters") << "abc"
                                 << "1980" << 1980;
        QTest::newRow("empty") << ""
                               << "1980" << 1980;
        QTest::newRow("1979") << "1979"
                              << "1980" << 1980;
        QTest::newRow("1980") << "1980"
                              << "1980" << 1980;
        QTest::newRow("2003") << "2003"
                              << "2003" << 2003;
        // Leading blanks are dropped from both the shown text and the year.
        QTest::newRow("blanks round") << " 2003"
                                      << "2003" << 2003;
        QTest::newRow("2025") << "2025"
                              << "2025" << 2025;
        QTest::newRow("2100") << "2100"
                              << "2100" << 2100;
        // Numbers above 2100 are clamped down to 2100.
        QTest::newRow("2150") << "2150"
                              << "2100" << 2100;
        QTest::newRow("negative") << "-5"
                                  << "1980" << 1980;
        // These three texts stay as typed but yield no year; only a plain whole number gives
        // dates.
        QTest::newRow("exponent") << "2e3"
                                  << "2e3" << 0;
        QTest::newRow("trailing letters") << "2003x"
                                          << "2003x" << 0;
        QTest::newRow("decimal") << "2003.5"
                                 << "2003.5" << 0;
    }
    void yearBox() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, year);
        const GameFilter::YearEntry e = GameFilter::readYear(typed);
        QCOMPARE(e.text, shown);
        // value_or(0) turns the missing year into the 0 the data rows use.
        QCOMPARE(e.year.value_or(0), year);
    }

    // The description of the applied filter.
    void description_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<QString>("expected");
        const QString range = " from Oct. 05, 2003 to Feb. 01, 2025";
        // Type 0 puts no type word, leaving two blanks between the count and Games.
        QTest::newRow("every type: two blanks")
            << "5" << 0 << GameFilter::AllTeams << "5  Games with All Teams" + range;
        // A count of 1 gives the singular Game.
        QTest::newRow("one game") << "1" << 2 << "Hawks"
                                  << "1 Regular Game with Hawks" + range;
        // The padded opponent is trimmed before it is written.
        QTest::newRow("opponent trimmed")
            << "2" << 3 << padded("  Hawks") << "2 Playoff Games with Hawks" + range;
        // The upper-case form with a trailing blank is written as All Teams.
        QTest::newRow("tournament") << "12" << 4 << "ALL TEAMS "
                                    << "12 Tournament Games with All Teams" + range;
        QTest::newRow("one, every type") << "1" << 0 << "HAWKS"
                                         << "1  Game with HAWKS" + range;
        // A type outside the known words is written like type 0, with two blanks.
        QTest::newRow("unknown type") << "3" << 7 << "Hawks"
                                      << "3  Games with Hawks" + range;
        // An empty count leaves the text starting with the two blanks.
        QTest::newRow("no count") << "" << 0 << GameFilter::AllTeams << "  Games with All Teams" + range;
    }
    void description() {
        QFETCH(QString, count);
        QFETCH(int, type);
        QFETCH(QString, opponent);
        QFETCH(QString, expected);
        QCOMPARE(GameFilter::description(count, qint16(type), opponent, "Oct. 05, 2003", "Feb. 01, 2025"),
                 expected);
    }

    void counts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << "12" << 12.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        // The leading number of the text is read; letters and the empty text give 0.
        QTest::newRow("leading number") << "3 games" << 3.0;
    }
    void counts() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(GameFilter::countValue(text), value);
    }

    void graphTitle_data() {
        QTest::addColumn<bool>("goalies");
        QTest::addColumn<QString>("title");
        // The title is the team name, two blanks, the view word, a dash, then the description text
        // exactly as passed in.
        QTest::newRow("skaters") << false << "Eagles  Offensive - 5  Games";
        QTest::newRow("goalies") << true << "Eagles  Goalie - 5  Games";
    }
    void graphTitle() {
        QFETCH(bool, goalies);
        QFETCH(QString, title);
        QCOMPARE(
            GameFilter::teamGraphTitle("Eagles", goalies ? StatView::Goalie : StatView::Skater, "5  Games"),
            title);
    }
};

QTEST_GUILESS_MAIN(TestGameFilter)
#include "tst_gamefilter.moc"
