// The game filter driven through its real widgets: opening, the count as conditions
// change, dates from the calendar, months, the year box and the opponents.
#include "ScriptedPrompter.h"
#include "TeamFixture.h"
#include "WaitFor.h"
#include "WidgetTest.h"
#include "app/ProgramContext.h"
#include "common/team/TeamLoader.h"
#include "schedule/FrmCal.h"
#include "stats/FrmFilter.h"
#include "stats/StatsManagerState.h"
#include "stats/TeamGraphLink.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Every row is set to the team "Eagles", the same name the harness later sets as the current team,
// so only the date, opponent and game type differ between rows.
ScheduleRecord entry(qint16 id, const QDate& date, const QString& opponent, qint16 type) {
    ScheduleRecord r = TeamFixture::game(id, date, opponent);
    r.TeamName.set(QStringLiteral("Eagles"));
    r.GameType = type;
    return r;
}

// A statistics record carrying only a game id; in these tests such a record matters only through
// that id, which is how a scheduled game gets statistics.
GameStatsRecord stats(qint16 id) {
    GameStatsRecord r;
    r.GameId = id;
    return r;
}

// One record per id, in the order given; a repeated id gives a repeated record.
QList<GameStatsRecord> statsFor(const QList<qint16>& ids) {
    QList<GameStatsRecord> out;
    for (qint16 id : ids)
        out.append(stats(id));
    return out;
}

// Game 4 is a practice, game 7 has no type; no game 99 is scheduled.
QList<ScheduleRecord> season() {
    // Rows are written newest first, yet the opening test expects the games oldest first (1, 2, 3,
    // 5, 6), so the ordering comes from the dialog. Hawks and HAWKS differ only in case, and game
    // 4 has a blank opponent.
    return {
        entry(6, QDate(2025, 2, 1), "Bears", ScheduleRecord::Game),
        entry(5, QDate(2024, 3, 1), "Hawks", ScheduleRecord::TournamentGame),
        entry(7, QDate(2004, 1, 10), "Wolves", ScheduleRecord::NoType),
        entry(3, QDate(2003, 12, 20), "Wolves", ScheduleRecord::Game),
        entry(2, QDate(2003, 11, 12), "HAWKS", ScheduleRecord::PlayoffGame),
        entry(4, QDate(2003, 10, 20), "", ScheduleRecord::Practice),
        entry(1, QDate(2003, 10, 5), "Hawks", ScheduleRecord::Game),
    };
}
// The ids are deliberately unordered and include game 4 (a practice), game 7 (no type) and 99 (not
// scheduled); the opening count of 5 is the eight ids less exactly these three.
const QList<qint16> SeasonStats = {5, 1, 4, 2, 99, 3, 7, 6};

// The team graph as far as the filter's Apply reaches it.
class StandInGraph : public QWidget, public TeamGraphLink {
public:
    // Writes into a list the test owns, one line per call, so a test can compare the calls and
    // their order.
    explicit StandInGraph(QStringList* log) : m_log(log) {}
    // A title arrives as "title " plus its text, e.g. "title Eagles  Goalie - 5  Games with All
    // Teams from ...".
    void showFilterTitle(const QString& title) override { m_log->append(QStringLiteral("title ") + title); }
    void redrawAfterFilter() override { m_log->append(QStringLiteral("redraw")); }

private:
    QStringList* m_log;
};

// The opponent list holds names right-padded with spaces to 40 characters: "Hawks" becomes "Hawks"
// plus 35 spaces. Longer names are kept whole, because leftJustified does not truncate by default.
QString padded(const QString& name) {
    return name.leftJustified(40, u' ');
}

// Each test builds its own harness. The team, schedule and statistics files are written and read
// before any window opens, so the dialog counts from exactly this data.
struct Harness : ProgramHarness {
    FrmFilter* form = nullptr;
    const StatsManagerState* stats = nullptr;

    // The defaults give the seven-game season with its eight statistics ids. An empty statistics
    // list gives a schedule with nothing to count.
    explicit Harness(TestProgram& p, const QList<ScheduleRecord>& schedule = season(),
                     const QList<qint16>& statIds = SeasonStats)
        : ProgramHarness(p) {
        // Fixes the program's clock at 15 March 2003, 10:00. This is the date the dialog shows for
        // FROM and TO when no game gives it a range (see nothingToCount).
        clock.set(QDateTime(QDate(2003, 3, 15), QTime(10, 0)));
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles")));
        // Both files go into the program's folder before the data folder is set and read. Reading
        // before writing would load an empty season.
        p.write("schedule.dah", TeamFixture::bytesOf(schedule));
        p.write("stats.dah", TeamFixture::bytesOf(statsFor(statIds)));
        ctx->state.dataFolder = folder;
        // Reads the team files into the shared state with the fixed clock. The dialog later takes
        // its games from this state (state.statGames in the opening test).
        TeamLoader::readTeamFiles(ctx->state, clock);
        // The current team name is set after reading, to the same "Eagles" the schedule rows
        // carry.
        ctx->state.teamName = QStringLiteral("Eagles");
    }

    // The Stats Manager open behind the dialog: what an Apply hands its description to.
    void openStatsManager() {
        // The Stats Manager opens for a team with a player.
        program.write("teammem.dah",
                      TeamFixture::bytesOf(QList<PlayerRecord>{TeamFixture::player("Al", "Adams", 11)}));
        // The load runs only after the player file is written, so the loaded team has the player
        // the Stats Manager needs.
        program.startupLoad();
        QVERIFY(program.showMainWindow());
        // Kept as a read-only pointer; the tests read the applied filter description and the
        // hand-over state through it.
        stats = program.openStatsManager();
        QVERIFY(othersClosedBy(program.statsManagerWindow()));
    }
    void open() {
        // The registry creates or shows the dialog by its window name. Processing events
        // afterwards lets queued events run before the checks read the controls.
        form = qobject_cast<FrmFilter*>(ctx->registry.show(WindowName::frmFilter));
        QVERIFY(form);
        QCoreApplication::processEvents();
    }
    // Open means still registered, not visible: refusedApply finds the dialog registered but
    // hidden.
    bool isOpen() const { return ctx->registry.find(WindowName::frmFilter) != nullptr; }
    // A stand-in team graph under its name, noting what Apply asks of it.
    void registerGraph(QStringList* log) {
        // Registers a factory, so that opening frmGDif builds a StandInGraph writing into log. The
        // graph then exists only if a test opens it.
        ctx->registry.registerForm(
            WindowName::frmGDif, [log] { return new StandInGraph(log); },
            WindowRegistry::Placement::TopLevel);
    }

    // Looks a control up by object name among the dialog's children. An unknown name logs a
    // warning naming it and returns null.
    template <class T = QWidget> T* w(const QString& name) const {
        T* found = form->findChild<T*>(name);
        if (!found) qWarning("no control %s", qPrintable(name));
        return found;
    }
    QPushButton* button(const QString& name) const { return w<QPushButton>(name); }
    // Month buttons are numbered from zero, so November (11) is "Command1(10)".
    QPushButton* month(int m) const { return button(QStringLiteral("Command1(%1)").arg(m - 1)); }
    // A real mouse click, so the button reacts through the same signal a user's click sends.
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QString from() const { return w<QLabel>("pnlfrom")->text(); }
    QString to() const { return w<QLabel>("pnlto")->text(); }
    // The count is shown in a line edit, which the opening test expects to be disabled.
    QString count() const { return w<QLineEdit>("pnltotround")->text(); }
    QString opponent() const { return w<QLineEdit>("pnlall")->text(); }
    QComboBox* combo() const { return w<QComboBox>("Combo1"); }
    QStringList opponents() const {
        QStringList names;
        for (int i = 0; i < combo()->count(); ++i)
            names.append(combo()->itemText(i));
        return names;
    }
    // The one bold type button.
    QString marked() const {
        QStringList bold;
        for (const char* name : {"cmdAllrounds", "Command3", "Command4", "cmdtournamen"})
            if (button(QString::fromLatin1(name))->font().bold()) bold.append(QString::fromLatin1(name));
        return bold.join(u',');
    }
    // Lists, from 1 to 12, the months whose button is enabled.
    QList<int> enabledMonths() const {
        QList<int> months;
        for (int m = 1; m <= 12; ++m)
            if (month(m)->isEnabled()) months.append(m);
        return months;
    }
    // Looks the name up in its padded form. setCurrentIndex alone does not emit activated, which
    // Qt sends only for a user's choice, so the test emits it to run the dialog's pick handling.
    void pickOpponent(const QString& name) {
        const int index = combo()->findText(padded(name));
        QVERIFY2(index >= 0, qPrintable(name));
        combo()->setCurrentIndex(index);
        emit combo()->activated(index);
    }
    // Null once the calendar is closed; pickInCalendar relies on this to check that a pick closes
    // it.
    FrmCal* calendar() const { return qobject_cast<FrmCal*>(ctx->registry.find(WindowName::frmCal)); }
    // Browses the open calendar to the day's month and picks the day, as a coach would.
    void pickInCalendar(const QDate& day) {
        FrmCal* cal = calendar();
        QVERIFY(cal);
        // Brings the calendar to the day's month by moving its scroll bar, as browsing would.
        cal->findChild<QScrollBar*>(QStringLiteral("hscrDate"))
            ->setValue(CalendarMonth::indexOfDate(day, day));
        // Finds the grid cell that holds the day in the month now shown, then clicks that cell's
        // label.
        const int cell = cal->shownMonth().cellOfDay(day.day());
        QTest::mouseClick(cal->findChild<QLabel*>(QStringLiteral("pnlday(%1)").arg(cell)), Qt::LeftButton);
        QCoreApplication::processEvents();
        // A pick closes the calendar. The following checks expect the date already written back
        // into the dialog.
        QVERIFY(!calendar());
    }
    // Types a year into the year box and leaves it by Enter or by clicking elsewhere.
    void enterYear(const QString& year, bool enter) {
        // The year box stays hidden until the Year button is clicked.
        click("cmdyear");
        QLineEdit* box = w<QLineEdit>("txtyear");
        QVERIFY(box->isVisible());
        // The box starts with the year of FROM (e.g. "2003"), so it is cleared before typing.
        box->clear();
        QTest::keyClicks(box, year);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            w<QPushButton>("Command3d1")->setFocus(Qt::MouseFocusReason);
    }
};

} // namespace

class TestFrmFilter : public WidgetTest {
    Q_OBJECT
private slots:
    // The default locale is German, while the expected dates use English abbreviations such as
    // "Oct.". Passing tests therefore show the dialog's dates do not follow the default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // Opening: every game with statistics, its range, the count, every opponent, All Games.
    void opening() {
        Harness h(program());
        h.open();
        QCOMPARE(h.form->windowTitle(), QStringLiteral("Game Filter"));
        QList<qint16> ids;
        for (const GameListEntry& g : h.ctx->state.statGames)
            ids.append(g.GameId);
        // Games 4 and 7 are dropped despite their statistics, and 99 has no schedule entry; the
        // rest come oldest first.
        QCOMPARE(ids, (QList<qint16>{1, 2, 3, 5, 6}));
        // The range runs from the earliest counted game (1, 5 Oct 2003) to the latest (6, 1 Feb
        // 2025).
        QCOMPARE(h.from(), QStringLiteral("Oct. 05, 2003"));
        QCOMPARE(h.to(), QStringLiteral("Feb. 01, 2025"));
        QCOMPARE(h.count(), QStringLiteral("5"));
        QCOMPARE(h.opponent(), QStringLiteral(" ALL TEAMS"));
        // The two Hawks spellings are separate entries, with HAWKS expected before Hawks.
        QCOMPARE(h.opponents(),
                 (QStringList{padded("Bears"), padded("HAWKS"), padded("Hawks"), padded("Wolves")}));
        // The list is filled but nothing is selected; the opponent box shows " ALL TEAMS" with its
        // leading space.
        QCOMPARE(h.combo()->currentText(), QString());
        QCOMPARE(h.marked(), QStringLiteral("cmdAllrounds"));
        // No month button is enabled while the range spans several years.
        QCOMPARE(h.enabledMonths(), QList<int>{}); // a range over several years
        QCOMPARE(h.w<QLineEdit>("txtyear")->text(), QStringLiteral("2003"));
        for (const char* hidden : {"txtyear", "pnlyearview", "Pnlenter"})
            QVERIFY(h.w(QString::fromLatin1(hidden))->isHidden());
        QVERIFY(!h.w("pnltotround")->isEnabled());
        // Type 0 stands for All Games, the same value typeButtons expects for cmdAllrounds.
        QCOMPARE(h.form->filterGameType(), qint16(0));
        QCOMPARE(h.form->matchCount(), 5);
        QCOMPARE(h.form->keepOpponentList(), true); // the activation
        QVERIFY(h.form->isWindow());
        QVERIFY(!h.form->isModal());
        // No message box was raised during the opening.
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // Captions of the controls a coach reads.
    void captions_data() {
        // One row per control: its object name and the caption a coach reads.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("all games") << "cmdAllrounds"
                                   << "All Games/Reset";
        QTest::newRow("regular") << "Command3"
                                 << "Regular Games";
        QTest::newRow("playoff") << "Command4"
                                 << "Playoff Games";
        QTest::newRow("tournament") << "cmdtournamen"
                                    << "Tournament Games";
        QTest::newRow("from") << "Command3d2"
                              << "&From";
        QTest::newRow("to") << "Command3d3"
                            << "&To";
        QTest::newRow("year") << "cmdyear"
                              << "&Year";
        QTest::newRow("all teams") << "Command3d1"
                                   << "All Teams";
        QTest::newRow("apply") << "cmdApply"
                               << "&Apply";
        QTest::newRow("cancel") << "Command2"
                                << "&Cancel";
        QTest::newRow("january") << "Command1(0)"
                                 << "Jan";
        QTest::newRow("december") << "Command1(11)"
                                  << "Dec";
        QTest::newRow("count") << "Label1"
                               << "# of Games";
        QTest::newRow("year prompt") << "pnlyearview"
                                     << "Enter the year to view";
        QTest::newRow("year hint") << "Pnlenter"
                                   << "then hit Enter";
        QTest::newRow("date frame") << "Frame1"
                                    << "Date Filter";
        QTest::newRow("game frame") << "Frame2"
                                    << "Game Filter";
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Harness h(program());
        h.open();
        QWidget* control = h.w(name);
        QVERIFY(control);
        // Buttons and labels compare their text; any other control is read as a group box and
        // compares its title.
        if (auto* b = qobject_cast<QPushButton*>(control))
            QCOMPARE(b->text(), caption);
        else if (auto* l = qobject_cast<QLabel*>(control))
            QCOMPARE(l->text(), caption);
        else
            QCOMPARE(qobject_cast<QGroupBox*>(control)->title(), caption);
    }

    // Opening without games to count: today's date, nothing to count.
    void nothingToCount_data() {
        // Both rows have no statistics: one keeps the season's schedule, the other has no schedule
        // at all.
        QTest::addColumn<bool>("schedule");
        QTest::addColumn<QString>("count");
        QTest::newRow("schedule without statistics") << true << "0";
        // Without a schedule the count box stays empty instead of showing "0".
        QTest::newRow("no schedule") << false << "";
    }
    void nothingToCount() {
        QFETCH(bool, schedule);
        QFETCH(QString, count);
        // The empty statistics list leaves every game without statistics.
        Harness h(program(), schedule ? season() : QList<ScheduleRecord>{}, {});
        h.open();
        // Both dates fall back to the harness clock's day.
        QCOMPARE(h.from(), QStringLiteral("Mar. 15, 2003"));
        QCOMPARE(h.to(), QStringLiteral("Mar. 15, 2003"));
        QCOMPARE(h.count(), count);
        QCOMPARE(h.enabledMonths(), QList<int>{});
        QCOMPARE(h.combo()->count(), 0);
        // All Games/Reset keeps the dates when there is nothing to reset them to.
        h.click("cmdAllrounds");
        QCOMPARE(h.from(), QStringLiteral("Mar. 15, 2003"));
        QCOMPARE(h.count(), QStringLiteral("0"));
    }

    // A season within one year offers exactly its months; a month narrows the range.
    void monthsOfOneSeason() {
        // Statistics only for games 1, 2 and 3, all between October and December 2003.
        Harness h(program(), season(), {1, 2, 3});
        h.open();
        QCOMPARE(h.enabledMonths(), (QList<int>{10, 11, 12}));
        // Regular Games is marked before the month, so the month's count is of regular games only.
        h.click("Command3");
        h.click("Command1(10)"); // November
        // A month step writes its dates with no space after the comma, unlike the opening and
        // calendar dates.
        QCOMPARE(h.from(), QStringLiteral("Nov. 01,2003"));
        QCOMPARE(h.to(), QStringLiteral("Nov. 30,2003"));
        QCOMPARE(h.count(), QStringLiteral("0")); // the November game is a playoff game
        QCOMPARE(h.marked(), QStringLiteral("Command3"));
        QCOMPARE(h.form->filterByType(), true);
        // The month keeps the opponent list of the range before.
        QCOMPARE(h.opponents(), (QStringList{padded("Hawks"), padded("Wolves")}));
        // With All Games marked again, November holds the playoff game 2, so the count is 1.
        h.click("cmdAllrounds");
        h.click("Command1(10)");
        QCOMPARE(h.count(), QStringLiteral("1"));
        QCOMPARE(h.form->filterByType(), false);
        // Buttons are only ever enabled: the range of one month leaves the others on.
        QCOMPARE(h.enabledMonths(), (QList<int>{10, 11, 12}));
    }

    // The year box after Enter or after leaving it.
    void yearBox_data() {
        // Each row gives what is typed, how the box is left, and the expected year text, range,
        // count, enabled months and number of opponents.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<int>>("months");
        QTest::addColumn<int>("opponents");
        // 2003 covers games 1, 2 and 3 (count 3) and their opponents Hawks, HAWKS and Wolves (3
        // names).
        QTest::newRow("2003, Enter") << "2003" << true << "2003"
                                     << "Jan. 01,2003"
                                     << "Dec. 31,2003"
                                     << "3" << QList<int>{10, 11, 12} << 3;
        QTest::newRow("2003, leaving the box") << "2003" << false << "2003"
                                               << "Jan. 01,2003"
                                               << "Dec. 31,2003"
                                               << "3" << QList<int>{10, 11, 12} << 3;
        // Text that is no year, like "abc" or an empty box, gives 1980 and a range without games.
        QTest::newRow("letters") << "abc" << true << "1980"
                                 << "Jan. 01,1980"
                                 << "Dec. 31,1980"
                                 << "0" << QList<int>{} << 0;
        QTest::newRow("empty") << "" << true << "1980"
                               << "Jan. 01,1980"
                               << "Dec. 31,1980"
                               << "0" << QList<int>{} << 0;
        // 1979 is raised to 1980, the lowest year the box accepts.
        QTest::newRow("1979") << "1979" << false << "1980"
                              << "Jan. 01,1980"
                              << "Dec. 31,1980"
                              << "0" << QList<int>{} << 0;
        // 2025 holds only game 6, in February, against Bears.
        QTest::newRow("2025: that season") << "2025" << true << "2025"
                                           << "Jan. 01,2025"
                                           << "Dec. 31,2025"
                                           << "1" << QList<int>{2} << 1;
        // 2150 is lowered to 2100, the highest year the box accepts.
        QTest::newRow("2150") << "2150" << true << "2100"
                              << "Jan. 01,2100"
                              << "Dec. 31,2100"
                              << "0" << QList<int>{} << 0;
        // "2e3" stays shown as typed, and the opening range remains: 5 games, 4 opponents, and no
        // months because it spans several years.
        QTest::newRow("2e3 keeps the dates") << "2e3" << true << "2e3"
                                             << "Oct. 05, 2003"
                                             << "Feb. 01, 2025"
                                             << "5" << QList<int>{} << 4;
    }
    void yearBox() {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, shown);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, count);
        QFETCH(QList<int>, months);
        QFETCH(int, opponents);
        Harness h(program());
        // The Stats Manager is opened, so the check below that no Apply happened has a description
        // to read.
        h.openStatsManager();
        h.open();
        h.enterYear(typed, enter);
        QCOMPARE(h.w<QLineEdit>("txtyear")->text(), shown);
        QCOMPARE(h.from(), from);
        QCOMPARE(h.to(), to);
        QCOMPARE(h.count(), count);
        QCOMPARE(h.enabledMonths(), months);
        for (const char* hidden : {"txtyear", "pnlyearview", "Pnlenter"})
            QVERIFY(h.w(QString::fromLatin1(hidden))->isHidden());
        // The year's opponents; Return pressed no button of the dialog.
        QCOMPARE(h.opponents().size(), opponents);
        // Return leaves the dialog open, and the Stats Manager's description stays empty.
        QVERIFY(h.form->isVisible());
        QVERIFY(h.stats->filterDescription().isEmpty());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // With a type button marked, Enter in the year box marks All Games and counts every type;
    // leaving the box keeps the type and counts it.
    void yearKeepsOrMarksType_data() {
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("count");
        QTest::newRow("Enter") << true << "cmdAllrounds"
                               << "3";
        QTest::newRow("leaving the box") << false << "Command3"
                                         << "2";
    }
    void yearKeepsOrMarksType() {
        QFETCH(bool, enter);
        QFETCH(QString, marked);
        QFETCH(QString, count);
        Harness h(program());
        h.open();
        // Regular games are 1, 3 and 6, so the count is 3.
        h.click("Command3");
        QCOMPARE(h.count(), QStringLiteral("3"));
        // Enter marks All Games and counts 2003's games 1, 2 and 3. Leaving the box keeps Regular
        // Games and counts only 1 and 3.
        h.enterYear(QStringLiteral("2003"), enter);
        QCOMPARE(h.marked(), marked);
        QCOMPARE(h.count(), count);
        // The stored type stays 2 in both rows, and filterByType is false in both, even though the
        // leaving row counts regular games.
        QCOMPARE(h.form->filterGameType(), qint16(2)); // the year step leaves it
        QCOMPARE(h.form->filterByType(), false);
    }

    // A month of FROM's year, also when TO lies in the next year.
    void monthInFromsYear() {
        Harness h(program());
        h.open();
        // Sets the range to all of 2003 before moving TO.
        h.enterYear(QStringLiteral("2003"), true);
        // Writes TO directly, as the calendar's pick does; processing events lets the dialog react
        // to it.
        h.form->setToDate(QDate(2004, 6, 30)); // as the calendar writes it
        QCoreApplication::processEvents();
        QCOMPARE(h.to(), QStringLiteral("Jun. 30, 2004"));
        // The months offered are those of FROM's year, 2003, even though TO is in 2004.
        QCOMPARE(h.enabledMonths(), (QList<int>{10, 11, 12}));
        // October (index 9) gives 1 to 31 October 2003. Only game 1 counts there, because game 4
        // on the 20th is a practice.
        h.click("Command1(9)");
        QCOMPARE(h.from(), QStringLiteral("Oct. 01,2003"));
        QCOMPARE(h.to(), QStringLiteral("Oct. 31,2003"));
        QCOMPARE(h.count(), QStringLiteral("1"));
    }

    // A date picked in the calendar that crosses the other one gives way to it.
    void crossedDates_data() {
        QTest::addColumn<bool>("fromButton");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("count");
        // FROM on 1 Mar 2025 lies after TO (1 Feb 2025), so FROM is set to TO and only game 6
        // counts.
        QTest::newRow("FROM after TO")
            << true << QDate(2025, 3, 1) << "The FROM date cannot be later then the TO date."
            << "Feb. 01, 2025"
            << "Feb. 01, 2025"
            << "1";
        // TO on 1 Jan 2003 lies before FROM (5 Oct 2003), so TO is set to FROM and only game 1
        // counts.
        QTest::newRow("TO before FROM")
            << false << QDate(2003, 1, 1) << "The TO date cannot be earlier then the FROM date."
            << "Oct. 05, 2003"
            << "Oct. 05, 2003"
            << "1";
        // A FROM equal to TO is accepted without a message.
        QTest::newRow("FROM on TO: no message") << true << QDate(2025, 2, 1) << ""
                                                << "Feb. 01, 2025"
                                                << "Feb. 01, 2025"
                                                << "1";
        // TO on 31 Dec 2003 keeps FROM and counts games 1, 2 and 3.
        QTest::newRow("TO within the range") << false << QDate(2003, 12, 31) << ""
                                             << "Oct. 05, 2003"
                                             << "Dec. 31, 2003"
                                             << "3";
    }
    void crossedDates() {
        QFETCH(bool, fromButton);
        QFETCH(QDate, picked);
        QFETCH(QString, message);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, count);
        Harness h(program());
        h.open();
        // The From or To button opens the calendar and records in the state which date it will
        // fill.
        h.click(fromButton ? "Command3d2" : "Command3d3");
        QVERIFY(h.calendar());
        QCOMPARE(h.ctx->state.filterDateTarget,
                 qint16(fromButton ? TeamState::FillFromDate : TeamState::FillToDate));
        // A recount is pending while the calendar is open; the pick clears it (checked below).
        QCOMPARE(h.form->filterRecount(), true);
        // The message is expected before the pick, because it is raised during the pick.
        if (!message.isEmpty())
            h.prompter.expect({.text = message, .style = 48, .title = QStringLiteral("Date Change")});
        h.pickInCalendar(picked);
        QCOMPARE(h.from(), from);
        QCOMPARE(h.to(), to);
        QCOMPARE(h.count(), count);
        QCOMPARE(h.form->filterRecount(), false);
        const qint16 code = fromButton ? TeamState::FromDatePicked : TeamState::ToDatePicked;
        // A corrected date leaves the picked code at 0; an accepted one leaves the code of the
        // date filled.
        QCOMPARE(h.ctx->state.filterDateCode, qint16(message.isEmpty() ? code : 0));
        // The shown text read back must equal the dialog's stored dates.
        QCOMPARE(h.form->fromDate(), FilterDateText::read(from));
        QCOMPARE(h.form->toDate(), FilterDateText::read(to));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // The count follows every pick, two in a row, however the window system activates the
    // dialog around the calendar: here the click that opens the calendar also activates
    // the dialog, a moment later, before the day is picked. The date check runs at the pick.
    void countFollowsEveryPick_data() {
        QTest::addColumn<bool>("activatedByTheClick");
        QTest::newRow("activated by the click") << true;
        QTest::newRow("no activation") << false;
    }
    void countFollowsEveryPick() {
        QFETCH(bool, activatedByTheClick);
        Harness h(program());
        h.open();
        QCOMPARE(h.count(), QStringLiteral("5"));
        // Each pick clicks the date button, optionally activates the dialog, then picks the day.
        const auto pick = [&](const char* button, const QDate& day) {
            h.click(QString::fromLatin1(button));
            if (activatedByTheClick) {
                // The activation is sent synchronously, between the click that opens the calendar
                // and the pick.
                QEvent activate(QEvent::WindowActivate);
                QCoreApplication::sendEvent(h.form, &activate);
            }
            h.pickInCalendar(day);
        };
        // FROM 1 Nov 2003 leaves games 2, 3, 5 and 6.
        pick("Command3d2", QDate(2003, 11, 1));
        QCOMPARE(h.from(), QStringLiteral("Nov. 01, 2003"));
        QCOMPARE(h.count(), QStringLiteral("4"));
        // TO 31 Dec 2003 leaves games 2 and 3.
        pick("Command3d3", QDate(2003, 12, 31));
        QCOMPARE(h.to(), QStringLiteral("Dec. 31, 2003"));
        QCOMPARE(h.count(), QStringLiteral("2"));
        // A TO before FROM is put right at once, with its message.
        h.prompter.expect({.text = QStringLiteral("The TO date cannot be earlier then the FROM date."),
                           .style = 48,
                           .title = QStringLiteral("Date Change")});
        // TO 1 Oct 2003 lies before FROM (1 Nov), so TO becomes 1 Nov. No game falls on that day,
        // so the count is 0.
        pick("Command3d3", QDate(2003, 10, 1));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.to(), QStringLiteral("Nov. 01, 2003"));
        QCOMPARE(h.count(), QStringLiteral("0"));
        // FROM 5 Oct then gives 5 Oct to 1 Nov 2003, which holds game 1.
        pick("Command3d2", QDate(2003, 10, 5));
        QCOMPARE(h.count(), QStringLiteral("1"));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // Opponents: names differing in case are two, each counting its own games; a blank one
    // stands for every opponent; All Teams takes them all again.
    void opponents_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("regulars"); // the list rebuilt by Regular Games
        // Hawks plays games 1 and 5, and only game 1 is a regular game.
        QTest::newRow("Hawks") << "Hawks" << padded("Hawks") << "2" << QStringList{padded("Hawks")};
        // HAWKS plays only the playoff game 2, so the regular list is empty.
        QTest::newRow("HAWKS") << "HAWKS" << padded("HAWKS") << "1" << QStringList{};
        // A blank pick stands for all teams and counts 6 (games 1, 2, 3, 5, 6, 8). The rebuilt
        // regular list omits the blank name, although game 8 is regular.
        QTest::newRow("blank") << ""
                               << " ALL TEAMS"
                               << "6" << QStringList{padded("Bears"), padded("Hawks"), padded("Wolves")};
    }
    void opponents() {
        QFETCH(QString, picked);
        QFETCH(QString, text);
        QFETCH(QString, count);
        QFETCH(QStringList, regulars);
        QList<ScheduleRecord> schedule = season();
        // Game 8, a regular game on 2 Feb 2004 with a blank opponent, gets statistics as well.
        schedule.append(entry(8, QDate(2004, 2, 2), "", ScheduleRecord::Game));
        Harness h(program(), schedule, SeasonStats + QList<qint16>{8});
        h.open();
        // The blank name comes first, padded to 40 spaces like the others.
        QCOMPARE(h.opponents(), (QStringList{padded(""), padded("Bears"), padded("HAWKS"), padded("Hawks"),
                                             padded("Wolves")}));
        h.pickOpponent(picked);
        QCOMPARE(h.opponent(), text);
        QCOMPARE(h.count(), count);
        QCOMPARE(h.opponents().size(), 5); // a pick keeps the list
        // After a pick the focus goes to Apply.
        QCOMPARE(h.form->focusWidget(), h.w("cmdApply"));
        // A type button rebuilds it from the matching games.
        h.click("Command3");
        QCOMPARE(h.opponents(), regulars);
        // All Teams counts every regular game (1, 3, 6, 8) and keeps Regular Games marked.
        h.click("Command3d1");
        QCOMPARE(h.opponent(), QStringLiteral(" ALL TEAMS"));
        QCOMPARE(h.count(), QStringLiteral("4"));
        QCOMPARE(h.marked(), QStringLiteral("Command3"));
    }

    // Typing in the opponent list picks nothing; a typed opponent counts at the next recount.
    void typedOpponent() {
        Harness h(program());
        h.openStatsManager();
        h.open();
        // Typing into the list's own edit line changes neither the opponent box nor the count.
        QTest::keyClicks(h.combo()->lineEdit(), QStringLiteral("Wolves"));
        QCOMPARE(h.opponent(), QStringLiteral(" ALL TEAMS"));
        QCOMPARE(h.count(), QStringLiteral("5"));
        // Writing the opponent box directly does not recount either.
        h.w<QLineEdit>("pnlall")->setText(QStringLiteral("Wolves"));
        QCOMPARE(h.count(), QStringLiteral("5"));
        // Regular Games recounts using the box's Wolves, which gives game 3.
        h.click("Command3");
        QCOMPARE(h.count(), QStringLiteral("1"));
        // Apply counts what the box holds now.
        h.w<QLineEdit>("pnlall")->setText(QStringLiteral("Bears"));
        h.click("cmdAllrounds");
        h.w<QLineEdit>("pnlall")->setText(QStringLiteral("HAWKS"));
        h.click("cmdApply");
        // Apply counts HAWKS over all types, which is game 2. The description puts two spaces
        // after the count and uses "Game" for one.
        QCOMPARE(h.count(), QStringLiteral("1"));
        QCOMPARE(h.stats->filterDescription(),
                 QStringLiteral("1  Game with HAWKS from Oct. 05, 2003 to Feb. 01, 2025"));
    }

    // The type buttons: one bold, the count of that type.
    void typeButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("count");
        QTest::newRow("regular") << "Command3" << 2 << "3";
        QTest::newRow("playoff") << "Command4" << 3 << "1";
        QTest::newRow("tournament") << "cmdtournamen" << 4 << "1";
        QTest::newRow("all games") << "cmdAllrounds" << 0 << "5";
    }
    void typeButtons() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, count);
        Harness h(program());
        h.open();
        // Playoff Games is clicked first, so each row checks that the mark moves; the playoff row
        // clicks it twice.
        h.click("Command4"); // something else first
        h.click(name);
        QCOMPARE(h.marked(), name);
        QCOMPARE(h.count(), count);
        QCOMPARE(h.form->filterGameType(), qint16(type));
        QCOMPARE(h.form->filterByType(), type != 0);
        QCOMPARE(h.form->markedType(), qint16(type));
    }

    // &From marks the chosen type again; the recount on the way back counts that type.
    void calendarKeepsType() {
        Harness h(program());
        h.open();
        h.click("Command3");
        // Opening the To calendar keeps Regular Games marked.
        h.click("Command3d3");
        QCOMPARE(h.marked(), QStringLiteral("Command3"));
        // TO on 31 Dec 2003 leaves the regular games 1 and 3.
        h.form->setToDate(QDate(2003, 12, 31));
        QCoreApplication::processEvents();
        QCOMPARE(h.count(), QStringLiteral("2"));
    }

    // Cancel then opening again starts afresh with every opponent listed.
    void cancelAndReopen() {
        Harness h(program());
        h.open();
        // Wolves and Regular Games narrow the list to Wolves, from game 3.
        h.pickOpponent(QStringLiteral("Wolves"));
        h.click("Command3");
        QCOMPARE(h.opponents(), QStringList{padded("Wolves")});
        // Cancel removes the dialog from the registry.
        h.click("Command2");
        QVERIFY(!h.isOpen());
        h.open();
        // Reopening lists all four opponents again and counts 5.
        QCOMPARE(h.opponents().size(), 4);
        QCOMPARE(h.count(), QStringLiteral("5"));
    }

    // Saving a schedule entry closes the filter, so that it counts afresh next time.
    void scheduleSaveClosesIt() {
        Harness h(program());
        h.open();
        // Opening the schedule leaves the filter open.
        auto* schedule = h.ctx->registry.show(WindowName::frmSchedule);
        QVERIFY(schedule);
        QVERIFY(h.isOpen());
        auto* opponent = schedule->findChild<QComboBox*>(QStringLiteral("comteam"));
        // Types a new opponent and clicks Command7 in the schedule window; afterwards the filter
        // is gone from the registry.
        opponent->setEditText(QStringLiteral("Sharks"));
        QTest::mouseClick(schedule->findChild<QPushButton*>(QStringLiteral("Command7")), Qt::LeftButton);
        QVERIFY(!h.isOpen());
    }

    // Apply with nothing to count: the dialog goes, a message says why, nothing is handed on.
    void refusedApply() {
        Harness h(program());
        h.openStatsManager();
        QStringList graph;
        h.registerGraph(&graph);
        h.ctx->registry.open(WindowName::frmGDif);
        StatsHandOver::TeamGraphSteps(h.program.handOver()).teamGraphTakesTheFilter();
        h.program.statsEditor().keepAppliedFilter({{}, 0, QStringLiteral("the filter before")});
        h.open();
        // 2010 holds no game, so the count is 0.
        h.enterYear(QStringLiteral("2010"), true);
        QCOMPARE(h.count(), QStringLiteral("0"));
        h.prompter.expect({.text = "There are NO GAMES for the filter conditions you have specified.\n"
                                   "            You need at least 1 game...",
                           .style = 64,
                           .title = QStringLiteral("Filter Parameters")});
        h.click("cmdApply");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The refused Apply hides the dialog but keeps it registered.
        QVERIFY(h.isOpen());
        QVERIFY(h.form->isHidden());
        // The earlier description stays, nothing is handed over, and the graph hears nothing.
        QCOMPARE(h.stats->filterDescription(), QStringLiteral("the filter before"));
        QCOMPARE(h.form->filterRecount(), false);
        QCOMPARE(h.stats->handOver().statisticHandedOver(), false);
        QCOMPARE(graph, QStringList{});
        // Shown again, it holds the conditions it was left with.
        h.open();
        QCOMPARE(h.from(), QStringLiteral("Jan. 01,2010"));
        QCOMPARE(h.count(), QStringLiteral("0"));
    }

    // The team graph hears of an Apply only while it is open: its title, and a redraw when
    // it opened the filter.
    void teamGraph_data() {
        QTest::addColumn<bool>("graphOpen");
        QTest::addColumn<int>("forGraph");
        QTest::addColumn<StatView>("view");
        QTest::addColumn<QStringList>("heard");
        // The description for all five games over the opening range.
        const QString description =
            QStringLiteral("5  Games with All Teams from Oct. 05, 2003 to Feb. 01, 2025");
        // Opened from the Stats Manager, the graph gets only a title, with "Offensive" for the
        // skater view.
        QTest::newRow("open, from the Stats Manager")
            << true << 0 << StatView::Skater << QStringList{"title Eagles  Offensive - " + description};
        // When the graph took the filter, the goalie view gives a "Goalie" title and then a
        // redraw.
        QTest::newRow("open, from the graph, goalies")
            << true << 1 << StatView::Goalie
            << QStringList{"title Eagles  Goalie - " + description, "redraw"};
        // A closed graph hears nothing, even with the flag still set.
        QTest::newRow("closed, stale flag") << false << 1 << StatView::Skater << QStringList{};
    }
    void teamGraph() {
        QFETCH(bool, graphOpen);
        QFETCH(int, forGraph);
        QFETCH(StatView, view);
        QFETCH(QStringList, heard);
        Harness h(program());
        h.openStatsManager();
        QStringList graph;
        h.registerGraph(&graph);
        if (graphOpen) {
            h.ctx->registry.open(WindowName::frmGDif);
        }
        // A nonzero forGraph marks the graph as the one taking the filter.
        if (forGraph != 0) StatsHandOver::TeamGraphSteps(h.program.handOver()).teamGraphTakesTheFilter();
        h.program.statsEditor().grid().setView(view);
        h.open();
        h.click("cmdApply");
        QCOMPARE(graph, heard);
        QCOMPARE(h.stats->handOver().statisticHandedOver(), graphOpen);
        // Apply does not open a graph that was closed.
        QCOMPARE(h.ctx->registry.find(WindowName::frmGDif) != nullptr, graphOpen);
        // After a successful Apply a recount is pending, unlike after the refused one.
        QCOMPARE(h.form->filterRecount(), true);
    }

    // Names are shown as typed, never as markup.
    void plainNames() {
        QList<ScheduleRecord> schedule = season();
        // Game 8's opponent is written as markup text.
        schedule.append(entry(8, QDate(2004, 2, 2), "<b>Owls</b>", ScheduleRecord::Game));
        Harness h(program(), schedule, SeasonStats + QList<qint16>{8});
        h.open();
        // The name is listed literally, padded like any other.
        QVERIFY(h.opponents().contains(padded("<b>Owls</b>")));
        h.pickOpponent(QStringLiteral("<b>Owls</b>"));
        // Only game 8 is played against that opponent.
        QCOMPARE(h.count(), QStringLiteral("1"));
        // The date and count labels are set to plain text, so names and dates are never read as
        // markup.
        for (const char* name : {"pnlfrom", "pnlto", "Label1"})
            QCOMPARE(h.w<QLabel>(QString::fromLatin1(name))->textFormat(), Qt::PlainText);
    }
};

// Builds the application the widget tests need and runs every private slot above in order.
QTEST_MAIN(TestFrmFilter)
#include "tst_frmfilter.moc"
