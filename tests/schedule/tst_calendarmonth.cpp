/*
 * Checks CalendarMonth, the model behind a month grid. A signed month index maps to a year and
 * month, and each month fills CellCount cells with day 1 in the column of its weekday, Sunday
 * first. Tests build a month from an index, colour it from schedule records with colour() and mark
 * today with markToday(), in either order, then read each cell's mark, entry and caption. The
 * static helpers are checked on their own: decode and indexOf as inverses, indexOfDate clamping to
 * the range, rgbOf for each mark, and browseRow picking a list row for a day.
 */
#include "TeamFixture.h"
#include "schedule/CalendarMonth.h"

#include <QTest>

namespace {

// The cells' captions joined: "" for an empty cell.
QStringList captions(const CalendarMonth& m) {
    // One caption per cell in cell order, so the list length is CellCount and the comparison
    // checks the empty cells too.
    QStringList out;
    for (const CalendarMonth::Cell& c : m.cells())
        out.append(c.caption());
    return out;
}

// Every record gets id 1, since only the date and type matter here. timeOfDay is added to the
// stored day value, so 0.8 moves the entry later on that day, and the tests expect it still to
// count for that day.
ScheduleRecord entry(const QDate& date, qint16 type, double timeOfDay = 0) {
    ScheduleRecord r = TeamFixture::game(1, date);
    r.GameType = type;
    r.GameDate.value += timeOfDay;
    return r;
}

using Mark = CalendarMonth::Mark;

} // namespace

class TestCalendarMonth : public QObject {
    Q_OBJECT
private slots:
    // Where day 1 stands, how many days follow, and which cells are empty.
    void monthFill_data() {
        // first is the cell of day 1, counted from 0; the rows put Sunday in cell 0, as 1 June
        // 2003 was a Sunday.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("days");
        QTest::newRow("June 2003 from Sunday") << 2003 << 6 << 0 << 30;
        // 1 March 2003 was a Saturday, so day 1 is in cell 6 and day 31 in cell 6 + 31 - 1 = 36.
        QTest::newRow("March 2003 to the last cell") << 2003 << 3 << 6 << 31;
        QTest::newRow("February 2000, a leap year") << 2000 << 2 << 2 << 29;
        // 1900 is divisible by 100 but not by 400, so its February has 28 days; 2000 is divisible
        // by 400 and has 29.
        QTest::newRow("February 1900, no leap year") << 1900 << 2 << 4 << 28;
        QTest::newRow("March 2026") << 2026 << 3 << 0 << 31;
        QTest::newRow("December 2100") << 2100 << 12 << 3 << 31;
    }
    void monthFill() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, first);
        QFETCH(int, days);
        const CalendarMonth m(CalendarMonth::indexOf(year, month));
        QCOMPARE(m.year(), year);
        QCOMPARE(m.month(), month);
        QCOMPARE(m.firstCell(), first);
        QCOMPARE(m.days(), days);
        // Day d goes to cell first + d - 1: in June 2003 day 30 lands in cell 29, and cells 30
        // onward stay empty.
        QStringList expected(CalendarMonth::CellCount, QString());
        for (int d = 1; d <= days; ++d)
            expected[first + d - 1] = QString::number(d);
        QCOMPARE(captions(m), expected);
        // Empty cells are disabled and give an invalid date, and before colour() every cell is
        // NoEntry.
        for (int c = 0; c < CalendarMonth::CellCount; ++c) {
            QCOMPARE(m.cell(c).enabled(), !expected[c].isEmpty());
            QCOMPARE(m.cell(c).mark, Mark::NoEntry);
            QCOMPARE(m.dateOfCell(c),
                     expected[c].isEmpty() ? QDate() : QDate(year, month, expected[c].toInt()));
        }
    }

    void decoding_data() {
        // Months are counted with January 1904 as 1: index = (year - 1904) * 12 + month, so
        // December 2019 gives 115 * 12 + 12 = 1392.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("1") << 1 << 1904 << 1;
        QTest::newRow("12") << 12 << 1904 << 12;
        QTest::newRow("13") << 13 << 1905 << 1;
        QTest::newRow("1392") << 1392 << 2019 << 12;
        QTest::newRow("1467") << 1467 << 2026 << 3;
        // At 0 and below the year must round down: -12 is (1902 - 1904) * 12 + 12, not a month of
        // 1903.
        QTest::newRow("0 is December 1903") << 0 << 1903 << 12;
        QTest::newRow("-11 is January 1903") << -11 << 1903 << 1;
        QTest::newRow("-12 is December 1902") << -12 << 1902 << 12;
        QTest::newRow("-47 is January 1900") << -47 << 1900 << 1;
        QTest::newRow("2364 is December 2100") << 2364 << 2100 << 12;
    }
    void decoding() {
        QFETCH(int, index);
        QFETCH(int, year);
        QFETCH(int, month);
        int y = 0, m = 0;
        CalendarMonth::decode(index, &y, &m);
        QCOMPARE(y, year);
        QCOMPARE(m, month);
        // indexOf must invert decode for every row, the negative indices included.
        QCOMPARE(CalendarMonth::indexOf(year, month), index);
    }

    void datesOutsideTheRangeOpenAtTheNearestEnd() {
        // Today is March 2026, index 1467, which an invalid date falls back to.
        const QDate today(2026, 3, 14);
        // Dates outside the range clamp to the nearer end rather than failing, and the constructor
        // clamps an out-of-range index in the same way.
        QCOMPARE(CalendarMonth::indexOfDate(QDate(1850, 5, 1), today), CalendarMonth::MinIndex);
        QCOMPARE(CalendarMonth::indexOfDate(QDate(2300, 5, 1), today), CalendarMonth::MaxIndex);
        QCOMPARE(CalendarMonth::indexOfDate(QDate(), today), 1467);
        QCOMPARE(CalendarMonth(5000).index(), CalendarMonth::MaxIndex);
        QCOMPARE(CalendarMonth(-5000).year(), 1900);
    }

    void colours_data() {
        QTest::addColumn<QList<ScheduleRecord>>("entries");
        QTest::addColumn<int>("mark"); // of 10 March 2003
        const QDate tenth(2003, 3, 10);
        // The first record found for the day sets the mark: a practice listed first gives Practice
        // even with a game behind it.
        QTest::newRow("practice then game") << QList<ScheduleRecord>{entry(tenth, ScheduleRecord::Practice),
                                                                     entry(tenth, ScheduleRecord::Game)}
                                            << int(Mark::Practice);
        QTest::newRow("game then practice") << QList<ScheduleRecord>{entry(tenth, ScheduleRecord::Game),
                                                                     entry(tenth, ScheduleRecord::Practice)}
                                            << int(Mark::Game);
        // Any type other than Practice, 0 included, marks the day as a game.
        QTest::newRow("a type other than practice")
            << QList<ScheduleRecord>{entry(tenth, 0)} << int(Mark::Game);
        QTest::newRow("an entry with a time of day")
            << QList<ScheduleRecord>{entry(tenth, ScheduleRecord::TournamentGame, 0.8)} << int(Mark::Game);
        // Only records in the shown year and month count; 10 March 2004 matches the day and month
        // but not the year.
        QTest::newRow("other months only")
            << QList<ScheduleRecord>{entry(QDate(2003, 2, 10), ScheduleRecord::Game),
                                     entry(QDate(2004, 3, 10), ScheduleRecord::Practice)}
            << int(Mark::NoEntry);
        // A record from a later month ahead of the March one must not end the scan, so the list
        // need not be sorted.
        QTest::newRow("a later entry out of order still counts")
            << QList<ScheduleRecord>{entry(QDate(2003, 4, 1), ScheduleRecord::Game),
                                     entry(tenth, ScheduleRecord::Practice)}
            << int(Mark::Practice);
    }
    void colours() {
        QFETCH(QList<ScheduleRecord>, entries);
        QFETCH(int, mark);
        CalendarMonth m(CalendarMonth::indexOf(2003, 3));
        m.colour(entries);
        // Only the 10th may change; every other cell must stay NoEntry.
        const int tenth = m.cellOfDay(10);
        QCOMPARE(int(m.cell(tenth).mark), mark);
        for (int c = 0; c < CalendarMonth::CellCount; ++c)
            if (c != tenth) QCOMPARE(m.cell(c).mark, Mark::NoEntry);
    }

    void todayOverAnEntryColour() {
        CalendarMonth m(CalendarMonth::indexOf(2003, 3));
        m.colour({entry(QDate(2003, 3, 15), ScheduleRecord::Game)});
        // markToday ignores a date outside the shown month.
        m.markToday(QDate(2003, 4, 15)); // another month: nothing
        QCOMPARE(m.cell(m.cellOfDay(15)).mark, Mark::Game);
        m.markToday(QDate(2003, 3, 15));
        // Today's mark replaces the shown mark, while entry keeps what colour() found, so the
        // day's entry is still known.
        QCOMPARE(m.cell(m.cellOfDay(15)).mark, Mark::Today);
        QCOMPARE(CalendarMonth::rgbOf(m.cell(m.cellOfDay(15)).mark), 0xFF0000u);
        // The day keeps its entry under today's colour, whichever comes first.
        QCOMPARE(m.cell(m.cellOfDay(15)).entry, Mark::Game);
        CalendarMonth later(CalendarMonth::indexOf(2003, 3));
        // Today is marked before colouring here: colour() must not overwrite Today, yet it still
        // records Practice in entry.
        later.markToday(QDate(2003, 3, 15));
        later.colour({entry(QDate(2003, 3, 15), ScheduleRecord::Practice)});
        QCOMPARE(later.cell(later.cellOfDay(15)).mark, Mark::Today);
        QCOMPARE(later.cell(later.cellOfDay(15)).entry, Mark::Practice);
        QCOMPARE(later.cell(later.cellOfDay(16)).entry, Mark::NoEntry);
        QCOMPARE(CalendarMonth::rgbOf(Mark::NoEntry), 0xFFFFC0u);
        QCOMPARE(CalendarMonth::rgbOf(Mark::Practice), 0x00FFFFu);
        QCOMPARE(CalendarMonth::rgbOf(Mark::Game), 0x00FF00u);
    }

    void browsePick_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("row");
        QTest::newRow("on an entry's day") << 10 << 1;
        QTest::newRow("between two entries") << 11 << 2;
        QTest::newRow("before the first") << 1 << 0;
        QTest::newRow("after the last") << 28 << 2;
    }
    void browsePick() {
        QFETCH(int, day);
        QFETCH(int, row);
        // Days 3, 10 (with a half-day time) and 17 stand at rows 0, 1 and 2.
        const QList<ScheduleRecord> entries = {entry(QDate(2003, 3, 3), 2), entry(QDate(2003, 3, 10), 1, 0.5),
                                               entry(QDate(2003, 3, 17), 2)};
        // browseRow gives the row of the first record on or after the day, the last row past the
        // last record, and -1 for an empty list.
        QCOMPARE(CalendarMonth::browseRow(entries, QDate(2003, 3, day)), row);
        QCOMPARE(CalendarMonth::browseRow({}, QDate(2003, 3, day)), -1);
    }
};

QTEST_GUILESS_MAIN(TestCalendarMonth)
#include "tst_calendarmonth.moc"
