// The printed schedule and the printed month calendar: positions and fonts on a
// recording surface, the Schedule Manager's Print, and real PDF files.
#include "PdfText.h"
#include "PrintingProgram.h"
#include "PrintingTeam.h"
#include "app/MDIForm1.h"
#include "schedule/FrmCal.h"
#include "schedule/FrmSchedule.h"
#include "schedule/SchedulePrint.h"
#include "schedule/SchedulePrintouts.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Font = PrintSurface::Font;
using Orientation = PrintSurface::Orientation;

namespace {

// Vertical positions in the schedule layout are checked relative to this body top from
// PrintingTeam.
constexpr double kBodyTop = PrintingTeam::BodyTop;

// Unlike the page test's helper, type comes before home here, and time and location have defaults.
// The team is always Hawks.
ScheduleRecord entry(qint16 id, const QDate& date, const QString& opponent, qint16 type, qint16 home,
                     const QString& time = QStringLiteral("7:00 PM"),
                     const QString& location = QStringLiteral("Arena 1")) {
    ScheduleRecord r = TeamFixture::game(id, date, opponent);
    r.TeamName.set(QStringLiteral("Hawks"));
    r.GameType = type;
    r.HomeGame = home;
    r.GameTime.set(time);
    r.Location.set(location);
    return r;
}

// Entries every second day: each fourth is a practice, odd indexes are home games, opponents cycle
// through Team 0 to Team 8, and only the first half is scored. For example, index 99 of 100 is an
// unscored home game against Team 0, which prints as "Team 0 at Hawks".
QList<ScheduleRecord> season(int count) {
    QList<ScheduleRecord> list;
    for (int i = 0; i < count; ++i) {
        ScheduleRecord r =
            entry(qint16(i + 1), QDate(2003, 9, 1).addDays(2 * i), QStringLiteral("Team %1").arg(i % 9),
                  i % 4 == 0 ? ScheduleRecord::Practice : ScheduleRecord::Game, qint16(i % 2));
        if (i < count / 2) {
            // Scores cycle independently: index 1 gets 1-1 and index 2 gets 2-2, index 3 gets 3-0.
            r.TeamScore = qint16(i % 5);
            r.OpponentScore = qint16(i % 3);
        }
        list.append(r);
    }
    return list;
}

// A frame on a recording surface, begun as the procedures begin it.
struct Framed {
    // The prompter answers the printer question scripted for begin; the clock fixes the printed
    // time.
    ScriptedPrompter prompter;
    RecordingSurface surface;
    FixedClock clock{QDateTime(QDate(2003, 10, 20), QTime(18, 30))};
    std::unique_ptr<PageFrame> frame;
    explicit Framed(Orientation orientation, const QString& title = QStringLiteral("Schedule for  Hawks")) {
        // Default print settings and an empty callback; the surface records every text, line and
        // page.
        frame = std::make_unique<PageFrame>(surface, prompter, clock, PrintSettings{}, [] {});
        // The script is loaded before begin is called, since begin is what uses it.
        prompter.expectPrinter(true);
        // begin runs in a constructor, outside any QVERIFY, so a failure aborts the whole run with
        // qFatal.
        if (!frame->begin(orientation, title, 10)) qFatal("the frame did not begin");
    }
};

// October 2003 (the 1st a Wednesday, cell 3) with a practice and a game on the 3rd, a home
// game on the 15th, an away game on the 20th, which is also today.
struct October {
    // Two entries on the 3rd, with the practice first: the calendar prints only the first entry of
    // a day, so the Bears game never appears.
    QList<ScheduleRecord> entries{
        entry(1, QDate(2003, 10, 3), QStringLiteral("Owls"), ScheduleRecord::Practice, 0,
              QStringLiteral("6:00 AM"), QStringLiteral("Rink B")),
        entry(2, QDate(2003, 10, 3), QStringLiteral("Bears"), ScheduleRecord::Game, 1),
        entry(3, QDate(2003, 10, 15), QStringLiteral("Lions"), ScheduleRecord::Game, 1),
        entry(4, QDate(2003, 10, 20), QStringLiteral("Wolves"), ScheduleRecord::Game, 0),
        entry(5, QDate(2003, 10, 24), QStringLiteral("Foxes"), ScheduleRecord::PlayoffGame, 0,
              QStringLiteral("8:15 PM"), QStringLiteral("Civic Centre")),
    };
    // The month is coloured from the entries and the 20th is marked as today before any test
    // prints it.
    CalendarMonth month{CalendarMonth::indexOf(2003, 10)};
    October() {
        month.colour(entries);
        month.markToday(QDate(2003, 10, 20));
    }
};

// A team with its schedule.
struct Program : PrintingTeam {
    // A team named Hawks whose schedule file holds the given entries, with the same fixed time as
    // Framed's clock.
    Program(TestProgram& p, const QList<ScheduleRecord>& entries)
        : PrintingTeam(p, TeamFixture::teamInfo(QStringLiteral("Hawks")),
                       {{QStringLiteral("schedule.dah"), TeamFixture::bytesOf(entries)}},
                       QDateTime(QDate(2003, 10, 20), QTime(18, 30))) {}
    FrmSchedule* openManager() {
        // qobject_cast returns null if the registry shows some other window, which the callers
        // check.
        return qobject_cast<FrmSchedule*>(ctx->registry.show(WindowName::frmSchedule));
    }
};

} // namespace

class TestSchedulePrintouts : public WidgetTest {
    Q_OBJECT
private slots:
    // Shared preparation, run once before the first test.
    void initTestCase() { PrintingTeam::prepareTests(); }

    // ------------------------------------------------------------------ schedule

    void standingsLine_data() {
        QTest::addColumn<int>("wins");
        QTest::addColumn<int>("losses");
        QTest::addColumn<int>("ties");
        QTest::addColumn<QString>("line");
        // Points are two per win plus one per tie: 5 wins and 1 tie give 11.
        QTest::newRow("a season") << 5 << 3 << 1
                                  << QStringLiteral("Wins  5     Losses  3     Ties  1          Points  11");
        // With no points the line ends at "Points" with no number and no trailing blanks.
        QTest::newRow("losses only: no points, no blanks after Points")
            << 0 << 4 << 0 << QStringLiteral("Wins  0     Losses  4     Ties  0          Points");
        QTest::newRow("ties only") << 0 << 0 << 2
                                   << QStringLiteral("Wins  0     Losses  0     Ties  2          Points  2");
    }
    void standingsLine() {
        QFETCH(int, wins);
        QFETCH(int, losses);
        QFETCH(int, ties);
        QFETCH(QString, line);
        ScheduleListTables t;
        t.wins = wins;
        t.losses = losses;
        t.ties = ties;
        QCOMPARE(SchedulePrintouts::standingsLine(t), line);
    }

    // The standings centred in 12 pt bold; each list line in 9 pt Courier New at x 1000,
    // followed by an empty line.
    void scheduleLayout() {
        Framed f(Orientation::Portrait);
        const ScheduleListTables t = ScheduleList::build(season(6));
        SchedulePrintouts::printSchedule(f.surface, t);
        const auto& texts = f.surface.texts;
        // The header's 3 texts, the standings line, then the 6 list lines.
        QCOMPARE(texts.size(), 3 + 1 + 6);
        const auto& standings = texts[3];
        QCOMPARE(standings.text, SchedulePrintouts::standingsLine(t));
        QCOMPARE(standings.font, (Font{QStringLiteral("arial"), 12, true, false}));
        // Centred on a width of 11520, each 12 pt character counted 12 * 11 wide: a 60-character
        // line is 7920 wide and starts at 1800.
        QCOMPARE(standings.x, (11520 - standings.text.size() * 12 * 11) / 2.0);
        QCOMPARE(standings.y, kBodyTop + 276);
        // Below it: the rest of its line, two empty 12 pt lines and an empty 9 pt line.
        const double first = kBodyTop + 276 + 3 * 276 + 207;
        for (int i = 0; i < 6; ++i) {
            const auto& line = texts[4 + i];
            QCOMPARE(line.text, t.listLines[i]);
            // Every list line is 97 characters, so the fixed-pitch columns line up.
            QCOMPARE(line.text.size(), 97);
            QCOMPARE(line.x, 1000.0);
            // Each list line is followed by an empty line, so consecutive lines are 2 * 207 apart.
            QCOMPARE(line.y, first + i * 2 * 207);
            QCOMPARE(line.font, (Font{QStringLiteral("courier new"), 9, false, false}));
        }
    }

    void anEmptyListLineKeepsItsPlace() {
        Framed f(Orientation::Portrait);
        ScheduleListTables t;
        t.listLines = {QStringLiteral("first"), QString(), QStringLiteral("third")};
        SchedulePrintouts::printSchedule(f.surface, t);
        const auto* first = f.surface.find(QStringLiteral("first"));
        const auto* third = f.surface.find(QStringLiteral("third"));
        QVERIFY(first && third);
        // The empty middle line still takes its two 207 steps, so the third line is four steps
        // below the first.
        QCOMPARE(third->y - first->y, 4 * 207.0);
    }

    // A hundred entries run over several pages; every line is printed, none below the page.
    void aLongScheduleContinuesOnNewPages() {
        Framed f(Orientation::Portrait);
        const ScheduleListTables t = ScheduleList::build(season(100));
        SchedulePrintouts::printSchedule(f.surface, t);
        f.frame->finish();
        QStringList lines;
        for (const auto& text : f.surface.texts) {
            // No 9 pt text may end below 16440; texts in other fonts are not checked.
            QVERIFY2(text.y + 207 <= 16440 || text.font.size != 9, qPrintable(text.text));
            if (text.font.name == u"courier new") lines.append(text.text);
        }
        // No list line is lost or duplicated across the page breaks.
        QCOMPARE(lines, t.listLines);
        QCOMPARE(f.surface.pageCount(), 3);
        // The title prints once, on the first page only.
        QCOMPARE(f.surface.strings().count(QStringLiteral("Schedule for  Hawks")), 1);
        const auto* last = f.surface.find(t.listLines.last());
        QCOMPARE(last->page, 3);
    }

    void printFromTheScheduleManager() {
        Program p(program(), season(8));
        FrmSchedule* manager = p.openManager();
        QVERIFY(manager);
        p.prompter.expectPrinter(true);
        QTest::mouseClick(manager->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        // clean means every scripted answer was used and no unexpected prompt appeared.
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        // The title doubles as the print job's document name.
        QCOMPARE(p.surface.documentName, QStringLiteral("Schedule for  Hawks"));
        QCOMPARE(*p.surface.begunWith, Orientation::Portrait);
        const QStringList all = p.surface.strings();
        QCOMPARE(all[2], QStringLiteral("Schedule for  Hawks"));
        // After the 3 header texts and the standings, the strings are exactly the manager's list
        // lines.
        QCOMPARE(all.mid(4), manager->listTables().listLines);
        QCOMPARE(p.surface.ends, 1);
        // The wait cursor is gone again once printing ends.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void cancelAndFailureFromTheScheduleManager() {
        Program p(program(), season(8));
        FrmSchedule* manager = p.openManager();
        auto* print = manager->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        p.prompter.expectPrinter(false);
        // A cancelled printer dialog prints nothing and shows no message.
        QTest::mouseClick(print, Qt::LeftButton);
        QVERIFY(p.surface.texts.isEmpty());
        QVERIFY(p.prompter.shown.isEmpty());

        p.surface.clear();
        // The sixth text fails: the 3 header texts, the standings and one list line are recorded
        // first.
        p.surface.failAt(RecordingSurface::Op::Text, 3 + 3);
        p.prompter.expectPrinter(true);
        p.expectPrintFailure();
        QTest::mouseClick(print, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        // Five texts made it, and the surface was still ended exactly once after the failure.
        QCOMPARE(p.surface.texts.size(), 5);
        QCOMPARE(p.surface.ends, 1);
        QVERIFY(p.ctx->registry.find(WindowName::frmSchedule)); // the manager stays
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // ------------------------------------------------------------------ month

    void monthGrid() {
        // Cells span 1000 to 15440 across and 2000 to 10520 down: 14440 / 7 rounds to 2063 per
        // column, and 8520 / 6 gives 1420 per row.
        const auto g = SchedulePrintouts::MonthGrid::of(16440, 11520);
        QCOMPARE(g.cw, 2063);
        QCOMPARE(g.rh, 1420);
        QCOMPARE(g.right, 15440);

        October o;
        Framed f(Orientation::Landscape, QStringLiteral("Schedule for  Hawks    October 2003"));
        SchedulePrintouts::printMonth(f.surface, o.month, o.entries);
        const auto& lines = f.surface.lines;
        // Seven horizontal lines bound six week rows, and eight verticals bound seven columns.
        QCOMPARE(lines.size(), 7 + 8);
        for (int k = 0; k <= 6; ++k) {
            QCOMPARE(lines[k].from, QPointF(1000, 2000 + 1420 * k));
            QCOMPARE(lines[k].to, QPointF(15440, 2000 + 1420 * k));
            QCOMPARE(lines[k].rgb, 0u);
        }
        for (int k = 0; k <= 7; ++k) {
            QCOMPARE(lines[7 + k].from, QPointF(1000 + 2063 * k, 2000));
            QCOMPARE(lines[7 + k].to, QPointF(1000 + 2063 * k, 10520));
        }
        // The last vertical falls at 1000 + 7 * 2063 = 15441, one past right because of the
        // rounding.
        QCOMPARE(lines.last().from.x(), 15441.0);
        QCOMPARE(f.surface.pageCount(), 1);
    }

    void monthTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        // Day numbers sit 100 inside their cell's top-left corner.
        const auto row = [](int r) { return 2100.0 + 1420 * r; };
        const auto col = [](int c) { return 1100.0 + 2063 * c; };
        // Weekday names sit at 1650, above the grid; SATURDAY is col(6).
        QTest::newRow("SUNDAY") << QStringLiteral("SUNDAY") << 1100.0 << 1650.0 << 10.0 << true;
        QTest::newRow("WEDNESDAY") << QStringLiteral("WEDNESDAY") << col(3) << 1650.0 << 10.0 << true;
        QTest::newRow("SATURDAY") << QStringLiteral("SATURDAY") << 13478.0 << 1650.0 << 10.0 << true;
        // A cell index is row * 7 + column: cell 33 is row 4, column 5.
        QTest::newRow("day 1, cell 3") << QStringLiteral("1") << col(3) << row(0) << 10.0 << true;
        QTest::newRow("day 31, cell 33") << QStringLiteral("31") << col(5) << row(4) << 10.0 << true;
        // The 3rd (cell 5): the practice came first. One digit is 110 twips in 10 pt bold.
        QTest::newRow("practice first")
            << QStringLiteral("- Practice") << col(5) + 110 + 100 << row(0) + 50 << 10.0 << false;
        QTest::newRow("its time, as stored")
            << QStringLiteral("6:00 AM   ") << col(5) << row(0) + 50 + 2 * 230 << 9.0 << false;
        QTest::newRow("its place") << QStringLiteral("at Rink B") + QString(34, u' ') << col(5)
                                   << row(0) + 50 + 2 * 230 + 207 << 9.0 << false;
        QTest::newRow("its opponent") << QStringLiteral("vs. Owls") + QString(36, u' ') << col(5)
                                      << row(0) + 50 + 2 * 230 + 2 * 207 << 9.0 << false;
        // The 15th (cell 17): a home game, after a two-digit number.
        QTest::newRow("home game") << QStringLiteral("Home Game") << col(3) + 220 + 100 << row(2) + 50 << 10.0
                                   << false;
        // 510 below the day number is the 50 label offset plus the 2 * 230 used above.
        QTest::newRow("home game's time")
            << QStringLiteral("7:00 PM   ") << col(3) << row(2) + 510 << 9.0 << false;
        // The next day number is bold 10 pt again, so the entry's fonts do not carry over.
        QTest::newRow("the day after, bold again")
            << QStringLiteral("16") << col(4) << row(2) << 10.0 << true;
        // The 20th (cell 22), marked as today: its away game all the same.
        QTest::newRow("today's away game")
            << QStringLiteral("Away Game") << col(1) + 320 << row(3) + 50 << 10.0 << false;
        QTest::newRow("today's opponent") << QStringLiteral("vs. Wolves") + QString(34, u' ') << col(1)
                                          << row(3) + 510 + 2 * 207 << 9.0 << false;
        QTest::newRow("the day after today, bold again")
            << QStringLiteral("21") << col(2) << row(3) << 10.0 << true;
        // The 24th (cell 26): a playoff game away.
        QTest::newRow("away game's place") << QStringLiteral("at Civic Centre") + QString(28, u' ') << col(5)
                                           << row(3) + 510 + 207 << 9.0 << false;
    }
    void monthTexts() {
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, size);
        QFETCH(bool, bold);
        October o;
        Framed f(Orientation::Landscape);
        SchedulePrintouts::printMonth(f.surface, o.month, o.entries);
        const RecordingSurface::Text* t = f.surface.find(text);
        // On failure every printed string is shown, joined by bars.
        QVERIFY2(t, qPrintable(f.surface.strings().join(u'|')));
        QCOMPARE(t->x, x);
        QCOMPARE(t->y, y);
        QCOMPARE(t->font, (Font{QStringLiteral("arial"), size, bold, false}));
    }

    // Every day with an entry prints its first entry once, today's marked day too; the game
    // of a day after the practice is not printed.
    void theFirstEntryOfEveryDay() {
        October o;
        Framed f(Orientation::Landscape);
        SchedulePrintouts::printMonth(f.surface, o.month, o.entries);
        const QStringList all = f.surface.strings();
        QVERIFY(all.contains(QStringLiteral("20")));
        // Today's entry prints once, not twice.
        QCOMPARE(all.count(QStringLiteral("vs. Wolves") + QString(34, u' ')), 1);
        QVERIFY(!all.contains(QStringLiteral("vs. Bears") + QString(35, u' ')));
        QCOMPARE(all.count(QStringLiteral("Home Game")), 1);
        QCOMPARE(all.count(QStringLiteral("Away Game")), 2);
        QCOMPARE(all.count(QStringLiteral("- Practice")), 1);
        // The header's 3 texts, 7 weekdays, 31 days, 4 entries of 4 lines.
        QCOMPARE(all.size(), 3 + 7 + 31 + 4 * 4);
    }

    // A long place or opponent stops at its day's box instead of running into the next day,
    // and ends with "…".
    void longTextsStayInTheirDay_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<QString>("full");
        // A 40-character value, so the whole "at " or "vs. " line cannot fit the box.
        const QString longText = QStringLiteral("Memorial Arena North Rink with a very lo");
        QTest::newRow("place") << longText << QStringLiteral("Owls") << QStringLiteral("at ") + longText;
        QTest::newRow("opponent") << QStringLiteral("Rink B") << longText
                                  << QStringLiteral("vs. ") + longText;
    }
    void longTextsStayInTheirDay() {
        QFETCH(QString, location);
        QFETCH(QString, opponent);
        QFETCH(QString, full);
        QList<ScheduleRecord> entries{entry(1, QDate(2003, 10, 8), opponent, ScheduleRecord::Game, 1,
                                            QStringLiteral("7:00 PM"), location)};
        CalendarMonth month(CalendarMonth::indexOf(2003, 10));
        month.colour(entries);
        Framed f(Orientation::Landscape);
        SchedulePrintouts::printMonth(f.surface, month, entries);
        const auto g = SchedulePrintouts::MonthGrid::of(f.surface.scaleWidth(), f.surface.scaleHeight());
        const RecordingSurface::Text* printed = nullptr;
        const QChar mark(0x2026);
        for (const RecordingSurface::Text& t : f.surface.texts)
            if (t.text.endsWith(mark) && t.text.startsWith(full.left(3))) printed = &t;
        QVERIFY2(printed, qPrintable(f.surface.strings().join(u'|')));
        const QString kept = printed->text.chopped(1);
        QVERIFY(kept.size() > 4);
        QVERIFY(full.startsWith(kept));
        // Blanks before the cut are dropped, so the mark follows a letter.
        QVERIFY2(!kept.endsWith(u' '), qPrintable(kept)); // no blank before the mark
        // The next word's first letter would not have fitted.
        qsizetype more = kept.size() + 1;
        // Grows the prefix until it gains its next non-blank character.
        while (full.left(more).trimmed() == kept)
            ++more;
        // That one more character, plus the mark, would have been wider than the cell less 200.
        QVERIFY(f.surface.widthOf(printed->font, full.left(more).trimmed() + mark) > g.cw - 200.0);
        // The 8th is a Wednesday: its box ends where Thursday's begins.
        const double thursday = 1000.0 + g.cw * 4;
        QVERIFY2(printed->x + f.surface.widthOf(printed->font, printed->text) <= thursday,
                 qPrintable(printed->text));
    }

    void aBlankOpponentPrintsVsAlone() {
        QList<ScheduleRecord> entries{entry(1, QDate(2003, 10, 8), QString(), ScheduleRecord::Game, 1)};
        // A zero-filled field must print like a blank one: "vs. " and 40 blanks.
        entries[0].Opponent = FixedText<40>(); // never written: zero bytes
        CalendarMonth month(CalendarMonth::indexOf(2003, 10));
        month.colour(entries);
        Framed f(Orientation::Landscape);
        SchedulePrintouts::printMonth(f.surface, month, entries);
        QVERIFY(f.surface.find(QStringLiteral("vs. ") + QString(40, u' ')));
    }

    void monthThroughTheFrame() {
        October o;
        Program p(program(), o.entries);
        p.prompter.expectPrinter(true);
        // Printing goes through the context's frame, so the orientation and title come from
        // SchedulePrint.
        SchedulePrint::PrintMonth(*p.ctx, o.month);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(*p.surface.begunWith, Orientation::Landscape);
        const auto* title = p.surface.find(QStringLiteral("Schedule for  Hawks    October 2003"));
        QVERIFY(title);
        // The title is centred on 16440 at 110 per character.
        QCOMPARE(title->x, (16440 - title->text.size() * 110) / 2.0);
        // 16440 * 0.94 - 800 = 14653.6.
        QCOMPARE(p.surface.texts[1].x, 16440 * 0.94 - 10 * 80.0); // "© Puckbook"
        QCOMPARE(p.surface.ends, 1);
    }

    // File > Print Schedule: the calendar prints the month it shows, with all its entries,
    // after Today as before it.
    void printFromTheCalendar() {
        October o;
        Program p(program(), o.entries);
        // Calendar state set before it opens, with the picked date in October, so the first print
        // is October.
        p.ctx->state.screenMode = 999;
        p.ctx->state.pickedDate = QDateTime(QDate(2003, 10, 1), QTime(0, 0));
        auto* cal = qobject_cast<FrmCal*>(p.ctx->registry.show(WindowName::frmCal));
        QVERIFY(cal);
        auto* print = cal->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        p.prompter.expectPrinter(true);
        QTest::mouseClick(print, Qt::LeftButton);
        QVERIFY(p.surface.find(QStringLiteral("Schedule for  Hawks    October 2003")));
        QVERIFY(p.surface.find(QStringLiteral("vs. Wolves"), true));
        QCOMPARE(*p.surface.begunWith, Orientation::Landscape);

        // Clearing the recording makes the ends check below count only the second print.
        p.surface.clear();
        // Today is the 20th of the same month, so the second print is October again with all its
        // entries.
        QTest::mouseClick(cal->findChild<QPushButton*>(QStringLiteral("cmdtoday")), Qt::LeftButton);
        p.prompter.expectPrinter(true);
        QTest::mouseClick(print, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(p.surface.find(QStringLiteral("20")));
        QVERIFY(p.surface.find(QStringLiteral("vs. Wolves"), true));
        QVERIFY(p.surface.find(QStringLiteral("vs. Lions"), true));
        QCOMPARE(p.surface.strings().count(QStringLiteral("Away Game")), 2);
        QCOMPARE(p.surface.ends, 1);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // File > Print Schedule with no active team: the calendar opens on today's month and
    // prints it as a blank month, with no team's name.
    void printScheduleWithoutATeam() {
        PrintingProgram p(program()); // no team; today is 15 March 2026
        MDIForm1* main = p.ctx->mainWindow();
        // Closes the Teams dialog the program offered, so only the calendar opens from the menu.
        p.ctx->registry.closeAllExcept(WindowName::MDIForm1); // the Teams dialog it offered
        p.ctx->state.noTeam = true;
        // The menu action must open only the calendar and leave noTeam set.
        main->mnupsche->trigger();
        auto* cal = qobject_cast<FrmCal*>(p.ctx->registry.find(WindowName::frmCal));
        QVERIFY(cal);
        QCOMPARE(p.ctx->registry.openForms(), QStringList{QStringLiteral("frmCal")});
        QCOMPARE(p.ctx->state.noTeam, true);

        p.expectPrintout();
        QTest::mouseClick(cal->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(*p.surface.begunWith, Orientation::Landscape);
        // With no team the name is empty, leaving its blanks between "Schedule for" and the month.
        QVERIFY2(p.surface.find(QStringLiteral("Schedule for      March 2026")),
                 qPrintable(p.surface.strings().join(u'|')));
        // The header's 3 texts, 7 weekdays and the 31 days; the whole grid.
        QCOMPARE(p.surface.strings().size(), 3 + 7 + 31);
        QVERIFY(p.surface.find(QStringLiteral("31")));
        QCOMPARE(p.surface.lines.size(), 7 + 8);
        QCOMPARE(p.surface.ends, 1);
    }

    // ------------------------------------------------------------------ real PDF files

    void scheduleToPdf() {
        Program p(program(), season(100));
        // Without a recording surface the real printer path runs and writes the PDF file named
        // below.
        p.ctx->setPrintSurface(nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("schedule.pdf"));
        p.prompter.expectPrinter(true, pdf);
        SchedulePrint::PrintSchedule(*p.ctx);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        const PdfText text(pdf);
        // A hundred entries need at least 3 portrait pages, as on the recording surface.
        QVERIFY(text.pages() >= 3);
        QVERIFY(!text.landscape(1));
        // The extracted text is checked with single blanks.
        QVERIFY2(text.contains(QStringLiteral("Schedule for Hawks")), qPrintable(text.page(1)));
        QVERIFY(text.contains(QStringLiteral("Wins ")));
        // The last entry, on the last page: 17 Mar 2004, an unplayed home game.
        QVERIFY2(
            text.page(text.pages()).contains(QStringLiteral("17-Mar-04 7:00 PM Team 0 at Hawks Arena 1")),
            qPrintable(text.page(text.pages())));
    }

    void monthToPdf() {
        October o;
        Program p(program(), o.entries);
        p.ctx->setPrintSurface(nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("month.pdf"));
        p.prompter.expectPrinter(true, pdf);
        SchedulePrint::PrintMonth(*p.ctx, o.month);
        const PdfText text(pdf);
        // The month fits one landscape page.
        QCOMPARE(text.pages(), 1);
        QVERIFY(text.landscape(1));
        QVERIFY2(text.contains(QStringLiteral("Schedule for Hawks October 2003")), qPrintable(text.all()));
        QVERIFY(text.contains(QStringLiteral("SUNDAY MONDAY TUESDAY WEDNESDAY THURSDAY FRIDAY SATURDAY")));
        QVERIFY(text.contains(QStringLiteral("vs. Lions")));
    }
};

// QTEST_MAIN creates a QApplication, needed because these tests show and click windows.
QTEST_MAIN(TestSchedulePrintouts)
#include "tst_scheduleprintouts.moc"
