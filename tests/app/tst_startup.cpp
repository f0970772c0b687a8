// Start-up: the loader's settings and team, the move of an old single-team layout, the splash
// handing over to the main window, and one running copy.
#include "CutOffSave.h"
#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "RightsBind.h"
#include "ScriptedPrompter.h"
#include "SplashStart.h"
#include "TeamFixture.h"
#include "TextCapture.h"
#include "TracedCalls.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "app/SingleInstance.h"
#include "backup/BackupCopy.h"
#include "backup/RestoreCopy.h"
#include "common/files/IniFile.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/TeamChanges.h"
#include "common/team/StartupLoader.h"

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <QLockFile>
#include <csignal>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <unistd.h>

namespace {

const QDateTime kNow(QDate(2003, 3, 15), QTime(10, 30));

QString ddir(const TeamFixture& fx) {
    return GetIniValue(fx.paths().settingsFile(), QStringLiteral("dELTA"), QStringLiteral("ddir"));
}

// The lock taken in `folder` as the program takes it, the folder read-only for the
// time when asked (binding root too): the outcome, the failure told and the lock file's
// bytes while it was held.
struct Locked {
    SingleInstance::Outcome outcome;
    QString failure;
    QByteArray lockText;
};
Locked lockIn(const QString& folder, bool readOnly) {
    std::unique_ptr<RightsBind> rights;
    if (readOnly) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        rights = std::make_unique<RightsBind>();
    }
    SingleInstance instance(folder);
    const SingleInstance::Outcome outcome = instance.acquire();
    rights.reset();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return {outcome, instance.failure(), TeamFixture::readFile(folder + QStringLiteral("/puckbook.lock"))};
}

// A living process of another program, whose number a lock left by a power cut may
// hold; it ends with the test.
struct OtherProgram {
    QProcess process;
    OtherProgram() {
        process.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        process.waitForStarted();
    }
    ~OtherProgram() {
        process.kill();
        process.waitForFinished();
    }
    // A lock file's text naming the process, a program name and a computer.
    QByteArray lockText(const QString& program, const QString& computer = QSysInfo::machineHostName()) const {
        return QByteArray::number(process.processId()) + '\n' + program.toUtf8() + '\n' + computer.toUtf8() +
               '\n';
    }
};

// The environment of the program run on its own, with its folders under `home`.
// A process of another user ("nobody"), as a service that was given the number of a lock
// left by a power cut: running sleep, or, forked from this test, this very program. Only
// root can start one; it ends with the test.
struct OtherUsersProcess {
    static constexpr uid_t Nobody = 65534;
    pid_t pid = -1;
    bool thisProgram;
    explicit OtherUsersProcess(bool thisProgram) : thisProgram(thisProgram) {
        pid = ::fork();
        if (pid != 0) return;
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(1);
        if (!thisProgram) ::execl("/bin/sleep", "sleep", "60", nullptr);
        for (;;)
            ::pause();
    }
    ~OtherUsersProcess() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    QString exe() const { return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget(); }
    // Once it runs as the other user, and runs sleep when it is to.
    bool ready() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        const bool asNobody = status.open(QIODevice::ReadOnly) &&
                              status.readAll().contains("\nUid:\t" + QByteArray::number(Nobody) + '\t');
        return asNobody && (thisProgram || exe().endsWith(QStringLiteral("/sleep")));
    }
};

QProcessEnvironment programEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// A team folder of its own records: the team information, a roster, the other files.
void writeTeam(const QString& folder, const QStringList& players, const QByteArray& tag) {
    QDir().mkpath(folder);
    TeamFixture::writeFile(folder + QStringLiteral("/admin.dah"),
                           encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))));
    QList<PlayerRecord> roster;
    for (const QString& name : players)
        roster.append(TeamFixture::player(name, QStringLiteral("Player"), qint16(roster.size() + 1)));
    TeamFixture::writeFile(folder + QStringLiteral("/teammem.dah"), TeamFixture::bytesOf(roster));
    TeamFixture::writeFile(folder + QStringLiteral("/schedule.dah"),
                           TeamFixture::bytesOf(QList<ScheduleRecord>{
                               TeamFixture::game(1, QDate(2003, 1, 4), QString::fromLatin1(tag))}));
    for (const char* f : {"stats.dah", "fields.dah", "playercnt.dah"})
        TeamFixture::writeFile(folder + u'/' + QLatin1String(f), QByteArray());
}

// The active Eagles of the program folder (Nadia, Nils) and an earlier backup of it (Olga)
// in Backups/Eagles, whose Backup was killed at the n-th call that changes a file.
struct KilledBackup {
    TeamFixture fx;
    QString program = fx.paths().programFolder;
    QString folder = QFileInfo(program).path() + QStringLiteral("/Backups/Eagles");
    QString team = program + QStringLiteral("/Eagles");
    QMap<QString, QByteArray> teamBefore, folderBefore;
    TracedRun::Outcome outcome = TracedRun::Outcome::Unavailable;

    explicit KilledBackup(int n) {
        writeTeam(folder, {QStringLiteral("Olga")}, "Hawks");
        writeTeam(team, {QStringLiteral("Nadia"), QStringLiteral("Nils")}, "Owls");
        fx.activate(QStringLiteral("Eagles"));
        teamBefore = snapshot(team);
        folderBefore = snapshot(folder);
        outcome = traceRun(
                      [this] {
                          return BackupCopy::copyTeam(SystemFileOps::instance(), team, folder,
                                                      program + QStringLiteral("/BACKUP"))
                              .reason.toUtf8();
                      },
                      TraceRules{.killAtChange = n})
                      .outcome;
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private:
    FixedClock clock{kNow};

private slots:
    void noTeamsIni() {
        TeamFixture fx;
        TeamState state;
        const auto result = StartupLoader::run(state, fx.paths(), clock);
        QVERIFY(!result.teamLoaded);
        QCOMPARE(state.noTeam, true);
        QVERIFY(state.dataFolder.isEmpty());
        QCOMPARE(state.pickedDate, kNow);
        QCOMPARE(ddir(fx), fx.paths().programFolder + QStringLiteral("/Reports/"));
        QVERIFY(!QDir(fx.paths().programFolder + QStringLiteral("/Reports")).exists()); // not created yet
    }

    // A save of Teams.ini (the last step of a Backup) or of the settings killed before its
    // rename leaves the old file whole and its new bytes under a hidden name beside it: the
    // next start removes them. What the coach keeps there under other names stays.
    void aCutOffSaveOfTheProgramsOwnFilesIsCleanedUp_data() {
        QTest::addColumn<bool>("teamsIni");
        QTest::newRow("Teams.ini") << true;
        QTest::newRow("rinkcfg.ini") << false;
    }
    void aCutOffSaveOfTheProgramsOwnFilesIsCleanedUp() {
        QFETCH(bool, teamsIni);
        TeamFixture fx;
        const QString file = teamsIni ? fx.paths().teamsIni() : fx.paths().settingsFile();
        const QString folder = QFileInfo(file).path();
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"),
                            fx.paths().defaultReportsFolder(), fx.paths().settingsFile()));
        QVERIFY(PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), QString(),
                            fx.paths().teamsIni()));
        const QByteArray old = TeamFixture::readFile(file);
        const QString coachs = folder + QStringLiteral("/.notes.ini.puckbook-save");
        TeamFixture::writeFile(coachs, "the coach's own");
        const auto entries = [&] {
            QStringList names =
                QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            names.sort();
            return names;
        };
        const QStringList before = entries();

        const CutOff cut = cutOffSave(file, "[TEAMS]\r\nTEAMNAME=Eagles\r\n");
        if (cut == CutOff::Unavailable) QSKIP("no process may trace its child here");
        QCOMPARE(cut, CutOff::Done);
        QStringList left = before;
        left << QLatin1Char('.') + QFileInfo(file).fileName() + QStringLiteral(".puckbook-save");
        left.sort();
        QCOMPARE(entries(), left);

        TeamState state;
        StartupLoader::run(state, fx.paths(), clock);
        QCOMPARE(entries(), before);
        QCOMPARE(TeamFixture::readFile(file), old);
        QCOMPARE(TeamFixture::readFile(coachs), QByteArray("the coach's own"));
    }

    // At start a "ddir" that is no absolute path is taken as missing: the default is
    // stored in its place; no folder is made, the default's neither.
    void theReportsFolderSettingAtStart_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("kept");
        QTest::newRow("relative") << "MyReports" << false;
        QTest::newRow("cut short after its first slash") << "/" << true;
        QTest::newRow("cut short within the path") << "/home/coach/.loc" << true;
        QTest::newRow("cut short after its name") << "=" << false;
    }
    void theReportsFolderSettingAtStart() {
        QFETCH(QString, value);
        QFETCH(bool, kept);
        TeamFixture fx;
        QVERIFY(
            PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"), value, fx.paths().settingsFile()));
        QTemporaryDir started;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(started.path()));
        TeamState state;
        StartupLoader::run(state, fx.paths(), clock);
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(ddir(fx), kept ? value : fx.paths().defaultReportsFolder());
        QVERIFY(QDir(started.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QVERIFY(!QFileInfo::exists(fx.paths().defaultReportsFolder()));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/home/coach")));
    }

    void teamNameOfAMissingFolder() {
        TeamFixture fx;
        fx.activate(QStringLiteral("Gone"));
        TeamState state;
        QVERIFY(!StartupLoader::run(state, fx.paths(), clock).teamLoaded);
        QCOMPARE(state.noTeam, true);
        QVERIFY(state.dataFolder.isEmpty());
        QVERIFY(!QDir(fx.paths().teamFolder(QStringLiteral("Gone"))).exists());
    }

    void unusableTeamValuesLoadNothing_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("blanks") << "   ";
        QTest::newRow("parent folder") << "\\..\\";
        QTest::newRow("nested path") << "\\a/b\\";
    }
    void unusableTeamValuesLoadNothing() {
        QFETCH(QString, value);
        TeamFixture fx;
        QVERIFY(
            PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), value, fx.paths().teamsIni()));
        TeamState state;
        QVERIFY(!StartupLoader::run(state, fx.paths(), clock).teamLoaded);
        QCOMPARE(state.noTeam, true);
    }

    void validTeamLoads() {
        TeamFixture fx;
        const TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"), 45);
        fx.makeTeam(QStringLiteral("Eagles"), &info);
        fx.activate(QStringLiteral("Eagles"));
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"),
                            QStringLiteral("/home/coach/pages/"), fx.paths().settingsFile()));
        TeamState state;
        const auto result = StartupLoader::run(state, fx.paths(), clock);
        QVERIFY(result.teamLoaded);
        QCOMPARE(result.teamValue, QStringLiteral("\\Eagles\\"));
        QCOMPARE(state.noTeam, false);
        QCOMPARE(state.dataFolder, fx.paths().teamFolder(QStringLiteral("Eagles")));
        QCOMPARE(state.teamName, QStringLiteral("Eagles"));
        QCOMPARE(ddir(fx), QStringLiteral("/home/coach/pages/")); // an existing setting stays
    }

    // A home folder whose name Windows-1252 cannot hold: the reports folder written to the
    // settings is the real one.
    void reportsFolderOfAHomeBeyondWindows1252() {
        QTemporaryDir home;
        AppPaths paths;
        paths.programFolder = home.path() + QStringLiteral("/\u0142ukasz/.local/share/Puckbook");
        paths.configFolder = home.path() + QStringLiteral("/\u0142ukasz/.config/Puckbook");
        QVERIFY(paths.ensureFolders());
        TeamState state;
        StartupLoader::run(state, paths, clock);
        const QString ddir =
            GetIniValue(paths.settingsFile(), QStringLiteral("dELTA"), QStringLiteral("ddir"));
        QCOMPARE(ddir, paths.programFolder + QStringLiteral("/Reports/"));
        QVERIFY(QFileInfo(QDir::cleanPath(ddir + QStringLiteral("/.."))).isDir());
    }

    // A Teams.ini written in Windows-1252 names a team with an accent.
    void oldTeamsIniWithAnAccent() {
        TeamFixture fx;
        const TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Montr\u00e9al"), 45);
        fx.makeTeam(QStringLiteral("Montr\u00e9al"), &info);
        TeamFixture::writeFile(fx.paths().teamsIni(),
                               QByteArray("[TEAMS]\r\nTEAMNAME=\\Montr\xe9\x61l\\\r\n"));
        TeamState state;
        const auto result = StartupLoader::run(state, fx.paths(), clock);
        QVERIFY(result.teamLoaded);
        QCOMPARE(state.dataFolder, fx.paths().teamFolder(QStringLiteral("Montr\u00e9al")));
        QCOMPARE(state.teamName, QStringLiteral("Montr\u00e9al"));
        QCOMPARE(result.teamValue, QStringLiteral("\\Montr\u00e9al\\"));
    }

    // Teams.ini names the team in another letter case than its folder has (a team copied
    // from a file system where case does not tell folders apart): that folder is opened,
    // the exact name first, and Teams.ini stays as it was.
    void theActiveTeamInAnotherLetterCase_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("opened");
        QTest::newRow("lower case") << QStringList{"Eagles"} << "\\eagles\\"
                                    << "Eagles";
        QTest::newRow("capitals") << QStringList{"Eagles"} << "\\EAGLES\\"
                                  << "Eagles";
        QTest::newRow("the exact name first") << QStringList{"EAGLES", "Eagles", "eagles"} << "\\Eagles\\"
                                              << "Eagles";
        QTest::newRow("with an accent") << QStringList{"Montr\u00e9al"} << "\\MONTR\u00c9AL\\"
                                        << "Montr\u00e9al";
    }
    void theActiveTeamInAnotherLetterCase() {
        QFETCH(QStringList, folders);
        QFETCH(QString, stored);
        QFETCH(QString, opened);
        TeamFixture fx;
        for (const QString& folder : folders) {
            const TeamInfoRecord info = TeamFixture::teamInfo(folder, 45);
            fx.makeTeam(folder, &info);
        }
        QVERIFY(
            PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), stored, fx.paths().teamsIni()));
        const QByteArray teamsIni = TeamFixture::readFile(fx.paths().teamsIni());
        TeamState state;
        const auto result = StartupLoader::run(state, fx.paths(), clock);
        QVERIFY(result.teamLoaded);
        QCOMPARE(result.problems, QString());
        QCOMPARE(state.noTeam, false);
        QCOMPARE(state.dataFolder, fx.paths().teamFolder(opened));
        QCOMPARE(state.teamName, opened);
        QCOMPARE(result.teamValue, stored);
        QCOMPARE(TeamFixture::readFile(fx.paths().teamsIni()), teamsIni);
    }

    void oldInstallationIsMoved() {
        TeamFixture fx;
        const QString prog = fx.paths().programFolder + u'/';
        fx.makeTeam(QStringLiteral("Hawks"));
        fx.activate(QStringLiteral("Hawks"));
        const TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral(" Eagles "));
        TeamFixture::writeFile(prog + "admin.dah", encodeRecord(info));
        TeamFixture::writeFile(prog + "teammem.dah", QByteArray(708, 'p'));
        TeamFixture::writeFile(prog + "olddah", QByteArray("no dot"));
        TeamFixture::writeFile(prog + "LOUD.DAH", QByteArray("capitals"));

        TeamState state;
        QVERIFY(StartupLoader::run(state, fx.paths(), clock).teamLoaded);
        const QString eagles = fx.paths().teamFolder(QStringLiteral("Eagles"));
        QCOMPARE(QDir(eagles).entryList(QDir::Files, QDir::Name),
                 (QStringList{"admin.dah", "olddah", "teammem.dah"}));
        QCOMPARE(TeamFixture::readFile(eagles + "teammem.dah"), QByteArray(708, 'p'));
        QCOMPARE(QDir(prog).entryList({"*dah", "*DAH"}, QDir::Files), QStringList{"LOUD.DAH"});
        // The moved team is not made active.
        QCOMPARE(state.dataFolder, fx.paths().teamFolder(QStringLiteral("Hawks")));
    }

    void oldInstallationNeverOverwrites() {
        TeamFixture fx;
        const QString prog = fx.paths().programFolder + u'/';
        const TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"));
        const QString eagles = fx.makeTeam(QStringLiteral("Eagles"), &info);
        TeamFixture::writeFile(eagles + "teammem.dah", QByteArray("current"));
        TeamFixture::writeFile(prog + "admin.dah",
                               encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"), 30)));
        TeamFixture::writeFile(prog + "teammem.dah", QByteArray("old"));
        TeamFixture::writeFile(prog + "stats.dah", QByteArray("old stats"));
        TeamState state;
        StartupLoader::run(state, fx.paths(), clock);
        QCOMPARE(TeamFixture::readFile(eagles + "teammem.dah"), QByteArray("current"));
        QCOMPARE(TeamFixture::readFile(eagles + "admin.dah"), encodeRecord(info));
        QCOMPARE(TeamFixture::readFile(prog + "teammem.dah"), QByteArray("old")); // left where it was
        QCOMPARE(TeamFixture::readFile(eagles + "stats.dah"), QByteArray("old stats"));
        QVERIFY(!QFile::exists(prog + "stats.dah"));
    }

    void oldInstallationWithUnusableName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("blank") << "    ";
        QTest::newRow("path") << "../outside";
        QTest::newRow("dot dot") << "..";
    }
    void oldInstallationWithUnusableName() {
        QFETCH(QString, name);
        TeamFixture fx;
        const QString prog = fx.paths().programFolder + u'/';
        TeamFixture::writeFile(prog + "admin.dah", encodeRecord(TeamFixture::teamInfo(name)));
        TeamFixture::writeFile(prog + "teammem.dah", QByteArray("keep"));
        const QStringList before =
            QDir(fx.paths().programFolder + "/..").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        TeamState state;
        StartupLoader::run(state, fx.paths(), clock);
        QCOMPARE(TeamFixture::readFile(prog + "teammem.dah"), QByteArray("keep"));
        QVERIFY(QFile::exists(prog + "admin.dah"));
        QCOMPARE(QDir(fx.paths().programFolder + "/..").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 before);
    }

    void nothingIsCreatedInTheWorkingFolder() {
        QTemporaryDir cwd;
        const QString old = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        TeamFixture fx;
        TeamState state;
        StartupLoader::run(state, fx.paths(), clock);
        QDir::setCurrent(old);
        QVERIFY(QDir(cwd.path()).isEmpty());
        QVERIFY(!QFile::exists(fx.paths().programFolder + "/admin.dah"));
    }

    // The splash says what the start does: a team to load, or none yet on a first start.
    void theSplashSaysWhatTheStartDoes_data() {
        QTest::addColumn<bool>("team");     // Teams.ini names the active team Eagles
        QTest::addColumn<bool>("teamsIni"); // else Teams.ini is there, naming none
        QTest::addColumn<QString>("caption");
        QTest::newRow("a first start, no team yet") << false << false << "Version 5.11  -  starting...";
        QTest::newRow("no active team since its delete") << false << true << "Version 5.11  -  starting...";
        QTest::newRow("the active team to load") << true << true << "Version 5.11  -  loading your team...";
    }
    void theSplashSaysWhatTheStartDoes() {
        QFETCH(bool, team);
        QFETCH(bool, teamsIni);
        QFETCH(QString, caption);
        TeamFixture fx;
        if (team || teamsIni) fx.makeTeam(QStringLiteral("Eagles"));
        if (team)
            fx.activate(QStringLiteral("Eagles"));
        else if (teamsIni)
            TeamFixture::writeFile(fx.paths().teamsIni(), "[TEAMS]\nTEAMNAME=\n");
        ScriptedPrompter prompter;
        ProgramContext ctx(fx.paths(), clock, prompter);
        auto* splash = new Form2(ctx);
        ctx.registry.adopt(splash);
        // Only what it paints is looked at: no load, no hand-over.
        splash->Timer1->stop();
        splash->Timer2->stop();
        splash->show();
        TextCapture painted(splash->size());
        splash->render(&painted);
        const QStringList texts = painted.texts();
        QVERIFY2(texts.contains(caption), qPrintable(texts.join(u'|')));
        QVERIFY2(team || !texts.join(u' ').contains(QStringLiteral("your team")),
                 qPrintable(texts.join(u'|')));
    }

    void splashHandsOverToTheMainWindow() {
        TeamFixture fx;
        fx.makeTeam(QStringLiteral("Eagles"));
        fx.activate(QStringLiteral("Eagles"));
        ScriptedPrompter prompter;
        ProgramContext ctx(fx.paths(), clock, prompter);
        auto* splash = new Form2(ctx);
        ctx.registry.adopt(splash);
        splash->show();
        QVERIFY(!ctx.existingMainWindow());
        // 400 ms: the loader writes the title, which creates the main window.
        QTRY_VERIFY_WITH_TIMEOUT(ctx.existingMainWindow() != nullptr, 2000);
        QCOMPARE(ctx.existingMainWindow()->windowTitle(),
                 QStringLiteral("Zududi Puckbook Version 5.11 \\Eagles\\"));
        // 3 s: the splash is gone and the main window shows.
        QTRY_VERIFY_WITH_TIMEOUT(!ctx.registry.find(WindowName::Form2), 4000);
        QVERIFY(ctx.existingMainWindow()->isVisible());
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
    }

    void withoutTeamTheMainWindowComesAfterThreeSeconds() {
        TeamFixture fx;
        ScriptedPrompter prompter;
        ProgramContext ctx(fx.paths(), clock, prompter);
        QPointer<Form2> splash = new Form2(ctx);
        ctx.registry.adopt(splash);
        splash->show();
        // The load (at 400 ms) finds no team and leaves the main window to the splash's 3 s.
        QTRY_VERIFY(splash && !splash->Timer2->isActive());
        QVERIFY(postedWorkRan());
        QVERIFY(!ctx.existingMainWindow());
        QCOMPARE(ctx.state.noTeam, true);
        QVERIFY(splash->Timer1->isActive());
        QCOMPARE(splash->Timer1->interval(), 3000);
        // The 3 s are brought forward to now rather than sat out.
        QVERIFY(fireNow(splash->Timer1));
        QTRY_VERIFY(ctx.existingMainWindow() && ctx.existingMainWindow()->isVisible());
        QVERIFY(!ctx.existingMainWindow()->windowTitle().contains(u'\\'));
    }

    // A team whose schedule cannot be opened is not opened, but not without a word: the
    // splash's load names the file.
    void aTeamThatCannotBeOpenedIsNamed() {
        TeamFixture fx;
        const QString folder = fx.makeTeam(QStringLiteral("Eagles"));
        QDir().mkpath(folder + QStringLiteral("schedule.dah"));
        fx.activate(QStringLiteral("Eagles"));
        ScriptedPrompter prompter;
        ProgramContext ctx(fx.paths(), clock, prompter);
        prompter.expect(
            {.text = QStringLiteral("The team file %1schedule.dah cannot be opened: a folder has its name.")
                         .arg(folder),
             .style = Prompter::Exclamation,
             .title = QString()});
        QVERIFY(splashShowsABox(ctx, prompter));
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
        QCOMPARE(ctx.state.noTeam, true);
    }

    // At a start, what the load found about the team's files is told first, on the main
    // window; the Team Manager's opening save, which writes the team information, comes
    // after it and names no file a second time. A damaged admin.dah, or a folder in its
    // place, is told once, by the load; on a full disk with another file damaged, "The
    // team information was not saved" follows the message that explains the damage.
    void theLoadIsToldBeforeTheTeamManagerSaves_data() {
        QTest::addColumn<QString>("file");      // the team file in trouble
        QTest::addColumn<QByteArray>("bytes");  // its bytes; empty: a folder in its place
        QTest::addColumn<quint64>("room");      // the largest file the disk takes; 0: no limit
        QTest::addColumn<QStringList>("boxes"); // the boxes in order; %1 the team folder
        const QByteArray admin = encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles")));
        const QString notCopied = QStringLiteral(
            "The team file %1%2 is damaged: it ends inside a record. It could not be copied aside "
            "(%2.damaged: File too large); what could be read of it is kept, and its damaged end stays "
            "in the file. A change that would drop that end copies the file aside first, and is "
            "refused while the copy cannot be made.");
        QTest::newRow("a folder in admin.dah's place")
            << "admin.dah" << QByteArray() << quint64(0)
            << QStringList{"The team file %1admin.dah cannot be opened: a folder has its name."};
        QTest::newRow("admin.dah damaged on a full disk")
            << "admin.dah" << admin.left(406) << quint64(405)
            << QStringList{notCopied.arg(QStringLiteral("%1"), QStringLiteral("admin.dah"))};
        const QByteArray roster =
            TeamFixture::bytesOf(QList<PlayerRecord>{TeamFixture::player("Al", "Lee", 1),
                                                     TeamFixture::player("Bo", "Moss", 2)}) +
            QByteArray(100, 'x'); // too large to be copied where the team information fits no more
        QTest::newRow("the roster damaged on a full disk")
            << "teammem.dah" << roster << quint64(admin.size() - 1)
            << QStringList{notCopied.arg(QStringLiteral("%1"), QStringLiteral("teammem.dah")),
                           "The team information was not saved.\nadmin.dah: File too large."};
    }
    void theLoadIsToldBeforeTheTeamManagerSaves() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(quint64, room);
        QFETCH(QStringList, boxes);
        TeamFixture fx;
        const TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"));
        const QString folder = fx.makeTeam(QStringLiteral("Eagles"), &info);
        fx.activate(QStringLiteral("Eagles"));
        QFile::remove(folder + file);
        if (bytes.isEmpty())
            QVERIFY(QDir().mkpath(folder + file));
        else
            TeamFixture::writeFile(folder + file, bytes);
        ScriptedPrompter prompter;
        ProgramContext ctx(fx.paths(), clock, prompter);
        for (const QString& box : std::as_const(boxes)) {
            const bool saveFailed = box.startsWith(QLatin1String("The team information"));
            prompter.expect({.text = box.arg(folder),
                             .style = saveFailed ? int(Prompter::Critical) : int(Prompter::Exclamation),
                             .title = saveFailed ? QStringLiteral("Team Manager") : QString()});
        }
        auto* splash = new Form2(ctx);
        ctx.registry.adopt(splash);
        splash->show();
        bool loaded = false;
        if (room > 0)
            withFileSizeLimit(room, [&] { loaded = fireNow(splash->Timer2); });
        else
            loaded = fireNow(splash->Timer2);
        QVERIFY(loaded);
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
        QVERIFY(ctx.registry.find(WindowName::frmTeam));
        for (const ScriptedPrompter::Shown& shown : std::as_const(prompter.shown))
            QCOMPARE(shown.parent.data(), static_cast<QWidget*>(ctx.existingMainWindow()));
    }

    // A restore of the active team killed while its files take their names: the next start
    // finishes it before the team is read and says so, naming the folder that keeps the
    // earlier files; the Team Manager shows the restored team, no file of it made empty.
    void aRestoreCutOffIsFinishedAtTheNextStart() {
        const QDateTime started(QDate(2003, 3, 15), QTime(9, 0, 1));
        for (int n = 1; n < 1000; ++n) {
            TeamFixture fx;
            const QString program = fx.paths().programFolder;
            const QString backups = QFileInfo(program).path() + QStringLiteral("/Backups");
            const QString team = program + QStringLiteral("/Eagles");
            writeTeam(team, {QStringLiteral("Olga")}, "Hawks");
            writeTeam(backups + QStringLiteral("/Eagles"), {QStringLiteral("Nadia"), QStringLiteral("Nils")},
                      "Owls");
            fx.activate(QStringLiteral("Eagles"));
            const auto before = snapshot(team);
            const auto restored = snapshot(backups + QStringLiteral("/Eagles"));
            const TracedRun run = traceRun(
                [&] {
                    RestoreCopy restore(SystemFileOps::instance(), program, backups, started);
                    return restore.restoreTeam(QStringLiteral("Eagles")).reason.toUtf8();
                },
                TraceRules{.killAtChange = n});
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            QVERIFY2(run.outcome == TracedRun::Outcome::Killed, "no kill left the team between old and new");
            // A kill that left the team whole, old or new, is not the case at hand.
            if (const auto now = snapshot(team); now == before || now == restored) continue;

            ScriptedPrompter prompter;
            ProgramContext ctx(fx.paths(), clock, prompter);
            prompter.expect(
                {.text = ExpectedTexts::Unfinished +
                         QStringLiteral("Restoring Eagles from a backup has now been finished. The files it "
                                        "replaced are kept in %1/BACKUP/restore-20030315-090001/Eagles.")
                             .arg(program),
                 .style = Prompter::Exclamation,
                 .title = QString()});
            QVERIFY(splashShowsABox(ctx, prompter));
            QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
            QCOMPARE(ctx.state.noTeam, false);
            QCOMPARE(ctx.state.teamName, QStringLiteral("Eagles"));
            QCOMPARE(ctx.state.playerCount(), 2);
            QCOMPARE(ctx.state.playerRecords[0].FirstName.text(), QStringLiteral("Nadia"));
            QCOMPARE(ctx.state.scheduleRecords.size(), 1);
            QTRY_VERIFY(ctx.registry.find(WindowName::frmTeam) != nullptr);
            for (const char* f : {"teammem.dah", "schedule.dah", "stats.dah", "fields.dah"})
                QCOMPARE(TeamFixture::readFile(team + u'/' + QLatin1String(f)),
                         restored.value(QLatin1String(f)));
            QCOMPARE(TeamFixture::readFile(
                         program + QStringLiteral("/BACKUP/restore-20030315-090001/Eagles/teammem.dah")),
                     before.value(QStringLiteral("teammem.dah")));
            ctx.registry.closeAllExcept(WindowName::MDIForm1);
            return;
        }
        QFAIL("no kill left the team between old and new");
    }

    // A Backup of the active team killed while its copies take their names: the next start
    // finishes it in the backup folder, which then holds the new backup (the team's files as
    // they were) and no hidden file, says so in its box, and opens the team.
    void aBackupCutOffIsFinishedAtTheNextStart() {
        for (int n = 1; n < 1000; ++n) {
            const KilledBackup killed(n);
            const TeamFixture& fx = killed.fx;
            const QString& folder = killed.folder;
            const auto& teamBefore = killed.teamBefore;
            if (killed.outcome == TracedRun::Outcome::Unavailable)
                QSKIP("no process may trace its child here");
            QVERIFY2(killed.outcome == TracedRun::Outcome::Killed,
                     "no kill left a copy waiting for its name");
            // Cut off while the copies take their names: some of each backup there.
            if (!isThere(BackupChange::recordIn(folder)) ||
                snapshot(folder).value("teammem.dah") == teamBefore.value("teammem.dah"))
                continue;

            ScriptedPrompter prompter;
            ProgramContext ctx(fx.paths(), clock, prompter);
            prompter.expect(
                {.text = ExpectedTexts::Unfinished + ExpectedTexts::backupFinished("Eagles", folder),
                 .style = Prompter::Exclamation,
                 .title = QString()});
            QVERIFY(splashShowsABox(ctx, prompter));
            QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
            QCOMPARE(snapshot(folder), teamBefore);
            QCOMPARE(ctx.state.teamName, QStringLiteral("Eagles"));
            QCOMPARE(ctx.state.playerCount(), 2);
            QTRY_VERIFY(ctx.registry.find(WindowName::frmTeam) != nullptr);
            ctx.registry.closeAllExcept(WindowName::MDIForm1);
            return;
        }
        QFAIL("no kill left a copy waiting for its name");
    }

    // A Backup killed after its run was written down and before the team's first copy: the
    // next start finds the backup folder as it was, says so once in its box, and lets the run
    // go; the start after says nothing.
    void aBackupCutOffBeforeItsFirstCopyIsToldOnce() {
        for (int n = 1; n < 1000; ++n) {
            const KilledBackup killed(n);
            const TeamFixture& fx = killed.fx;
            const QString& folder = killed.folder;
            const QString& program = killed.program;
            const auto& folderBefore = killed.folderBefore;
            const QString runRecord = program + QStringLiteral("/BACKUP/.backup-1.journal");
            if (killed.outcome == TracedRun::Outcome::Unavailable)
                QSKIP("no process may trace its child here");
            QVERIFY2(killed.outcome == TracedRun::Outcome::Killed, "no kill fell before the first copy");
            if (!isThere(runRecord) || snapshot(folder) != folderBefore) continue;

            ScriptedPrompter prompter;
            ProgramContext ctx(fx.paths(), clock, prompter);
            prompter.expect(
                {.text = ExpectedTexts::Unfinished + ExpectedTexts::backupNoneThere("Eagles", folder),
                 .style = Prompter::Exclamation,
                 .title = QString()});
            QVERIFY(splashShowsABox(ctx, prompter));
            QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
            QCOMPARE(snapshot(folder), folderBefore);
            QVERIFY(!isThere(runRecord));
            QCOMPARE(ctx.state.teamName, QStringLiteral("Eagles"));
            QTRY_VERIFY(ctx.registry.find(WindowName::frmTeam) != nullptr);
            ctx.registry.closeAllExcept(WindowName::MDIForm1);
            QVERIFY(TeamChanges::settleAll(program, SystemFileOps::instance()).isEmpty());
            return;
        }
        QFAIL("no kill fell before the first copy");
    }

    // A Teams.ini that cannot be read looks like no team at all; the splash's load says
    // which file and why.
    void anUnreadableTeamsIniIsNamed_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder in its place") << true << "a folder has its name";
        QTest::newRow("no permission") << false << "Permission denied";
    }
    void anUnreadableTeamsIniIsNamed() {
        QFETCH(bool, folder);
        QFETCH(QString, reason);
        TeamFixture fx;
        fx.makeTeam(QStringLiteral("Eagles"));
        const QString teams = fx.paths().teamsIni();
        std::unique_ptr<RightsBind> rights; // for root too
        if (folder) {
            QVERIFY(QDir().mkpath(teams));
        } else {
            if (const QString why = RightsBind::unavailable(); !why.isEmpty()) QSKIP(qPrintable(why));
            fx.activate(QStringLiteral("Eagles"));
            QFile::setPermissions(teams, QFile::WriteOwner);
            rights = std::make_unique<RightsBind>();
        }
        ScriptedPrompter prompter;
        ProgramContext ctx(fx.paths(), clock, prompter);
        prompter.expect(
            {.text = QStringLiteral("The file %1, which keeps the active team, cannot be read: %2. "
                                    "No team was opened.")
                         .arg(teams, reason),
             .style = Prompter::Exclamation,
             .title = QString()});
        QVERIFY(splashShowsABox(ctx, prompter));
        rights.reset();
        QFile::setPermissions(teams, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
        QCOMPARE(ctx.state.noTeam, true);
    }

    // The program cannot make its folder or its lock file (a read-only folder, a full
    // disk, something in the way): it says which and why, instead of ending silently.
    void aFolderThatCannotBeMadeIsNamed() {
        QTemporaryDir tmp;
        TeamFixture::writeFile(tmp.path() + QStringLiteral("/data"), "a file, not a folder");
        AppPaths paths{tmp.path() + QStringLiteral("/data/Puckbook"), tmp.path() + QStringLiteral("/config")};
        QCOMPARE(paths.createFolders(),
                 QStringLiteral("Puckbook cannot create its folder %1: Not a directory.")
                     .arg(paths.programFolder));
        paths = {tmp.path() + QStringLiteral("/Puckbook"), tmp.path() + QStringLiteral("/data/config")};
        QCOMPARE(
            paths.createFolders(),
            QStringLiteral("Puckbook cannot create its folder %1: Not a directory.").arg(paths.configFolder));
        QVERIFY(QFileInfo(paths.programFolder).isDir());
    }

    void aLockFileThatCannotBeMadeIsNamed() {
        QTemporaryDir tmp;
        QDir(tmp.path()).mkdir(QStringLiteral("puckbook.lock"));
        SingleInstance instance(tmp.path());
        QCOMPARE(instance.acquire(), SingleInstance::Outcome::Failed);
        QCOMPARE(instance.failure(),
                 QStringLiteral("Puckbook cannot create its lock file %1/puckbook.lock: a folder "
                                "has its name.")
                     .arg(tmp.path()));
    }

    // A copy killed (or cut off by a power cut) leaves its lock file behind. The next start
    // replaces it; where the program folder can take no new file (read-only here, full
    // elsewhere) it says so, where it used to end without a word as if another copy ran.
    void aLockLeftByAnEndedCopy_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("a folder that takes new files") << false;
        QTest::newRow("a read-only folder") << true;
    }
    void aLockLeftByAnEndedCopy() {
        QFETCH(bool, readOnly);
        if (const QString why = RightsBind::unavailable(); readOnly && !why.isEmpty()) QSKIP(qPrintable(why));
        QTemporaryDir tmp;
        const QString lock = tmp.path() + QStringLiteral("/puckbook.lock");
        // A child takes the lock and ends without letting it go, as a killed copy does.
        const pid_t child = ::fork();
        if (child == 0) {
            QLockFile held(lock);
            ::_exit(held.tryLock(0) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(lock));
        const auto [outcome, failure, lockText] = lockIn(tmp.path(), readOnly);
        if (!readOnly) {
            QCOMPARE(outcome, SingleInstance::Outcome::Acquired);
            return;
        }
        QCOMPARE(outcome, SingleInstance::Outcome::Failed);
        QCOMPARE(failure, ExpectedTexts::lockNotReplaced(lock));
    }

    // After a power cut the number in a lock file may be given to another program's
    // process: only a running copy of this program holds the lock. Where the folder takes
    // no new file (read-only here; a folder in the place of QLockFile's guard file leaves
    // the stale lock to us as well) the coach is told; nothing ends without a word.
    void aLockNamingAnotherProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<bool>("readOnly");
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QTest::newRow("it names the program") << self << QString() << false;
        QTest::newRow("it names the other program") << QStringLiteral("sleep") << QString() << false;
        QTest::newRow("a folder in the guard file's place")
            << self << QStringLiteral("puckbook.lock.rmlock") << false;
        QTest::newRow("a read-only folder") << self << QString() << true;
    }
    void aLockNamingAnotherProgram() {
        QFETCH(QString, program);
        QFETCH(QString, inTheWay);
        QFETCH(bool, readOnly);
        if (const QString why = RightsBind::unavailable(); readOnly && !why.isEmpty()) QSKIP(qPrintable(why));
        const OtherProgram other;
        QTemporaryDir tmp;
        const QString lock = tmp.path() + QStringLiteral("/puckbook.lock");
        const QByteArray stale = other.lockText(program);
        TeamFixture::writeFile(lock, stale);
        if (!inTheWay.isEmpty()) QVERIFY(QDir(tmp.path()).mkdir(inTheWay));
        const auto [outcome, failure, lockText] = lockIn(tmp.path(), readOnly);
        if (readOnly) {
            QCOMPARE(outcome, SingleInstance::Outcome::Failed);
            QCOMPARE(failure, ExpectedTexts::lockNotReplaced(lock));
            QCOMPARE(TeamFixture::readFile(lock), stale);
            return;
        }
        QCOMPARE(outcome, SingleInstance::Outcome::Acquired);
        QVERIFY(lockText.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    }

    // A lock whose number names no running copy of this user's: a process of another user
    // (whose program the system does not let us read, or which runs this program for
    // itself), or no process at all. The start takes the lock; where the folder takes no
    // new file it says why it cannot start. Only a copy of this user's ends a start without
    // a word.
    void aLockOfNoCopyOfThisUser_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("readOnly");
        for (const bool readOnly : {false, true}) {
            const char* folder = readOnly ? "a read-only folder" : "a folder that takes new files";
            QTest::addRow("another user's process, its program unreadable, %s", folder)
                << "other user" << readOnly;
            QTest::addRow("another user's copy of the program, %s", folder)
                << "other user's copy" << readOnly;
            QTest::addRow("no process, %s", folder) << "none" << readOnly;
        }
    }
    void aLockOfNoCopyOfThisUser() {
        QFETCH(QString, holder);
        QFETCH(bool, readOnly);
        if (const QString why = RightsBind::unavailable(); !why.isEmpty()) QSKIP(qPrintable(why));
        if (holder != "none" && ::geteuid() != 0) QSKIP("only root starts a process of another user");
        std::optional<OtherUsersProcess> other;
        qint64 pid = 0;
        if (holder == "none") {
            const pid_t ended = ::fork();
            if (ended == 0) ::_exit(0);
            QCOMPARE(::waitpid(ended, nullptr, 0), ended);
            pid = ended;
        } else {
            other.emplace(holder == "other user's copy");
            QTRY_VERIFY_WITH_TIMEOUT(other->ready(), 5000);
            pid = other->pid;
        }
        QTemporaryDir tmp;
        const QString lock = tmp.path() + QStringLiteral("/puckbook.lock");
        // As a copy of this program wrote it.
        const QByteArray stale = QByteArray::number(pid) + '\n' +
                                 QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() +
                                 '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
        TeamFixture::writeFile(lock, stale);
        std::optional<RightsBind> closed;
        if (holder == "other user") {
            closed.emplace(RightsBind::FilesAndProcesses);
            QCOMPARE(other->exe(), QString());
        }
        const auto [outcome, failure, lockText] = lockIn(tmp.path(), readOnly);
        closed.reset();
        if (readOnly) {
            QCOMPARE(outcome, SingleInstance::Outcome::Failed);
            QCOMPARE(failure, ExpectedTexts::lockNotReplaced(lock));
            QCOMPARE(TeamFixture::readFile(lock), stale);
            return;
        }
        QCOMPARE(outcome, SingleInstance::Outcome::Acquired);
        QVERIFY(lockText.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    }

    // A lock of this very process's number is left from before a restart: it is replaced.
    void aLockNamingThisProcessIsReplaced() {
        QTemporaryDir tmp;
        const QString lock = tmp.path() + QStringLiteral("/puckbook.lock");
        TeamFixture::writeFile(lock, QByteArray::number(QCoreApplication::applicationPid()) + "\nputback\n" +
                                         QSysInfo::machineHostName().toUtf8() + '\n');
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("puckbook.lock.rmlock")));
        SingleInstance instance(tmp.path());
        QCOMPARE(instance.acquire(), SingleInstance::Outcome::Acquired);
    }

    // A lock made on another computer is not taken for a copy running here, nor removed:
    // the coach is told where it was made and what to do.
    void aLockFromAnotherComputerIsTold() {
        const OtherProgram other;
        QTemporaryDir tmp;
        const QString lock = tmp.path() + QStringLiteral("/puckbook.lock");
        const QByteArray held = other.lockText(QStringLiteral("puckbook"), QStringLiteral("rink-office"));
        TeamFixture::writeFile(lock, held);
        const auto [outcome, failure, lockText] = lockIn(tmp.path(), false);
        QCOMPARE(outcome, SingleInstance::Outcome::Failed);
        QCOMPARE(failure,
                 QStringLiteral("Puckbook's lock file %1 says that Puckbook is running on the computer "
                                "\"rink-office\" with this folder. If it is not running there, remove the "
                                "lock file and start Puckbook again.")
                     .arg(lock));
        QCOMPARE(TeamFixture::readFile(lock), held);
    }

    // The first copy runs in a process of its own, as it does for the coach: a lock of
    // this very process's number is one left from before a restart.
    void aSecondLockIsAnotherCopy() {
        QTemporaryDir tmp;
        int ready[2], done[2];
        QVERIFY(::pipe(ready) == 0 && ::pipe(done) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(done[1]);
            SingleInstance first(tmp.path());
            const char acquired = first.acquire() == SingleInstance::Outcome::Acquired ? 'y' : 'n';
            char end = 0;
            const bool told = ::write(ready[1], &acquired, 1) == 1;
            ::_exit(told && ::read(done[0], &end, 1) >= 0 ? 0 : 1); // holds the lock until told
        }
        char acquired = 0;
        QCOMPARE(::read(ready[0], &acquired, 1), ssize_t(1));
        SingleInstance second(tmp.path());
        const SingleInstance::Outcome outcome = second.acquire();
        ::close(done[1]); // the child ends
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        for (const int end : {ready[0], ready[1], done[0]})
            ::close(end);
        QCOMPARE(acquired, 'y');
        QCOMPARE(outcome, SingleInstance::Outcome::AnotherCopy);
        QCOMPARE(second.failure(), QString());
    }

    void secondCopyEndsAtOnce() {
        QTemporaryDir home;
        const QProcessEnvironment env = programEnvironment(home.path());
        QProcess first, second;
        first.setProcessEnvironment(env);
        second.setProcessEnvironment(env);
        first.start(QStringLiteral(PUCKBOOK_BINARY), {});
        QVERIFY(first.waitForStarted());
        const QString lock = home.path() + QStringLiteral("/.local/share/Puckbook/puckbook.lock");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 5000);
        second.start(QStringLiteral(PUCKBOOK_BINARY), {});
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished();
    }

    // The program itself starts over a lock whose number a living process of another
    // program now has, and takes the lock.
    void aLockOfAnotherProgramDoesNotStopTheStart() {
        QTemporaryDir home;
        const OtherProgram other;
        QProcess program;
        const QString folder = home.path() + QStringLiteral("/.local/share/Puckbook");
        QVERIFY(QDir().mkpath(folder));
        const QString lock = folder + QStringLiteral("/puckbook.lock");
        TeamFixture::writeFile(lock, other.lockText(QStringLiteral("puckbook")));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("puckbook.lock.rmlock")));
        program.setProcessEnvironment(programEnvironment(home.path()));
        program.start(QStringLiteral(PUCKBOOK_BINARY), {});
        QVERIFY(program.waitForStarted());
        const QByteArray taken = QByteArray::number(program.processId()) + '\n';
        QTRY_VERIFY_WITH_TIMEOUT(TeamFixture::readFile(lock).startsWith(taken), 5000);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
