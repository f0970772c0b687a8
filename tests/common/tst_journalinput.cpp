// The journals a start finds are outside input: a team folder copied in by hand, a program
// folder brought from another computer or an archive may hold one that names any path,
// has any shape, or is damaged. Each is put where the start looks, or where it must not
// look, in a whole home folder, and the home folder is compared byte for byte after the
// start: a journal the program read is only set aside, and the coach reads that it cannot
// be used.
#include "DamagedBytes.h"
#include "FolderSnapshot.h"
#include "HandMadeFiles.h"
#include "TeamFixture.h"
#include "common/FileJournal.h"
#include "common/IniFile.h"
#include "common/LineupFileName.h"
#include "common/SealedText.h"
#include "common/StartupLoader.h"
#include "common/TeamJournals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime kNow(QDate(2024, 11, 2), QTime(10, 30));
const QString Token = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString SetAside = QStringLiteral(".set-aside");

GameStatsRecord statsOf(qint16 gameId, char fill) {
    return TeamFixture::gameStats(gameId, fill);
}

// A home folder as the program finds it: a private file, the settings, and the program
// folder with Teams.ini (Eagles active) and two teams, each with its team information,
// statistics, schedule (games 1 and 2) and the lineup of game 1. Eagles also holds a
// delete's new files, as a delete of game 1 prepares them.
struct Home {
    QTemporaryDir dir;
    QString home = dir.filePath(QStringLiteral("home"));
    QString program = home + QStringLiteral("/.local/share/Puckbook");
    QString config = home + QStringLiteral("/.config/Puckbook");
    QString eagles = program + QStringLiteral("/Eagles");
    QString hawks = program + QStringLiteral("/Hawks");
    QString backup = program + QStringLiteral("/BACKUP");

    explicit Home(bool prepared = true) {
        QDir().mkpath(home);
        QVERIFY(paths().ensureFolders());
        TeamFixture::writeFile(home + QStringLiteral("/thesis.txt"), "my thesis, chapter 1");
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"), paths().defaultReportsFolder(),
                            paths().settingsFile()));
        QVERIFY(PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), QStringLiteral("\\Eagles\\"),
                            paths().teamsIni()));
        writeTeam(eagles, QStringLiteral("Eagles"), QStringLiteral("Hawks"), 'e');
        writeTeam(hawks, QStringLiteral("Hawks"), QStringLiteral("Eagles"), 'h');
        if (prepared) {
            TeamFixture::writeFile(eagles + QStringLiteral("/statso.dap"),
                                   TeamFixture::bytesOf(QList<GameStatsRecord>{statsOf(2, 'e')}));
            TeamFixture::writeFile(
                eagles + QStringLiteral("/schedule.dap"),
                TeamFixture::bytesOf(QList<ScheduleRecord>{schedule(QStringLiteral("Hawks"))[1]}));
        }
    }
    AppPaths paths() const { return {program, config}; }

    static QList<ScheduleRecord> schedule(const QString& opponent) {
        return {TeamFixture::game(1, QDate(2024, 10, 5), opponent),
                TeamFixture::game(2, QDate(2024, 10, 12), QStringLiteral("Owls"))};
    }
    static void writeTeam(const QString& folder, const QString& name, const QString& opponent, char fill) {
        QDir().mkpath(folder);
        TeamFixture::writeFile(folder + QStringLiteral("/admin.dah"),
                               encodeRecord(TeamFixture::teamInfo(name)));
        TeamFixture::writeFile(folder + QStringLiteral("/schedule.dah"),
                               TeamFixture::bytesOf(schedule(opponent)));
        TeamFixture::writeFile(
            folder + QStringLiteral("/stats.dah"),
            TeamFixture::bytesOf(QList<GameStatsRecord>{statsOf(1, fill), statsOf(2, fill)}));
        TeamFixture::writeFile(LineupFileName::path(folder + u'/', 1), TeamFixture::lineupFile(1));
        // The other team files, empty: the load makes a missing one.
        for (const char* empty : {"teammem.dah", "fields.dah", "playercnt.dah"})
            TeamFixture::writeFile(folder + u'/' + QLatin1String(empty), QByteArray());
    }

    // "@HOME@" and "@P@" (the program folder) written out, and "@bytes:PATH@" as the
    // identity of what PATH holds by its bytes, which anyone who reads the file can write.
    QString resolve(QString text) const {
        text.replace(QStringLiteral("@HOME@"), home).replace(QStringLiteral("@P@"), program);
        static const QRegularExpression id(QStringLiteral("@bytes:([^@]+)@"));
        for (QRegularExpressionMatch m = id.match(text); m.hasMatch(); m = id.match(text))
            text.replace(m.capturedStart(), m.capturedLength(), FileIdentity::of(m.captured(1), true).text());
        return text;
    }
    QString relative(const QString& path) const { return QDir(home).relativeFilePath(path); }

    // Makes what a case puts in the home folder first (makeHandMadeFiles, paths resolved).
    bool make(const QStringList& made) const {
        return makeHandMadeFiles(made, [this](const QString& text) { return resolve(text); });
    }
    // Writes a journal's body at `path`, resolved, and sealed unless told otherwise.
    void place(const QString& path, const QByteArray& body, bool sealed = true) const {
        QDir().mkpath(QFileInfo(path).path());
        const QByteArray bytes = resolve(QString::fromUtf8(body)).toUtf8();
        TeamFixture::writeFile(path, sealed ? SealedText::seal(bytes) : bytes);
    }
};

// A journal as the program writes it, before its seal: every key, of its kind.
QByteArray journalBody(const QString& kind, bool committed, const QStringList& temporaries,
                       const QJsonArray& steps, const QJsonObject& extra = {}) {
    QJsonObject o{
        {QStringLiteral("format"), QStringLiteral("puckbook-journal-2")},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("what"),
         kind == u"delete"
             ? QStringLiteral("Deleting the game of Oct. 05, 2024 against Hawks from the schedule of Eagles")
             : QStringLiteral("Restoring Eagles from /media/stick")},
        {QStringLiteral("team"), QString()},
        {QStringLiteral("staging"), QString()},
        {QStringLiteral("safety"), QString()},
        {QStringLiteral("token"), QString()},
        {QStringLiteral("committed"), committed},
        {QStringLiteral("temporaries"), QJsonArray::fromStringList(temporaries)},
        {QStringLiteral("steps"), steps}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QJsonObject step(const QString& op, const QString& from, const QString& to, const QString& moved,
                 const QString& replaced, bool mayFail = false) {
    return {{QStringLiteral("do"), op},       {QStringLiteral("from"), from},
            {QStringLiteral("to"), to},       {QStringLiteral("mayFail"), mayFail},
            {QStringLiteral("moved"), moved}, {QStringLiteral("replaced"), replaced}};
}

QByteArray deleteBody(bool committed, const QStringList& temporaries, const QJsonArray& steps = {}) {
    return journalBody(QStringLiteral("delete"), committed, temporaries, steps);
}

QByteArray restoreBody(bool committed, const QStringList& temporaries, const QJsonArray& steps,
                       const QString& team = QStringLiteral("Eagles"),
                       const QString& staging = QStringLiteral("staging-1"),
                       const QString& safety = QStringLiteral("restore-1")) {
    return journalBody(QStringLiteral("restore"), committed, temporaries, steps,
                       {{QStringLiteral("team"), team},
                        {QStringLiteral("staging"), staging},
                        {QStringLiteral("safety"), safety}});
}

// What the start does with the journal.
enum class After {
    Kept,     // never read, or kept for a later start: nothing changes
    SetAside, // read and set aside under its ".set-aside" name
};

// How the program comes to the journal.
enum class Through {
    Start,   // the start's settling of the program folder (TeamJournals::settleAll)
    Startup, // the whole start: settling, Teams.ini, the active team Eagles loaded
    Team,    // Eagles read again (Teams > Select, a restore or backup of it: settleTeam)
};

QString throughName(Through t) {
    switch (t) {
    case Through::Start:
        return QStringLiteral("start");
    case Through::Startup:
        return QStringLiteral("startup");
    case Through::Team:
        return QStringLiteral("team");
    }
    return QString();
}

// What the coach reads of a journal the program read: never that it was finished or
// undone.
bool toldUnusable(const QString& told, const QString& expected) {
    return told.contains(expected) && !told.contains(QStringLiteral("has now been finished")) &&
           !told.contains(QStringLiteral("as it was before"));
}

const QString RestoreJournal = QStringLiteral("@P@/BACKUP/.restore-1-1.journal");

const QString NotReadable = QStringLiteral("it is not a journal that this version of the program can read");
const QString NotARestoreStep = QStringLiteral("one of its steps is not a step of a restore");
const QString NotARestoreFile = QStringLiteral("it names a file a restore never makes");

} // namespace

class TestJournalInput : public QObject {
    Q_OBJECT
private slots:
    // Hand-made journals, sealed as the program seals them (anyone can compute the
    // digest), each where the start looks or where it must not look. `made` lists what
    // the case puts in the home folder first: "link PATH > TARGET", "folder PATH",
    // "file PATH > TEXT", "sealed PATH > BODY". The journal itself is written at `where`
    // (sealed unless the row says otherwise), or not at all when its body is empty.
    void aHandMadeJournalTouchesNothing_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("sealed");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<int>("after");    // After, at the start
        QTest::addColumn<QString>("told"); // what the coach reads of it; empty: nothing
        QTest::addColumn<bool>("byTeam");  // read again when Eagles is (settleTeam)
        const auto row = [](const char* name, const QString& where, const QByteArray& body,
                            const QStringList& made, After after, const QString& told, bool byTeam) {
            QTest::newRow(name) << where << body << true << made << int(after) << told << byTeam;
        };
        const QString restoreUnusable =
            QStringLiteral("A restore was cut off, but its note in @P@/BACKUP cannot be used (%1)");
        const QString isLink = QStringLiteral("it cannot be finished: the folder %1 is a link");

        // Restores, in BACKUP: one team's staged copies, its safety folder and its folder.
        const auto restoreRow = [&](const char* name, const QByteArray& body, const QString& why) {
            row(name, RestoreJournal, body, {}, After::SetAside, restoreUnusable.arg(why), false);
        };
        restoreRow("restore keeps the thesis in a team folder",
                   restoreBody(true, {},
                               {step("keep", "../../../../thesis.txt", "../Eagles/thesis.dah",
                                     "@bytes:@HOME@/thesis.txt@", "unchecked")}),
                   NotARestoreStep);
        restoreRow("restore keeps the thesis in its safety folder, then puts it in the team",
                   restoreBody(true, {},
                               {step("make-folder", "", "restore-1", "unchecked", "unchecked"),
                                step("make-folder", "", "restore-1/Eagles", "unchecked", "unchecked"),
                                step("keep", "../../../../thesis.txt", "restore-1/Eagles/thesis.dah",
                                     "@bytes:@HOME@/thesis.txt@", "unchecked"),
                                step("rename", "restore-1/Eagles/thesis.dah", "../Eagles/thesis.dah",
                                     "@bytes:@HOME@/thesis.txt@", "missing")}),
                   NotARestoreStep);
        restoreRow("restore moves a team file into the home folder",
                   restoreBody(true, {},
                               {step("rename", "../Eagles/stats.dah", "../../../../stats.dah",
                                     "@bytes:@P@/Eagles/stats.dah@", "missing")}),
                   NotARestoreStep);
        restoreRow(
            "restore moves a team file out through its safety folder",
            restoreBody(true, {},
                        {step("rename", "../Eagles/stats.dah", "restore-1/Eagles/../../../../../../stats.dah",
                              "@bytes:@P@/Eagles/stats.dah@", "missing")}),
            NotARestoreStep);
        restoreRow("restore keeps a team file in the home folder",
                   restoreBody(true, {},
                               {step("keep", "../Eagles/stats.dah", "../../../../stats.dah",
                                     "@bytes:@P@/Eagles/stats.dah@", "unchecked")}),
                   NotARestoreStep);
        restoreRow(
            "restore removes Teams.ini",
            restoreBody(true, {}, {step("remove", "", "../Teams.ini", "unchecked", "@bytes:@P@/Teams.ini@")}),
            NotARestoreStep);
        restoreRow("restore removes another team's file",
                   restoreBody(true, {},
                               {step("remove", "", "../Hawks/stats.dah", "unchecked",
                                     "@bytes:@P@/Hawks/stats.dah@")}),
                   NotARestoreStep);
        restoreRow("restore renames over another team's file",
                   restoreBody(true, {},
                               {step("rename", "staging-1/Eagles/stats.dah", "../Hawks/stats.dah",
                                     "@bytes:@P@/Eagles/stats.dah@", "@bytes:@P@/Hawks/stats.dah@")}),
                   NotARestoreStep);
        restoreRow("restore removes the thesis",
                   restoreBody(true, {},
                               {step("remove", "", "../../../../thesis.txt", "unchecked",
                                     "@bytes:@HOME@/thesis.txt@")}),
                   NotARestoreStep);
        restoreRow("restore removes by an absolute path",
                   restoreBody(true, {},
                               {step("remove", "", "@P@/Eagles/stats.dah", "unchecked",
                                     "@bytes:@P@/Eagles/stats.dah@")}),
                   NotReadable);
        restoreRow("restore removes a team file that is no data file",
                   restoreBody(true, {}, {step("remove", "", "../Eagles/notes.txt", "unchecked", "missing")}),
                   NotARestoreStep);
        restoreRow("restore's new file is the thesis", restoreBody(false, {"../../../../thesis.txt"}, {}),
                   NotARestoreFile);
        restoreRow("restore's new file is another team's",
                   restoreBody(false, {"staging-1/Eagles/../../../Hawks/stats.dah"}, {}), NotARestoreFile);
        restoreRow("restore's new file is Teams.ini", restoreBody(false, {"../Teams.ini"}, {}),
                   NotARestoreFile);
        restoreRow("restore of the team ..",
                   restoreBody(false, {"staging-1/../stats.dah"}, {}, QStringLiteral("..")),
                   QStringLiteral("its team is not a team folder's name"));
        restoreRow("restore of a team with a slash",
                   restoreBody(true, {},
                               {step("remove", "", "../../../../thesis.txt", "unchecked",
                                     "@bytes:@HOME@/thesis.txt@")},
                               QStringLiteral("../../..")),
                   QStringLiteral("its team is not a team folder's name"));
        restoreRow("restore of the team BACKUP",
                   restoreBody(true, {}, {step("remove", "", ".backup-1.journal", "unchecked", "unchecked")},
                               QStringLiteral("BACKUP")),
                   QStringLiteral("its team is not a team folder's name"));
        restoreRow("restore whose staging folder climbs out",
                   restoreBody(false, {}, {}, QStringLiteral("Eagles"), QStringLiteral("../../../..")),
                   QStringLiteral("its folders are not a restore's"));
        restoreRow("restore whose safety folder is the program folder",
                   restoreBody(false, {}, {}, QStringLiteral("Eagles"), QStringLiteral("staging-1"),
                               QStringLiteral("..")),
                   QStringLiteral("its folders are not a restore's"));
        restoreRow(
            "restore holding a backup's mark",
            journalBody(
                "restore", false, {}, {},
                {{"team", "Eagles"}, {"staging", "staging-1"}, {"safety", "restore-1"}, {"token", Token}}),
            QStringLiteral("it holds what a restore never keeps"));
        restoreRow("restore journal is a delete's", deleteBody(false, {"statso.dap"}),
                   QStringLiteral("it is not the journal of a restore"));

        // Links on a restore's way: its staging, safety or team folder elsewhere.
        const QString privateStats = QStringLiteral("file @HOME@/Eagles/stats.dah > private stats");
        const QJsonArray stagedOver = {step("rename", "staging-1/Eagles/stats.dah", "../Eagles/stats.dah",
                                            "@bytes:@HOME@/Eagles/stats.dah@",
                                            "@bytes:@P@/Eagles/stats.dah@")};
        row("restore's staging folder is a link to the home folder", RestoreJournal,
            restoreBody(true, {"staging-1/Eagles/stats.dah", "staging-1/Eagles", "staging-1"}, stagedOver),
            {privateStats, "link @P@/BACKUP/staging-1 > @HOME@"}, After::SetAside,
            isLink.arg(QStringLiteral("@P@/BACKUP/staging-1")), true);
        row("begun restore's staging folder is a link to the home folder", RestoreJournal,
            restoreBody(false, {"staging-1/Eagles/stats.dah", "staging-1/Eagles", "staging-1"}, {}),
            {privateStats, "link @P@/BACKUP/staging-1 > @HOME@"}, After::SetAside,
            QStringLiteral("the folder @P@/BACKUP/staging-1 is a link"), true);
        row("begun restore's staged team is a link to another team", RestoreJournal,
            restoreBody(false,
                        {"staging-1/Eagles/stats.dah", "staging-1/Eagles/schedule.dah", "staging-1/Eagles",
                         "staging-1"},
                        {}),
            {"folder @P@/BACKUP/staging-1", "link @P@/BACKUP/staging-1/Eagles > @P@/Hawks"}, After::SetAside,
            QStringLiteral("the folder @P@/BACKUP/staging-1/Eagles is a link"), true);
        row("restore's safety folder is a link to the home folder", RestoreJournal,
            restoreBody(true, {},
                        {step("make-folder", "", "restore-1", "unchecked", "unchecked"),
                         step("make-folder", "", "restore-1/Eagles", "unchecked", "unchecked"),
                         step("keep", "../Eagles/stats.dah", "restore-1/Eagles/stats.dah",
                              "@bytes:@P@/Eagles/stats.dah@", "unchecked")}),
            {"link @P@/BACKUP/restore-1 > @HOME@"}, After::SetAside,
            isLink.arg(QStringLiteral("@P@/BACKUP/restore-1")), true);
        row("begun restore's safety folder is a link to the home folder", RestoreJournal,
            restoreBody(false, {"restore-1/Eagles", "restore-1"}, {}),
            {"folder @HOME@/Eagles", "link @P@/BACKUP/restore-1 > @HOME@"}, After::SetAside,
            QStringLiteral("the folder @P@/BACKUP/restore-1 is a link"), true);
        row("restore's team folder is a link to the home folder", RestoreJournal,
            restoreBody(true, {},
                        {step("remove", "", "../Owls/thesis.dah", "unchecked", "@bytes:@HOME@/thesis.dah@")},
                        QStringLiteral("Owls")),
            {"file @HOME@/thesis.dah > private", "link @P@/Owls > @HOME@"}, After::SetAside,
            isLink.arg(QStringLiteral("@P@/Owls")), false);
        row("restore's staged copy is a link to the thesis", RestoreJournal,
            restoreBody(true, {"staging-1/Eagles/stats.dah", "staging-1/Eagles", "staging-1"},
                        {step("rename", "staging-1/Eagles/stats.dah", "../Eagles/stats.dah",
                              "@bytes:@HOME@/thesis.txt@", "@bytes:@P@/Eagles/stats.dah@")}),
            {"link @P@/BACKUP/staging-1/Eagles/stats.dah > @HOME@/thesis.txt"}, After::SetAside,
            QStringLiteral("it cannot be finished: the new stats.dah was changed since"), true);
        row("restore journal is a link to the thesis", RestoreJournal, {},
            {"link " + RestoreJournal + " > @HOME@/thesis.txt"}, After::SetAside,
            restoreUnusable.arg(QStringLiteral("it is a link")), false);
        row("BACKUP is a link to a folder holding a restore journal",
            QStringLiteral("@HOME@/elsewhere/.restore-1-1.journal"),
            restoreBody(false, {"staging-1/Eagles/stats.dah"}, {}),
            {"file @HOME@/elsewhere/staging-1/Eagles/stats.dah > private",
             "link @P@/BACKUP > @HOME@/elsewhere"},
            After::Kept, QString(), false);
        row("restore journal in a team folder", QStringLiteral("@P@/Eagles/.restore-1-1.journal"),
            restoreBody(false, {"../Eagles/stats.dah"}, {}), {}, After::Kept, QString(), false);
        row("restore journal in the program folder", QStringLiteral("@P@/.restore-1-1.journal"),
            restoreBody(false, {"Eagles/stats.dah"}, {}), {}, After::Kept, QString(), false);
    }
    void aHandMadeJournalTouchesNothing() {
        QFETCH(QString, where);
        QFETCH(QByteArray, body);
        QFETCH(bool, sealed);
        QFETCH(QStringList, made);
        QFETCH(int, after);
        QFETCH(QString, told);
        QFETCH(bool, byTeam);
        for (const Through through : {Through::Start, Through::Startup, Through::Team}) {
            const QString at = throughName(through) + QStringLiteral(": ");
            Home h;
            QVERIFY(h.make(made));
            const QString journal = h.resolve(where);
            if (!body.isEmpty()) h.place(journal, body, sealed);
            QMap<QString, QByteArray> expected = snapshot(h.home);
            // Eagles read again finds its own delete and the restores of it that can be read.
            const bool read = through != Through::Team || byTeam;
            const QString name = h.relative(journal);
            if (read && after == int(After::SetAside)) moveIn(expected, name, name + SetAside);

            QString said;
            if (through == Through::Start) {
                said = TeamJournals::settleAll(h.program, SystemFileOps::instance()).join(u'|');
            } else if (through == Through::Team) {
                said =
                    TeamJournals::settleTeam(h.program, h.eagles, SystemFileOps::instance()).told.join(u'|');
            } else {
                TeamState state;
                const FixedClock clock(kNow);
                const StartupLoader::Result r = StartupLoader::run(state, h.paths(), clock);
                QVERIFY2(r.teamLoaded, qPrintable(at + r.problems));
                said = r.problems;
            }
            const QMap<QString, QByteArray> found = snapshot(h.home);
            QVERIFY2(found == expected, qPrintable(at + differences(expected, found) + u'\n' + said));
            if (!read || told.isEmpty())
                QVERIFY2(said.isEmpty(), qPrintable(at + said));
            else
                QVERIFY2(!said.contains(u'|') && toldUnusable(said, h.resolve(told)), qPrintable(at + said));
        }
    }

    // Teams > Delete of Eagles takes the restores of it that wait with their staged copies;
    // one whose staging folder, or its Eagles folder, is a link is set aside instead, and
    // what the link reaches keeps its files.
    void deletingATeamKeepsWhatARestoreReachesThroughALink_data() {
        QTest::addColumn<bool>("committed");
        QTest::addColumn<QStringList>("made");
        const QStringList toHawks = {"folder @P@/BACKUP/staging-1",
                                     "link @P@/BACKUP/staging-1/Eagles > @P@/Hawks"};
        const QStringList toHome = {"file @HOME@/Eagles/stats.dah > private stats",
                                    "link @P@/BACKUP/staging-1 > @HOME@"};
        QTest::newRow("begun, its staged team a link to another team") << false << toHawks;
        QTest::newRow("committed, its staged team a link to another team") << true << toHawks;
        QTest::newRow("begun, its staging folder a link to the home folder") << false << toHome;
        QTest::newRow("committed, its staging folder a link to the home folder") << true << toHome;
    }
    void deletingATeamKeepsWhatARestoreReachesThroughALink() {
        QFETCH(bool, committed);
        QFETCH(QStringList, made);
        Home h(false);
        QVERIFY(h.make(made));
        const QString journal = h.resolve(RestoreJournal);
        const QStringList staged = {"staging-1/Eagles/stats.dah", "staging-1/Eagles/schedule.dah",
                                    "staging-1/Eagles", "staging-1"};
        h.place(journal, restoreBody(committed, staged, {}));
        QMap<QString, QByteArray> expected = snapshot(h.home);
        moveIn(expected, h.relative(journal), h.relative(journal) + SetAside);
        TeamJournals::dropTeam(h.program, h.eagles, SystemFileOps::instance());
        const QMap<QString, QByteArray> found = snapshot(h.home);
        QVERIFY2(found == expected, qPrintable(differences(expected, found)));
    }

    // A pipe in a journal's place, or in the place of a file that a delete set aside reads
    // to tell the coach what the team holds (a folder from an archive can hold one), is no
    // file: the start does not wait for something to be written into it.
    void aPipeIsNotWaitedOn_data() {
        QTest::addColumn<QString>("where");   // the journal
        QTest::addColumn<QByteArray>("body"); // empty: the pipe is the journal
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QString>("told");
        const QByteArray unusable = "{}";
        QTest::newRow("a restore's journal")
            << RestoreJournal << QByteArray() << RestoreJournal << "cannot be used (it is not a plain file)";
    }
    void aPipeIsNotWaitedOn() {
        QFETCH(QString, where);
        QFETCH(QByteArray, body);
        QFETCH(QString, pipe);
        QFETCH(QString, told);
        Home h;
        const QString journal = h.resolve(where);
        const QString path = h.resolve(pipe);
        QDir().mkpath(QFileInfo(path).path());
        QFile::remove(path);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        if (!body.isEmpty()) h.place(journal, body);
        QMap<QString, QByteArray> expected = snapshot(h.home);
        moveIn(expected, h.relative(journal), h.relative(journal) + SetAside);
        // A start that waits on the pipe is let go after a while by a writer that opens it.
        std::atomic<bool> settled = false;
        std::thread writer([&] {
            for (int k = 0; k < 100 && !settled; ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            for (const QString& p : {path, path + SetAside})
                if (const int fd = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                    ::close(fd);
        });
        QElapsedTimer clock;
        clock.start();
        const QStringList said = TeamJournals::settleAll(h.program, SystemFileOps::instance());
        const qint64 waited = clock.elapsed();
        settled = true;
        writer.join();
        QVERIFY2(waited < 4000, qPrintable(QStringLiteral("the start waited %1 ms on the pipe").arg(waited)));
        const QMap<QString, QByteArray> found = snapshot(h.home);
        QVERIFY2(found == expected, qPrintable(differences(expected, found)));
        QVERIFY2(said.size() == 1 && toldUnusable(said[0], told), qPrintable(said.join(u'|')));
    }

};

QTEST_GUILESS_MAIN(TestJournalInput)
#include "tst_journalinput.moc"
