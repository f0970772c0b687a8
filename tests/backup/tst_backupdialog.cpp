// The backup and restore dialogs: what they list and open at, the drive and folder
// lists, the last folder, and the backup run with its failures.
#include "BackupFixture.h"
#include "BackupProgram.h"
#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "FailingFileOps.h"
#include "FakeVolumes.h"
#include "FolderSnapshot.h"
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "WaitFor.h"
#include "app/MDIForm1.h"
#include "app/TeamApply.h"
#include "backup/BackupForms.h"
#include "backup/Copydat.h"
#include "backup/FolderList.h"
#include "backup/Restore.h"
#include "common/files/IniFile.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/ChangeRecord.h"
#include "common/recovery/TeamChanges.h"
#include "shell/AppContext.h"
#include "shell/Help.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace BackupDialogs;

namespace {

// Eagles' backup in `folder` cut off while its copy of admin.dah waited for its name.
void cutOffInAdmin(const QString& folder) {
    QVERIFY(QDir().mkpath(folder));
    TeamFixture::writeFile(folder + "/admin.dah", "the earlier admin.dah");
    TeamFixture::writeFile(BackupChange::partIn(folder, "admin.dah"), "the new admin.dah");
    ChangeRecord record;
    record.kind = ChangeRecord::Kind::Backup;
    record.team = "Eagles";
    record.committed = true;
    record.files = {{"admin.dah", Digest::of("the earlier admin.dah"), Digest::of("the new admin.dah")}};
    QVERIFY(record.write(BackupChange::recordIn(folder)));
}

// The record of a Backup run of Eagles into `folder`, cut off.
void runCutOff(const QString& program, const QString& folder) {
    ChangeRecord run;
    run.kind = ChangeRecord::Kind::BackupRun;
    run.run = {{"Eagles", folder, ChangeRecord::RunTeam::State::Begun}};
    QVERIFY(QDir().mkpath(program + "/BACKUP"));
    QVERIFY(run.write(program + "/BACKUP/.backup-1.journal"));
}

} // namespace
using BackupFixture::EaglesCopied;

class TestBackupDialog : public WidgetTest {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void theDialogs_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<WindowName>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("copyButton");
        QTest::addColumn<QString>("copyText");
        QTest::addColumn<QString>("folderList");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("backup") << "mnubt" << WindowName::copydat << "Backup Data" << QSize(391, 365)
                                << "Command1"
                                << "Backup"
                                << "Dir2"
                                << QStringList{"Click Teams to Backup",
                                               "Select Destination then click Backup"};
        QTest::newRow("restore") << "mnuit" << WindowName::restore << "Restore/Import Teams"
                                 << QSize(386, 378) << "Command2"
                                 << "Restore/Import"
                                 << "Dir1"
                                 << QStringList{"Select Teams to Restore/Import  Then click Restore/Import",
                                                "Select Folder to Restore/Import from"};
    }
    void theDialogs() {
        QFETCH(QString, command);
        QFETCH(WindowName, form);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, copyButton);
        QFETCH(QString, copyText);
        QFETCH(QString, folderList);
        QFETCH(QStringList, labels);
        Program p(program());
        p.ctx.registry.show(WindowName::frmTeam);
        p.ctx.state.helpContext = 405;
        p.ctx.mainWindow()->setEnabled(false);
        p.item(qPrintable(command))->trigger();
        auto* dialog = qobject_cast<TeamsCopyDialog*>(p.ctx.registry.find(form));
        QVERIFY(dialog);
        QCOMPARE(p.ctx.registry.openForms(), QStringList{form.text()}); // every other form closed
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(dialog->size(), size);
        QVERIFY(!dialog->isModal());
        QVERIFY(dialog->isWindow());
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(p.ctx.state.helpContext, qint16(HelpContext::BackupRestore));
        QCOMPARE(QStringList({dialog->Label1->text(), dialog->Label2->text()}), labels);
        auto* copy = dialog->findChild<QPushButton*>(copyButton);
        QCOMPARE(copy->text(), copyText);
        QVERIFY(!dialog->l11->isVisible() && !dialog->l12->isVisible());
        QCOMPARE(dialog->l11->palette().color(QPalette::Window), QColor(0, 0, 192));
        QCOMPARE(dialog->l13->text(), QString());
        QCOMPARE(dialog->filelist->selectionMode(), QAbstractItemView::MultiSelection);
        QVERIFY(!dialog->filelist->isSortingEnabled());

        // Tab order from the team list round to Exit; focus starts on the team list.
        QWidget* folders = dialog->findChild<QWidget*>(folderList);
        const QList<QWidget*> order = {dialog->filelist, dialog->Command4, dialog->Command5,
                                       dialog->Drive1,   folders,          copy,
                                       dialog->Command3};
        QTRY_COMPARE(QApplication::focusWidget(), dialog->filelist);
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }

        // Exit closes it; closing gives the main window back and keeps the help context.
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        QTRY_VERIFY(!p.isOpen(form));
        QVERIFY(p.ctx.mainWindow()->isEnabled());
        QCOMPARE(p.ctx.state.helpContext, qint16(HelpContext::BackupRestore));
        QCOMPARE(p.lastFolder(), p.home);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    void closesWhenAnotherWindowBecomesActive_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<WindowName>("form");
        QTest::newRow("backup") << "mnubt" << WindowName::copydat;
        QTest::newRow("restore") << "mnuit" << WindowName::restore;
    }
    void closesWhenAnotherWindowBecomesActive() {
        QFETCH(QString, command);
        QFETCH(WindowName, form);
        Program p(program());
        p.item(qPrintable(command))->trigger();
        QWidget* dialog = p.ctx.registry.find(form);
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!p.isOpen(form));

        p.item(qPrintable(command))->trigger();
        dialog = p.ctx.registry.find(form);
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        p.ctx.mainWindow()->activateWindow();
        QTRY_VERIFY(!p.isOpen(form));
    }

    // Teams are the folders holding an admin.dah, but not BACKUP or Long (exactly those).
    void listsTheTeamsOfTheProgramFolder() {
        Program p(program());
        p.makeTeams();
        QDir().mkpath(p.program + "/ Owls ");
        TeamFixture::writeFile(p.program + "/ Owls /admin.dah", "");
        Copydat* dialog = p.openBackup();
        QCOMPARE(listed(dialog->filelist), (QStringList{"Eagles", "Hawks", "long", "Owls"}));
        QCOMPARE(p.memory.teamNames, (QStringList{"Eagles", "Hawks", "long", " Owls "}));
        QVERIFY(selected(dialog->filelist).isEmpty());

        // A click toggles one team; Select All and Deselect All do all of them.
        clickRow(dialog->filelist, 1);
        clickRow(dialog->filelist, 3);
        QCOMPARE(selected(dialog->filelist), (QStringList{"Hawks", "Owls"}));
        clickRow(dialog->filelist, 1);
        QCOMPARE(selected(dialog->filelist), QStringList{"Owls"});
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QCOMPARE(selected(dialog->filelist), listed(dialog->filelist));
        QTest::mouseClick(dialog->Command5, Qt::LeftButton);
        QCOMPARE(selected(dialog->filelist), QStringList());

        // Moving the destination keeps the list and its selection.
        clickRow(dialog->filelist, 0);
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        QCOMPARE(listed(dialog->filelist), (QStringList{"Eagles", "Hawks", "long", "Owls"}));
        QCOMPARE(selected(dialog->filelist), QStringList{"Eagles"});
    }

    // A program team whose admin.dah is a link, or a folder, is not offered; as the dialog
    // opens, one message in front of it names each such team with its reason, in the words
    // the restore uses. A team folder that is a link is the program's own team and is
    // offered; ordinary folders are not named. Moving the destination says nothing more;
    // the next opening says it again, once.
    void aTeamLeftOutIsNamedOnce() {
        Program p(program());
        p.makeTeams();
        const QString outside = p.home + "/outside";
        TeamFixture::writeFile(outside + "/admin.dah", "Jays admin");
        QDir().mkpath(p.program + "/Jays");
        QVERIFY(QFile::link(outside + "/admin.dah", p.program + "/Jays/admin.dah"));
        QDir().mkpath(p.program + "/Terns/admin.dah");
        QDir().mkpath(outside + "/Kites");
        TeamFixture::writeFile(outside + "/Kites/admin.dah", "Kites admin");
        QVERIFY(QFile::link(outside + "/Kites", p.program + "/Kites"));
        QDir().mkpath(p.backups);
        const ScriptedPrompter::Box told = {.text = "These teams are not listed:\n"
                                                    "Jays: its admin.dah is a link, which is not read.\n"
                                                    "Terns: its admin.dah is a folder, not a file.",
                                            .style = Prompter::Exclamation,
                                            .title = "Backup Data"};
        for (int opening = 1; opening <= 2; ++opening) {
            p.prompter.expect(told);
            Copydat* dialog = p.openBackup();
            QVERIFY(dialog);
            QCOMPARE(listed(dialog->filelist), (QStringList{"Eagles", "Hawks", "Kites", "long"}));
            QCOMPARE(p.memory.teamNames, (QStringList{"Eagles", "Hawks", "Kites", "long"}));
            QVERIFY(postedWorkRan());
            QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
            QCOMPARE(p.prompter.shown.size(), opening);
            QCOMPARE(p.prompter.shown.last().parent.data(), static_cast<QWidget*>(dialog));
            QVERIFY(p.isOpen(WindowName::copydat));

            QVERIFY(clickFolder(dialog->Dir2, p.backups));
            dialog->Drive1->setCurrentIndex(0);
            QVERIFY(postedWorkRan());
            QCOMPARE(p.prompter.shown.size(), opening);
            QVERIFY(p.ctx.registry.close(WindowName::copydat));
        }
    }

    // The whole fixture backed up: exactly the ordinary files, byte for byte.
    void backsUpTheSelectedTeams() {
        Program p(program());
        p.makeTeams();
        const auto before = teamsOf(p.program);
        Copydat* dialog = p.openBackup();
        QCOMPARE(listed(dialog->filelist), (QStringList{"Eagles", "Hawks", "long"}));
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);

        QTRY_VERIFY(!p.isOpen(WindowName::copydat));
        QStringList expected;
        for (const QString& f : EaglesCopied)
            expected << "Eagles/" + f;
        expected << "Hawks/admin.dah"
                 << "Hawks/teammem.dah"
                 << "long/admin.dah";
        expected << "Eagles/"
                 << "Hawks/"
                 << "long/";
        expected.sort();
        QCOMPARE(treeOf(p.backups), expected);
        for (const QString& f : expected)
            if (!f.endsWith(u'/'))
                QCOMPARE(TeamFixture::readFile(p.backups + u'/' + f),
                         TeamFixture::readFile(p.program + u'/' + f));
        QCOMPARE(p.lastFolder(), p.backups);
        QCOMPARE(teamsOf(p.program), before);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    // A second backup into a listed team's folder goes beside it, not into it.
    void backingUpAgain_data() {
        QTest::addColumn<QString>("into");
        QTest::addColumn<QString>("base");
        QTest::newRow("a team's folder") << "Hawks"
                                         << "";
        QTest::newRow("a name holding a team's") << "Eagles-old"
                                                 << "Eagles-old";
    }
    void backingUpAgain() {
        QFETCH(QString, into);
        QFETCH(QString, base);
        Program p(program());
        p.makeTeams();
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QTRY_VERIFY(!p.isOpen(WindowName::copydat));

        QDir().mkpath(p.backups + "/Eagles-old");
        TeamFixture::writeFile(p.program + "/Eagles/teammem.dah", "a new roster");
        TeamFixture::writeFile(p.backups + "/Eagles/extra.txt", "kept");
        dialog = p.openBackup();
        QCOMPARE(dialog->Dir2->path(), p.backups); // opens where the last backup went
        QVERIFY(clickFolder(dialog->Dir2, p.backups + u'/' + into));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QTRY_VERIFY(!p.isOpen(WindowName::copydat));

        const QString b = base.isEmpty() ? p.backups : p.backups + u'/' + base;
        QCOMPARE(TeamFixture::readFile(b + "/Eagles/teammem.dah"), QByteArray("a new roster"));
        QCOMPARE(TeamFixture::readFile(b + "/Hawks/admin.dah"), QByteArray("Hawks admin"));
        QVERIFY(!QFileInfo::exists(p.backups + "/Hawks/Eagles"));
        QCOMPARE(TeamFixture::readFile(p.backups + "/Eagles/extra.txt"), QByteArray("kept"));
        QCOMPARE(p.lastFolder(), b);
    }

    // Either dialog opens where either left off; the backup keeps the folder of its last
    // backup (or of its first closing) for the rest of the run.
    void lastFolder() {
        Program p(program());
        QDir().mkpath(p.backups + "/X");
        QDir().mkpath(p.backups + "/Y");
        QVERIFY(p.lastFolder() == kIniMissing);
        Copydat* backup = p.openBackup();
        QCOMPARE(backup->Dir2->path(), p.home);
        QCOMPARE(backup->Drive1->currentIndex(), 0);
        QVERIFY(clickFolder(backup->Dir2, p.backups));
        QVERIFY(clickFolder(backup->Dir2, p.backups + "/X"));
        QVERIFY(p.ctx.registry.close(WindowName::copydat));
        QCOMPARE(p.lastFolder(), p.backups + "/X");

        Restore* restore = p.openRestore();
        QCOMPARE(restore->Dir1->path(), p.backups + "/X");
        QVERIFY(clickFolder(restore->Dir1, p.backups));
        QVERIFY(clickFolder(restore->Dir1, p.backups + "/Y"));
        QVERIFY(p.ctx.registry.close(WindowName::restore));
        QCOMPARE(p.lastFolder(), p.backups + "/Y");

        backup = p.openBackup();
        QCOMPARE(backup->Dir2->path(), p.backups + "/Y");
        QVERIFY(p.ctx.registry.close(WindowName::copydat));
        QCOMPARE(p.lastFolder(), p.backups + "/X");
    }

    // The folder is kept in Teams.ini; when that cannot be written the user hears of it.
    void aLastFolderThatCannotBeStoredIsTold_data() {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QString>("caption");
        QTest::newRow("backup") << true << "Backup Data";
        QTest::newRow("restore") << false << "Restore/Import Teams";
    }
    void aLastFolderThatCannotBeStoredIsTold() {
        QFETCH(bool, backup);
        QFETCH(QString, caption);
        Program p(program());
        TeamsCopyDialog* dialog = backup ? static_cast<TeamsCopyDialog*>(p.openBackup()) : p.openRestore();
        QVERIFY(dialog);
        const QString teamsIni = p.fx.paths().teamsIni();
        QFile::remove(teamsIni);
        QVERIFY(QDir().mkpath(teamsIni)); // a folder where the file should be
        p.prompter.expect({.text = "The folder " + p.home +
                                   " could not be remembered for the next backup or restore:\n"
                                   "Teams.ini: a folder has its name.",
                           .style = Prompter::Exclamation,
                           .title = caption});
        QVERIFY(p.ctx.registry.closeForm(dialog));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(!p.isOpen(backup ? WindowName::copydat : WindowName::restore));
    }

    // The drive list: the home folder, then the volumes; the dialog opens on the entry
    // holding the last folder, and falls back to home, silently, when it cannot.
    void opensAtTheLastFolder_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("folder");
        QTest::newRow("none") << "" << 0 << "~";
        QTest::newRow("in the home folder") << "~/Backups" << 0 << "~/Backups";
        QTest::newRow("with a trailing slash") << "~/Backups/" << 0 << "~/Backups";
        QTest::newRow("on a stick") << "@stick/Season" << 1 << "@stick/Season";
        QTest::newRow("a stick's root") << "@stick" << 1 << "@stick";
        QTest::newRow("removed from the stick") << "@stick/Gone" << 0 << "~";
        QTest::newRow("on a volume no longer there") << "@gone/Season" << 0 << "~";
        QTest::newRow("held by no entry") << "/nowhere/at/all" << 0 << "~";
        QTest::newRow("a file") << "~/file.txt" << 0 << "~";
    }
    void opensAtTheLastFolder() {
        QFETCH(QString, last);
        QFETCH(int, entry);
        QFETCH(QString, folder);
        Program p(program());
        const QString stick = p.home + "/media/STICK", gone = p.home + "/media/GONE";
        QDir().mkpath(stick + "/Season");
        TeamFixture::writeFile(p.home + "/file.txt", "");
        p.volumes.mounted = {{stick, "STICK"}, {gone, ""}};
        const auto expand = [&](QString s) {
            return s.replace("~", p.home).replace("@stick", stick).replace("@gone", gone);
        };
        if (!last.isEmpty()) p.setLastFolder(expand(last));
        for (bool backup : {true, false}) {
            TeamsCopyDialog* dialog =
                backup ? static_cast<TeamsCopyDialog*>(p.openBackup()) : p.openRestore();
            QCOMPARE(dialog->Drive1->count(), 3);
            QCOMPARE(dialog->Drive1->itemText(0), p.home);
            QCOMPARE(dialog->Drive1->itemText(1), stick + " [STICK]");
            QCOMPARE(dialog->Drive1->itemText(2), gone);
            QCOMPARE(dialog->Drive1->currentIndex(), entry);
            auto* list = dialog->findChild<FolderList*>(backup ? "Dir2" : "Dir1");
            QCOMPARE(list->path(), expand(folder));
            QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
            p.ctx.registry.closeForm(dialog);
            if (!last.isEmpty()) p.setLastFolder(expand(last));
            p.memory.lastFolder.clear();
        }
    }

    // Each volume opens at the folder last opened on it; home always at home; a volume
    // that cannot be read gives way to home.
    void choosingADrive() {
        Program p(program());
        const QString stick = p.home + "/media/STICK";
        QDir().mkpath(stick + "/Season");
        QDir().mkpath(p.backups);
        p.volumes.mounted = {{stick, "STICK"}, {p.home + "/media/GONE", "GONE"}};
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        dialog->Drive1->setCurrentIndex(1);
        QCOMPARE(dialog->Dir2->path(), stick);
        QVERIFY(clickFolder(dialog->Dir2, stick + "/Season"));
        dialog->Drive1->setCurrentIndex(0);
        QCOMPARE(dialog->Dir2->path(), p.home);
        dialog->Drive1->setCurrentIndex(1);
        QCOMPARE(dialog->Dir2->path(), stick + "/Season");
        dialog->Drive1->setCurrentIndex(2);
        QCOMPARE(dialog->Drive1->currentIndex(), 0);
        QCOMPARE(dialog->Dir2->path(), p.home);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));

        // The restore dialog finds the stick where the backup left it.
        QVERIFY(p.ctx.registry.close(WindowName::copydat));
        Restore* restore = p.openRestore();
        restore->Drive1->setCurrentIndex(1);
        QCOMPARE(restore->Dir1->path(), stick + "/Season");
    }

    // The folder list: the folders from the root down, then the subfolders that are not
    // hidden; a click or Return opens one.
    void theFolderList() {
        Program p(program());
        QDir().mkpath(p.backups + "/B");
        QDir().mkpath(p.backups + "/a");
        QDir().mkpath(p.backups + "/.hidden");
        Copydat* dialog = p.openBackup();
        FolderList* list = dialog->Dir2;
        QCOMPARE(folderEntries(list),
                 (QStringList{p.home, p.home + "/Backups", p.home + "/config", p.home + "/program"}));
        QVERIFY(clickFolder(list, p.backups));
        QCOMPARE(folderEntries(list), (QStringList{p.home, p.backups, p.backups + "/a", p.backups + "/B"}));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Backups"));
        QCOMPARE(list->currentRow(), 1);

        // Arrows only move the cursor; Return opens.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->path(), p.backups);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->path(), p.backups + "/a");
        QCOMPARE(folderEntries(list), (QStringList{p.home, p.backups, p.backups + "/a"}));
        QVERIFY(isOpen(p));

        // An ancestor takes the list back up.
        QVERIFY(clickFolder(list, p.home));
        QCOMPARE(list->path(), p.home);
    }

    // The restore list follows its folder; the selection goes with each move.
    void theRestoreListFollowsItsFolder() {
        Program p(program());
        for (const char* t : {"Owls", "Bears"}) {
            QDir().mkpath(p.backups + "/Season/" + t);
            TeamFixture::writeFile(p.backups + "/Season/" + t + "/admin.dah", "");
        }
        TeamFixture::writeFile(p.backups + "/admin.dah", "");
        p.setLastFolder(p.backups + "/Season");
        Restore* dialog = p.openRestore();
        QCOMPARE(listed(dialog->filelist), (QStringList{"Bears", "Owls"}));
        clickRow(dialog->filelist, 1);
        QVERIFY(clickFolder(dialog->Dir1, p.backups + "/Season/Owls"));
        QCOMPARE(listed(dialog->filelist), QStringList());
        QVERIFY(clickFolder(dialog->Dir1, p.backups + "/Season"));
        QCOMPARE(listed(dialog->filelist), (QStringList{"Bears", "Owls"}));
        QCOMPARE(selected(dialog->filelist), QStringList());
    }

    // A team is never copied onto itself.
    void theTeamsOwnFolderIsRefused_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("target");
        QTest::newRow("the program folder") << "program"
                                            << "program/Eagles";
        QTest::newRow("a team folder, by the parent rule") << "program/Eagles"
                                                           << "program/Eagles";
    }
    void theTeamsOwnFolderIsRefused() {
        QFETCH(QString, destination);
        QFETCH(QString, target);
        Program p(program());
        p.makeTeams();
        const auto before = teamsOf(p.program);
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.program));
        if (destination != "program") QVERIFY(clickFolder(dialog->Dir2, p.home + u'/' + destination));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        p.prompter.expect({.text = p.home + u'/' + target +
                                   " is the team's own folder. Please choose a backup folder outside the "
                                   "program folder.",
                           .style = Prompter::Exclamation,
                           .title = "Backup Failed",
                           .beep = false});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(p.isOpen(WindowName::copydat));
        QVERIFY(dialog->Command1->isVisible() && !dialog->l11->isVisible());
        QCOMPARE(teamsOf(p.program), before);
        QCOMPARE(ops(p), 0);
    }

    // A failure stops the run: the teams before it are complete, the one that failed is not
    // there at all, nothing half-written anywhere; the message says what and why, and names
    // each later team of the run, not backed up, unless its backup folder already holds it
    // as it is now.
    void aFailureStopsTheRun_data() {
        QTest::addColumn<int>("failAt"); // the copy that fails: Eagles has eight files, then Hawks'
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("longThere"); // long's backup folder holds long as it is now
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString hawks = ExpectedTexts::neverBegun("Hawks", "a folder in ~/Backups");
        const QString longOne = ExpectedTexts::neverBegun("long", "a folder in ~/Backups");
        QTest::newRow("full disk")
            << 10 << int(FailingFileOps::DiskFull) << false
            << "Disk Full - Please insert a blank formatted disk into ~/Backups/Hawks and try again..\n"
               "teammem.dah: No space left on device.\n\n" +
                   longOne
            << "Disk Full ";
        // The folder the backup goes to is named, not the drive the dialog shows.
        QTest::newRow("full disk in the first team")
            << 1 << int(FailingFileOps::DiskFull) << false
            << "Disk Full - Please insert a blank formatted disk into ~/Backups/Eagles and try again..\n"
               " 2.dah: No space left on device.\n\n" +
                   hawks + "\n\n" + longOne
            << "Disk Full ";
        QTest::newRow("other failure") << 10 << int(FailingFileOps::IoError) << false
                                       << "The team Hawks could not be backed up to ~/Backups/Hawks.\n"
                                          "teammem.dah: Input/output error.\n\n" +
                                              longOne
                                       << "Backup Failed";
        QTest::newRow("in the first team") << 1 << int(FailingFileOps::IoError) << false
                                           << "The team Eagles could not be backed up to ~/Backups/Eagles.\n"
                                              " 2.dah: Input/output error.\n\n" +
                                                  hawks + "\n\n" + longOne
                                           << "Backup Failed";
        QTest::newRow("a later team's backup as it is")
            << 10 << int(FailingFileOps::IoError) << true
            << "The team Hawks could not be backed up to ~/Backups/Hawks.\n"
               "teammem.dah: Input/output error."
            << "Backup Failed";
    }
    void aFailureStopsTheRun() {
        QFETCH(int, failAt);
        QFETCH(int, how);
        QFETCH(bool, longThere);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Program p(program());
        p.makeTeams();
        QStringList backedUp;
        if (longThere) {
            QVERIFY(QDir().mkpath(p.backups + "/long"));
            TeamFixture::writeFile(p.backups + "/long/admin.dah",
                                   TeamFixture::readFile(p.program + "/long/admin.dah"));
            backedUp << "long/"
                     << "long/admin.dah";
        }
        const auto before = teamsOf(p.program);
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        p.ops.failCopy(failAt, FailingFileOps::Failure(how));
        p.prompter.expect(
            {.text = text.replace("~", p.home), .style = Prompter::Question, .title = title, .beep = true});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::copydat));
        QCOMPARE(p.ops.copies, failAt);
        if (failAt > int(EaglesCopied.size())) {
            for (const QString& f : EaglesCopied)
                backedUp << "Eagles/" + f;
            backedUp << "Eagles/";
        }
        backedUp.sort();
        QCOMPARE(treeOf(p.backups), backedUp);
        QCOMPARE(teamsOf(p.program), before);
        QCOMPARE(p.lastFolder(), p.backups);
    }

    // A team whose schedule delete waits is backed up once the delete is finished, and the
    // closing message says so; while it still cannot be finished the team is not backed
    // up, and the failure says why, once.
    void aTeamWhoseDeleteWaits_data() {
        QTest::addColumn<bool>("stillFails");
        QTest::newRow("finished first") << false;
        QTest::newRow("still not to be finished") << true;
    }
    void aTeamWhoseDeleteWaits() {
        QFETCH(bool, stillFails);
        Program p(program());
        const QString eagles = p.fx.makeTeam("Eagles");
        DeleteFixture::writeSeason(eagles, 'e');
        QCOMPARE(DeleteFixture::leaveGameOneWaiting(eagles).done, ScheduleEdit::DeleteResult::Done::Part);
        if (stillFails) p.ops.failMove(1);
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        const QString deleting = DeleteFixture::deleting("Eagles");
        if (stillFails)
            p.prompter.expect(
                {.text = "The team Eagles could not be backed up to " + p.backups + "/Eagles.\nEagles: " +
                         ExpectedTexts::refusedForWaiting(ExpectedTexts::waitingDelete(
                             deleting, eagles, "schedule.dah", "replaced", "Input/output error")),
                 .style = Prompter::Question,
                 .title = "Backup Failed",
                 .beep = true});
        else
            p.prompter.expect({.text = ExpectedTexts::Unfinished + deleting + " has now been finished.",
                               .style = Prompter::Exclamation,
                               .title = "Backup Data"});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::copydat));
        if (stillFails) {
            QVERIFY(!QFileInfo::exists(p.backups + "/Eagles"));
            QVERIFY(QFileInfo::exists(eagles + ".delete.journal"));
            return;
        }
        auto team = snapshot(eagles);
        QCOMPARE(team, DeleteFixture::seasonWithoutGameOne('e'));
        QCOMPARE(snapshot(p.backups + "/Eagles"), team);
    }

    // A backup cut off in the very folder a Backup goes to, whose copy cannot take its name
    // now: the team is not backed up, and one box says so in the words a start uses for that
    // folder, whether a run's record keeps the folder to finish or not (a stick from
    // another computer); the folder is left as it was.
    void aCutOffBackupThatCannotBeFinishedIsToldOnce_data() {
        QTest::addColumn<bool>("watched"); // a run's record keeps the folder to finish
        QTest::newRow("kept by a run's record") << true;
        QTest::newRow("from another computer") << false;
    }
    void aCutOffBackupThatCannotBeFinishedIsToldOnce() {
        QFETCH(bool, watched);
        Program p(program());
        p.fx.makeTeam("Eagles");
        const QString folder = p.backups + "/Eagles";
        cutOffInAdmin(folder);
        if (watched) runCutOff(p.program, folder);
        const auto saved = snapshot(folder);
        p.ops.failMove(1);
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        p.prompter.expect(
            {.text =
                 "The team Eagles could not be backed up to " + folder + ".\n" + folder +
                 ": Backing up Eagles to " + folder +
                 " had not been finished, and it could not be finished now: admin.dah: Input/output error. "
                 "That folder holds the earlier backup's copies of admin.dah, the new copies of the rest "
                 "hidden beside them; a restore from that folder reads the new backup whole. Make that "
                 "folder writable again, or unlock its stick" +
                 (watched ? ": Puckbook looks at it again at the next start, and when Eagles is next backed "
                            "up or restored, and finishes it there once it can."
                          : "."),
             .style = Prompter::Question,
             .title = "Backup Failed",
             .beep = true});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::copydat));
        QCOMPARE(snapshot(folder), saved);
    }

    // A Backup cut off to a stick that is away: a Backup of the team elsewhere says so in its
    // box; the starts after it say nothing while the stick is away, and the first start that
    // finds it finishes it there, and says so once.
    void aStickAwayIsFinishedOnceItIsBack() {
        Program p(program());
        p.fx.makeTeam("Eagles");
        const QString stick = p.home + "/STICK/Eagles";
        runCutOff(p.program, stick);
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        p.prompter.expect(
            {.text = ExpectedTexts::Unfinished + ExpectedTexts::backupNotFound("Eagles", p.home),
             .style = Prompter::Exclamation,
             .title = "Backup Data"});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::copydat));
        QVERIFY(QFileInfo::exists(p.backups + "/Eagles/admin.dah"));
        QVERIFY(TeamChanges::settleAll(p.program, SystemFileOps::instance()).isEmpty());

        // The stick back, its copy waiting for its name.
        cutOffInAdmin(stick);
        QCOMPARE(TeamChanges::settleAll(p.program, SystemFileOps::instance()),
                 QStringList{ExpectedTexts::backupFinished("Eagles", stick)});
        QCOMPARE(snapshot(stick), (QMap<QString, QByteArray>{{"admin.dah", "the new admin.dah"}}));
        QVERIFY(TeamChanges::settleAll(p.program, SystemFileOps::instance()).isEmpty());
        QVERIFY(QDir(p.program + "/BACKUP").entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A destination that cannot be read: the message names the volume, the folder and
    // the reason; nothing is written.
    void anUnreadableDestination() {
        Program p(program());
        p.makeTeams();
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QVERIFY(QDir(p.backups).removeRecursively());
        p.prompter.expect({.text = "Please insert a blank formatted disk into " + p.home +
                                   " and try again..\n" + p.backups + ": No such file or directory.",
                           .style = Prompter::Question,
                           .title = "Registration ",
                           .beep = true});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QTRY_VERIFY(!p.isOpen(WindowName::copydat));
        QCOMPARE(p.ops.copies, 0);
        QVERIFY(!QFileInfo::exists(p.backups));
    }

    // The bar grows by one step per entry, selected or not: with four entries a quarter.
    void theBarStepsPerEntry() {
        Program p(program());
        for (const char* t : {"Bears", "Eagles", "Hawks", "Owls"})
            p.fx.makeTeam(t);
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        clickRow(dialog->filelist, 1);
        clickRow(dialog->filelist, 3);
        const int full = dialog->l11->width();
        QCOMPARE(full, 193);
        QStringList seen;
        p.ops.beforeCopy = [&](const QString& from) {
            seen << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(QFileInfo(from).dir().dirName())
                        .arg(dialog->l11->width())
                        .arg(dialog->l13->text())
                        .arg(dialog->l11->isVisible() && dialog->l12->isVisible())
                        .arg(dialog->Command1->isVisible() || dialog->Command3->isVisible());
        };
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QCOMPARE(seen, (QStringList{"Eagles 97   Copying  Eagles 1 0", "Owls 193   Copying  Owls 1 0"}));
    }

    // Nothing selected: nothing is written, and the dialog keeps no backup folder.
    void nothingSelected() {
        Program p(program());
        p.makeTeams();
        Copydat* dialog = p.openBackup();
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QTRY_VERIFY(!p.isOpen(WindowName::copydat));
        QCOMPARE(treeOf(p.backups), QStringList());
        QCOMPARE(p.lastFolder(), p.backups);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    // The list shows a name without its blanks; the copy uses the folder's real name.
    void aNameWithBlanksKeepsItsFolder() {
        Program p(program());
        TeamFixture::writeFile(p.fx.makeTeam(" Hawks") + "teammem.dah", "blank");
        p.fx.makeTeam("Hawks");
        Copydat* dialog = p.openBackup();
        QCOMPARE(listed(dialog->filelist), (QStringList{"Hawks", "Hawks"}));
        QVERIFY(clickFolder(dialog->Dir2, p.backups));
        clickRow(dialog->filelist, 0);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QTRY_VERIFY(!p.isOpen(WindowName::copydat));
        QCOMPARE(treeOf(p.backups), (QStringList{" Hawks/", " Hawks/admin.dah", " Hawks/teammem.dah"}));
    }

private:
    static bool isOpen(Program& p) { return p.isOpen(WindowName::copydat); }
    static int ops(Program& p) { return p.ops.copies + p.ops.moves; }
};

QTEST_MAIN(TestBackupDialog)
#include "tst_backupdialog.moc"
