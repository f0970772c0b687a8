// The restore dialog's Restore/Import: the confirmation, the run, its closing message and
// the no-team state after it.
#include "BackupProgram.h"
#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "FolderSnapshot.h"
#include "RightsBind.h"
#include "WaitFor.h"
#include "app/Filefrm.h"
#include "app/MDIForm1.h"
#include "app/TeamApply.h"
#include "backup/FolderList.h"
#include "backup/Restore.h"
#include "common/files/IniFile.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/ChangeRecord.h"
#include "common/team/StartupLoader.h"
#include "schedule/ScheduleEdit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace BackupDialogs;

namespace {

const QString Title = QStringLiteral("Puckbook Restore Utility");
const QStringList OtherFiles = {"fields.dah", "playercnt.dah", "schedule.dah", "stats.dah"};

// A team folder from records: its team information and roster, the other four files with
// bytes of their own, and lineup files.
void writeTeam(const QString& folder, const QString& tag, const QStringList& players,
               const QStringList& lineups) {
    QDir().mkpath(folder);
    TeamFixture::writeFile(folder + "/admin.dah", encodeRecord(TeamFixture::teamInfo("Eagles")));
    QList<PlayerRecord> roster;
    for (const QString& name : players)
        roster.append(TeamFixture::player(name, tag, qint16(roster.size() + 1)));
    TeamFixture::writeFile(folder + "/teammem.dah", TeamFixture::bytesOf(roster));
    for (const QString& f : OtherFiles)
        TeamFixture::writeFile(folder + u'/' + f, QByteArray());
    for (const QString& f : lineups)
        TeamFixture::writeFile(folder + u'/' + f, tag.toLatin1() + " lineup" + f.toLatin1());
}

// The program folder's active Eagles and the backups of Eagles, Hawks and "a\b".
struct Restoring : Program {
    explicit Restoring(TestProgram& test) : Program(test, true) {
        eagles = program + "/Eagles";
        writeTeam(eagles, "Old", {"Olga"}, {" 2.dah", " 7.dah"});
        TeamFixture::writeFile(eagles + "/notes.txt", "program notes");
        fx.activate("Eagles");
        QVERIFY(TeamApply::apply(ctx, "Eagles", eagles));
        ctx.registry.closeAllExcept(WindowName::MDIForm1);

        writeTeam(backups + "/Eagles", "New", {"Nadia", "Nils"}, {" 2.dah"});
        TeamFixture::writeFile(backups + "/Eagles/readme.txt", "backup readme");
        QDir().mkpath(backups + "/Hawks");
        TeamFixture::writeFile(backups + "/Hawks/ADMIN.DAH", encodeRecord(TeamFixture::teamInfo("Hawks")));
        TeamFixture::writeFile(backups + "/Hawks/TEAMMEM.DAH", "Hawks roster");
        QDir().mkpath(backups + "/a\\b");
        TeamFixture::writeFile(backups + "/a\\b/admin.dah", "");
        setLastFolder(backups);
    }

    // Opens the dialog at the backups, selects every team and clicks Restore/Import.
    Restore* restoreAll() {
        Restore* dialog = openRestore();
        if (!dialog) return nullptr;
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        return dialog;
    }
    void expectConfirmation(const QString& folder, int answer) {
        prompter.expect({.text = "Are you sure you want to restore from " + folder,
                         .style = Prompter::YesNo | Prompter::Critical | Prompter::DefaultButton2,
                         .title = Title,
                         .answer = answer,
                         .beep = false});
    }
    // Each team's line of the closing message, ended as a sentence.
    static QString sentences(const QStringList& teams) {
        QStringList lines;
        for (const QString& t : teams)
            lines << (t.endsWith(u'.') ? t : t + u'.');
        return lines.join(u'\n');
    }
    // The closing message of a run that replaced nothing: the teams not restored.
    void expectNotRestored(const QStringList& teams) {
        prompter.expect({.text = "These teams were not restored:\n" + sentences(teams),
                         .style = Prompter::Exclamation,
                         .title = Title,
                         .beep = false});
    }
    // The closing message of a run that replaced files: the teams not restored, and the
    // folder that keeps what was replaced.
    void expectNotRestoredAndKept(const QStringList& teams, const QString& safety) {
        prompter.expect({.text = "These teams were not restored:\n" + sentences(teams) +
                                 "\n\nThe files that the restore replaced are kept in " + safety + ".",
                         .style = Prompter::Exclamation,
                         .title = Title,
                         .beep = false});
    }
    QString title() { return ctx.mainWindow()->windowTitle(); }

    QString eagles;
};

} // namespace

class TestRestoreDialog : public WidgetTest {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Yes: each team's ".dah" files replaced by the backup's or imported, the files
    // replaced kept, the name that cannot be a folder told; then no team is loaded until
    // one is applied.
    void restoresAfterYes() {
        Restoring p(program());
        const auto oldEagles = snapshot(p.eagles);
        QCOMPARE(p.title(), QStringLiteral("Zududi Puckbook Version 5.11 \\Eagles\\"));
        Restore* dialog = p.openRestore();
        QCOMPARE(listed(dialog->filelist), (QStringList{"a\\b", "Eagles", "Hawks"}));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        p.expectConfirmation(p.backups, Prompter::Yes);
        const QString safety = p.program + "/BACKUP/restore-20260315-103000";
        p.expectNotRestoredAndKept({"a\\b: the name cannot be a team's folder name"}, safety);
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::restore));

        QStringList eagles = {" 2.dah", " 7.dah", "admin.dah", "notes.txt", "teammem.dah"};
        eagles += OtherFiles;
        eagles.sort();
        QCOMPARE(treeOf(p.eagles), eagles);
        for (const QString& f : eagles)
            if (f != "notes.txt" && f != " 7.dah")
                QCOMPARE(TeamFixture::readFile(p.eagles + u'/' + f),
                         TeamFixture::readFile(p.backups + "/Eagles/" + f));
        // The game lineup that the backup does not hold stays, as does the note.
        QCOMPARE(TeamFixture::readFile(p.eagles + "/ 7.dah"), oldEagles.value(" 7.dah"));
        QCOMPARE(TeamFixture::readFile(p.eagles + "/notes.txt"), QByteArray("program notes"));
        auto oldSet = oldEagles;
        oldSet.remove("notes.txt");
        oldSet.remove(" 7.dah");
        QCOMPARE(snapshot(safety + "/Eagles"), oldSet);
        QCOMPARE(treeOf(p.program + "/Hawks"), (QStringList{"admin.dah", "teammem.dah"}));
        QCOMPARE(TeamFixture::readFile(p.program + "/Hawks/teammem.dah"), QByteArray("Hawks roster"));
        QCOMPARE(QDir(p.program).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"BACKUP", "Eagles", "Hawks"}));
        QCOMPARE(p.lastFolder(), p.backups);

        // No team: empty tables, the title without a team, Teams.ini still naming Eagles.
        QCOMPARE(p.ctx.state.noTeam, true);
        QCOMPARE(p.ctx.state.dataFolder, QString());
        QCOMPARE(p.ctx.state.playerCount(), 0);
        QCOMPARE(p.title(), QStringLiteral("Zududi Puckbook Version 5.11 "));
        QCOMPARE(GetIniValue(p.fx.paths().teamsIni(), "TEAMS", "TEAMNAME"), QStringLiteral("\\Eagles\\"));

        // Every manager command asks for a team until one is applied; nothing is written.
        const auto restored = snapshot(p.eagles);
        for (int i = 0; i < 2; ++i) {
            p.item("mnuteam")->trigger();
            QCOMPARE(p.ctx.registry.openForms(), QStringList{"filefrm"});
            QVERIFY(p.ctx.registry.close(WindowName::filefrm));
        }
        QCOMPARE(snapshot(p.eagles), restored);

        // Apply: the Team Manager shows the restored roster.
        p.item("mnuteam")->trigger();
        auto* files = qobject_cast<Filefrm*>(p.ctx.registry.find(WindowName::filefrm));
        QVERIFY(files);
        files->filelist->setCurrentItem(files->filelist->findItems("Eagles", Qt::MatchExactly).front(),
                                        QItemSelectionModel::ClearAndSelect);
        QTest::mouseClick(files->Command4, Qt::LeftButton);
        QWidget* manager = p.ctx.registry.find(WindowName::frmTeam);
        QVERIFY(manager);
        const QStringList roster = listed(manager->findChild<QListWidget*>("lstTeam"));
        QCOMPARE(roster.size(), 2);
        QVERIFY(roster.join(u' ').contains("Nadia"));
        QCOMPARE(p.ctx.state.noTeam, false);
    }

    // No (also Return, No being the default): nothing changes.
    void noLeavesEverything() {
        Restoring p(program());
        const auto before = teamsOf(p.program);
        p.expectConfirmation(p.backups, Prompter::No);
        QVERIFY(p.restoreAll());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::restore));
        QCOMPARE(teamsOf(p.program), before);
        QCOMPARE(p.title(), QStringLiteral("Zududi Puckbook Version 5.11 \\Eagles\\"));
        QCOMPARE(p.ctx.state.noTeam, false);
        QCOMPARE(p.ctx.state.playerCount(), 1);
        p.item("mnuteam")->trigger();
        QVERIFY(p.isOpen(WindowName::frmTeam));
        QVERIFY(!p.isOpen(WindowName::filefrm));
    }

    // An empty list and Yes: "No Data Found..", then no team all the same.
    void anEmptyListFindsNoData() {
        Restoring p(program());
        QDir().mkpath(p.backups + "/Empty");
        p.setLastFolder(p.backups + "/Empty");
        const auto before = teamsOf(p.program);
        p.expectConfirmation(p.backups + "/Empty", Prompter::Yes);
        p.prompter.expect({.text = "No Data Found..",
                           .style = Prompter::Question,
                           .title = "Registration ",
                           .answer = Prompter::Ok,
                           .beep = true});
        QVERIFY(p.restoreAll());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::restore));
        QCOMPARE(teamsOf(p.program), before);
        QCOMPARE(p.ctx.state.noTeam, true);
        QCOMPARE(p.ctx.state.dataFolder, QString());
        QCOMPARE(p.title(), QStringLiteral("Zududi Puckbook Version 5.11 "));
        QCOMPARE(p.lastFolder(), p.backups + "/Empty");
    }

    // Nothing selected and Yes: nothing copied, no message, no team.
    void nothingSelected() {
        Restoring p(program());
        const auto before = teamsOf(p.program);
        Restore* dialog = p.openRestore();
        p.expectConfirmation(p.backups, Prompter::Yes);
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::restore));
        QCOMPARE(teamsOf(p.program), before);
        QCOMPARE(p.ctx.state.noTeam, true);
    }

    // The program's own folder is refused before the question; the dialog stays.
    void theProgramFolderIsRefused() {
        Restoring p(program());
        p.setLastFolder(p.program);
        const auto before = teamsOf(p.program);
        Restore* dialog = p.openRestore();
        QCOMPARE(listed(dialog->filelist), QStringList{"Eagles"});
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        p.prompter.expect({.text = "Teams cannot be restored from the program's own folder.",
                           .style = Prompter::Exclamation,
                           .title = Title,
                           .beep = false});
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(p.isOpen(WindowName::restore));
        QVERIFY(dialog->Command2->isVisible() && !dialog->l11->isVisible());
        QCOMPARE(teamsOf(p.program), before);
        QCOMPARE(p.ctx.state.noTeam, false);
    }

    // Between the list and the click, the backup's team information and schedule of Eagles
    // became links to files outside it, and the backup's Owls became a link to a team
    // folder elsewhere: those are named with their reasons and left exactly as they were,
    // the sound team is restored. Opened again, the list offers neither Eagles nor Owls,
    // and the opening message names both.
    void aTeamWhoseBackupHoldsLinksIsNotRestored() {
        Restoring p(program());
        const QString outside = p.home + "/outside";
        QDir().mkpath(outside + "/team");
        TeamFixture::writeFile(outside + "/team/admin.dah", encodeRecord(TeamFixture::teamInfo("Owls")));
        QDir().mkpath(p.backups + "/Owls");
        TeamFixture::writeFile(p.backups + "/Owls/admin.dah", encodeRecord(TeamFixture::teamInfo("Owls")));
        const auto before = snapshot(p.eagles);
        Restore* dialog = p.openRestore();
        QCOMPARE(listed(dialog->filelist), (QStringList{"a\\b", "Eagles", "Hawks", "Owls"}));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        for (const QString f : {"admin.dah", "schedule.dah"}) {
            TeamFixture::writeFile(outside + u'/' + f, "outside " + f.toLatin1());
            QFile::remove(p.backups + "/Eagles/" + f);
            QVERIFY(QFile::link(outside + u'/' + f, p.backups + "/Eagles/" + f));
        }
        QVERIFY(QDir(p.backups + "/Owls").removeRecursively());
        QVERIFY(QFile::link(outside + "/team", p.backups + "/Owls"));
        const auto outsideBefore = snapshot(outside);
        p.expectConfirmation(p.backups, Prompter::Yes);
        p.expectNotRestored({"a\\b: the name cannot be a team's folder name",
                             "Eagles: its backup holds files that are not read: admin.dah (a link), "
                             "schedule.dah (a link)",
                             "Owls: its folder is a link, which is not read"});
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::restore));
        QCOMPARE(snapshot(p.eagles), before);
        QCOMPARE(treeOf(p.program + "/Hawks"), (QStringList{"admin.dah", "teammem.dah"}));
        QCOMPARE(QDir(p.program).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"Eagles", "Hawks"}));
        QCOMPARE(snapshot(outside), outsideBefore);
        QCOMPARE(p.ctx.state.noTeam, true);

        p.prompter.expect({.text = "These teams are not listed:\n"
                                   "Eagles: its admin.dah is a link, which is not read.\n"
                                   "Owls: its folder is a link, which is not read.",
                           .style = Prompter::Exclamation,
                           .title = Title});
        dialog = p.openRestore();
        QCOMPARE(listed(dialog->filelist), (QStringList{"a\\b", "Hawks"}));
        QVERIFY(postedWorkRan());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    // A backup's team folder that is itself a link is named as the folder opens and not
    // offered: Select All and Yes restore the others, and the closing message does not
    // name it as refused.
    void aLinkedTeamFolderIsNamedAndNotOffered() {
        Restoring p(program());
        const QString outside = p.home + "/outside";
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir().rename(p.backups + "/Hawks", outside + "/Hawks"));
        QVERIFY(QFile::link(outside + "/Hawks", p.backups + "/Hawks"));
        p.prompter.expect(
            {.text = "These teams are not listed:\nHawks: its folder is a link, which is not read.",
             .style = Prompter::Exclamation,
             .title = Title});
        Restore* dialog = p.openRestore();
        QCOMPARE(listed(dialog->filelist), (QStringList{"a\\b", "Eagles"}));
        QVERIFY(postedWorkRan());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        p.expectConfirmation(p.backups, Prompter::Yes);
        p.expectNotRestoredAndKept({"a\\b: the name cannot be a team's folder name"},
                                   p.program + "/BACKUP/restore-20260315-103000");
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::restore));
        QCOMPARE(QDir(p.program).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"BACKUP", "Eagles"}));
        QCOMPARE(TeamFixture::readFile(p.eagles + "/teammem.dah"),
                 TeamFixture::readFile(p.backups + "/Eagles/teammem.dah"));
    }

    // A backup folder whose team's admin.dah is a link, or a folder, or whose team folder
    // is itself a link, does not list that team; as the folder opens, one message in front
    // of the dialog names each such team with its reason (once, though the dialog fills its
    // list twice as it loads). Ordinary folders, linked or not, are not named. Opening
    // another folder and then this one says it again.
    void aTeamLeftOutIsNamedOnce() {
        Restoring p(program());
        const QString outside = p.home + "/outside";
        TeamFixture::writeFile(outside + "/admin.dah", encodeRecord(TeamFixture::teamInfo("Owls")));
        QDir().mkpath(p.backups + "/Owls");
        QVERIFY(QFile::link(outside + "/admin.dah", p.backups + "/Owls/admin.dah"));
        QDir().mkpath(p.backups + "/Loons");
        QVERIFY(QFile::link(p.backups + "/gone", p.backups + "/Loons/ADMIN.DAH")); // a link to nothing
        QDir().mkpath(p.backups + "/Jays/admin.dah");
        QDir().mkpath(outside + "/Kites");
        TeamFixture::writeFile(outside + "/Kites/admin.dah", encodeRecord(TeamFixture::teamInfo("Kites")));
        QVERIFY(QFile::link(outside + "/Kites", p.backups + "/Kites"));
        QDir().mkpath(p.backups + "/Pictures");
        TeamFixture::writeFile(p.backups + "/Pictures/team.jpg", "picture");
        QVERIFY(QFile::link(p.backups + "/Pictures", p.backups + "/Photos")); // no team in it
        const ScriptedPrompter::Box told = {.text = "These teams are not listed:\n"
                                                    "Jays: its admin.dah is a folder, not a file.\n"
                                                    "Kites: its folder is a link, which is not read.\n"
                                                    "Loons: its ADMIN.DAH is a link, which is not read.\n"
                                                    "Owls: its admin.dah is a link, which is not read.",
                                            .style = Prompter::Exclamation,
                                            .title = Title};
        p.prompter.expect(told);
        Restore* dialog = p.openRestore();
        QVERIFY(dialog);
        QCOMPARE(listed(dialog->filelist), (QStringList{"a\\b", "Eagles", "Hawks"}));
        QVERIFY(postedWorkRan());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.prompter.shown.size(), 1);
        QCOMPARE(p.prompter.shown.last().parent.data(), static_cast<QWidget*>(dialog));
        QVERIFY(p.isOpen(WindowName::restore));

        // The open folder chosen again: nothing more.
        QVERIFY(clickFolder(dialog->Dir1, p.backups));
        QVERIFY(postedWorkRan());
        QCOMPARE(p.prompter.shown.size(), 1);

        // Another folder, then the backups again: said again, once.
        QVERIFY(clickFolder(dialog->Dir1, p.home));
        QVERIFY(postedWorkRan());
        QCOMPARE(p.prompter.shown.size(), 1);
        p.prompter.expect(told);
        QVERIFY(clickFolder(dialog->Dir1, p.backups));
        QVERIFY(postedWorkRan());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.prompter.shown.size(), 2);
        QCOMPARE(listed(dialog->filelist), (QStringList{"a\\b", "Eagles", "Hawks"}));
    }

    // The Schedule Manager's delete of game 1 stopped at its last rename, its record
    // waiting; then, in the same run, Restore of that team and Yes. The restore settles the
    // delete first and says so, then replaces the team's set; or, while the delete still
    // cannot be finished (the rename fails again, or the volume turned read-only), leaves
    // the team as it is and says why, once. The next start keeps what the restore wrote
    // byte for byte, or tries the delete again and says so, once; a start that finishes it
    // says that, and the one after it says nothing.
    void aDeleteThatWaitsIsSettledBeforeTheRestore_data() {
        QTest::addColumn<QString>("stillFails"); // why the delete cannot be finished yet; "": it can
        QTest::newRow("finished first") << "";
        QTest::newRow("the rename failing again") << "Input/output error";
        QTest::newRow("a volume turned read-only") << "Permission denied";
    }
    void aDeleteThatWaitsIsSettledBeforeTheRestore() {
        QFETCH(QString, stillFails);
        const bool readOnly = stillFails == "Permission denied";
        if (const QString why = RightsBind::unavailable(); readOnly && !why.isEmpty()) QSKIP(qPrintable(why));
        Restoring p(program());
        DeleteFixture::writeSeason(p.eagles, 'e');
        DeleteFixture::writeSeason(p.backups + "/Eagles", 'b');
        QVERIFY(TeamApply::apply(p.ctx, "Eagles", p.eagles));
        p.ctx.registry.closeAllExcept(WindowName::MDIForm1);
        p.ops.failMove(2); // schedule.dah's rename, once stats.dah took the new statistics
        if (!stillFails.isEmpty() && !readOnly) p.ops.failMove(3); // the restore's try to finish it
        QCOMPARE(ScheduleEdit::remove(p.ctx.state, 0, p.ops).done, ScheduleEdit::DeleteResult::Done::Part);
        const auto waiting = snapshot(p.eagles);
        const auto backup = snapshot(p.backups + "/Eagles");
        std::unique_ptr<RightsBind> rights;
        if (readOnly) {
            QVERIFY(QFile::setPermissions(p.eagles, QFile::ReadOwner | QFile::ExeOwner));
            rights = std::make_unique<RightsBind>();
        }

        Restore* dialog = p.openRestore();
        QVERIFY(dialog);
        clickRow(dialog->filelist, int(listed(dialog->filelist).indexOf("Eagles")));
        QCOMPARE(selected(dialog->filelist), QStringList{"Eagles"});
        p.expectConfirmation(p.backups, Prompter::Yes);
        const QString deleting = DeleteFixture::deleting("Eagles");
        const QString stillWaiting =
            ExpectedTexts::waitingDelete(deleting, p.eagles, "schedule.dah", "replaced", stillFails);
        const QString safety = p.program + "/BACKUP/restore-20260315-103000";
        if (!stillFails.isEmpty())
            p.expectNotRestored({"Eagles: " + ExpectedTexts::refusedForWaiting(stillWaiting)});
        else
            p.prompter.expect(
                {.text = ExpectedTexts::Unfinished + deleting +
                         " has now been finished.\n\nThe files that the restore replaced are kept in " +
                         safety + ".",
                 .style = Prompter::Exclamation,
                 .title = Title,
                 .beep = false});
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::restore));

        // The team as the restore left it: the backup's set in place of the team's files of
        // those names, the team's other files as they were; or, refused, as it waited.
        auto restored = waiting;
        restored.remove(".delete.journal");
        restored.remove("schedule.dap");
        if (!stillFails.isEmpty()) {
            QCOMPARE(snapshot(p.eagles), waiting);
            restored.insert("schedule.dah", waiting.value("schedule.dap")); // as the next start leaves it
        } else {
            for (auto f = backup.cbegin(); f != backup.cend(); ++f)
                if (f.key().endsWith(".dah")) restored.insert(f.key(), f.value());
            QCOMPARE(snapshot(p.eagles), restored);
        }

        // A start while the volume is still read-only tries the delete again, and says so once.
        const QString started = ExpectedTexts::Unfinished;
        if (readOnly) {
            TeamState state;
            QCOMPARE(StartupLoader::run(state, p.fx.paths(), program().clock).problems,
                     started + stillWaiting);
            QCOMPARE(snapshot(p.eagles), waiting);
            rights.reset();
            QVERIFY(QFile::setPermissions(p.eagles, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }

        // The next start: nothing more is done over the restored files; a delete that waited
        // is finished now, and that is all it says.
        TeamState state;
        const StartupLoader::Result next = StartupLoader::run(state, p.fx.paths(), program().clock);
        QVERIFY(next.teamLoaded);
        QCOMPARE(next.problems,
                 stillFails.isEmpty() ? QString() : started + deleting + " has now been finished.");
        QCOMPARE(snapshot(p.eagles), restored);
        QCOMPARE(state.scheduleCount(), stillFails.isEmpty() ? 3 : 2);
        QCOMPARE(TeamFixture::readFile(p.eagles + "/ 1.dah"),
                 stillFails.isEmpty() ? backup.value(" 1.dah") : QByteArray());
        TeamState again;
        QCOMPARE(StartupLoader::run(again, p.fx.paths(), program().clock).problems, QString());
        QCOMPARE(snapshot(p.eagles), restored);
    }

    // A team taken from a folder where a backup had been cut off is told as restored or
    // imported, from that folder, under no warning header: none of the coach's files was
    // left unfinished. So too from a read-only stick whose folder a run's record keeps to
    // finish: the team's own line tells it, once.
    void aTeamFromACutOffBackupIsToldAsDone_data() {
        QTest::addColumn<QString>("team");
        QTest::addColumn<bool>("whileReplacing"); // the backup cut off once it replaced files
        QTest::addColumn<bool>("waits");          // a run's record keeps the folder, read-only, to finish
        QTest::newRow("restored, the backup cut off while it replaced files") << "Eagles" << true << false;
        QTest::newRow("imported, the backup cut off before it replaced any") << "Hawks" << false << false;
        QTest::newRow("restored from a read-only stick whose folder waits") << "Eagles" << true << true;
        QTest::newRow("restored from a folder that waits, cut off before its record")
            << "Eagles" << false << true;
    }
    void aTeamFromACutOffBackupIsToldAsDone() {
        QFETCH(QString, team);
        QFETCH(bool, whileReplacing);
        QFETCH(bool, waits);
        if (const QString why = RightsBind::unavailable(); waits && !why.isEmpty()) QSKIP(qPrintable(why));
        Restoring p(program());
        const QString folder = p.backups + u'/' + team;
        const QString admin = team == "Hawks" ? "ADMIN.DAH" : "admin.dah";
        ChangeRecord record;
        record.kind = ChangeRecord::Kind::Backup;
        record.team = team;
        record.committed = whileReplacing;
        const Digest now = *Digest::ofFile(folder + u'/' + admin);
        // Renamed already, or still to be copied.
        record.files.append({admin, whileReplacing ? Digest::of("the earlier admin.dah") : now,
                             whileReplacing ? now : Digest::of("the new admin.dah")});
        if (waits && !whileReplacing)
            TeamFixture::writeFile(BackupChange::partIn(folder, admin), "the new admin.dah");
        else
            QVERIFY(record.write(BackupChange::recordIn(folder)));
        if (waits) {
            ChangeRecord run;
            run.kind = ChangeRecord::Kind::BackupRun;
            run.run = {{team, folder, ChangeRecord::RunTeam::State::Begun}};
            QVERIFY(QDir().mkpath(p.program + "/BACKUP"));
            QVERIFY(run.write(p.program + "/BACKUP/.backup-1.journal"));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const auto saved = snapshot(folder);
        std::unique_ptr<RightsBind> rights;
        if (waits) rights = std::make_unique<RightsBind>();

        Restore* dialog = p.openRestore();
        QVERIFY(dialog);
        clickRow(dialog->filelist, int(listed(dialog->filelist).indexOf(team)));
        p.expectConfirmation(p.backups, Prompter::Yes);
        const QString safety = p.program + "/BACKUP/restore-20260315-103000";
        p.prompter.expect(
            {.text =
                 ExpectedTexts::takenFromCutOffBackup(team, team == "Hawks" ? "imported" : "restored", folder,
                                                      whileReplacing) +
                 (team == "Hawks" ? QString()
                                  : "\n\nThe files that the restore replaced are kept in " + safety + "."),
             .style = Prompter::Information,
             .title = Title,
             .beep = false});
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        rights.reset();
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(TeamFixture::readFile(p.program + u'/' + team + "/admin.dah"),
                 TeamFixture::readFile(folder + u'/' + admin));
        QCOMPARE(snapshot(folder), saved);
    }

    // A failure in one team: that team as it was, named in the message; the others
    // restored. The bar and the status line as the run goes.
    void aFailedTeamIsToldAndTheOthersRestored() {
        Restoring p(program());
        const auto before = snapshot(p.eagles);
        Restore* dialog = p.openRestore();
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        p.ops.failCopy(3, FailingFileOps::DiskFull); // Eagles' third file
        QStringList seen;
        p.ops.beforeCopy = [&](const QString& from) {
            if (QFileInfo(from).fileName().compare("admin.dah", Qt::CaseInsensitive) == 0)
                seen << QStringLiteral("%1|%2|%3")
                            .arg(dialog->l13->text())
                            .arg(dialog->l11->width())
                            .arg(dialog->Command2->isVisible() || dialog->Command3->isVisible());
        };
        p.expectConfirmation(p.backups, Prompter::Yes);
        p.expectNotRestored({"a\\b: the name cannot be a team's folder name",
                             "Eagles: the disk is full (fields.dah: No space left on device)"});
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(snapshot(p.eagles), before);
        QCOMPARE(treeOf(p.program + "/Hawks"), (QStringList{"admin.dah", "teammem.dah"}));
        QVERIFY(!QFileInfo::exists(p.program + "/BACKUP"));
        QCOMPARE(seen, (QStringList{"  Copying from " + p.backups + " Eagles|129|0",
                                    "  Copying from " + p.backups + " Hawks|193|0"}));
        QCOMPARE(p.ctx.state.noTeam, true);
    }
};

QTEST_MAIN(TestRestoreDialog)
#include "tst_restoredialog.moc"
