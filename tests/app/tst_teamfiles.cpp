// The team files dialog: listing, adding, deleting and applying teams.
#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "RightsBind.h"
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "TeamsDialog.h"
#include "WaitFor.h"
#include "WidgetTest.h"
#include "app/Filefrm.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "app/TeamApply.h"
#include "common/files/IniFile.h"
#include "common/recovery/ChangeRecord.h"
#include "common/team/StartupLoader.h"
#include "common/widgets/WidgetPrompter.h"
#include "shell/WindowHelpers.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QStringList SixFiles = {"admin.dah",    "fields.dah", "playercnt.dah",
                              "schedule.dah", "stats.dah",  "teammem.dah"};

using TeamsDialog::activeTeamValue;
using TeamsDialog::listed;

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList folders(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The test's program on a program folder without teams, its managers stand-ins.
struct Program : ProgramHarness {
    explicit Program(TestProgram& p) : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        p.withoutTeamFolder();
        StandInForm::registerAs(*ctx, ManagerForms, &log);
        ctx->state.noTeam = true;
    }

    // Opens the dialog in a mode, over a visible main window.
    Filefrm* open(int mode) {
        MDIForm1* main = ctx->mainWindow();
        ctx->registry.closeAllExcept(WindowName::MDIForm1);
        main->show();
        ctx->state.teamFormMode = qint16(mode);
        auto* dialog = qobject_cast<Filefrm*>(ctx->registry.show(WindowName::filefrm));
        return dialog;
    }
    void select(Filefrm* dialog, const QString& name) { TeamsDialog::select(dialog, name); }
    bool dialogOpen() const { return ctx->registry.find(WindowName::filefrm) != nullptr; }

    // The team Eagles with DeleteFixture's season, active.
    QString makeSeason() {
        const QString folder = fx.makeTeam("Eagles");
        DeleteFixture::writeSeason(folder, 'e');
        fx.activate("Eagles");
        return folder;
    }
    // Teams > Delete of `name`, and Ok: nothing more is said.
    void deleteTeam(const QString& name) {
        Filefrm* dialog = open(3);
        select(dialog, name);
        prompter.expect({.text = "Are you sure you want to delete  " + name,
                         .style = Prompter::OkCancel | Prompter::Question | Prompter::DefaultButton2,
                         .title = QStringLiteral("Delete Team"),
                         .answer = Prompter::Ok});
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
    }
    // Teams > Add of `name`: made and applied without a word.
    void addTeam(const QString& name) {
        Filefrm* dialog = open(2);
        dialog->Text1->setText(name);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
        QCOMPARE(ctx->state.dataFolder, fx.paths().teamFolder(name));
    }
    // Two starts: each opens the team as it is and says nothing; the team's files keep
    // their bytes.
    void startTwiceOver(const QString& folder) {
        const QMap<QString, QByteArray> before = snapshot(folder);
        for (int start = 0; start < 2; ++start) {
            TeamState state;
            const StartupLoader::Result started = StartupLoader::run(state, fx.paths(), clock);
            QVERIFY(started.teamLoaded);
            QCOMPARE(started.problems, QString());
            QCOMPARE(snapshot(folder), before);
        }
    }
};

} // namespace

class TestTeamFiles : public WidgetTest {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void listsTheFoldersHoldingTeamInformation() {
        Program p(program());
        p.fx.makeTeam("Hawks");
        p.fx.makeTeam("eagles");
        p.fx.makeTeam("Bears");
        p.fx.makeTeam("<BACKUP>");
        QDir(p.fx.paths().programFolder).mkpath("NoTeamHere");
        TeamFixture::writeFile(p.fx.paths().programFolder + "/NoTeamHere/teammem.dah", "x");
        TeamFixture::writeFile(p.fx.paths().programFolder + "/admin.dah", "");
        Filefrm* dialog = p.open(1);
        QCOMPARE(listed(dialog), (QStringList{"Bears", "eagles", "Hawks"}));
        QVERIFY(dialog->filelist->selectedItems().isEmpty());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Teams"));
    }

    void modes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("select") << 1 << "Command4"
                                << "Select Team then Click Apply";
        QTest::newRow("add") << 2 << "Command1"
                             << "Type in Team Name then Click Add";
        QTest::newRow("delete") << 3 << "Command3"
                                << "Select Team to Remove then Click Delete";
    }
    void modes() {
        QFETCH(int, mode);
        QFETCH(QString, button);
        QFETCH(QString, prompt);
        Program p(program());
        p.fx.makeTeam("Eagles");
        Filefrm* dialog = p.open(mode);
        QCOMPARE(dialog->Label1->text(), prompt);
        for (QPushButton* b : {dialog->Command1, dialog->Command3, dialog->Command4}) {
            QCOMPARE(b->isVisible(), b->objectName() == button);
            QCOMPARE(b->isDefault(), b->objectName() == button);
        }
        QCOMPARE(dialog->Text1->isVisible(), mode == 2);
        QVERIFY(!dialog->lblfile->isVisible());
    }

    void withoutTeamsTheDialogAdds_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("select") << 1;
        QTest::newRow("add") << 2;
        QTest::newRow("delete") << 3;
    }
    void withoutTeamsTheDialogAdds() {
        QFETCH(int, mode);
        Program p(program());
        Filefrm* dialog = p.open(mode);
        QVERIFY(dialog->Text1->isVisible() && dialog->Command1->isVisible() && dialog->Command1->isDefault());
        QVERIFY(!dialog->Command4->isVisible() && !dialog->Command3->isVisible());
        QCOMPARE(dialog->Label1->text(), QStringLiteral("Type in Team Name then Click Add"));
        QCOMPARE(p.ctx->state.teamFormMode, qint16(mode));
        p.ctx->state.noTeam = false;
        QVERIFY(p.ctx->registry.close(WindowName::filefrm));
        QCOMPARE(p.ctx->state.noTeam, true);
    }

    // Typing a name and pressing Return adds the team and makes it the active one.
    void addCreatesTheTeamAndAppliesIt() {
        Program p(program());
        p.fx.makeTeam("Bears");
        Filefrm* dialog = p.open(2);
        QTest::keyClicks(dialog->Text1, "  Eagles ");
        QTest::keyClick(dialog->Text1, Qt::Key_Return);

        const QString folder = p.fx.paths().teamFolder("Eagles");
        QCOMPARE(entries(folder), SixFiles);
        for (const QString& f : SixFiles)
            QCOMPARE(QFileInfo(folder + f).size(), 0);
        QCOMPARE(activeTeamValue(p.fx.paths()), QStringLiteral("\\Eagles\\"));
        QCOMPARE(p.ctx->mainWindow()->windowTitle(),
                 QStringLiteral("Zududi Puckbook Version 5.11 \\Eagles\\"));
        QCOMPARE(p.ctx->state.dataFolder, folder);
        QCOMPARE(p.ctx->state.selectedTeamName, QStringLiteral("Eagles"));
        QCOMPARE(p.ctx->state.noTeam, false);
        QVERIFY(!p.dialogOpen());
        QCOMPARE(p.ctx->registry.openForms(), QStringList{"frmTeam"});
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    void addOfAnExistingTeamKeepsItsFiles() {
        Program p(program());
        const TeamInfoRecord info = TeamFixture::teamInfo("Eagles of the North", 40);
        const QString folder = p.fx.makeTeam("Eagles", &info);
        const QList<PlayerRecord> players = {TeamFixture::player("Ann", "Lee", 1)};
        TeamFixture::writeFile(folder + "teammem.dah", TeamFixture::bytesOf(players));
        Filefrm* dialog = p.open(2);
        dialog->Text1->setText("Eagles");
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QCOMPARE(TeamFixture::readFile(folder + "admin.dah"), encodeRecord(info));
        QCOMPARE(TeamFixture::readFile(folder + "teammem.dah"), TeamFixture::bytesOf(players));
        QCOMPARE(p.ctx->state.playerCount(), 1);
        QCOMPARE(p.ctx->state.teamName, QStringLiteral("Eagles of the North"));
        QCOMPARE(activeTeamValue(p.fx.paths()), QStringLiteral("\\Eagles\\"));
    }

    // Add with nothing typed, or blanks only, does nothing at all: no message, nothing
    // created, no team applied, the dialog stays.
    void addWithABlankNameDoesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "    ";
    }
    void addWithABlankNameDoesNothing() {
        QFETCH(QString, name);
        Program p(program());
        p.fx.makeTeam("Zebras");
        p.fx.activate("Zebras");
        const QString program = p.fx.paths().programFolder;
        const QStringList before = entries(program);
        Filefrm* dialog = p.open(2);
        dialog->Text1->setText(name);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(p.prompter.shown.isEmpty());
        QCOMPARE(entries(program), before);
        QCOMPARE(activeTeamValue(p.fx.paths()), QStringLiteral("\\Zebras\\"));
        QVERIFY(p.ctx->state.dataFolder.isEmpty());
        QVERIFY(p.dialogOpen());
        QCOMPARE(dialog->Text1->text(), name);
    }

    // A team name means its team whatever the case it is typed in, as on the file system
    // the team files come from: "eagles" opens "Eagles" instead of making a second team.
    // A name that matches a team exactly takes that one.
    void addFindsTheTeamWithoutRegardToCase_data() {
        QTest::addColumn<QStringList>("teams");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::newRow("lower case") << QStringList{"Bears", "Eagles"} << "eagles"
                                    << "Eagles";
        QTest::newRow("upper case") << QStringList{"Bears", "Eagles"} << " EAGLES "
                                    << "Eagles";
        QTest::newRow("accented letters") << QStringList{"\u00C9toiles"} << "\u00E9TOILES"
                                          << "\u00C9toiles";
        QTest::newRow("the exact one first") << QStringList{"EAGLES", "Eagles"} << "Eagles"
                                             << "Eagles";
        QTest::newRow("a folder without team information") << QStringList{"Bears", "eagles/"} << "Eagles"
                                                           << "eagles";
    }
    void addFindsTheTeamWithoutRegardToCase() {
        QFETCH(QStringList, teams);
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        Program p(program());
        const QList<PlayerRecord> players = {TeamFixture::player("Ann", "Lee", 1)};
        for (const QString& team : teams) {
            // A name ending in "/" stands for a plain folder, holding no team information.
            if (team.endsWith(u'/')) {
                QDir(p.fx.paths().programFolder).mkpath(team);
                continue;
            }
            const TeamInfoRecord info = TeamFixture::teamInfo(team);
            TeamFixture::writeFile(p.fx.makeTeam(team, &info) + "teammem.dah", TeamFixture::bytesOf(players));
        }
        const QStringList before = folders(p.fx.paths().programFolder);
        Filefrm* dialog = p.open(2);
        dialog->Text1->setText(typed);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(folders(p.fx.paths().programFolder), before);
        QCOMPARE(activeTeamValue(p.fx.paths()), "\\" + opened + "\\");
        QCOMPARE(p.ctx->state.dataFolder, p.fx.paths().teamFolder(opened));
        QCOMPARE(p.ctx->state.selectedTeamName, opened);
        QVERIFY(QFileInfo(p.fx.paths().teamFolder(opened) + "admin.dah").isFile());
        QVERIFY(!p.dialogOpen());
    }

    // "<backup>" is the backup folder too.
    void addRefusesTheBackupFolderInAnyCase() {
        Program p(program());
        const QStringList before = entries(p.fx.paths().programFolder);
        Filefrm* dialog = p.open(2);
        dialog->Text1->setText("<Backup>");
        p.prompter.expect("kept for backups");
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(entries(p.fx.paths().programFolder), before);
    }

    // A name that cannot be a folder is refused; nothing is created and no other team is
    // applied in its place.
    void addRefusesNamesThatCannotBeFolders_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString folderRule = QStringLiteral("must be usable as a folder name");
        QTest::newRow("dot") << "." << folderRule;
        QTest::newRow("dot dot") << ".." << folderRule;
        QTest::newRow("slash") << "Eagles/Hawks" << folderRule;
        QTest::newRow("climbing out") << "../Outside" << folderRule;
        QTest::newRow("backslash") << "Eagles\\Hawks" << folderRule;
        QTest::newRow("control character") << QStringLiteral("Eag\tles") << folderRule;
        QTest::newRow("NUL") << QString("Eag") + QChar(0) + "les" << folderRule;
        QTest::newRow("too long") << QString(150, QChar(0xE9)) << folderRule;
        // Teams.ini and the team files hold Western European text only: such a name would
        // come back as "?" and name another folder, or none, at the next start.
        QTest::newRow("letters the team files cannot hold")
            << QStringLiteral("\u0141\u00F3d\u017A") << folderRule;
        QTest::newRow("C1 control character") << QStringLiteral("Eag\u0085les") << folderRule;
        QTest::newRow("longer than the team information holds")
            << QString(51, u'x') << "at most 50 characters";
        QTest::newRow("backup folder") << "<BACKUP>"
                                       << "kept for backups";
    }
    void addRefusesNamesThatCannotBeFolders() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Program p(program());
        p.fx.makeTeam("Zebras"); // the last team in the list: what a bad name used to apply
        p.fx.activate("Zebras");
        const QString program = p.fx.paths().programFolder;
        const QString outside = QFileInfo(program).path();
        const QStringList before = entries(program), beforeOutside = entries(outside);
        Filefrm* dialog = p.open(2);
        dialog->Text1->setMaxLength(32767);
        dialog->Text1->setText(name);
        p.prompter.expect(message);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);

        QCOMPARE(entries(program), before);
        QCOMPARE(entries(outside), beforeOutside);
        QCOMPARE(activeTeamValue(p.fx.paths()), QStringLiteral("\\Zebras\\"));
        QVERIFY(p.ctx->state.dataFolder.isEmpty());
        QVERIFY(p.dialogOpen());
        QCOMPARE(p.ctx->registry.openForms(), QStringList{"filefrm"});
        QCOMPARE(p.prompter.shown.size(), 1);
        QCOMPARE(p.prompter.shown[0].style, 48);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    void applyMakesTheSelectedTeamActive() {
        Program p(program());
        const TeamInfoRecord info = TeamFixture::teamInfo("Eagles", 0);
        const QString folder = p.fx.makeTeam("Eagles", &info);
        p.fx.makeTeam("Hawks");
        TeamFixture::writeFile(folder + "schedule.dah", TeamFixture::bytesOf(QList<ScheduleRecord>{
                                                            TeamFixture::game(4, QDate(2026, 1, 2)),
                                                            TeamFixture::game(9, QDate(2026, 1, 9))}));
        PlayerCounterRecord counter;
        counter.LastPlayerId = 17;
        TeamFixture::writeFile(folder + "playercnt.dah",
                               TeamFixture::bytesOf(QList<PlayerCounterRecord>{counter}));
        TeamFixture::writeFile(folder + "teammem.dah",
                               TeamFixture::bytesOf(QList<PlayerRecord>{TeamFixture::player("A", "B", 3),
                                                                        TeamFixture::player("C", "D", 5)}));
        // What the previous team left in memory.
        p.ctx->state.playerRecords = {TeamFixture::player("Old", "One", 1),
                                      TeamFixture::player("Old", "Two", 2),
                                      TeamFixture::player("Old", "Three", 3)};
        p.ctx->state.statsRecords.resize(4);
        p.ctx->state.locationRecords.resize(2);
        p.ctx->state.minutesPerGame = 33;

        Filefrm* dialog = p.open(1);
        p.select(dialog, "Eagles");
        QCOMPARE(dialog->lblfile->text(), p.fx.paths().programFolder + "/Eagles");
        QCOMPARE(dialog->SelectedFolder(), p.fx.paths().programFolder + "/Eagles");
        QTest::keyClick(dialog->filelist, Qt::Key_Return);

        QCOMPARE(activeTeamValue(p.fx.paths()), QStringLiteral("\\Eagles\\"));
        QCOMPARE(p.ctx->state.dataFolder, folder);
        QCOMPARE(p.ctx->state.scheduleCount(), 2);
        QCOMPARE(p.ctx->state.lastGameId, qint16(9));
        QCOMPARE(p.ctx->state.playerCount(), 2);
        QCOMPARE(p.ctx->state.statsCount(), 0);
        QCOMPARE(p.ctx->state.locationCount(), 0);
        QCOMPARE(p.ctx->state.lastPlayerId, qint16(17));
        QCOMPARE(p.ctx->state.teamName, QStringLiteral("Eagles"));
        // From the new team (a stored 0 reads as 9), whatever the Team Manager does next.
        QCOMPARE(p.ctx->state.minutesPerGame, qint16(9));
        QCOMPARE(p.ctx->state.pickedDate, p.clock.now());
        QCOMPARE(p.ctx->state.noTeam, false);
        QCOMPARE(p.ctx->mainWindow()->windowTitle(),
                 QStringLiteral("Zududi Puckbook Version 5.11 \\Eagles\\"));
        QCOMPARE(p.ctx->registry.openForms(), QStringList{"frmTeam"});
        QCOMPARE(entries(folder), SixFiles);
        // Apply neither checks nor clears a Window item.
        QVERIFY(p.ctx->mainWindow()->mnuteam->isChecked());
    }

    // Folders made outside the program whose names differ only by blanks at the ends:
    // each is applied as listed, and the next start opens the same one.
    void applyTakesTheFolderNameAsListed_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("minutes");
        QTest::newRow("trailing blank") << "Eagles " << 60;
        QTest::newRow("leading blank") << " Eagles" << 50;
        QTest::newRow("no blank") << "Eagles" << 40;
    }
    void applyTakesTheFolderNameAsListed() {
        QFETCH(QString, picked);
        QFETCH(int, minutes);
        Program p(program());
        for (const auto& [name, m] : {std::pair{"Eagles", 40}, {"Eagles ", 60}, {" Eagles", 50}}) {
            const TeamInfoRecord info = TeamFixture::teamInfo(name, qint16(m));
            p.fx.makeTeam(name, &info);
        }
        p.ctx->state.minutesPerGame = 33;
        Filefrm* dialog = p.open(1);
        p.select(dialog, picked);
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QCOMPARE(p.ctx->state.dataFolder, p.fx.paths().teamFolder(picked));
        QCOMPARE(p.ctx->state.minutesPerGame, qint16(minutes));
        QCOMPARE(activeTeamValue(p.fx.paths()), u'\\' + picked + u'\\');
        QCOMPARE(p.ctx->mainWindow()->windowTitle(),
                 QStringLiteral("Zududi Puckbook Version 5.11 \\") + picked + u'\\');

        TeamState next;
        QVERIFY(StartupLoader::run(next, p.fx.paths(), p.clock).teamLoaded);
        QCOMPARE(next.dataFolder, p.fx.paths().teamFolder(picked));
        QCOMPARE(next.minutesPerGame, qint16(minutes));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    void applyRefusesAFolderNameTeamsIniCannotKeep() {
        // Made outside the program: a name Windows-1252 cannot hold.
        Program p(program());
        p.fx.makeTeam("Łódź");
        p.fx.makeTeam("Eagles");
        p.fx.activate("Eagles");
        const QByteArray ini = TeamFixture::readFile(p.fx.paths().teamsIni());
        Filefrm* dialog = p.open(1);
        p.select(dialog, "Łódź");
        p.prompter.expect("cannot keep as the active team");
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(TeamFixture::readFile(p.fx.paths().teamsIni()), ini);
        QVERIFY(p.ctx->state.dataFolder.isEmpty());
        QVERIFY(!p.ctx->registry.find(WindowName::frmTeam));
    }

    void applyWithNothingSelectedDoesNothing() {
        Program p(program());
        p.fx.makeTeam("Eagles");
        p.fx.activate("Eagles");
        const QByteArray ini = TeamFixture::readFile(p.fx.paths().teamsIni());
        Filefrm* dialog = p.open(1);
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QCOMPARE(TeamFixture::readFile(p.fx.paths().teamsIni()), ini);
        QVERIFY(p.dialogOpen());
        QVERIFY(p.ctx->state.dataFolder.isEmpty());
    }

    void doubleClickAppliesInEveryMode_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("select") << 1;
        QTest::newRow("delete") << 3;
    }
    void doubleClickAppliesInEveryMode() {
        QFETCH(int, mode);
        Program p(program());
        p.fx.makeTeam("Eagles");
        const QString hawks = p.fx.makeTeam("Hawks");
        Filefrm* dialog = p.open(mode);
        const auto item = dialog->filelist->findItems("Hawks", Qt::MatchExactly).front();
        const QPoint at = dialog->filelist->visualItemRect(item).center();
        QTest::mouseClick(dialog->filelist->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog->filelist->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(p.ctx->state.dataFolder, hawks);
        QVERIFY(QFileInfo(hawks + "admin.dah").exists());
        QVERIFY(!p.dialogOpen());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    // Apply while a manager still shows the previous team: it is closed (saving there if it
    // wants to) and the Team Manager comes up afresh on the new team.
    void applyReopensTheTeamManagerOnTheNewTeam() {
        Program p(program());
        const QString eagles = p.fx.makeTeam("Eagles");
        const QString hawks = p.fx.makeTeam("Hawks");
        p.ctx->state.dataFolder = eagles;
        p.ctx->state.noTeam = false;
        MDIForm1* main = p.ctx->mainWindow(); // opens the Team Manager on Eagles
        main->show();
        auto* old = dynamic_cast<StandInForm*>(p.ctx->registry.find(WindowName::frmTeam));
        QVERIFY(old);
        QCOMPARE(old->openedOn, eagles);
        QPointer<StandInForm> oldForm(old);
        p.ctx->registry.show(WindowName::frmSchedule);
        p.log.clear();

        QVERIFY(TeamApply::apply(*p.ctx, "Hawks", p.fx.paths().programFolder + "/Hawks"));
        QCOMPARE(p.log.mid(0, 2), (QStringList{"close frmTeam", "close frmSchedule"}));
        QCOMPARE(p.log.last(), QStringLiteral("open frmTeam"));
        auto* fresh = dynamic_cast<StandInForm*>(p.ctx->registry.find(WindowName::frmTeam));
        QVERIFY(fresh);
        QCOMPARE(fresh->openedOn, hawks);
        QTRY_VERIFY(!oldForm);
    }

    // Deleting the active team leaves no team active; deleting another team leaves the
    // active team, the title and Teams.ini as they were. Either way nothing is selected
    // afterwards and the question's default is Cancel, so Return twice deletes nothing more.
    void deleteRemovesTheTeam_data() {
        QTest::addColumn<QString>("victim");
        QTest::addColumn<QString>("survivor");
        QTest::addColumn<bool>("active");
        QTest::newRow("the active team") << "Eagles"
                                         << "Hawks" << true;
        QTest::newRow("another team") << "Hawks"
                                      << "Eagles" << false;
    }
    void deleteRemovesTheTeam() {
        QFETCH(QString, victim);
        QFETCH(QString, survivor);
        QFETCH(bool, active);
        Program p(program());
        const TeamInfoRecord info = TeamFixture::teamInfo("Eagles");
        const QString eagles = p.fx.makeTeam("Eagles", &info);
        const QString hawks = p.fx.makeTeam("Hawks");
        TeamFixture::writeFile(hawks + "schedule.dah", TeamFixture::bytesOf(QList<ScheduleRecord>{
                                                           TeamFixture::game(1, QDate(2026, 1, 1))}));
        TeamFixture::writeFile(hawks + " 1.dah", "lineup");
        TeamFixture::writeFile(eagles + "teammem.dah", "keep");
        TeamFixture::writeFile(hawks + "teammem.dah", "keep");
        p.fx.activate("Eagles");
        // Eagles is the loaded team.
        p.ctx->state.dataFolder = eagles;
        p.ctx->state.noTeam = false;
        p.ctx->state.playerRecords = {TeamFixture::player("A", "B", 1)};
        p.ctx->state.scheduleRecords = {TeamFixture::game(1, QDate(2026, 1, 1))};
        p.ctx->state.teamInfoRecords[0] = info;
        p.ctx->state.teamName = "Eagles";
        Filefrm* dialog = p.open(3);
        const QString eaglesTitle = QStringLiteral("Zududi Puckbook Version 5.11 \\Eagles\\");
        p.ctx->mainWindow()->setWindowTitle(eaglesTitle);
        p.select(dialog, victim);

        p.prompter.expect({.text = "Are you sure you want to delete  " + victim,
                           .style = Prompter::OkCancel | Prompter::Question | Prompter::DefaultButton2,
                           .title = QStringLiteral("Delete Team"),
                           .answer = Prompter::Ok,
                           .beep = true});
        QTest::keyClick(dialog, Qt::Key_Return);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));

        const QString survivorFolder = p.fx.paths().teamFolder(survivor);
        QVERIFY(!QFileInfo::exists(p.fx.paths().teamFolder(victim)));
        QCOMPARE(TeamFixture::readFile(survivorFolder + "teammem.dah"), QByteArray("keep"));
        QVERIFY(p.dialogOpen());
        QCOMPARE(listed(dialog), QStringList{survivor});
        QVERIFY(dialog->filelist->selectedItems().isEmpty());
        QCOMPARE(dialog->SelectedFolder(), QString());

        // Return twice more: nothing is selected, so nothing is asked and nothing goes.
        QTest::keyClick(dialog, Qt::Key_Return);
        QTest::keyClick(dialog, Qt::Key_Return);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(QFileInfo::exists(survivorFolder + "admin.dah"));

        if (active) {
            QCOMPARE(activeTeamValue(p.fx.paths()), QString());
            QCOMPARE(p.ctx->mainWindow()->windowTitle(), QStringLiteral("Zududi Puckbook Version 5.11 "));
            QCOMPARE(p.ctx->state.noTeam, true);
            QVERIFY(p.ctx->state.dataFolder.isEmpty());
            QCOMPARE(p.ctx->state.playerCount() + p.ctx->state.scheduleCount(), 0);
            QVERIFY(p.ctx->state.teamName.isEmpty());
            QCOMPARE(p.ctx->state.teamInfoRecords[0], TeamInfoRecord{});
            // Nothing acts on the deleted team now: a manager command asks for a team.
            p.ctx->registry.closeAllExcept(WindowName::MDIForm1);
            p.ctx->mainWindow()->mnuSchedule->trigger();
            QCOMPARE(p.ctx->registry.openForms(), QStringList{"filefrm"});
        } else {
            QCOMPARE(activeTeamValue(p.fx.paths()), QStringLiteral("\\Eagles\\"));
            QCOMPARE(p.ctx->mainWindow()->windowTitle(), eaglesTitle);
            QCOMPARE(p.ctx->state.noTeam, false);
            QCOMPARE(p.ctx->state.dataFolder, eagles);
            QCOMPARE(p.ctx->state.playerCount(), 1);
            QCOMPARE(p.ctx->state.teamName, QStringLiteral("Eagles"));
        }
    }

    // A backup run cut off that named the team no longer names it once the team is deleted:
    // the next start tells only of the teams still there.
    void deleteTakesTheTeamOutOfABackupRun() {
        Program p(program());
        p.fx.makeTeam("Eagles");
        p.fx.makeTeam("Hawks");
        p.fx.activate("Eagles");
        const QString backup = p.fx.paths().programFolder + QStringLiteral("/BACKUP");
        QVERIFY(QDir().mkpath(backup));
        // A stick that is not plugged in.
        const QString home = QFileInfo(p.fx.paths().programFolder).path();
        ChangeRecord run;
        run.kind = ChangeRecord::Kind::BackupRun;
        run.run = {{"Hawks", home + "/STICK/Hawks", ChangeRecord::RunTeam::State::Begun},
                   {"Eagles", home + "/STICK/Eagles", ChangeRecord::RunTeam::State::Begun}};
        QVERIFY(run.write(backup + "/.backup-1.journal"));
        p.deleteTeam("Hawks");
        run.run.removeFirst();
        QCOMPARE(TeamFixture::readFile(backup + "/.backup-1.journal"), run.bytes());
        TeamState state;
        const StartupLoader::Result started = StartupLoader::run(state, p.fx.paths(), p.clock);
        QVERIFY(started.problems.contains(
            QStringLiteral("Backing up Eagles to a folder in %1 had not been finished").arg(home)));
        QVERIFY(!started.problems.contains(QStringLiteral("Hawks")));
    }

    // Teams.ini names the team in another case (written where the case of a folder name
    // did not count): deleting that team still clears it; deleting a team whose name only
    // resembles it, beside the one it names exactly, does not.
    void deleteFindsTheStoredTeamWithoutRegardToCase_data() {
        QTest::addColumn<QStringList>("teams");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("victim");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("stored in capitals") << QStringList{"Eagles", "Hawks"} << "\\EAGLES\\"
                                            << "Eagles" << true;
        QTest::newRow("another team") << QStringList{"Eagles", "Hawks"} << "\\EAGLES\\"
                                      << "Hawks" << false;
        QTest::newRow("the exact one stays named") << QStringList{"EAGLES", "Eagles"} << "\\Eagles\\"
                                                   << "EAGLES" << false;
    }
    void deleteFindsTheStoredTeamWithoutRegardToCase() {
        QFETCH(QStringList, teams);
        QFETCH(QString, stored);
        QFETCH(QString, victim);
        QFETCH(bool, cleared);
        Program p(program());
        for (const QString& team : teams)
            p.fx.makeTeam(team);
        QVERIFY(PutIniValue("TEAMS", "TEAMNAME", stored, p.fx.paths().teamsIni()));
        Filefrm* dialog = p.open(3);
        p.select(dialog, victim);
        p.prompter.expect("Are you sure you want to delete  " + victim, Prompter::Ok);
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(!QFileInfo::exists(p.fx.paths().teamFolder(victim)));
        QCOMPARE(activeTeamValue(p.fx.paths()), cleared ? QString() : stored);
    }

    // A manager left open over the deleted team (opened while the Teams command waited)
    // would write its boxes back into a team that is gone; it closes first.
    void deleteClosesTheManagersOfTheTeam() {
        Program p(program());
        const QString eagles = p.fx.makeTeam("Eagles");
        p.fx.activate("Eagles");
        Filefrm* dialog = p.open(3);
        p.ctx->state.dataFolder = eagles;
        p.ctx->state.noTeam = false;
        QVERIFY(p.ctx->registry.open(WindowName::frmTeam));
        QVERIFY(p.ctx->registry.open(WindowName::frmSchedule));
        p.select(dialog, "Eagles");

        p.prompter.expect("Are you sure you want to delete  Eagles", Prompter::Ok);
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);

        QVERIFY(!QFileInfo::exists(eagles));
        QVERIFY(p.log.contains("close frmTeam") && p.log.contains("close frmSchedule"));
        QCOMPARE(p.ctx->registry.openForms(), QStringList{"filefrm"});
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    void deleteCancelledKeepsEverything() {
        Program p(program());
        const QString hawks = p.fx.makeTeam("Hawks");
        p.fx.activate("Hawks");
        Filefrm* dialog = p.open(3);
        p.select(dialog, "Hawks");
        p.prompter.expect("Are you sure", Prompter::Cancel);
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        QVERIFY(QFileInfo(hawks + "admin.dah").exists());
        QCOMPARE(activeTeamValue(p.fx.paths()), QStringLiteral("\\Hawks\\"));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    void deleteLeavesOtherFilesAndTheWorldOutside() {
        Program p(program());
        const QString hawks = p.fx.makeTeam("Hawks");
        TeamFixture::writeFile(hawks + "notes.txt", "mine");
        TeamFixture::writeFile(hawks + "stats.dah", "s");
        // A team folder that is a link to a folder elsewhere: only the link goes.
        QTemporaryDir elsewhere;
        TeamFixture::writeFile(elsewhere.path() + "/admin.dah", "");
        TeamFixture::writeFile(elsewhere.path() + "/teammem.dah", "precious");
        QVERIFY(QFile::link(elsewhere.path(), p.fx.paths().programFolder + "/Linked"));
        Filefrm* dialog = p.open(3);
        QCOMPARE(listed(dialog), (QStringList{"Hawks", "Linked"}));

        p.select(dialog, "Hawks");
        p.prompter.expect("Hawks", Prompter::Ok);
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        QCOMPARE(entries(hawks), QStringList{"notes.txt"});
        QCOMPARE(listed(dialog), QStringList{"Linked"});

        p.select(dialog, "Linked");
        p.prompter.expect("Linked", Prompter::Ok);
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        QCOMPARE(entries(elsewhere.path()), (QStringList{"admin.dah", "teammem.dah"}));
        QCOMPARE(TeamFixture::readFile(elsewhere.path() + "/teammem.dah"), QByteArray("precious"));
        QVERIFY(!QFileInfo::exists(p.fx.paths().programFolder + "/Linked"));
        // Nothing left to choose: the dialog offers to add.
        QVERIFY(dialog->Command1->isVisible() && !dialog->Command3->isVisible());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    // The schedule delete of the active team stopped at its last rename, its record
    // waiting; then, in the same run, Teams > Delete of that team and Teams > Add of a team
    // of the same name, which gets a game of its own. The old team's record and the
    // delete's new files went with it, also where the folder stays for a file of the
    // coach's: the new team holds only its own files, and neither the start nor the one
    // after it names the old record or touches the new team.
    void aDeleteThatWaitsGoesWithItsTeam_data() {
        QTest::addColumn<bool>("note"); // a file of the coach's keeps the folder
        QTest::newRow("the folder goes") << false;
        QTest::newRow("the folder stays") << true;
    }
    void aDeleteThatWaitsGoesWithItsTeam() {
        QFETCH(bool, note);
        Program p(program());
        const QString folder = p.makeSeason();
        if (note) TeamFixture::writeFile(folder + "notes.txt", "bring pucks");
        QVERIFY(TeamApply::apply(*p.ctx, "Eagles", folder));
        QCOMPARE(DeleteFixture::leaveGameOneWaiting(p.ctx->state).done,
                 ScheduleEdit::DeleteResult::Done::Part);
        QVERIFY(QFileInfo::exists(folder + ".delete.journal"));

        p.deleteTeam("Eagles");
        QCOMPARE(entries(folder), note ? QStringList{"notes.txt"} : QStringList());
        p.addTeam("Eagles");
        ScheduleBoxes game;
        game.opponent = "Wolves";
        game.date = QDate(2026, 4, 2);
        game.gameType = ScheduleRecord::Game;
        QVERIFY(ScheduleEdit::saveNew(p.ctx->state, game).ok());
        const QByteArray schedule = TeamFixture::readFile(folder + "schedule.dah");
        QCOMPARE(schedule.size(), ScheduleRecord::Length);
        QStringList newTeam = SixFiles;
        if (note) newTeam.insert(2, "notes.txt");
        QCOMPARE(entries(folder), newTeam);

        p.startTwiceOver(folder);
        QCOMPARE(entries(folder), newTeam);
        QCOMPARE(TeamFixture::readFile(folder + "schedule.dah"), schedule);
    }

    // Teams.ini cannot be saved: Teams > Select opens the team and says it could not be
    // kept as the active team; Teams > Delete deletes the team and says it is still named
    // there. Each box ends with the system's reason as a sentence.
    void aTeamsIniThatCannotBeSavedIsTold_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("title");
        QTest::newRow("Teams > Select")
            << 1
            << "The team is open, but it could not be recorded as the active team "
               "for the next start:\nTeams.ini: "
            << "Teams";
        QTest::newRow("Teams > Delete")
            << 3 << "The active team could not be cleared in Teams.ini:\nTeams.ini: "
            << "Delete Team";
    }
    void aTeamsIniThatCannotBeSavedIsTold() {
        QFETCH(int, mode);
        QFETCH(QString, told);
        QFETCH(QString, title);
        if (const QString why = RightsBind::unavailable(); !why.isEmpty()) QSKIP(qPrintable(why));
        Program p(program());
        p.makeSeason();
        // Teams.ini, naming Eagles, is a link to a file in a folder that takes no new file.
        QTemporaryDir elsewhere;
        const QString teamsIni = p.fx.paths().teamsIni();
        const QString kept = elsewhere.filePath("Teams.ini");
        QVERIFY(QFile::rename(teamsIni, kept));
        QVERIFY(QFile::link(kept, teamsIni));
        const QByteArray before = TeamFixture::readFile(kept);
        QVERIFY(QFile::setPermissions(elsewhere.path(), QFile::ReadOwner | QFile::ExeOwner));
        const RightsBind rights;

        Filefrm* dialog = p.open(mode);
        p.select(dialog, "Eagles");
        if (mode == 3)
            p.prompter.expect({.text = "Are you sure you want to delete  Eagles", .answer = Prompter::Ok});
        p.prompter.expect(
            {.text = told + "Permission denied.", .style = Prompter::Exclamation, .title = title});
        QTest::mouseClick(mode == 3 ? dialog->Command3 : dialog->Command4, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(TeamFixture::readFile(kept), before);
        QCOMPARE(p.ctx->state.noTeam, mode == 3);
        (void)QFile::setPermissions(elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Teams > Add of a team whose schedule delete waits: the delete is finished first and
    // said so, then the team is applied; while it still cannot be finished, the team is
    // not applied, its files stay as they are, and the message says so and why: a team
    // already listed was not opened, a folder that was no team yet was not added.
    void addOfATeamWhoseDeleteWaits_data() {
        QTest::addColumn<bool>("team"); // it is listed as a team
        QTest::addColumn<QString>("notApplied");
        QTest::newRow("a team") << true << "The team Eagles was not opened. ";
        QTest::newRow("a folder without its team information") << false << "The team Eagles was not added. ";
    }
    void addOfATeamWhoseDeleteWaits() {
        QFETCH(bool, team);
        QFETCH(QString, notApplied);
        Program p(program());
        const QString folder = p.makeSeason();
        QCOMPARE(DeleteFixture::leaveGameOneWaiting(folder).done, ScheduleEdit::DeleteResult::Done::Part);
        if (!team) QVERIFY(QFile::remove(folder + "admin.dah"));
        const QMap<QString, QByteArray> waiting = snapshot(folder);
        const QString deleting = DeleteFixture::deleting("Eagles");
        FailingFileOps ops;
        ops.failMove(1);
        p.ctx->setFileOps(&ops);
        Filefrm* dialog = p.open(2);
        dialog->Text1->setText("Eagles");
        QCOMPARE(listed(dialog).contains("Eagles"), team);
        p.prompter.expect(
            {.text = notApplied + ExpectedTexts::refusedForWaiting(ExpectedTexts::waitingDelete(
                                      deleting, folder, "schedule.dah", "replaced", "Input/output error")),
             .style = Prompter::Exclamation,
             .title = QStringLiteral("Add Team")});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        p.ctx->setFileOps(nullptr);
        QVERIFY(p.dialogOpen());
        QCOMPARE(p.ctx->state.noTeam, true);
        QCOMPARE(snapshot(folder), waiting);

        p.prompter.expect({.text = ExpectedTexts::Unfinished + deleting + " has now been finished.",
                           .style = Prompter::Exclamation,
                           .title = QStringLiteral("Add Team")});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.ctx->state.dataFolder, folder);
        QCOMPARE(p.ctx->state.scheduleCount(), 2);
        QVERIFY(!QFileInfo::exists(folder + ".delete.journal"));
    }

    // The delete of game 1 killed at each call that changes the files; then, before any
    // start, Teams > Delete of that team (its folder stays for a note of the coach's) and
    // Teams > Add of one of the same name; then two starts. Nothing of the delete is left
    // or acts: the new team holds only the files of a new team and the note, each start
    // opens it without a word, and its files keep their bytes.
    void aDeleteCutOffGoesWithItsTeam() {
        Program p(program());
        int cuts = 0;
        for (int n = 1;; ++n) {
            const QString folder = p.makeSeason();
            TeamFixture::writeFile(folder + "notes.txt", "bring pucks"); // the folder stays
            const TracedRun run = DeleteFixture::deleteGameOneKilledAt(folder, n);
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) break;
            ++cuts;
            p.deleteTeam("Eagles");
            p.addTeam("Eagles");
            QStringList newTeam = SixFiles;
            newTeam.insert(2, "notes.txt");
            QVERIFY2(entries(folder) == newTeam,
                     qPrintable(QStringLiteral("kill %1: %2").arg(n).arg(entries(folder).join(u','))));
            for (const QString& f : SixFiles)
                QCOMPARE(QFileInfo(folder + f).size(), 0);
            p.startTwiceOver(folder);
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("kill %1").arg(n)));
        }
        qInfo("%d kill points, each followed by Teams > Delete, Teams > Add and two starts", cuts);
        QVERIFY(cuts > 10);
    }

    // The dialog closes when another window of the program becomes active, but its own
    // confirmation box does not close it.
    void closesWhenDeactivatedButNotByItsOwnBox() {
        TeamFixture fx;
        FixedClock clock(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        WidgetPrompter prompter; // real message boxes
        ProgramContext ctx(fx.paths(), clock, prompter);
        StandInForm::registerAs(ctx, ManagerForms);
        const QString hawks = fx.makeTeam("Hawks");
        fx.makeTeam("Eagles");
        ctx.state.noTeam = true;
        MDIForm1* main = ctx.mainWindow();
        main->show();
        QTRY_VERIFY(ctx.registry.find(WindowName::filefrm) &&
                    ctx.registry.find(WindowName::filefrm)->isVisible());
        ctx.registry.closeAllExcept(WindowName::MDIForm1);
        ctx.state.teamFormMode = 3;
        auto* dialog = qobject_cast<Filefrm*>(ctx.registry.show(WindowName::filefrm));
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        dialog->filelist->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);

        // Answer the confirmation with Cancel once it is up and has been active a while.
        bool boxSeen = false, dialogOpenWhileBoxUp = false;
        QTimer::singleShot(200, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            boxSeen = box && QApplication::activeWindow() == box;
            QTimer::singleShot(200, [&, box] {
                dialogOpenWhileBoxUp = ctx.registry.find(WindowName::filefrm) != nullptr;
                if (box) box->button(QMessageBox::Cancel)->click();
            });
        });
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        QVERIFY(boxSeen);
        QVERIFY(dialogOpenWhileBoxUp);
        QTRY_VERIFY(!QApplication::activeModalWidget()); // the box is gone
        QVERIFY(postedWorkRan());
        QVERIFY(ctx.registry.find(WindowName::filefrm));
        QVERIFY(QFileInfo::exists(hawks + "admin.dah"));

        // Turning to the main window closes it.
        // The window system hands the activation back to the dialog when its box goes;
        // the offscreen platform leaves that to us.
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QVERIFY(postedWorkRan());
        QVERIFY(ctx.registry.find(WindowName::filefrm));
        main->activateWindow();
        QTRY_VERIFY(!ctx.registry.find(WindowName::filefrm));
    }

    void escapeClosesTheDialog() {
        Program p(program());
        p.fx.makeTeam("Eagles");
        Filefrm* dialog = p.open(1);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!p.dialogOpen());
    }
};

QTEST_MAIN(TestTeamFiles)
#include "tst_teamfiles.moc"
