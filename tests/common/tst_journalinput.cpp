// The journals a start finds are outside input: a team folder copied in by hand, a program
// folder brought from another computer or an archive may hold one that names any path,
// has any shape, or is damaged. Each is put where the start looks, or where it must not
// look, in a whole home folder, and the home folder is compared byte for byte after the
// start: a journal the program read is only set aside, and the coach reads that it cannot
// be used.
#include "DamagedBytes.h"
#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "backup/BackupCopy.h"
#include "common/BackupRecord.h"
#include "common/FileJournal.h"
#include "common/IniFile.h"
#include "common/LineupFileName.h"
#include "common/SealedText.h"
#include "common/StartupLoader.h"
#include "common/TeamJournals.h"
#include "schedule/ScheduleEdit.h"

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
const QString OtherToken = QStringLiteral("fedcba9876543210fedcba9876543210");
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

    // Makes what a case puts in the home folder first, each "link PATH > TARGET", "folder
    // PATH", "file PATH > TEXT" or "sealed PATH > BODY" (paths resolved); false when one
    // cannot be made.
    bool make(const QStringList& made) const {
        for (const QString& m : made) {
            const QString what = m.section(u' ', 0, 0);
            const QString rest = m.section(u' ', 1);
            const QString path = resolve(rest.section(QStringLiteral(" > "), 0, 0));
            const QString text = rest.section(QStringLiteral(" > "), 1);
            QDir().mkpath(QFileInfo(path).path());
            if (what == u"link" && !QFile::link(resolve(text), path)) return false;
            if (what == u"folder" && !QDir().mkpath(path)) return false;
            if (what == u"file") TeamFixture::writeFile(path, text.toUtf8());
            if (what == u"sealed") TeamFixture::writeFile(path, SealedText::seal(resolve(text).toUtf8()));
        }
        return true;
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

// A backup run's record in BACKUP naming one team's target, with its renames.
QByteArray recordBody(const QString& name, const QString& target, const QString& state,
                      const QJsonArray& renames = {}) {
    const QJsonObject team{{QStringLiteral("name"), name},
                           {QStringLiteral("target"), target},
                           {QStringLiteral("state"), state},
                           {QStringLiteral("renames"), renames}};
    const QJsonObject o{{QStringLiteral("format"), QStringLiteral("puckbook-backup-run-1")},
                        {QStringLiteral("token"), Token},
                        {QStringLiteral("teams"), QJsonArray{team}}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray backupJournalBody(const QString& token, const QStringList& temporaries) {
    return journalBody(
        QStringLiteral("backup"), false, temporaries, {},
        {{QStringLiteral("team"), QStringLiteral("Eagles")}, {QStringLiteral("token"), token}});
}

// What the start does with the journal.
enum class After {
    Kept,     // never read, or kept for a later start: nothing changes
    SetAside, // read and set aside under its ".set-aside" name
    Removed,  // a backup run's record that is done with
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

// Moves a path of a snapshot, and everything below it, to another name.
void moveIn(QMap<QString, QByteArray>& tree, const QString& from, const QString& to) {
    QMap<QString, QByteArray> moved;
    for (auto it = tree.begin(); it != tree.end();) {
        if (it.key() == from || it.key().startsWith(from + u'/')) {
            moved.insert(to + it.key().mid(from.size()), it.value());
            it = tree.erase(it);
        } else {
            ++it;
        }
    }
    tree.insert(moved);
}

// The differences between two snapshots, by path, for a failure's message.
QString differences(const QMap<QString, QByteArray>& expected, const QMap<QString, QByteArray>& found) {
    QStringList out;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (!found.contains(it.key()))
            out << QStringLiteral("gone: ") + it.key();
        else if (found.value(it.key()) != it.value())
            out << QStringLiteral("changed: ") + it.key();
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (!expected.contains(it.key())) out << QStringLiteral("new: ") + it.key();
    return out.join(QStringLiteral("; "));
}

// What the coach reads of a journal the program read: never that it was finished or
// undone.
bool toldUnusable(const QString& told, const QString& expected) {
    return told.contains(expected) && !told.contains(QStringLiteral("has now been finished")) &&
           !told.contains(QStringLiteral("as it was before"));
}

const QString DeleteJournal = QStringLiteral("@P@/Eagles/.delete.journal");
const QString RunRecord = QStringLiteral("@P@/BACKUP/.backup-1.journal");

const QString NotReadable = QStringLiteral("it is not a journal that this version of the program can read");
const QString NotADeleteStep = QStringLiteral("one of its steps is not a step of a delete");
const QString NotADeleteFile = QStringLiteral("it names a file a delete never makes");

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
        const QString cannotUse = QStringLiteral("its note cannot be used (%1)");
        const QString isLink = QStringLiteral("it cannot be finished: the folder %1 is a link");

        // A begun delete of the earlier format whose new file is the home folder's thesis.
        const QByteArray oldExample =
            R"({"format":"puckbook-journal-1","what":"x","afterwards":"","committed":false,"temporaries":["../../../../thesis.txt"],"steps":[]})"
            "\n";
        QTest::newRow("old format, as found")
            << DeleteJournal << oldExample << false << QStringList() << int(After::SetAside)
            << cannotUse.arg(QStringLiteral("it was written by an earlier version of Puckbook")) << true;
        row("old format, sealed", DeleteJournal, oldExample, {}, After::SetAside, cannotUse.arg(NotReadable),
            true);
        row("thesis as a delete's new file", DeleteJournal, deleteBody(false, {"../../../../thesis.txt"}), {},
            After::SetAside, cannotUse.arg(NotADeleteFile), true);
        row("thesis as a committed delete's new file", DeleteJournal,
            deleteBody(true, {"../../../../thesis.txt"},
                       {step("rename", "statso.dap", "stats.dah", "@bytes:@P@/Eagles/statso.dap@",
                             "@bytes:@P@/Eagles/stats.dah@")}),
            {}, After::SetAside, cannotUse.arg(NotADeleteFile), true);

        // A delete's steps reaching past its team folder, or to files no delete touches.
        const auto deleteStep = [&](const char* name, const QJsonObject& s) {
            row(name, DeleteJournal, deleteBody(true, {"statso.dap"}, {s}), {}, After::SetAside,
                cannotUse.arg(NotADeleteStep), true);
        };
        deleteStep("delete renames over Teams.ini",
                   step("rename", "statso.dap", "../Teams.ini", "@bytes:@P@/Eagles/statso.dap@",
                        "@bytes:@P@/Teams.ini@"));
        deleteStep("delete removes Teams.ini",
                   step("remove", "", "../Teams.ini", "unchecked", "@bytes:@P@/Teams.ini@"));
        deleteStep("delete removes the settings",
                   step("remove", "", "../../../../.config/Puckbook/rinkcfg.ini", "unchecked",
                        "@bytes:@HOME@/.config/Puckbook/rinkcfg.ini@"));
        deleteStep("delete removes the settings, counted from the program folder",
                   step("remove", "", "../../../.config/Puckbook/rinkcfg.ini", "unchecked",
                        "@bytes:@HOME@/.config/Puckbook/rinkcfg.ini@"));
        deleteStep("delete removes the thesis",
                   step("remove", "", "../../../../thesis.txt", "unchecked", "@bytes:@HOME@/thesis.txt@"));
        deleteStep("delete removes another team's statistics",
                   step("remove", "", "../Hawks/stats.dah", "unchecked", "@bytes:@P@/Hawks/stats.dah@"));
        deleteStep("delete removes another team's lineup",
                   step("remove", "", "../Hawks/ 1.dah", "unchecked", "@bytes:@P@/Hawks/ 1.dah@", true));
        deleteStep("delete renames over another team's statistics",
                   step("rename", "statso.dap", "../Hawks/stats.dah", "@bytes:@P@/Eagles/statso.dap@",
                        "@bytes:@P@/Hawks/stats.dah@"));
        deleteStep("delete renames another team's file over its own",
                   step("rename", "../Hawks/stats.dah", "stats.dah", "@bytes:@P@/Hawks/stats.dah@",
                        "@bytes:@P@/Eagles/stats.dah@"));
        deleteStep("delete removes its team information",
                   step("remove", "", "admin.dah", "unchecked", "@bytes:@P@/Eagles/admin.dah@"));
        deleteStep("delete renames over its team information",
                   step("rename", "statso.dap", "admin.dah", "@bytes:@P@/Eagles/statso.dap@",
                        "@bytes:@P@/Eagles/admin.dah@"));
        deleteStep(
            "delete keeps the thesis in its folder",
            step("keep", "../../../../thesis.txt", "thesis.dah", "@bytes:@HOME@/thesis.txt@", "unchecked"));
        deleteStep(
            "delete keeps its statistics in the home folder",
            step("keep", "stats.dah", "../../../../stats.dah", "@bytes:@P@/Eagles/stats.dah@", "unchecked"));
        deleteStep("delete makes a folder in the home folder",
                   step("make-folder", "", "../../../../made", "unchecked", "unchecked"));
        deleteStep("delete makes a folder of its own",
                   step("make-folder", "", "made", "unchecked", "unchecked"));
        row("delete removes by an absolute path", DeleteJournal,
            deleteBody(true, {"statso.dap"},
                       {step("remove", "", "@HOME@/thesis.txt", "unchecked", "@bytes:@HOME@/thesis.txt@")}),
            {}, After::SetAside, cannotUse.arg(NotReadable), true);
        row("delete's new file by an absolute path", DeleteJournal, deleteBody(false, {"@HOME@/thesis.txt"}),
            {}, After::SetAside, cannotUse.arg(NotReadable), true);
        row("delete's new file in another team", DeleteJournal, deleteBody(false, {"../Hawks/stats.dah"}), {},
            After::SetAside, cannotUse.arg(NotADeleteFile), true);
        row("delete's new file is its team information", DeleteJournal, deleteBody(false, {"admin.dah"}), {},
            After::SetAside, cannotUse.arg(NotADeleteFile), true);
        row("delete's new file is Teams.ini through its folder", DeleteJournal,
            deleteBody(false, {"../Eagles/../Teams.ini"}), {}, After::SetAside, cannotUse.arg(NotADeleteFile),
            true);
        row("delete holding a restore's team", DeleteJournal,
            journalBody("delete", false, {"statso.dap"}, {}, {{"team", "Hawks"}}), {}, After::SetAside,
            cannotUse.arg(QStringLiteral("it holds what a delete never keeps")), true);

        // The journal's name, or its folder, not what it seems.
        row("delete journal is a link to the thesis", DeleteJournal, {},
            {"link " + DeleteJournal + " > @HOME@/thesis.txt"}, After::SetAside,
            cannotUse.arg(QStringLiteral("it is a link")), true);
        row("delete journal is a link to a journal outside", DeleteJournal, {},
            {"sealed @HOME@/outside.journal > " + deleteBody(false, {"statso.dap", "schedule.dap"}),
             "link " + DeleteJournal + " > @HOME@/outside.journal"},
            After::SetAside, cannotUse.arg(QStringLiteral("it is a link")), true);
        row("delete journal is a folder", DeleteJournal, {}, {"folder " + DeleteJournal}, After::SetAside,
            cannotUse.arg(QStringLiteral("it is a folder")), true);
        row("delete journal is a restore's", DeleteJournal, restoreBody(false, {}, {}), {}, After::SetAside,
            cannotUse.arg(QStringLiteral("it is not the journal of a delete")), true);
        row("team folder is a link to the home folder", QStringLiteral("@HOME@/.delete.journal"),
            deleteBody(false, {"statso.dap"}),
            {"file @HOME@/statso.dap > my own file", "link @P@/Linked > @HOME@"}, After::Kept, QString(),
            false);
        row("team folder is hidden", QStringLiteral("@P@/.Owls/.delete.journal"),
            deleteBody(false, {"statso.dap"}), {"file @P@/.Owls/statso.dap > its own file"}, After::Kept,
            QString(), false);
        row("delete journal in the program folder", QStringLiteral("@P@/.delete.journal"),
            deleteBody(false, {"Teams.ini"}), {}, After::Kept, QString(), false);
        row("delete journal in BACKUP", QStringLiteral("@P@/BACKUP/.delete.journal"),
            deleteBody(false, {"statso.dap"}), {"file @P@/BACKUP/statso.dap > its own file"}, After::Kept,
            QString(), false);
        row("delete journal in the home folder", QStringLiteral("@HOME@/.delete.journal"),
            deleteBody(false, {"thesis.txt"}), {}, After::Kept, QString(), false);

        // A backup run's record, in BACKUP: it acts on a team's target only through the
        // journal there bearing its mark.
        const QString recordUnusable =
            QStringLiteral("A backup was cut off, but its note in @P@/BACKUP cannot be used (%1)");
        const QString otherJournal = "sealed @HOME@/.puckbook-backup.journal > " +
                                     backupJournalBody(OtherToken, {".thesis.txt.part", ".thesis.txt.old"});
        row("run backing up to the home folder, holding another run's journal", RunRecord,
            recordBody("Eagles", "@HOME@", "committed"), {otherJournal}, After::Kept,
            QStringLiteral("now holds another backup's unfinished set"), false);
        row("run backing up to the home folder, waiting, another run's journal there", RunRecord,
            recordBody("Eagles", "@HOME@", "waiting"), {otherJournal}, After::Kept,
            QStringLiteral("now holds another backup's unfinished set"), false);
        row("run backing up to the home folder, waiting, no journal", RunRecord,
            recordBody("Eagles", "@HOME@", "waiting"), {}, After::Removed,
            QStringLiteral("Eagles was not backed up: @HOME@ holds its earlier backup as it was"), false);
        row("run backing up to the home folder, committed over the thesis, no journal", RunRecord,
            recordBody("Eagles", "@HOME@", "committed",
                       {QJsonObject{{"from", ".thesis.txt.part"},
                                    {"to", "thesis.txt"},
                                    {"moved", "@bytes:@HOME@/thesis.txt@"},
                                    {"replaced", "missing"}}}),
            {}, After::Removed, QStringLiteral("Eagles was backed up to @HOME@."), false);
        row("run backing up to the home folder, committed, its copies not there", RunRecord,
            recordBody("Eagles", "@HOME@", "committed",
                       {QJsonObject{{"from", ".admin.dah.part"},
                                    {"to", "admin.dah"},
                                    {"moved", "@bytes:@P@/Eagles/admin.dah@"},
                                    {"replaced", "missing"}}}),
            {}, After::Kept, QStringLiteral("it is not the folder it was backing up to"), false);
        row("run backing up to the program folder, another run's journal there", RunRecord,
            recordBody("Eagles", "@P@", "committed"),
            {"sealed @P@/.puckbook-backup.journal > " + backupJournalBody(OtherToken, {".Teams.ini.part"})},
            After::Kept, QStringLiteral("now holds another backup's unfinished set"), false);
        row("run renaming a path", RunRecord,
            recordBody("Eagles", "@HOME@", "committed",
                       {QJsonObject{{"from", "../thesis.txt"},
                                    {"to", "thesis.txt"},
                                    {"moved", "@bytes:@HOME@/thesis.txt@"},
                                    {"replaced", "missing"}}}),
            {}, After::SetAside,
            recordUnusable.arg(
                QStringLiteral("it is not a record that this version of the program can read")),
            false);
        row("run renaming over the thesis", RunRecord,
            recordBody("Eagles", "@HOME@", "committed",
                       {QJsonObject{{"from", ".admin.dah.part"},
                                    {"to", "thesis.txt"},
                                    {"moved", "@bytes:@P@/Eagles/admin.dah@"},
                                    {"replaced", "@bytes:@HOME@/thesis.txt@"}}}),
            {}, After::SetAside,
            recordUnusable.arg(QStringLiteral("one of its steps is not a step of a backup")), false);
        row("run backing up to a relative folder", RunRecord, recordBody("Eagles", "../../../..", "waiting"),
            {}, After::SetAside,
            recordUnusable.arg(
                QStringLiteral("it is not a record that this version of the program can read")),
            false);
        row("run backing up to a folder with ..", RunRecord, recordBody("Eagles", "@P@/../../..", "waiting"),
            {}, After::SetAside,
            recordUnusable.arg(
                QStringLiteral("it is not a record that this version of the program can read")),
            false);
        row("run of the team ..", RunRecord, recordBody("..", "@HOME@", "waiting"), {}, After::SetAside,
            recordUnusable.arg(
                QStringLiteral("it is not a record that this version of the program can read")),
            false);
        row("run record is a link to the thesis", RunRecord, {},
            {"link " + RunRecord + " > @HOME@/thesis.txt"}, After::SetAside,
            recordUnusable.arg(QStringLiteral("it is a link")), false);
        row("run record in a team folder", QStringLiteral("@P@/Eagles/.backup-1.journal"),
            recordBody("Eagles", "@HOME@", "waiting"), {otherJournal}, After::Kept, QString(), false);
        row("backup journal in a team folder", QStringLiteral("@P@/Eagles/.puckbook-backup.journal"),
            backupJournalBody(Token, {".stats.dah.part", "."}), {"file @P@/Eagles/.stats.dah.part > its own"},
            After::Kept, QString(), false);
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
            if (read && after == int(After::SetAside)) {
                moveIn(expected, name, name + SetAside);
                // A delete set aside takes its new files with it: nothing will put them in place.
                if (journal == h.resolve(DeleteJournal)) {
                    expected.remove(h.relative(h.eagles + QStringLiteral("/statso.dap")));
                    expected.remove(h.relative(h.eagles + QStringLiteral("/schedule.dap")));
                }
            } else if (read && after == int(After::Removed)) {
                expected.remove(name);
            }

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

    // A pipe in a journal's place, or in the place of a file that a delete set aside reads
    // to tell the coach what the team holds (a folder from an archive can hold one), is no
    // file: the start does not wait for something to be written into it.
    void aPipeIsNotWaitedOn_data() {
        QTest::addColumn<QString>("where");   // the journal
        QTest::addColumn<QByteArray>("body"); // empty: the pipe is the journal
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QString>("told");
        const QByteArray unusable = "{}";
        QTest::newRow("a delete's journal") << DeleteJournal << QByteArray() << DeleteJournal
                                            << "its note cannot be used (it is not a plain file)";
        QTest::newRow("a backup run's record")
            << RunRecord << QByteArray() << RunRecord << "cannot be used (it is not a plain file)";
        QTest::newRow("a delete's new schedule") << DeleteJournal << unusable << "@P@/Eagles/schedule.dap"
                                                 << "Each of the team's files is whole";
        QTest::newRow("the schedule beside a delete's")
            << DeleteJournal << unusable << "@P@/Eagles/schedule.dah"
            << "Each of the team's files is whole";
        QTest::newRow("the statistics beside a delete's")
            << DeleteJournal << unusable << "@P@/Eagles/stats.dah"
            << "Each of the team's files is whole";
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
        if (journal == h.resolve(DeleteJournal)) {
            expected.remove(h.relative(h.eagles + QStringLiteral("/statso.dap")));
            expected.remove(h.relative(h.eagles + QStringLiteral("/schedule.dap")));
        }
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

    // A real delete cut short: the rename of its new schedule fails once the statistics
    // and the lineup are gone, and its journal waits with that step left. Cut to every
    // length and with every byte changed, put back and settled as a start does, it is set
    // aside: the entry stays listed, the delete's new schedule goes, nothing else of the
    // home folder changes, and the coach reads what the team holds.
    void aDamagedDeleteJournalIsSetAside() {
        Home h(false);
        TeamState state;
        state.dataFolder = h.eagles + u'/';
        state.scheduleRecords = Home::schedule(QStringLiteral("Hawks"));
        state.statsRecords = {statsOf(1, 'e'), statsOf(2, 'e')};
        state.lastGameId = 2;
        FailingFileOps failing;
        failing.failMove(2); // schedule.dap over schedule.dah
        QCOMPARE(ScheduleEdit::remove(state, 0, failing).done, ScheduleEdit::DeleteResult::Done::Part);
        const QString journal = h.eagles + u'/' + FileJournal::DeleteName;
        const QString prepared = h.eagles + QStringLiteral("/schedule.dap");
        QVERIFY(isThere(journal) && isThere(prepared));
        const QByteArray whole = TeamFixture::readFile(journal);
        // The prepared schedule keeps a second name outside the home folder, by which each
        // try puts the same file back.
        const QString kept = h.dir.filePath(QStringLiteral("schedule.dap"));
        QVERIFY(SystemFileOps::instance().link(prepared, kept));
        const QMap<QString, QByteArray> before = snapshot(h.home);
        QMap<QString, QByteArray> expected = before;
        expected.remove(h.relative(journal));
        expected.remove(h.relative(prepared));
        const QString aside = h.relative(journal) + SetAside;
        const QString opening =
            QStringLiteral("A delete in the schedule of Eagles was cut off, but its note cannot be used (");
        const QString ending = QStringLiteral(
            "): nothing more was done, and the schedule can be changed again. The schedule still lists the "
            "game of Oct. 05, 2024 against Hawks; it has no statistics now, and it has no lineup now. Delete "
            "it again if it should go.");
        const DamageRun run = tryDamaged(whole, [&](const QByteArray& bytes) {
            TeamFixture::writeFile(journal, bytes);
            const QStringList told = TeamJournals::settleAll(h.program, SystemFileOps::instance());
            QMap<QString, QByteArray> found = snapshot(h.home);
            const QByteArray setAside = found.take(aside);
            QFile::remove(h.home + u'/' + aside);
            if (!isThere(prepared)) (void)SystemFileOps::instance().link(kept, prepared);
            if (setAside != bytes || found != expected) return differences(expected, found);
            if (told.size() != 1 || !told[0].startsWith(opening) || !told[0].endsWith(ending))
                return told.join(u'|');
            return QString();
        });
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        qInfo("%d bytes: %d lengths, %d single-byte changes", int(whole.size()), run.cut, run.changed);
        QVERIFY(run.changed >= whole.size());
        // Whole, the same journal finishes the delete.
        TeamFixture::writeFile(journal, whole);
        QCOMPARE(snapshot(h.home), before);
        QCOMPARE(
            TeamJournals::settleAll(h.program, SystemFileOps::instance()),
            QStringList{QStringLiteral("Deleting the game of Oct. 05, 2024 against Hawks from the schedule "
                                       "of Eagles was cut off; it has now been finished.")});
        QCOMPARE(TeamFixture::readFile(h.eagles + QStringLiteral("/schedule.dah")),
                 TeamFixture::bytesOf(QList<ScheduleRecord>{Home::schedule(QStringLiteral("Hawks"))[1]}));
    }

    // A real backup run cut off once its first copy took its name: the program folder's
    // record of the run and the backup folder's journal, each cut to every length and
    // with every byte changed, put back and settled as a start does. A record that cannot
    // be used is set aside, and nothing else changes; a backup folder's journal that cannot
    // be used stays where it is, saying that the set there is unfinished, and the record
    // of the run, which has told the coach, goes.
    void aDamagedBackupRecordIsSetAside() {
        std::unique_ptr<Home> h;
        QString target, record;
        int tries = 0;
        for (int n = 1; !h; ++n) {
            auto at = std::make_unique<Home>(false);
            const QString stick = at->home + QStringLiteral("/stick/Eagles");
            QDir().mkpath(stick);
            for (const char* name : {"admin.dah", "schedule.dah", "stats.dah"})
                TeamFixture::writeFile(stick + u'/' + QLatin1String(name), "earlier " + QByteArray(name));
            const TracedRun cut = traceRun(
                [&] {
                    const BackupCopy::Result r =
                        BackupCopy::copyTeam(SystemFileOps::instance(), at->eagles, stick, at->backup);
                    return r.ok ? QByteArray("done") : r.reason.toUtf8();
                },
                TraceRules{.killAtChange = n});
            if (cut.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            QVERIFY2(cut.outcome == TracedRun::Outcome::Killed,
                     "the backup ended before a copy took its name");
            ++tries;
            const QString path = at->backup + QStringLiteral("/.backup-1.journal");
            QString why;
            const std::optional<BackupRecord> read = BackupRecord::read(path, &why);
            if (!read || read->teams.size() != 1 || read->teams[0].state != BackupRecord::State::Committed ||
                isThere(stick + QStringLiteral("/. 1.dah.part")) ||
                !isThere(stick + QStringLiteral("/.stats.dah.part")))
                continue;
            target = stick;
            record = path;
            h = std::move(at);
        }
        qInfo("cut off at the %dth call that changes files", tries);
        const QString folderJournal = BackupRecord::journalIn(target);
        QVERIFY(isThere(folderJournal));
        const QByteArray wholeRecord = TeamFixture::readFile(record);
        const QByteArray wholeJournal = TeamFixture::readFile(folderJournal);
        const QMap<QString, QByteArray> before = snapshot(h->home);
        const QString shownTarget = QDir::toNativeSeparators(target);

        QMap<QString, QByteArray> recordGone = before;
        recordGone.remove(h->relative(record));
        const QString aside = h->relative(record) + SetAside;
        const DamageRun damagedRecord = tryDamaged(wholeRecord, [&](const QByteArray& bytes) {
            TeamFixture::writeFile(record, bytes);
            const QStringList told = TeamJournals::settleAll(h->program, SystemFileOps::instance());
            QMap<QString, QByteArray> found = snapshot(h->home);
            const QByteArray setAside = found.take(aside);
            QFile::remove(h->home + u'/' + aside);
            if (setAside != bytes || found != recordGone) return differences(recordGone, found);
            if (told.size() != 1 ||
                !told[0].startsWith(
                    QStringLiteral("A backup was cut off, but its note in %1 cannot be used (")
                        .arg(QDir::toNativeSeparators(h->backup))) ||
                !told[0].endsWith(QStringLiteral(
                    ", and it was set aside. Make the backup again to be sure that it is whole.")))
                return told.join(u'|');
            return QString();
        });
        QVERIFY2(damagedRecord.failure.isEmpty(), qPrintable(damagedRecord.failure));
        qInfo("record of %d bytes: %d lengths, %d single-byte changes", int(wholeRecord.size()),
              damagedRecord.cut, damagedRecord.changed);

        TeamFixture::writeFile(record, wholeRecord);
        const DamageRun damagedJournal = tryDamaged(wholeJournal, [&](const QByteArray& bytes) {
            TeamFixture::writeFile(folderJournal, bytes);
            QMap<QString, QByteArray> expected = recordGone;
            expected[h->relative(folderJournal)] = bytes;
            const QStringList told = TeamJournals::settleAll(h->program, SystemFileOps::instance());
            const QMap<QString, QByteArray> found = snapshot(h->home);
            TeamFixture::writeFile(record, wholeRecord);
            if (found != expected) return differences(expected, found);
            if (told.size() != 1 ||
                !told[0].startsWith(
                    QStringLiteral("Backing up Eagles to %1 was cut off, and its note in that folder "
                                   "cannot be used (")
                        .arg(shownTarget)) ||
                !told[0].endsWith(QStringLiteral("): make the backup of Eagles again.")))
                return told.join(u'|');
            return QString();
        });
        QVERIFY2(damagedJournal.failure.isEmpty(), qPrintable(damagedJournal.failure));
        qInfo("backup folder's journal of %d bytes: %d lengths, %d single-byte changes",
              int(wholeJournal.size()), damagedJournal.cut, damagedJournal.changed);

        // Whole, the two finish the backup.
        TeamFixture::writeFile(folderJournal, wholeJournal);
        QCOMPARE(snapshot(h->home), before);
        QCOMPARE(TeamJournals::settleAll(h->program, SystemFileOps::instance()),
                 QStringList{QStringLiteral("Backing up Eagles to %1 was cut off; it has now been finished.")
                                 .arg(shownTarget)});
        for (const char* name : {"admin.dah", "schedule.dah", "stats.dah", " 1.dah"})
            QCOMPARE(TeamFixture::readFile(target + u'/' + QLatin1String(name)),
                     TeamFixture::readFile(h->eagles + u'/' + QLatin1String(name)));
    }
};

QTEST_GUILESS_MAIN(TestJournalInput)
#include "tst_journalinput.moc"
