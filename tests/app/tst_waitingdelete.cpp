// A schedule delete whose last rename failed, as the coach meets it afterwards: what
// finishes it re-reads the open team, so that no screen shows, or saves back, the game it
// removed; while it cannot be finished only the schedule and the deleted game's
// statistics and lineup are refused, and every later save tries to finish it first.
#include "BackupProgram.h"
#include "ExpectedTexts.h"
#include "FailingFileOps.h"
#include "FakeVolumes.h"
#include "FolderSnapshot.h"
#include "GameIds.h"
#include "LineupHarness.h"
#include "WaitFor.h"
#include "backup/BackupForms.h"
#include "backup/BackupMemory.h"
#include "backup/Copydat.h"
#include "backup/FolderList.h"
#include "common/team/TeamLoader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace LineupPlayers;
using namespace LineupTesting;

const QString kDeleting =
    QStringLiteral("Deleting the game of Jan. 01, 2003 against Lions from the schedule of Eagles");
const QString kFinished = kDeleting + QStringLiteral(" has now been finished.");
const QString kStatsNotSaved = QStringLiteral("The statistics were not saved.");

// schedule.dah cannot be replaced while another program holds it; every other file can.
struct HeldSchedule : FailingFileOps {
    bool held = true;
    FileOpResult move(const QString& from, const QString& to) override {
        if (held && QFileInfo(to).fileName() == u"schedule.dah") failMove(moves + 1);
        return FailingFileOps::move(from, to);
    }
};

GameStatsRecord statsOf(qint16 game, const QString& notes) {
    GameStatsRecord r;
    r.GameId = game;
    r.PlayerIds[0] = 3;
    r.Goals[0] = 1;
    r.GameNotes.set(notes);
    return r;
}

// Eagles in the main window with the real managers: three players; games 1 (Jan. 1, 2003,
// against the Lions), 2 (Jan. 8, Owls) and 3 (Jan. 15, Bears); the statistics of games 2
// and 1; the lineups of games 1 and 2. The delete's file operations hold schedule.dah while
// `ops.held`; Backup works on the home folder's Backups.
struct Program : Harness {
    HeldSchedule ops;
    FailingFileOps backupOps;
    FakeVolumes volumes;
    BackupMemory memory;
    MDIForm1* main = nullptr;
    QString backups;

    explicit Program(TestProgram& p)
        : Harness(p, threePlayers(),
                  {game(1, QDate(2003, 1, 1), "Lions"), game(2, QDate(2003, 1, 8), "Owls"),
                   game(3, QDate(2003, 1, 15), "Bears")}) {
        p.write("stats.dah", TeamFixture::bytesOf(
                                 QList<GameStatsRecord>{statsOf(2, "Owls game"), statsOf(1, "Lions game")}));
        for (const qint16 id : {qint16(1), qint16(2)})
            TeamFixture::writeFile(lineupPath(id), encodeRecord(LineRecord{.GameId = id, .LineNumber = 1}));
        TeamLoader::readTeamFiles(ctx->state, clock);
        ctx->setFileOps(&ops);
        const QString home = QFileInfo(fx.paths().programFolder).path();
        backups = home + QStringLiteral("/Backups");
        QDir().mkpath(backups);
        volumes.homeFolder = home;
        registerBackupForms(*ctx, volumes, backupOps, memory);
        main = p.showMainWindow();
        if (!main) return;
        ctx->registry.setMdiArea(main->findChild<QMdiArea*>());
        // The Team Manager the main window opened on has closed the others, as long ago.
        if (!othersClosedBy(manager(WindowName::frmTeam))) main = nullptr;
    }

    QByteArray bytes(const QString& name) const { return TeamFixture::readFile(folder + name); }
    QList<qint16> scheduled() const {
        return gameIdsOf(RecordFile::loadToEnd<ScheduleRecord>(folder + QStringLiteral("schedule.dah")));
    }
    QList<GameStatsRecord> storedStats() const {
        return RecordFile::loadToEnd<GameStatsRecord>(folder + QStringLiteral("stats.dah"));
    }
    bool waits() const { return QFileInfo::exists(folder + QStringLiteral(".delete.journal")); }
    QWidget* manager(WindowName name) const { return ctx->registry.find(name); }
    // The manager opened from the Window menu, once it has closed the other forms.
    bool opened(QAction* command, WindowName name) {
        command->trigger();
        return othersClosedBy(manager(name)) && ctx->registry.openForms() == QStringList{name.text()};
    }
    template <class W> W* control(WindowName window, const QString& name) const {
        W* found = manager(window)->findChild<W*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    QListWidget* scheduleList() const { return control<QListWidget>(WindowName::frmSchedule, "lstSchedule"); }
    void click(WindowName window, const QString& button) {
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    }
    // Picks an item from a combo box's list, as the mouse does.
    static void pick(QComboBox* c, int item) {
        c->showPopup();
        QAbstractItemView* view = c->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(item, 0)).center());
        QCoreApplication::processEvents();
    }

    // Window > Schedule Manager, then Delete Selection of game 1, whose schedule.dah's
    // rename fails: its statistics and lineup are gone, and the entry stays for now.
    bool deleteGameOne() {
        if (!opened(main->mnuSchedule, WindowName::frmSchedule)) return false;
        QListWidget* list = scheduleList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        prompter
            .expect({.text = QStringLiteral("Are you sure you want to Delete this Game/Practice?"),
                     .answer = Prompter::Ok})
            .expect(
                {.text = QStringLiteral(
                             "The game of Jan. 01, 2003 against Lions is only partly deleted: its statistics "
                             "and its lineup were removed, and the entry stays in the schedule for now.\n") +
                         waiting(),
                 .style = Prompter::Critical,
                 .title = QStringLiteral("Schedule Manager")});
        click(WindowName::frmSchedule, QStringLiteral("Command4"));
        return prompter.clean() && waits() && list->count() == 3 && scheduled() == QList<qint16>{1, 2, 3};
    }

    // What a save refused while the delete waits says after what was not saved.
    // The same as the delete's own box and the start tell it, with the system's reason.
    QString waiting() const {
        return ExpectedTexts::waitingDelete(kDeleting, folder, QStringLiteral("schedule.dah"),
                                            QStringLiteral("replaced"), QStringLiteral("Input/output error"));
    }

    // Opens the Stats Manager, or the Lineup Manager, on game `game` and makes an edit there.
    void editGame(bool stats, int game) {
        if (stats) {
            QVERIFY(opened(main->mnuStats, WindowName::frmBatStats));
            pick(control<QComboBox>(WindowName::frmBatStats, "cboGame"), game); // item 0 is the filter
            click(WindowName::frmBatStats, QStringLiteral("cmdGNotes"));
            control<QPlainTextEdit>(WindowName::frmBatStats, "txtGNotes")
                ->insertPlainText(QStringLiteral("Typed"));
        } else {
            QVERIFY(opened(main->mnuLineup, WindowName::frmLineup));
            form = qobject_cast<FrmLineup*>(manager(WindowName::frmLineup));
            pick(combo(), game - 1);
            dragPlayer(1, 0);
        }
    }
    // The manager's save of the edit (Save or Update, Save Line).
    void save(bool stats) {
        if (!stats) return click(WindowName::frmLineup, QStringLiteral("Command2"));
        const bool stored = !control<QPushButton>(WindowName::frmBatStats, "Command4")->isHidden();
        click(WindowName::frmBatStats, stored ? QStringLiteral("Command4") : QStringLiteral("Command1"));
    }
    // What the save writes: the game's statistics record, or its lineup file.
    QByteArray saved(bool stats, qint16 game) const {
        if (!stats) return lineup(game);
        for (const GameStatsRecord& r : storedStats())
            if (r.GameId == game) return r.GameNotes.text().toUtf8();
        return {};
    }
};

} // namespace

class TestWaitingDelete : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Backup finishes the delete: the tables are read again, the Schedule Manager no longer
    // lists the game, and a save of another game writes the schedule without it.
    void aBackupThatFinishesTheDeleteRereadsTheTeam() {
        Program p(program());
        QVERIFY(p.main);
        QVERIFY(p.deleteGameOne());
        p.ops.held = false; // the file is freed

        p.main->mnubt->trigger();
        auto* dialog = qobject_cast<Copydat*>(p.ctx->registry.find(WindowName::copydat));
        QVERIFY(dialog);
        QVERIFY(BackupDialogs::clickFolder(dialog->Dir2, p.backups));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        p.prompter.expect({.text = ExpectedTexts::Unfinished + kFinished,
                           .style = Prompter::Exclamation,
                           .title = QStringLiteral("Backup Data")});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.ctx->registry.find(WindowName::copydat));
        QVERIFY(!p.waits());
        QCOMPARE(p.scheduled(), (QList<qint16>{2, 3}));
        QCOMPARE(gameIdsOf(p.ctx->state.scheduleRecords), (QList<qint16>{2, 3}));
        QCOMPARE(gameIdsOf(p.ctx->state.statsRecords), QList<qint16>{2});
        QCOMPARE(snapshot(p.backups + QStringLiteral("/Eagles")), snapshot(p.folder));

        // The Schedule Manager lists what the files hold; another game's Location saved
        // leaves the deleted game out.
        QVERIFY(p.opened(p.main->mnuSchedule, WindowName::frmSchedule));
        QListWidget* list = p.scheduleList();
        QCOMPARE(list->count(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QLineEdit* location = p.control<QComboBox>(WindowName::frmSchedule, "fieldname")->lineEdit();
        location->setFocus();
        QTest::keyClicks(location, QStringLiteral("Arena"));
        p.click(WindowName::frmSchedule, QStringLiteral("Command7"));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.scheduled(), (QList<qint16>{2, 3}));
        QCOMPARE(p.bytes("schedule.dah"), TeamFixture::bytesOf(p.ctx->state.scheduleRecords));
        QCOMPARE(p.ctx->state.scheduleRecords[0].Location.text().trimmed(), QStringLiteral("Arena"));
        QCOMPARE(list->count(), 2);
    }

    // While the delete waits and schedule.dah is held, another game's statistics and line
    // are saved, and the deleted game's are refused with what to do; the delete still
    // waits. Once the file is freed the next save finishes the delete first, re-reads the
    // team and goes on: another game's edit is saved, the deleted game's is refused as gone.
    void savesWhileTheDeleteWaits_data() {
        QTest::addColumn<bool>("stats"); // the Stats Manager's save, else the Lineup Manager's Save Line
        QTest::addColumn<int>("game");
        QTest::newRow("another game's statistics") << true << 2;
        QTest::newRow("the deleted game's statistics") << true << 1;
        QTest::newRow("another game's line") << false << 2;
        QTest::newRow("the deleted game's line") << false << 1;
    }
    void savesWhileTheDeleteWaits() {
        QFETCH(bool, stats);
        QFETCH(int, game);
        Program p(program());
        QVERIFY(p.main);
        QVERIFY(p.deleteGameOne());
        const bool deleted = game == 1;
        const QString title = stats ? QStringLiteral("Game Stats") : QStringLiteral("Lineup Manager");
        const QString notSaved =
            stats ? kStatsNotSaved
                  : QStringLiteral("The line was not saved in the lineup of Jan. 0%1, 2003.")
                        .arg(game == 1 ? 1 : 8);

        p.editGame(stats, game);
        if (QTest::currentTestFailed()) return;
        const QMap<QString, QByteArray> before = snapshot(p.folder);
        const QByteArray unsaved = p.saved(stats, qint16(game));
        if (deleted)
            p.prompter.expect(
                {.text = notSaved + u'\n' + p.waiting(), .style = Prompter::Critical, .title = title});
        p.save(stats);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(p.waits());
        QCOMPARE(p.scheduled(), (QList<qint16>{1, 2, 3}));
        if (deleted) {
            QCOMPARE(snapshot(p.folder), before);
            QVERIFY(p.ctx->state.changesMade); // the edits stay, unsaved
        } else {
            QVERIFY(p.saved(stats, qint16(game)) != unsaved);
            QCOMPARE(p.bytes("stats.dah"), TeamFixture::bytesOf(p.ctx->state.statsRecords));
            QVERIFY(!p.ctx->state.changesMade);
        }

        // The file is freed: the next save finishes the delete first.
        p.ops.held = false;
        if (!deleted) {
            if (stats)
                p.control<QPlainTextEdit>(WindowName::frmBatStats, "txtGNotes")->insertPlainText("Again");
            else
                p.dragPlayer(2, 1);
        }
        const QByteArray earlier = p.saved(stats, qint16(game));
        p.prompter.expect(
            {.text = ExpectedTexts::Unfinished + kFinished, .style = Prompter::Exclamation, .title = title});
        if (deleted)
            p.prompter.expect(
                {.text = notSaved + QStringLiteral("\nThe game of Jan. 01, 2003 is no longer in the "
                                                   "schedule: it was deleted."),
                 .style = Prompter::Exclamation,
                 .title = title});
        p.save(stats);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(!p.waits());
        QCOMPARE(p.scheduled(), (QList<qint16>{2, 3}));
        QCOMPARE(gameIdsOf(p.ctx->state.scheduleRecords), (QList<qint16>{2, 3}));
        QCOMPARE(gameIdsOf(p.storedStats()), QList<qint16>{2});
        QVERIFY(!QFileInfo::exists(p.lineupPath(1)));
        QCOMPARE(p.bytes("stats.dah"), TeamFixture::bytesOf(p.ctx->state.statsRecords));
        // The manager's list no longer offers the game.
        const QComboBox* games = stats ? p.control<QComboBox>(WindowName::frmBatStats, "cboGame") : p.combo();
        QCOMPARE(games->count(), stats ? 3 : 2);
        QCOMPARE(p.ctx->state.changesMade, deleted);
        if (!deleted) QVERIFY(p.saved(stats, qint16(game)) != earlier);
        if (stats && !deleted)
            QVERIFY(p.saved(stats, 2).contains("Typed") && p.saved(stats, 2).contains("Again"));
    }

    // File > Exit while the delete waits, with statistics typed and Yes to the save
    // question: another game's are saved and the program ends; the deleted game's are
    // refused with the reason and the program stays open with them, until No drops them.
    void exitWithTypedStatistics_data() {
        QTest::addColumn<int>("game");
        QTest::newRow("another game") << 2;
        QTest::newRow("the deleted game") << 1;
    }
    void exitWithTypedStatistics() {
        QFETCH(int, game);
        Program p(program());
        QVERIFY(p.main);
        QVERIFY(p.deleteGameOne());
        p.editGame(true, game);
        if (QTest::currentTestFailed()) return;
        const QMap<QString, QByteArray> before = snapshot(p.folder);
        const ScriptedPrompter::Box question = {.text = ExpectedTexts::SaveQuestion,
                                                .style = Prompter::YesNo | Prompter::Question,
                                                .title = ExpectedTexts::SaveWarningTitle,
                                                .answer = Prompter::Yes};
        p.prompter.expect(question);
        if (game == 1)
            p.prompter.expect({.text = kStatsNotSaved + u'\n' + p.waiting(),
                               .style = Prompter::Critical,
                               .title = "Game Stats"});
        p.main->mnuExit->trigger();
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        if (game == 2) {
            QTRY_VERIFY(!p.main->isVisible());
            QVERIFY(p.saved(true, 2).contains("Typed"));
            QVERIFY(p.waits());
            return;
        }
        QVERIFY(p.main->isVisible());
        QVERIFY(p.manager(WindowName::frmBatStats));
        QVERIFY(p.ctx->state.changesMade);
        QCOMPARE(snapshot(p.folder), before);

        ScriptedPrompter::Box no = question;
        no.answer = Prompter::No;
        p.prompter.expect(no);
        p.main->mnuExit->trigger();
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.main->isVisible());
        QCOMPARE(snapshot(p.folder), before);
    }
};

QTEST_MAIN(TestWaitingDelete)
#include "tst_waitingdelete.moc"
