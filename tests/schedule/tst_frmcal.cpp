/*
 * Exercises FrmCal, the month calendar window, in each screen mode it is opened in, and the forms
 * it writes picked dates into. Harness writes a team and its schedule.dah, loads them on a clock
 * fixed at 10:00 on 15 March 2003, and opens the calendar through the registry after setting
 * screenMode and pickedDate. Cells, the scroll bar and the caption are found by object name, and
 * cell colours are read from the palette and compared with CalendarMonth's values. A pick is
 * routed by mode: browse selects a Schedule Manager row, the entry and birth modes fill the form
 * that opened the calendar, filter mode writes into FilterDates, and print mode changes nothing.
 * The last test enters a season and a birth date through the calendar and compares the files
 * written.
 */
#include "ScriptedPrompter.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/ProgramContext.h"
#include "common/team/Ages.h"
#include "common/team/TeamLoader.h"
#include "roster/FrmTeam.h"
#include "roster/PlayerEdit.h"
#include "schedule/FilterDates.h"
#include "schedule/FrmCal.h"
#include "schedule/FrmSchedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// The game filter as far as the calendar writes into it.
class StandInFilter : public QWidget, public FilterDates {
public:
    // Records the dates the calendar writes, so the test can read them back.
    void setFromDate(const QDate& date) override { from = date; }
    void setToDate(const QDate& date) override { to = date; }
    QDate from, to;
};

ScheduleRecord entry(qint16 id, const QDate& date, qint16 type = ScheduleRecord::Game) {
    // The opponent Opp<id> lets a test tell from the Schedule Manager's combo which record was
    // selected.
    ScheduleRecord r = TeamFixture::game(id, date, QStringLiteral("Opp%1").arg(id));
    r.TeamName.set(QStringLiteral("Hawks"));
    r.GameType = type;
    return r;
}

struct Harness : ProgramHarness {
    FrmCal* cal = nullptr;

    explicit Harness(TestProgram& p, const QList<ScheduleRecord>& entries = {}) : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2003, 3, 15), QTime(10, 0)));
        p.useTeamFolder(QStringLiteral("Hawks"));
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Hawks")));
        // Writes the given entries, possibly none, as schedule.dah before loading.
        p.write("schedule.dah", TeamFixture::bytesOf(entries));
        ctx->state.dataFolder = folder;
        TeamLoader::readTeamFiles(ctx->state, clock);
    }
    // Opens the calendar in a mode on the month of `picked`.
    void open(qint16 mode, const QDate& picked) {
        // The calendar reads the mode and picked date when it shows, so both are set first.
        ctx->state.screenMode = mode;
        ctx->state.pickedDate = QDateTime(picked, QTime(0, 0));
        cal = qobject_cast<FrmCal*>(ctx->registry.show(WindowName::frmCal));
        QVERIFY(cal);
    }
    bool calendarOpen() const { return ctx->registry.find(WindowName::frmCal) != nullptr; }
    // Cells are labels named pnlday(0) onward, in CalendarMonth's cell order.
    QLabel* cell(int c) const { return cal->findChild<QLabel*>(QStringLiteral("pnlday(%1)").arg(c)); }
    QScrollBar* bar() const { return cal->findChild<QScrollBar*>(QStringLiteral("hscrDate")); }
    QString caption() const { return cal->findChild<QLabel*>(QStringLiteral("panel3d2"))->text(); }
    // rgb() carries an alpha byte; the mask keeps the 24 bits that rgbOf returns.
    QRgb colour(int c) const { return cell(c)->palette().color(QPalette::Window).rgb() & 0xFFFFFF; }
    void pickDay(int day) {
        // A day the shown month lacks fails the c >= 0 check instead of clicking a missing cell.
        const int c = cal->shownMonth().cellOfDay(day);
        QVERIFY(c >= 0);
        QTest::mouseClick(cell(c), Qt::LeftButton);
    }
};

} // namespace

class TestFrmCal : public WidgetTest {
    Q_OBJECT
private slots:
    // Month names in captions depend on the locale; English US makes them match the expected text.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The window: height by mode, Print Schedule only in the tall one, the scroll bar first.
    void windowByMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("tall");
        // Modes 1, 3 and 490 give the short window, 99 and 999 the tall one.
        QTest::newRow("birth date") << 1 << false;
        QTest::newRow("entry date") << 3 << false;
        QTest::newRow("browse") << 99 << true;
        QTest::newRow("filter") << 490 << false;
        QTest::newRow("print") << 999 << true;
    }
    void windowByMode() {
        QFETCH(int, mode);
        QFETCH(bool, tall);
        Harness h(program());
        h.open(qint16(mode), QDate(2003, 6, 9));
        QVERIFY(h.cal->windowFlags() & Qt::FramelessWindowHint);
        auto* print = h.cal->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        QCOMPARE(print->text(), QStringLiteral("Print Schedule"));
        const QRect inWindow(print->mapTo(h.cal, QPoint(0, 0)), print->size());
        // The print button lies inside the window only when it is tall; in the short window it is
        // below the bottom edge.
        QCOMPARE(h.cal->rect().contains(inWindow), tall);
        const double ratio =
            double(h.cal->height() - 2 * h.cal->frameWidth()) / (h.cal->width() - 2 * h.cal->frameWidth());
        // Inner height over inner width matches 3015/2160 when tall or 2655/2160 when short,
        // within 0.02.
        QVERIFY(qAbs(ratio - (tall ? 3015.0 : 2655.0) / 2160.0) < 0.02);
        // Focus starts on the scroll bar, and Tab then goes to cmdtoday and Command3d1.
        QCOMPARE(h.cal->focusWidget(), h.bar());
        QCOMPARE(h.bar()->nextInFocusChain()->objectName(), QStringLiteral("cmdtoday"));
        QCOMPARE(h.bar()->nextInFocusChain()->nextInFocusChain()->objectName(), QStringLiteral("Command3d1"));
        QCOMPARE(h.caption(), QStringLiteral("June 2003"));
        // June 2003 starts on a Sunday, so day 1 sits in cell 0, and cell 30, past day 30, is
        // disabled.
        QCOMPARE(h.cell(0)->text(), QStringLiteral("1"));
        QVERIFY(!h.cell(30)->isEnabled());
        // An empty day shows NoEntry's colour, with the text colour 0x000080.
        QCOMPARE(h.colour(5), 0xFFFFC0u);
        QCOMPARE(h.cell(5)->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, 0x000080u);
    }

    // Left/Right a month, Page Up/Down a year; the fill runs also on the bar's own value.
    void keysAndFill() {
        Harness h(program());
        h.open(3, QDate(1903, 12, 20)); // month index 0: the bar's value before the load
        // A fill that ran only on a changed bar value would leave this month empty.
        QCOMPARE(h.caption(), QStringLiteral("December 1903"));
        QCOMPARE(h.cell(2)->text(), QStringLiteral("1")); // 1 December 1903, a Tuesday
        // Right steps one month and PageDown twelve; Left then PageUp go back 1 + 12 to December
        // 1903.
        QTest::keyClick(h.bar(), Qt::Key_Right);
        QCOMPARE(h.caption(), QStringLiteral("January 1904"));
        QTest::keyClick(h.bar(), Qt::Key_PageDown);
        QCOMPARE(h.caption(), QStringLiteral("January 1905"));
        QTest::keyClick(h.bar(), Qt::Key_Left);
        QTest::keyClick(h.bar(), Qt::Key_PageUp);
        QCOMPARE(h.caption(), QStringLiteral("December 1903"));
        QCOMPARE(h.cal->shownMonth().year(), 1903);
        QCOMPARE(h.cal->shownMonth().month(), 12);

        // The ends of the range.
        h.bar()->setValue(h.bar()->minimum());
        // The bar's minimum shows January 1900 and its maximum December 2100.
        QCOMPARE(h.caption(), QStringLiteral("January 1900"));
        h.bar()->setValue(h.bar()->maximum());
        QCOMPARE(h.caption(), QStringLiteral("December 2100"));

        // Escape is Cancel.
        QTest::keyClick(h.bar(), Qt::Key_Escape);
        QVERIFY(!h.calendarOpen());
    }

    void coloursAndToday() {
        // On the 3rd the practice comes first and so gives the mark; the April entry is outside
        // March.
        Harness h(program(),
                  {entry(1, QDate(2003, 3, 3), ScheduleRecord::Practice), entry(2, QDate(2003, 3, 3)),
                   entry(3, QDate(2003, 3, 15)), entry(4, QDate(2003, 4, 2))});
        h.open(99, QDate(2003, 3, 1));
        const CalendarMonth& m = h.cal->shownMonth();
        QCOMPARE(h.colour(m.cellOfDay(3)), 0x00FFFFu);
        QCOMPARE(h.colour(m.cellOfDay(15)), 0x00FF00u);
        QCOMPARE(h.colour(m.cellOfDay(16)), 0xFFFFC0u);
        QCOMPARE(m.cell(m.cellOfDay(3)).mark, CalendarMonth::Mark::Practice);

        QTest::mouseClick(h.cal->findChild<QPushButton*>(QStringLiteral("cmdtoday")), Qt::LeftButton);
        // Today marks the clock's day, 15 March, red over its game, and the 3rd keeps its practice
        // colour.
        QCOMPARE(h.colour(m.cellOfDay(15)), 0xFF0000u);
        QCOMPARE(h.colour(m.cellOfDay(3)), 0x00FFFFu);
        QCOMPARE(h.cal->todayDay(), 15);
        // Today shows the day but does not pick it, so the window stays open.
        QCOMPARE(h.ctx->state.pickedDate.date(), QDate(2003, 3, 1)); // Today picks nothing
        QVERIFY(h.calendarOpen());
        QTest::keyClick(h.bar(), Qt::Key_Right);
        QTest::keyClick(h.bar(), Qt::Key_Left);
        // Leaving and coming back rebuilds the month, so the today mark is gone and the game
        // colour is back.
        QCOMPARE(h.colour(h.cal->shownMonth().cellOfDay(15)), 0x00FF00u);

        // Today from another month goes to today's month.
        QTest::keyClick(h.bar(), Qt::Key_PageDown);
        // PageDown went to March 2004; Today goes back to March 2003.
        QTest::mouseClick(h.cal->findChild<QPushButton*>(QStringLiteral("cmdtoday")), Qt::LeftButton);
        QCOMPARE(h.caption(), QStringLiteral("March 2003"));
        QCOMPARE(h.colour(h.cal->shownMonth().cellOfDay(15)), 0xFF0000u);
    }

    // View Calendar: the first entry from the picked day on is shown in the Schedule Manager.
    void browsePick_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("row");
        QTest::newRow("the 10th") << 10 << 1;
        QTest::newRow("the 11th") << 11 << 2;
        QTest::newRow("the 28th: the last") << 28 << 2;
    }
    void browsePick() {
        QFETCH(int, day);
        QFETCH(int, row);
        Harness h(program(),
                  {entry(1, QDate(2003, 3, 3)), entry(2, QDate(2003, 3, 10)), entry(3, QDate(2003, 3, 17))});
        auto* schedule = qobject_cast<FrmSchedule*>(h.ctx->registry.show(WindowName::frmSchedule));
        QVERIFY(schedule);
        // Command2 opens the calendar in browse mode, 99.
        QTest::mouseClick(schedule->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        h.cal = qobject_cast<FrmCal*>(h.ctx->registry.find(WindowName::frmCal));
        QVERIFY(h.cal);
        QCOMPARE(h.ctx->state.screenMode, qint16(99));
        h.pickDay(day);
        // The list row is the first entry on or after the day, or the last; ids follow the dates,
        // so row r shows Opp r+1.
        QCOMPARE(schedule->findChild<QListWidget*>(QStringLiteral("lstSchedule"))->currentRow(), row);
        QCOMPARE(schedule->findChild<QComboBox*>(QStringLiteral("comteam"))->currentText(),
                 QStringLiteral("Opp%1").arg(row + 1));
        // A browse pick switches the screen to mode 12 and closes the calendar.
        QCOMPARE(h.ctx->state.screenMode, qint16(12));
        QCOMPARE(h.ctx->state.pickedDate.date(), QDate(2003, 3, day));
        QVERIFY(!h.calendarOpen());
        QCOMPARE(h.ctx->state.savedScreenMode, qint16(0));
    }

    void browseWithoutEntriesStaysOpen() {
        Harness h(program());
        h.open(99, QDate(2003, 3, 1));
        h.pickDay(12);
        // With no entries to show, the pick records the date but the calendar stays open in mode
        // 99.
        QVERIFY(h.calendarOpen());
        QCOMPARE(h.ctx->state.pickedDate.date(), QDate(2003, 3, 12));
        QCOMPARE(h.ctx->state.screenMode, qint16(99));
    }

    // The date button: the entry's date, the hint gone, the screen changed.
    void entryDate() {
        Harness h(program(), {entry(1, QDate(2003, 1, 3))});
        auto* schedule = qobject_cast<FrmSchedule*>(h.ctx->registry.show(WindowName::frmSchedule));
        // Cmdadd starts a new entry, and Command5 then opens the calendar on the picked date's
        // month.
        QTest::mouseClick(schedule->findChild<QPushButton*>(QStringLiteral("Cmdadd")), Qt::LeftButton);
        h.ctx->state.pickedDate = QDateTime(QDate(2003, 3, 20), QTime());
        QTest::mouseClick(schedule->findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
        h.cal = qobject_cast<FrmCal*>(h.ctx->registry.find(WindowName::frmCal));
        QVERIFY(h.cal);
        QCOMPARE(h.caption(), QStringLiteral("March 2003"));
        h.pickDay(5);
        // The date box uses a shortened month with a full stop and a two-digit day.
        QCOMPARE(schedule->findChild<QLabel*>(QStringLiteral("txtdate"))->text(),
                 QStringLiteral("Mar. 05, 2003"));
        QVERIFY(schedule->findChild<QLabel*>(QStringLiteral("lclick"))->isHidden());
        QCOMPARE(schedule->shownDate(), QDate(2003, 3, 5));
        // The pick counts as an unsaved change.
        QCOMPARE(h.ctx->state.changesMade, true);
        QVERIFY(!h.calendarOpen());
    }

    // The birth-date button on a fixed clock of 15 March 2003.
    void birthDate_data() {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("age");
        // On the clock's 15 March 2003, a birthday that day counts and one a day later does not,
        // and a birth later in 2003 gives -1.
        QTest::newRow("birthday today") << QDate(1990, 3, 15) << "March 15, 1990"
                                        << "13";
        QTest::newRow("birthday tomorrow") << QDate(1990, 3, 16) << "March 16, 1990"
                                           << "12";
        QTest::newRow("born later this year") << QDate(2003, 5, 1) << "May 01, 2003"
                                              << "-1";
    }
    void birthDate() {
        QFETCH(QDate, birth);
        QFETCH(QString, caption);
        QFETCH(QString, age);
        Harness h(program());
        auto* team = qobject_cast<FrmTeam*>(h.ctx->registry.show(WindowName::frmTeam));
        QVERIFY(team);
        h.ctx->state.pickedDate = QDateTime(birth, QTime());
        // cmdcal opens the calendar on pickedDate's month.
        QTest::mouseClick(team->findChild<QPushButton*>(QStringLiteral("cmdcal")), Qt::LeftButton);
        h.cal = qobject_cast<FrmCal*>(h.ctx->registry.find(WindowName::frmCal));
        QVERIFY(h.cal);
        h.pickDay(birth.day());
        QCOMPARE(team->findChild<QLabel*>(QStringLiteral("Lblbirth"))->text(), caption);
        QCOMPARE(team->findChild<QLabel*>(QStringLiteral("lblage"))->text(), age);
        // The caption must parse back to the same date.
        QCOMPARE(Ages::parseBirthDate(caption), birth);
        QCOMPARE(h.ctx->state.changesMade, true);
        QVERIFY(!h.calendarOpen());
    }

    // The game filter's From and To.
    void filterDates_data() {
        QTest::addColumn<qint16>("target");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<qint16>("code");
        const QDate picked(2003, 3, 5);
        // The target chooses From or To, and the code tells which one was picked; target 0 sets
        // neither.
        QTest::newRow("FROM") << qint16(TeamState::FillFromDate) << picked << QDate()
                              << qint16(TeamState::FromDatePicked);
        QTest::newRow("TO") << qint16(TeamState::FillToDate) << QDate() << picked
                            << qint16(TeamState::ToDatePicked);
        QTest::newRow("no target") << qint16(0) << QDate() << QDate() << qint16(0);
    }
    void filterDates() {
        QFETCH(qint16, target);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(qint16, code);
        Harness h(program());
        StandInFilter* filter = nullptr;
        // The factory keeps the created form, so the test can read what the calendar wrote into
        // it.
        h.ctx->registry.registerForm(
            WindowName::frmFilter, [&filter] { return filter = new StandInFilter; },
            WindowRegistry::Placement::TopLevel);
        h.ctx->registry.open(WindowName::frmFilter);
        h.ctx->state.filterDateTarget = target;
        h.open(TeamState::FilterDateMode, QDate(2003, 3, 1));
        h.pickDay(5);
        QCOMPARE(filter->from, from);
        QCOMPARE(filter->to, to);
        QCOMPARE(h.ctx->state.filterDateCode, code);
        // The target is reset after the pick.
        QCOMPARE(h.ctx->state.filterDateTarget, qint16(0));
        QCOMPARE(h.ctx->state.pickedDate.date(), QDate(2003, 3, 5));
        QVERIFY(!h.calendarOpen());
    }

    // A pick whose form is not open stores the day only and opens nothing.
    void targetNotOpen_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("entry date") << 3;
        QTest::newRow("birth date") << 1;
        QTest::newRow("filter") << 490;
    }
    void targetNotOpen() {
        QFETCH(int, mode);
        Harness h(program());
        // A target is set, yet with no filter open nothing is written and the code stays 0.
        h.ctx->state.filterDateTarget = TeamState::FillFromDate;
        h.open(qint16(mode), QDate(2003, 3, 1));
        h.pickDay(7);
        QCOMPARE(h.ctx->state.pickedDate.date(), QDate(2003, 3, 7));
        QCOMPARE(h.ctx->state.filterDateCode, qint16(0));
        // No form is open afterwards, the calendar included.
        QCOMPARE(h.ctx->registry.openForms(), QStringList());
    }

    // File > Print Schedule: a pick changes nothing; closing puts the mode back.
    void printMode() {
        Harness h(program(), {entry(1, QDate(2003, 3, 3))});
        h.ctx->state.screenMode = 490;
        // The mode in use before Print Schedule is saved, for closing to restore.
        h.ctx->state.savedScreenMode = h.ctx->state.screenMode;
        h.open(999, QDate(2003, 3, 1));
        h.pickDay(3);
        QVERIFY(h.calendarOpen());
        // In print mode a pick neither changes pickedDate nor closes the window.
        QCOMPARE(h.ctx->state.pickedDate.date(), QDate(2003, 3, 1));
        // Print Schedule asks for the printer (Cancel prints nothing) and stays open.
        h.prompter.expectPrinter(false);
        QTest::mouseClick(h.cal->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.calendarOpen());
        // Command3d1 closes; screenMode goes back to 490 and the saved mode is cleared.
        QTest::mouseClick(h.cal->findChild<QPushButton*>(QStringLiteral("Command3d1")), Qt::LeftButton);
        QVERIFY(!h.calendarOpen());
        QCOMPARE(h.ctx->state.screenMode, qint16(490));
        QCOMPARE(h.ctx->state.savedScreenMode, qint16(0));
    }

    // A season entered through the calendar and a birth date, read back after a restart.
    void seasonAndBirthDateThroughTheCalendar() {
        Harness h(program());
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        // Ann is written and reloaded so the Team Manager has a player for the birth date.
        TeamFixture::writeFile(h.folder + "teammem.dah", TeamFixture::bytesOf(QList<PlayerRecord>{ann}));
        TeamLoader::readTeamFiles(h.ctx->state, h.clock);
        h.ctx->state.pickedDate = QDateTime(QDate(2003, 3, 1), QTime());

        auto* schedule = qobject_cast<FrmSchedule*>(h.ctx->registry.show(WindowName::frmSchedule));
        QVERIFY(schedule);
        // Fails with the button's name if it is missing, hidden or disabled, since a click would
        // then do nothing.
        const auto click = [](QWidget* form, const char* name) {
            auto* b = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
            QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
            QTest::mouseClick(b, Qt::LeftButton);
        };
        // One entry: the day picked, the opponent typed, the type radio and the answer to the
        // add-another question.
        struct Typed {
            int day;
            const char* opponent;
            const char* type;
            bool another;
        };
        // Typed out of date order, so the saved file shows the records sorted by date, with ids in
        // the order typed.
        const QList<Typed> typed = {{20, "Lions", "gstate(2)", true},
                                    {5, "Owls", "gstate(3)", true},
                                    {12, "", "gstate(1)", true},
                                    {28, "Bears", "gstate(4)", false}};
        for (const Typed& t : typed) {
            click(schedule, "Command5");
            h.cal = qobject_cast<FrmCal*>(h.ctx->registry.find(WindowName::frmCal));
            QVERIFY(h.cal);
            h.pickDay(t.day);
            QLineEdit* opponent = schedule->findChild<QComboBox*>(QStringLiteral("comteam"))->lineEdit();
            // selectAll makes the typed text replace what the combo holds.
            opponent->selectAll();
            QTest::keyClicks(opponent, QString::fromLatin1(t.opponent));
            click(schedule, t.type);
            // Saving asks whether to add another; the answer comes from the row.
            h.prompter.expect(QStringLiteral("Would you like  to add another"),
                              t.another ? Prompter::Yes : Prompter::No);
            click(schedule, "Command1");
            QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        }
        // The Schedule Manager must close once the entries are saved.
        QVERIFY(h.ctx->registry.close(WindowName::frmSchedule));

        // The birth date in the Team Manager, saved with the player.
        h.ctx->state.pickedDate = QDateTime(QDate(1990, 3, 1), QTime());
        auto* team = qobject_cast<FrmTeam*>(h.ctx->registry.show(WindowName::frmTeam));
        QVERIFY(team);
        click(team, "cmdcal");
        h.cal = qobject_cast<FrmCal*>(h.ctx->registry.find(WindowName::frmCal));
        QVERIFY(h.cal);
        h.pickDay(15);
        // Command6 saves the player with the picked birth date.
        click(team, "Command6");
        QVERIFY(h.ctx->registry.close(WindowName::frmTeam));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));

        // Home is ticked from the first opening on; types as chosen; not played.
        QList<ScheduleRecord> expected;
        // Sorted by date; the id is the order typed, and the radios map gstate(1) to Practice,
        // gstate(2) to Game, gstate(3) to PlayoffGame and gstate(4) to TournamentGame.
        const QList<std::tuple<int, int, const char*, qint16>> order = {
            {2, 5, "Owls", ScheduleRecord::PlayoffGame},
            {3, 12, "", ScheduleRecord::Practice},
            {1, 20, "Lions", ScheduleRecord::Game},
            {4, 28, "Bears", ScheduleRecord::TournamentGame}};
        for (const auto& [id, day, opponent, type] : order) {
            ScheduleRecord r;
            r.GameId = qint16(id);
            r.TeamName.set(QStringLiteral("Hawks"));
            // Every field a new entry saves is spelled out, so the byte comparison below leaves
            // nothing to defaults.
            r.TeamScore = r.OpponentScore = ScheduleRecord::NotPlayed;
            r.Opponent.set(QString::fromLatin1(opponent));
            r.HomeGame = 1;
            r.GameDate.setDate(QDate(2003, 3, day));
            r.GameTime.set(QString());
            r.Location.set(QString());
            r.GameType = type;
            r.ReservedText1.set(QString(200, u' '));
            expected.append(r);
        }
        PlayerRecord saved = ann;
        // The saved player is built the way the Team Manager applies its boxes, with the caption
        // and age the pick gave.
        PlayerBoxes boxes = PlayerEdit::boxesOf(ann);
        boxes.birth = QStringLiteral("March 15, 1990");
        boxes.age = QStringLiteral("13");
        PlayerEdit::applyBoxes(saved, boxes);
        QCOMPARE(saved.BirthDate.text(), QStringLiteral("March 15, 1990"));

        // A fresh state read from disk shows the records survive a restart, and the raw files must
        // match byte for byte.
        TeamState again;
        again.dataFolder = h.folder;
        TeamLoader::readTeamFiles(again, h.clock);
        QCOMPARE(again.scheduleRecords, expected);
        QCOMPARE(TeamFixture::readFile(h.folder + "schedule.dah"), TeamFixture::bytesOf(expected));
        QCOMPARE(TeamFixture::readFile(h.folder + "teammem.dah"),
                 TeamFixture::bytesOf(QList<PlayerRecord>{saved}));
        QCOMPARE(again.playerRecords.value(0).Age.text(), QStringLiteral("13"));
    }
};

QTEST_MAIN(TestFrmCal)
#include "tst_frmcal.moc"
