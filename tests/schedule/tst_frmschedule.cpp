#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "FailingFileOps.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "LateFailure.h"
#include "RecordingDesktop.h"
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "StandInHelpers.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/files/IniFile.h"
#include "common/files/LineupFileName.h"
#include "common/records/LineRecord.h"
#include "common/settings/ReportPage.h"
#include "common/team/TeamLoader.h"
#include "schedule/FrmSchedule.h"
#include "schedule/SchedulePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include <memory>

namespace {

const QString kSaveQuestion = QStringLiteral("Changes have been made...Do you want to save Changes?");
const QString kSaveTitle = QStringLiteral("Puckbook....Save Warning");
const QString kAddAnother = QStringLiteral("Would you like  to add another game/practice?");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to Delete this Game/Practice?");

// A record as a save writes it from the screen: the team's name, every text padded with
// blanks, 200 blanks in the reserved text.
ScheduleRecord asSaved(ScheduleRecord r, const QString& teamName = QStringLiteral("Hawks")) {
    r.TeamName.set(teamName);
    r.Opponent.set(r.Opponent.text());
    r.GameTime.set(r.GameTime.text());
    r.Location.set(r.Location.text());
    r.ReservedText1.set(QString(200, u' '));
    return r;
}

// The season of the driven tests: 20 entries, every third day from 4 January 2003; every
// fourth a practice, games alternately at home, the first twelve played.
QList<ScheduleRecord> season() {
    const QStringList opponents = {"Lions", "Owls", "Bears", "Wolves", "Eagles"};
    QList<ScheduleRecord> out;
    for (int i = 0; i < 20; ++i) {
        ScheduleRecord r =
            TeamFixture::game(qint16(i + 1), QDate(2003, 1, 4).addDays(3 * i), opponents[i % 5]);
        r.TeamName.set(QStringLiteral("Hawks"));
        r.HomeGame = i % 2 == 0 ? 1 : 0;
        r.GameType = i % 4 == 3 ? ScheduleRecord::Practice : ScheduleRecord::Game;
        r.GameTime.set(i % 3 == 0 ? QStringLiteral("7:00 PM") : QStringLiteral("6:15 PM"));
        r.Location.set(i % 2 == 0 ? QStringLiteral("Home Arena") : QStringLiteral("Civic Centre"));
        if (i < 12) {
            r.TeamScore = qint16(i % 5);
            r.OpponentScore = qint16((i * 2) % 5);
        }
        r.ReservedInt3 = qint16(100 + i); // kept by every rewrite
        out.append(r);
    }
    return out;
}

GameStatsRecord statsOf(qint16 gameId, char fill) {
    GameStatsRecord s;
    s.GameId = gameId;
    s.ReservedText.bytes.fill(fill); // bytes that tell the records apart in the file
    return s;
}

// A team folder, the program's context on it, and the Schedule Manager once opened.
struct Harness : ProgramHarness {
    FrmSchedule* form = nullptr;
    int printed = 0;
    QStringList printedLines;

    Harness(TestProgram& p, const QList<ScheduleRecord>& entries, const QList<GameStatsRecord>& stats = {},
            const QString& team = QStringLiteral("Hawks"))
        : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2003, 3, 15), QTime(10, 0)));
        p.useTeamFolder(QStringLiteral("Hawks"));
        p.writeTeam(TeamFixture::teamInfo(team));
        p.write("schedule.dah", TeamFixture::bytesOf(entries));
        p.write("stats.dah", TeamFixture::bytesOf(stats));
        // The printout reads the form's tables; here it only notes what it was given.
        ctx->registry.registerForm(
            WindowName::PrintSchedule,
            [this]() -> QWidget* {
                ++printed;
                printedLines = form->listTables().listLines;
                return nullptr;
            },
            WindowRegistry::Placement::TopLevel);
    }
    void open() {
        ctx->state.dataFolder = folder;
        TeamLoader::readTeamFiles(ctx->state, clock);
        form = qobject_cast<FrmSchedule*>(ctx->registry.show(WindowName::frmSchedule));
        QVERIFY(form);
    }
    template <class W> W* w(const QString& name) const {
        W* found = form->findChild<W*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    QListWidget* list() const { return w<QListWidget>(QStringLiteral("lstSchedule")); }
    QLineEdit* box(const QString& name) const { return w<QLineEdit>(name); }
    QComboBox* combo(const QString& name) const { return w<QComboBox>(name); }
    QString caption(const QString& name) const { return w<QLabel>(name)->text(); }
    void click(const QString& button) {
        QPushButton* b = w<QPushButton>(button);
        QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(button));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void type(const QString& name, const QString& text) {
        QLineEdit* e = form->findChild<QComboBox*>(name) ? combo(name)->lineEdit() : box(name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        // Letters past ASCII come as an input method hands them over.
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            QTest::keyClicks(e, text);
        else
            e->insert(text);
    }
    void tick(const QString& name) { QTest::mouseClick(w<QAbstractButton>(name), Qt::LeftButton); }
    void clickRow(int row) {
        QListWidget* l = list();
        l->scrollToItem(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
        QCoreApplication::processEvents(); // the list's handler runs once the click is done
    }
    QByteArray file(const QString& name) const { return TeamFixture::readFile(folder + name); }
    bool shown(const QString& name) const { return !w<QWidget>(name)->isHidden(); }
    bool enabled(const QString& name) const { return w<QWidget>(name)->isEnabled(); }
    bool changes() const { return ctx->state.changesMade; }
    // Wins, losses, ties and "/" before the points, as the four labels show them.
    QString standings() const {
        return caption("Lwin") + u' ' + caption("Lloss") + u' ' + caption("Ltie") + u' ' + u'/' +
               caption("lwinper");
    }
    // "shown/enabled" of the buttons that change between the three states.
    QString buttonStates() const {
        QStringList out;
        for (const QString& b : QStringList{"Cmdadd", "ccancel", "Command1", "Command7", "lstSchedule",
                                            "Command4", "Command2", "cmdPrint", "lclick"})
            out.append(b + u':' + (shown(b) ? u'S' : u'-') + (enabled(b) ? u'E' : u'-'));
        return out.join(u' ');
    }
};

const QString kBrowse = "Cmdadd:SE ccancel:-E Command1:-E Command7:SE lstSchedule:SE Command4:SE Command2:SE "
                        "cmdPrint:SE lclick:-E";
const QString kAddMode =
    "Cmdadd:-E ccancel:SE Command1:SE Command7:-- lstSchedule:S- Command4:S- Command2:S- "
    "cmdPrint:S- lclick:SE";
const QString kEmpty = "Cmdadd:-E ccancel:S- Command1:SE Command7:S- lstSchedule:S- Command4:S- Command2:S- "
                       "cmdPrint:S- lclick:SE";

} // namespace

class TestFrmSchedule : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // An empty schedule: the new-entry state, a Save without a date, then two entries
    // through the date hand-over (as the calendar gives it) and the add-another question.
    void emptyScheduleTakesNewEntries() {
        Harness h(program(), {});
        h.open();
        QCOMPARE(h.buttonStates(), kEmpty);
        QVERIFY(h.w<QRadioButton>("gstate(2)")->isChecked());
        QVERIFY(h.w<QCheckBox>("homeopt")->isChecked());
        QVERIFY(!h.w<QCheckBox>("awayopt")->isChecked());
        QCOMPARE(h.caption("Label5"), QStringLiteral("Schedule for Hawks"));
        QCOMPARE(h.caption("txtaway"), QStringLiteral("Hawks"));
        QCOMPARE(h.standings(), QStringLiteral("0 0 0 /")); // no win and no tie: no points
        QCOMPARE(h.caption("lclick"), QStringLiteral("   <--- Click button"));
        QCOMPARE(h.form->focusWidget(), h.combo("comteam"));
        QCOMPARE(h.changes(), false);
        QCOMPARE(h.ctx->state.helpContext, qint16(415));
        QCOMPARE(h.ctx->state.activeManager, qint16(2));

        // Typing only the opponent counts as an edit.
        h.type("comteam", QStringLiteral("Lions"));
        QCOMPARE(h.changes(), true);
        h.prompter.expect({.text = QStringLiteral("You must select a date before saving."),
                           .style = 64,
                           .title = kSaveTitle,
                           .beep = true});
        h.click("Command1");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.enabled("ccancel"));
        QCOMPARE(h.changes(), true);
        QVERIFY(!QFile::exists(h.folder + "schedule.dah") || h.file("schedule.dah").isEmpty());

        h.form->setPickedDate(QDate(2003, 3, 5));
        QCOMPARE(h.caption("txtdate"), QStringLiteral("Mar. 05, 2003"));
        QVERIFY(!h.shown("lclick"));
        h.type("txtAScore", QStringLiteral("3"));
        h.type("txtHScore", QStringLiteral("2"));
        h.type("ctim", QStringLiteral("7:00 PM"));
        h.type("fieldname", QStringLiteral("Arena 1"));
        h.prompter.expect({.text = kAddAnother,
                           .style = 36,
                           .title = QStringLiteral("Puckbook...Add Another"),
                           .answer = Prompter::Yes});
        h.click("Command1");
        ScheduleRecord first;
        first.GameId = 1;
        first.TeamScore = 3;
        first.Opponent.set(QStringLiteral("Lions"));
        first.OpponentScore = 2;
        first.HomeGame = 1;
        first.GameDate.setDate(QDate(2003, 3, 5));
        first.GameTime.set(QStringLiteral("7:00 PM"));
        first.Location.set(QStringLiteral("Arena 1"));
        first.GameType = ScheduleRecord::Game;
        first = asSaved(first);
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(QList<ScheduleRecord>{first}));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // Yes: the fields are cleared; Delete, View Calendar and Print stay enabled.
        QCOMPARE(h.buttonStates(), "Cmdadd:-E ccancel:SE Command1:SE Command7:S- lstSchedule:S- Command4:SE "
                                   "Command2:SE cmdPrint:SE lclick:SE");
        QCOMPARE(h.combo("comteam")->currentText(), QString());
        QCOMPARE(h.caption("txtdate"), QString());
        QCOMPARE(h.list()->count(), 1);
        QCOMPARE(h.caption("Lwin"), QStringLiteral("1"));
        QCOMPARE(h.caption("lwinper"), QStringLiteral("2"));

        // An earlier practice, away, without scores: it goes first and stays selected.
        h.tick("awayopt");
        h.tick("gstate(1)");
        h.type("comteam", QStringLiteral("  "));
        h.form->setPickedDate(QDate(2003, 2, 20));
        h.prompter.expect(kAddAnother, Prompter::No);
        h.click("Command1");
        ScheduleRecord practice;
        practice.GameId = 2;
        practice.TeamScore = practice.OpponentScore = ScheduleRecord::NotPlayed;
        practice.Opponent.set(QStringLiteral("  "));
        practice.GameDate.setDate(QDate(2003, 2, 20));
        practice.GameType = ScheduleRecord::Practice;
        practice = asSaved(practice);
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(QList<ScheduleRecord>{practice, first}));
        QCOMPARE(h.buttonStates(), kBrowse);
        QCOMPARE(h.list()->currentRow(), 0);
        QVERIFY(h.w<QRadioButton>("gstate(1)")->isChecked());
        QCOMPARE(h.box("txtAScore")->text(), QString());
        QCOMPARE(h.changes(), false);
        QCOMPARE(h.combo("comteam")->count(), 1); // "Lions"; a blank name is not listed
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));

        // A restart reads back exactly what was saved.
        TeamState again;
        again.dataFolder = h.folder;
        TeamLoader::readTeamFiles(again, h.clock);
        QCOMPARE(again.scheduleRecords, (QList<ScheduleRecord>{practice, first}));
        QCOMPARE(again.lastGameId, qint16(2));
    }

    // Twenty entries, browsed and edited as a coach would.
    void browseAndEdit() {
        const QList<ScheduleRecord> stored = season();
        Harness h(program(), stored);
        h.open();
        QList<ScheduleRecord> expected = stored;
        QCOMPARE(h.list()->count(), 20);
        QCOMPARE(h.buttonStates(), kBrowse);
        QCOMPARE(h.list()->currentRow(), 0);
        QCOMPARE(h.form->focusWidget(), h.list());
        QCOMPARE(h.combo("comteam")->currentText(), QStringLiteral("Lions"));
        QCOMPARE(h.caption("txtdate"), QStringLiteral("Jan. 04, 2003"));
        QCOMPARE(h.combo("comteam")->count(), 5);
        QCOMPARE(h.combo("ctim")->itemText(0), QStringLiteral("6:15 PM"));
        QCOMPARE(h.caption("Lwin") + h.caption("Lloss") + h.caption("Ltie") + u'/' + h.caption("lwinper"),
                 QString::number(ScheduleList::build(stored).wins) +
                     QString::number(ScheduleList::build(stored).losses) +
                     QString::number(ScheduleList::build(stored).ties) + u'/' +
                     ScheduleList::build(stored).points());

        // Add New and Cancel Add New: the entry shown before comes back, nothing asked.
        h.clickRow(5);
        h.click("Cmdadd");
        QCOMPARE(h.buttonStates(), kAddMode);
        QCOMPARE(h.combo("comteam")->currentText(), QString());
        h.type("comteam", QStringLiteral("Typed"));
        h.click("ccancel");
        QCOMPARE(h.buttonStates(), kBrowse);
        QCOMPARE(h.combo("comteam")->currentText(), QStringLiteral("Lions"));
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(expected));

        // The edit Save: a new score keeps the game number and the reserved bytes.
        h.type("txtAScore", QStringLiteral("7"));
        h.click("Command7");
        expected[5].TeamScore = 7;
        expected[5] = asSaved(expected[5]);
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(expected));
        QCOMPARE(h.changes(), false);

        // Typing only the opponent, then another line: asked; No drops the edit.
        h.type("comteam", QStringLiteral("Ravens"));
        h.prompter.expect(
            {.text = kSaveQuestion, .style = 36, .title = kSaveTitle, .answer = Prompter::No, .beep = false});
        h.clickRow(8);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.combo("comteam")->currentText(), QStringLiteral("Wolves"));
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(expected));

        // An edit that moves the entry later, then a click on an entry it passes: Yes saves,
        // and the entry shown is the one clicked, by its number, not by its row.
        h.form->setPickedDate(QDate(2003, 2, 28)); // from 28 January to just before the last entry
        h.prompter.expect(kSaveQuestion, Prompter::Yes);
        h.clickRow(10); // entry 11, 3 February
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        ScheduleRecord moved = asSaved(expected[8]);
        moved.GameDate.setDate(QDate(2003, 2, 28));
        expected.removeAt(8);
        expected.insert(18, moved);
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(expected));
        QCOMPARE(h.list()->currentRow(), 9);
        QCOMPARE(h.caption("txtdate"), QStringLiteral("Feb. 03, 2003"));
        QCOMPARE(h.changes(), false);

        // Print saves pending edits without asking, then prints the saved list.
        h.tick("cwin");
        h.click("cmdPrint");
        expected[9] = asSaved(expected[9]);
        expected[9].DefaultWin = 1;
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(expected));
        QCOMPARE(h.printed, 1);
        QCOMPARE(h.printedLines, ScheduleList::build(expected).listLines);
        QVERIFY(h.printedLines[9].contains(QStringLiteral("DEF -")));
        QCOMPARE(h.changes(), false);

        // Closing with an edit: a beep and the question; Yes saves.
        h.tick("awayopt");
        h.prompter.expect(
            {.text = kSaveQuestion, .style = 36, .title = kSaveTitle, .answer = Prompter::Yes, .beep = true});
        QVERIFY(h.ctx->registry.close(WindowName::frmSchedule));
        expected[9].HomeGame = 0;
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(expected));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.changes(), false);
    }

    // The exclusive pairs: ticking one unticks its partner; both may be unticked.
    void exclusivePairs() {
        Harness h(program(), season());
        h.open();
        h.tick("cwin");
        h.tick("cloose");
        QVERIFY(!h.w<QCheckBox>("cwin")->isChecked());
        h.tick("cloose");
        QVERIFY(!h.w<QCheckBox>("cwin")->isChecked() && !h.w<QCheckBox>("cloose")->isChecked());
        h.tick("awayopt");
        QVERIFY(!h.w<QCheckBox>("homeopt")->isChecked());
        QCOMPARE(h.changes(), true);
    }

    // A save that is refused (a bad score, a letter the file cannot hold) keeps the screen
    // marked changed, whoever started it, and nothing is written; a refused save on
    // closing keeps the window open. A letter the file cannot hold is refused as on every
    // screen: what was not saved, the box to change with its letters, under the screen's
    // title.
    void refusedSaves_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString badScore = QStringLiteral("Scores must be numbers from 0 to 32767.");
        QTest::newRow("Save") << "Save"
                              << "txtHScore"
                              << "40000" << badScore << kSaveTitle;
        QTest::newRow("Print") << "Print"
                               << "txtHScore"
                               << "40000" << badScore << kSaveTitle;
        QTest::newRow("list prompt") << "list"
                                     << "txtHScore"
                                     << "40000" << badScore << kSaveTitle;
        QTest::newRow("closing") << "close"
                                 << "txtHScore"
                                 << "40000" << badScore << kSaveTitle;
        const QString locationRefused = QStringLiteral(
            "The game/practice was not saved.\nThe team files cannot hold these characters:\nLocation: Ł ź\n"
            "Change them in that box and save again.");
        QTest::newRow("a location the file cannot hold")
            << "Save"
            << "fieldname" << QStringLiteral("Łódź Arena") << locationRefused << "Schedule Manager";
        QTest::newRow("a location the file cannot hold, closing")
            << "close"
            << "fieldname" << QStringLiteral("Łódź Arena") << locationRefused << "Schedule Manager";
        QTest::newRow("an opponent the file cannot hold")
            << "Save"
            << "comteam" << QStringLiteral("\u03a9mega \u2192 \u200d")
            << QStringLiteral(
                   "The game/practice was not saved.\nThe team files cannot hold these characters:\n"
                   "Versus: \u03a9 \u2192 U+200D\nChange them in that box and save again.")
            << "Schedule Manager";
    }
    void refusedSaves() {
        QFETCH(QString, how);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, title);
        const QList<ScheduleRecord> stored = season();
        Harness h(program(), stored);
        h.open();
        h.clickRow(2);
        h.type(box, typed);
        const QString moved = h.combo("comteam")->currentText();
        if (how != u"Save" && how != u"Print") h.prompter.expect(kSaveQuestion, Prompter::Yes);
        h.prompter.expect({.text = message, .style = Prompter::Exclamation, .title = title, .beep = true});
        if (how == u"Save")
            h.click("Command7");
        else if (how == u"Print")
            h.click("cmdPrint");
        else if (how == u"list")
            h.clickRow(6);
        else
            QVERIFY(!h.ctx->registry.close(WindowName::frmSchedule));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.changes(), true);
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(stored));
        QCOMPARE(h.printed, 0);
        QCOMPARE(h.list()->currentRow(), 2);
        QCOMPARE(h.combo("comteam")->currentText(), moved);
        QLineEdit* const edited = h.form->findChild<QComboBox*>(box) ? h.combo(box)->lineEdit() : h.box(box);
        QCOMPARE(edited->text(), typed);
        QVERIFY(h.ctx->registry.find(WindowName::frmSchedule));
    }

    // A(2, 10 Jan) B(9, 1 Feb) C(4, 1 Mar), statistics [9, 2, 7]: deleting A.
    void deleteEntries() {
        QList<ScheduleRecord> abc = {TeamFixture::game(2, QDate(2003, 1, 10), QStringLiteral("A")),
                                     TeamFixture::game(9, QDate(2003, 2, 1), QStringLiteral("B")),
                                     TeamFixture::game(4, QDate(2003, 3, 1), QStringLiteral("C"))};
        abc[1].TeamScore = 4;
        abc[1].OpponentScore = 1;
        const QList<GameStatsRecord> stats = {statsOf(9, 'x'), statsOf(2, 'y'), statsOf(7, 'z')};
        Harness h(program(), abc, stats);
        TeamFixture::writeFile(LineupFileName::path(h.folder, 2), "lineup");
        h.open();
        QCOMPARE(h.caption("Lwin"), QStringLiteral("1"));

        // Nothing selected: nothing happens, nothing is asked.
        {
            const QSignalBlocker quiet(h.list());
            h.list()->setCurrentRow(-1);
        }
        h.w<QPushButton>("Command4")->click();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.scheduleCount(), 3);

        h.clickRow(0);
        h.prompter.expect({.text = kDeleteQuestion,
                           .style = 17,
                           .title = QStringLiteral("Puckbook...Delete a Game/Practice"),
                           .answer = Prompter::Cancel,
                           .beep = true});
        h.click("Command4");
        QCOMPARE(h.ctx->state.scheduleCount(), 3);
        h.prompter.expect(kDeleteQuestion, Prompter::Ok);
        h.click("Command4");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.file("stats.dah"), TeamFixture::bytesOf(QList<GameStatsRecord>{stats[0], stats[2]}));
        QVERIFY(!QFile::exists(LineupFileName::path(h.folder, 2)));
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(QList<ScheduleRecord>{abc[1], abc[2]}));
        QCOMPARE(h.list()->count(), 2);
        QCOMPARE(h.list()->currentRow(), 0);
        QCOMPARE(h.combo("comteam")->currentText(), QStringLiteral("B"));

        // The last entries: the empty state with the standings of the empty schedule.
        h.clickRow(1);
        h.prompter.expect(kDeleteQuestion, Prompter::Ok).expect(kDeleteQuestion, Prompter::Ok);
        h.click("Command4");
        QCOMPARE(h.combo("comteam")->currentText(), QStringLiteral("B"));
        h.click("Command4");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(!QFile::exists(h.folder + "schedule.dah"));
        QVERIFY(!QFile::exists(h.folder + "stats.dah"));
        QCOMPARE(h.ctx->state.statsCount(), 0);
        QCOMPARE(h.ctx->state.selectedGame, qint16(0));
        QCOMPARE(h.list()->count(), 0);
        QCOMPARE(h.buttonStates(), "Cmdadd:-E ccancel:S- Command1:SE Command7:S- lstSchedule:SE Command4:S- "
                                   "Command2:S- cmdPrint:S- lclick:SE");
        QCOMPARE(h.standings(), QStringLiteral("0 0 0 /"));
        QCOMPARE(h.combo("comteam")->currentText(), QString());
        QCOMPARE(h.changes(), false);
    }

    // A write that fails is reported and changes nothing; the edits stay on the screen.
    void failedWritesAreReported() {
        const QList<ScheduleRecord> stored = season();
        Harness h(program(), stored);
        h.open();
        QFile::remove(h.folder + "schedule.dah");
        QVERIFY(QDir(h.folder).mkpath(QStringLiteral("schedule.dah/x")));
        h.type("txtAScore", QStringLiteral("9"));
        h.prompter.expect({.text = QStringLiteral("The game/practice was not saved.\nschedule.dah"),
                           .part = true,
                           .style = Prompter::Critical,
                           .title = QStringLiteral("Schedule Manager")});
        h.click("Command7");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.scheduleRecords, stored);
        QCOMPARE(h.changes(), true);
        QCOMPARE(h.box("txtAScore")->text(), QStringLiteral("9"));

        h.prompter.expect(kSaveQuestion, Prompter::No);
        h.clickRow(4);
        h.prompter.expect(kDeleteQuestion, Prompter::Ok)
            .expect({.text = QStringLiteral("The game/practice was not deleted.\nschedule.dah"),
                     .part = true,
                     .style = Prompter::Critical,
                     .title = QStringLiteral("Schedule Manager")});
        h.click("Command4");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.scheduleRecords, stored);
        QCOMPARE(h.list()->count(), 20);
    }

    // Deleting an entry rewrites or removes stats.dah, its lineup file and schedule.dah.
    // One of them that ends inside a record (its copy could not be made at the start: a
    // full disk) is copied aside first; while that cannot be done the entry is not
    // deleted, the coach is told which file and why, and every file and table is as it
    // was. Once there is room the same delete copies the file and goes through.
    void deleteKeepsADamagedEndInACopy_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<QString>("refused"); // what the first line of the refusal says
        QTest::addColumn<QString>("shown");   // the file's name and its copy's, as the refusal shows them
        QTest::addColumn<QString>("shownCopy");
        const QString notDeleted = QStringLiteral("The game/practice was not deleted.");
        QTest::newRow("the game's statistics in a damaged stats.dah")
            << 20 << "stats.dah" << notDeleted << "stats.dah"
            << "stats.dah.damaged";
        QTest::newRow("a damaged schedule.dah, rewritten after stats.dah")
            << 20 << "schedule.dah" << notDeleted << "schedule.dah"
            << "schedule.dah.damaged";
        // Named by its game's date; the file's names come after, quoted for their blank.
        QTest::newRow("the game's damaged lineup file")
            << 20 << " 1.dah"
            << "The game/practice was not deleted: the lineup of Jan. 04, 2003 could not be deleted."
            << "\" 1.dah\""
            << "\" 1.dah.damaged\"";
        QTest::newRow("the last entry, from a damaged schedule.dah")
            << 1 << "schedule.dah" << notDeleted << "schedule.dah"
            << "schedule.dah.damaged";
    }
    void deleteKeepsADamagedEndInACopy() {
        QFETCH(int, entries);
        QFETCH(QString, damaged);
        QFETCH(QString, refused);
        QFETCH(QString, shown);
        QFETCH(QString, shownCopy);
        const QList<ScheduleRecord> stored = season().mid(0, entries);
        // Game 1 is the first in the list; the last entry takes every record with it.
        const QList<GameStatsRecord> stats =
            entries > 1 ? QList<GameStatsRecord>{statsOf(1, 'x'), statsOf(5, 'y')} : QList<GameStatsRecord>{};
        Harness h(program(), stored, stats);
        LineRecord line;
        line.GameId = 1;
        line.LineNumber = 1;
        TeamFixture::writeFile(LineupFileName::path(h.folder, 1), encodeRecord(line));
        const QByteArray damagedBytes = h.file(damaged) + QByteArray(17, 'z');
        TeamFixture::writeFile(h.folder + damaged, damagedBytes);
        const quint64 room = quint64(damagedBytes.size() - 1); // the copy does not fit
        withFileSizeLimit(room, [&] { h.open(); });            // the load cannot copy it either
        const QMap<QString, QByteArray> before = snapshot(h.folder);
        QVERIFY(!before.contains(damaged + QStringLiteral(".damaged")));

        h.clickRow(0);
        h.prompter.expect(kDeleteQuestion, Prompter::Ok)
            .expect({.text = QStringLiteral(
                                 "%1\n%2: it is damaged (it ends inside a record) and could not be copied "
                                 "aside (%3: File too large), so it was not changed.")
                                 .arg(refused, shown, shownCopy),
                     .style = Prompter::Critical,
                     .title = QStringLiteral("Schedule Manager")});
        withFileSizeLimit(room, [&] { h.click("Command4"); });
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(snapshot(h.folder), before);
        QCOMPARE(h.ctx->state.scheduleRecords, stored);
        QCOMPARE(h.ctx->state.statsRecords, stats);
        QCOMPARE(h.list()->count(), entries);

        h.prompter.expect(kDeleteQuestion, Prompter::Ok);
        h.click("Command4");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.file(damaged + QStringLiteral(".damaged")), damagedBytes);
        QVERIFY(!QFile::exists(LineupFileName::path(h.folder, 1)));
        if (entries == 1) {
            QVERIFY(!QFile::exists(h.folder + "schedule.dah"));
            QVERIFY(!QFile::exists(h.folder + "stats.dah"));
            return;
        }
        QCOMPARE(h.file("stats.dah"), TeamFixture::bytesOf(QList<GameStatsRecord>{stats[1]}));
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(stored.mid(1)));
        QCOMPARE(h.list()->count(), entries - 1);
    }

    // A delete that cannot run whole says exactly what was removed and what is left, and
    // the list shows what the files hold: a lineup file that is a folder is left and the
    // rest goes; a full disk where the new stats.dah fits and the new schedule.dah does not
    // changes nothing; a rename the system refuses once stats.dah and the lineup went
    // leaves the game listed, and the saves wait for the next start, which finishes it.
    void aDeleteThatCannotRunWholeIsToldAsItIs_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("listed");
        QTest::newRow("a lineup file that is a folder")
            << "lineup folder"
            << "The game of Jan. 04, 2003 against Lions was deleted with its statistics.\nIts lineup could "
               "not be "
               "removed and was left as it is: \" 1.dah\" is a folder."
            << int(Prompter::Exclamation) << 19;
        QTest::newRow("a full disk") << "full disk"
                                     << "The game/practice was not deleted.\nschedule.dah: File too large."
                                     << int(Prompter::Critical) << 20;
        QTest::newRow("schedule.dah's rename refused")
            << "rename"
            << "The game of Jan. 04, 2003 against Lions is only partly deleted: its statistics and its "
               "lineup were "
               "removed, and the entry stays in the schedule for now.\n" +
                   ExpectedTexts::waitingDelete(
                       QStringLiteral(
                           "Deleting the game of Jan. 04, 2003 against Lions from the schedule of Hawks"),
                       QStringLiteral("%2"), QStringLiteral("schedule.dah"), QStringLiteral("replaced"),
                       QStringLiteral("Input/output error"))
            << int(Prompter::Critical) << 20;
    }
    void aDeleteThatCannotRunWholeIsToldAsItIs() {
        QFETCH(QString, cause);
        QFETCH(QString, told);
        QFETCH(int, style);
        QFETCH(int, listed);
        const QList<ScheduleRecord> stored = season();
        const QList<GameStatsRecord> stats = {statsOf(1, 'x'), statsOf(5, 'y')};
        Harness h(program(), stored, stats);
        if (cause == QStringLiteral("lineup folder"))
            QVERIFY(QDir(h.folder).mkpath(QStringLiteral(" 1.dah/inside")));
        else
            TeamFixture::writeFile(LineupFileName::path(h.folder, 1), encodeRecord(LineRecord{.GameId = 1}));
        FailingFileOps ops;
        ops.failMove(2);
        if (cause == QStringLiteral("rename")) h.ctx->setFileOps(&ops);
        h.open();
        const QMap<QString, QByteArray> before = snapshot(h.folder);
        h.clickRow(0);
        h.prompter.expect(kDeleteQuestion, Prompter::Ok)
            .expect({.text = QString(told)
                                 .replace(QStringLiteral("%1"), h.folder)
                                 .replace(QStringLiteral("%2"), QDir::cleanPath(h.folder)),
                     .style = style,
                     .title = QStringLiteral("Schedule Manager")});
        // 20 entries of 393 bytes, and two statistics records of 4,142: the new
        // statistics file fits, the new schedule does not.
        withFileSizeLimit(cause == QStringLiteral("full disk") ? 6000 : RLIM_INFINITY,
                          [&] { h.click("Command4"); });
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.list()->count(), listed);
        QCOMPARE(h.list()->currentRow(), 0);
        QCOMPARE(h.ctx->state.scheduleCount(), listed);
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(h.ctx->state.scheduleRecords));
        QCOMPARE(h.file("stats.dah"), TeamFixture::bytesOf(h.ctx->state.statsRecords));
        if (cause == QStringLiteral("full disk")) {
            QCOMPARE(snapshot(h.folder), before);
            return;
        }
        if (cause != QStringLiteral("rename")) h.ctx->setFileOps(nullptr);
        QCOMPARE(h.ctx->state.statsRecords, QList<GameStatsRecord>{stats[1]});
        QCOMPARE(h.combo("comteam")->currentText(),
                 listed == 20 ? QStringLiteral("Lions") : QStringLiteral("Owls"));
        if (cause == QStringLiteral("lineup folder")) {
            QVERIFY(QFileInfo(LineupFileName::path(h.folder, 1)).isDir());
            QCOMPARE(h.ctx->state.scheduleRecords, stored.mid(1));
            return;
        }
        // While schedule.dah still cannot be replaced the schedule is not saved: finishing
        // the delete would put its new schedule over it.
        QVERIFY(!QFile::exists(LineupFileName::path(h.folder, 1)));
        const QString team = QDir::cleanPath(h.folder);
        const QString deleting =
            QStringLiteral("Deleting the game of Jan. 04, 2003 against Lions from the schedule of ") +
            QFileInfo(team).fileName();
        ops.failMove(3); // the save tries to finish it first, in vain
        h.type("txtAScore", QStringLiteral("9"));
        // Told as the delete's own box told it: the file, its folder and the system's reason.
        h.prompter.expect({.text = QStringLiteral("The game/practice was not saved.\n") +
                                   ExpectedTexts::waitingDelete(
                                       deleting, team, QStringLiteral("schedule.dah"),
                                       QStringLiteral("replaced"), QStringLiteral("Input/output error")),
                           .style = Prompter::Critical,
                           .title = QStringLiteral("Schedule Manager")});
        h.click("Command7");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.scheduleRecords, stored);
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(stored));

        // Once it can be, the next Save finishes it first and reads the schedule again: the
        // edit was typed for the deleted game, which is gone, and nothing is written over.
        h.ctx->setFileOps(nullptr);
        h.prompter
            .expect({.text = ExpectedTexts::Unfinished + deleting + QStringLiteral(" has now been finished."),
                     .style = Prompter::Exclamation,
                     .title = QStringLiteral("Schedule Manager")})
            .expect(
                {.text = QStringLiteral("The game/practice was not saved.\nThe game of Jan. 04, 2003 against "
                                        "Lions is no longer in the schedule: it was deleted."),
                 .style = Prompter::Exclamation,
                 .title = QStringLiteral("Schedule Manager")});
        h.click("Command7");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.scheduleRecords, stored.mid(1));
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(stored.mid(1)));
        QCOMPARE(h.list()->count(), 19);
        QVERIFY(h.changes()); // the typed score stays, unsaved
        h.ctx->state.changesMade = false;
    }

    // A delete's record that cannot be used appears while the Schedule Manager is open
    // (copied in with the team's files). The next Save finds it: the coach reads one
    // message, which says what the team's files may hold, and the entry is saved; it
    // appears again, and the next Delete, after its one question, says the same once and
    // deletes the entry. Each time the record is set aside as it is, a link's file kept.
    void aRecordThatCannotBeUsedIsToldOnceAtTheNextChange_data() { DeleteFixture::addUnusableRecordRows(); }
    void aRecordThatCannotBeUsedIsToldOnceAtTheNextChange() {
        QFETCH(QString, damage);
        QFETCH(QString, why);
        const QList<ScheduleRecord> stored = season();
        Harness h(program(), stored, {statsOf(1, 'x'), statsOf(5, 'y')});
        h.open();
        const QString recordPath = h.folder + QStringLiteral(".delete.journal");
        const QByteArray real = DeleteFixture::waitingRecord();
        const QString outside = h.fx.paths().programFolder + QStringLiteral("/../outside.journal");
        const ScriptedPrompter::Box told = {
            .text =
                ExpectedTexts::Unfinished + DeleteFixture::unusableTold(QStringLiteral("Hawks"), h.folder,
                                                                        why, DeleteFixture::kEachFileWhole),
            .style = Prompter::Exclamation,
            .title = QStringLiteral("Schedule Manager")};
        const auto setAside = [&recordPath](const QString& suffix) {
            const QFileInfo aside(recordPath + QStringLiteral(".set-aside") + suffix);
            return !isThere(recordPath) && (aside.exists() || aside.isSymLink());
        };

        DeleteFixture::makeUnusable(recordPath, damage, real, outside);
        h.clickRow(2);
        h.type("txtAScore", QStringLiteral("9"));
        h.prompter.expect(told);
        h.click("Command7");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.prompter.shown.size(), 1);
        QVERIFY(setAside(QString()));
        QVERIFY(h.ctx->state.scheduleRecords != stored);
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(h.ctx->state.scheduleRecords));
        QCOMPARE(h.changes(), false);

        DeleteFixture::makeUnusable(recordPath, damage, real, outside);
        h.clickRow(0);
        h.prompter.expect(kDeleteQuestion, Prompter::Ok).expect(told);
        h.click("Command4");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.prompter.shown.size(), 3);
        QVERIFY(setAside(QStringLiteral("-2")));
        QCOMPARE(h.ctx->state.scheduleCount(), 19);
        QCOMPARE(h.list()->count(), 19);
        QCOMPARE(h.file("schedule.dah"), TeamFixture::bytesOf(h.ctx->state.scheduleRecords));
        QCOMPARE(h.file("stats.dah"), TeamFixture::bytesOf(QList<GameStatsRecord>{statsOf(5, 'y')}));
        if (damage.contains(QLatin1String("link"))) QCOMPARE(TeamFixture::readFile(outside), real);
    }

    // Names are text, never markup; the heading stands over the list's columns.
    void plainTextAndHeading() {
        QList<ScheduleRecord> one = {TeamFixture::game(1, QDate(2003, 3, 5), QStringLiteral("<b>Lions</b>"))};
        one[0].TeamName.set(QStringLiteral("<i>Hawks</i>"));
        Harness h(program(), one, {}, QStringLiteral("<i>Hawks</i>"));
        h.open();
        for (const char* name : {"Label5", "txtaway", "Label6", "Lwin", "lwinper", "txtdate"})
            QCOMPARE(h.w<QLabel>(name)->textFormat(), Qt::PlainText);
        QCOMPARE(h.caption("Label5"), QStringLiteral("Schedule for <i>Hawks</i>"));
        QVERIFY(h.list()->item(0)->text().contains(QStringLiteral("<i>Hawks</i> at <b>Lions</b>")));

        const QString heading = h.caption("Label6");
        QCOMPARE(heading.indexOf(QStringLiteral("Date")), 0);
        QCOMPARE(heading.indexOf(QStringLiteral("Time")), 12);
        QCOMPARE(heading.indexOf(QStringLiteral("Location")), 62);
        QCOMPARE(heading.indexOf(QStringLiteral("Result")), 81);
        QCOMPARE(h.w<QLabel>("Label6")->font().family(), h.list()->font().family());
        QVERIFY(QFontInfo(h.list()->font()).fixedPitch());
    }

    // HTML Reports/Graphs > Save/View Schedule as htm.
    void savePage_data() {
        QTest::addColumn<QString>("answer"); // "" Cancel, "<proposal>", a path under "elsewhere/"
        QTest::addColumn<int>("emailMode");
        QTest::addColumn<QString>("written"); // the file expected, relative to ddir or elsewhere
        QTest::newRow("the proposed name")
            << ScriptedPrompter::kProposal << 0 << "ddir/St Marys-Schedule.htm";
        QTest::newRow("another folder and name") << "elsewhere/season" << 0 << "elsewhere/season.htm";
        QTest::newRow("a name with .htm") << "elsewhere/p.htm" << 0 << "elsewhere/p.htm";
        QTest::newRow("for e-mail: no question")
            << ScriptedPrompter::kProposal << 1 << "ddir/St Marys-Schedule.htm";
        QTest::newRow("cancel") << "" << 0 << "";
        QTest::newRow("cancel for e-mail") << "" << 1 << "";
    }
    void savePage() {
        QFETCH(QString, answer);
        QFETCH(int, emailMode);
        QFETCH(QString, written);
        Harness h(program(), season(), {}, QStringLiteral("St. Mary's"));
        RecordingDesktop desktop;
        h.ctx->setDesktop(&desktop);
        QTemporaryDir elsewhere;
        const QString ddir = h.fx.paths().defaultReportsFolder();
        h.open();
        h.ctx->state.emailMode = emailMode != 0;
        h.ctx->state.htmlPagePath = QStringLiteral("old");
        const auto resolve = [&](QString p) {
            return p.replace(QStringLiteral("ddir/"), ddir)
                .replace(QStringLiteral("elsewhere/"), elsewhere.path() + u'/');
        };
        const QString path = resolve(written);
        h.prompter.expectFile(answer.startsWith(u"elsewhere/") ? resolve(answer) : answer);
        if (!written.isEmpty() && emailMode == 0)
            h.prompter.expect({.text = QStringLiteral("Would you like to view ") + path + u'?',
                               .style = 36,
                               .title = QStringLiteral("View"),
                               .answer = Prompter::Yes});
        h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const auto& question = h.prompter.fileQuestions.value(0);
        QCOMPARE(question.caption, QStringLiteral("Save Schedule As"));
        QCOMPARE(question.proposed, ddir + QStringLiteral("St Marys-Schedule"));
        QCOMPARE(question.defaultSuffix, QStringLiteral("htm"));
        const QString setting =
            GetIniValue(h.fx.paths().settingsFile(), QStringLiteral("dELTA"), QStringLiteral("ddir"));
        if (written.isEmpty()) {
            QCOMPARE(h.ctx->state.htmlPagePath, QString());
            QCOMPARE(h.ctx->state.emailMode, false); // a cancelled page for e-mail too
            QCOMPARE(setting, kIniMissing);          // unchanged: never written in this fixture
            QVERIFY(QDir(ddir).entryList(QDir::Files).isEmpty());
        } else {
            QCOMPARE(h.ctx->state.htmlPagePath, path);
            QCOMPARE(h.ctx->state.emailMode, false);
            QCOMPARE(setting, QFileInfo(path).absolutePath() + u'/');
            QCOMPARE(desktop.files, emailMode == 0 ? QStringList{path} : QStringList{});
            SchedulePageInput page;
            page.teamName = QStringLiteral("St. Mary's");
            page.ownTeamCaption = QStringLiteral("St. Mary's");
            page.creditCell = ReportPage::creditCell(h.fx.paths(), h.clock.today());
            page.entries = h.ctx->state.scheduleRecords;
            page.tables = ScheduleList::build(page.entries);
            QCOMPARE(TeamFixture::readFile(path), SchedulePage::bytes(page));
        }
        h.ctx->setDesktop(nullptr);
    }

    // "Would you like to view ...?" Yes, with no web browser on the desktop (xdg-open
    // ends with status 3): the page is saved, and the user is told why it did not open.
    void viewingThePageWithoutABrowserIsSaid() {
        Harness h(program(), season(), {}, QStringLiteral("Hawks"));
        StandInHelpers helpers;
        helpers.add(QStringLiteral("xdg-open"), 3,
                    QStringLiteral("xdg-open: no method available for opening"));
        h.open();
        const QString path = h.fx.paths().defaultReportsFolder() + QStringLiteral("Hawks-Schedule.htm");
        h.prompter.expectFile(ScriptedPrompter::kProposal)
            .expect(
                {.text = QStringLiteral("Would you like to view ") + path + u'?', .answer = Prompter::Yes})
            .expect(
                {.text = QStringLiteral("The page\n%1\ncould not be opened:\n").arg(path) +
                         ExpectedTexts::noProgramFor("xdg-open", "xdg-open: no method available for opening"),
                 .style = 48,
                 .title = QStringLiteral("View")});
        h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.prompter.shown.last().text.contains(QStringLiteral("no method available")));
        QCOMPARE(helpers.arguments(QStringLiteral("xdg-open")), QStringList{path});
        QVERIFY(QFileInfo(path).isFile());
    }

    // "Would you like to view ...?" Yes, and the browser fails only after the desktop's
    // wait: the page is named then, as a failure at once is, in front of the main window.
    void viewingThePageWhenTheBrowserFailsLater() {
        Harness h(program(), season(), {}, QStringLiteral("Hawks"));
        RecordingDesktop desktop;
        h.ctx->setDesktop(&desktop);
        MDIForm1* main = h.program.showMainWindow();
        QVERIFY(main);
        h.open();
        const QString path = h.fx.paths().defaultReportsFolder() + QStringLiteral("Hawks-Schedule.htm");
        h.prompter.expectFile(ScriptedPrompter::kProposal)
            .expect(
                {.text = QStringLiteral("Would you like to view ") + path + u'?', .answer = Prompter::Yes});
        h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(desktop.files, QStringList{path});
        const QString failed = failLateInFrontOf(
            desktop, h.prompter,
            {.text = QStringLiteral(
                         "The page\n%1\ncould not be opened:\nxdg-open ended with status 4: the program "
                         "it started failed.")
                         .arg(path),
             .style = 48,
             .title = QStringLiteral("View")},
            QStringLiteral("xdg-open ended with status 4: the program it started failed."), main);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        h.ctx->setDesktop(nullptr);
    }

    // A page that cannot be written: said with path and reason; nothing else happens.
    void pageNotWritten() {
        Harness h(program(), season(), {}, QStringLiteral("St. Mary's"));
        RecordingDesktop desktop;
        h.ctx->setDesktop(&desktop);
        h.open();
        const QString ddir = h.fx.paths().defaultReportsFolder();
        QVERIFY(QDir().mkpath(ddir + QStringLiteral("St Marys-Schedule.htm/inside")));
        h.ctx->state.emailMode = true;
        h.prompter.expectFile(ScriptedPrompter::kProposal)
            .expect({.text = ddir + QStringLiteral("St Marys-Schedule.htm"),
                     .part = true,
                     .style = Prompter::Critical,
                     .title = QStringLiteral("Save Schedule As")});
        h.form->emailHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.htmlPagePath, QString());
        QVERIFY(!h.ctx->registry.find(WindowName::email2));
        QCOMPARE(GetIniValue(h.fx.paths().settingsFile(), QStringLiteral("dELTA"), QStringLiteral("ddir")),
                 kIniMissing);
        h.ctx->setDesktop(nullptr);
    }

    // email Schedule cancelled in its Save As: nothing is mailed, and the next Save/View
    // still offers to open its page.
    void cancelledMailThenSaveView() {
        Harness h(program(), season());
        RecordingDesktop desktop;
        h.ctx->setDesktop(&desktop);
        // Window > Schedule Manager, from the main window over a stand-in Team Manager.
        StandInForm::registerAs(*h.ctx, {WindowName::frmTeam});
        h.ctx->state.dataFolder = h.folder;
        TeamLoader::readTeamFiles(h.ctx->state, h.clock);
        MDIForm1* main = h.ctx->mainWindow();
        main->mnuSchedule->trigger();
        QVERIFY(h.ctx->registry.find(WindowName::frmSchedule));
        h.prompter.expectFile(QString());
        main->mnuemailsch->trigger();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(!h.ctx->registry.find(WindowName::email2));
        QCOMPARE(h.ctx->state.emailMode, false);

        const QString path = h.fx.paths().defaultReportsFolder() + QStringLiteral("Hawks-Schedule.htm");
        h.prompter.expectFile(ScriptedPrompter::kProposal)
            .expect({.text = QStringLiteral("Would you like to view ") + path + u'?',
                     .style = 36,
                     .title = QStringLiteral("View"),
                     .answer = Prompter::Yes});
        main->mnusshtm->trigger();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(desktop.files, QStringList{path});
        h.ctx->setDesktop(nullptr);
    }

    // email Schedule: the page written without the question, then the e-mail dialog.
    void emailPage() {
        Harness h(program(), season());
        h.open();
        h.ctx->state.emailMode = true;
        h.prompter.expectFile(ScriptedPrompter::kProposal);
        h.form->emailHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.activeManager, qint16(2));
        QCOMPARE(h.ctx->state.emailMode, false);
        QVERIFY(QFile::exists(h.ctx->state.htmlPagePath));
        QWidget* mail = h.ctx->registry.find(WindowName::email2);
        QVERIFY(mail);
        QCOMPARE(mail->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->text(),
                 QStringLiteral("email Schedule"));
    }
};

QTEST_MAIN(TestFrmSchedule)
#include "tst_frmschedule.moc"
