// The record of a schedule delete is outside input like any file: a team folder copied in
// by hand or a program folder brought from another computer may hold one of any shape, or
// a damaged one. Recovery knows the delete's files from the code alone: a record that names
// anything else, or whose files hold neither what they held nor what the change put there,
// is set aside and changes nothing; the whole home folder is compared byte for byte.
#include "DamagedBytes.h"
#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "HandMadeFiles.h"
#include "TeamFixture.h"
#include "common/files/KnownDigests.h"
#include "common/files/LineupFileName.h"
#include "common/files/SealedText.h"
#include "common/records/GameStatsRecord.h"
#include "common/records/ScheduleRecord.h"
#include "common/recovery/GameDeleteChange.h"
#include "common/recovery/TeamChanges.h"
#include "schedule/ScheduleEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString SetAside = QStringLiteral(".set-aside");
const QString Record = QStringLiteral("@P@/Eagles/.delete.journal");

// A home folder as the program finds it: a private file, and the program folder with
// Teams.ini and two teams, Eagles and Hawks, each with DeleteFixture's season (games 1, 2
// and 3, statistics of each, the lineups of games 1 and 2).
struct Home {
    QTemporaryDir dir;
    QString home = dir.filePath(QStringLiteral("home"));
    QString program = home + QStringLiteral("/.local/share/Puckbook");
    QString eagles = program + QStringLiteral("/Eagles");
    QString hawks = program + QStringLiteral("/Hawks");

    Home() {
        QDir().mkpath(program + QStringLiteral("/BACKUP"));
        TeamFixture::writeFile(home + QStringLiteral("/thesis.txt"), "my thesis, chapter 1");
        TeamFixture::writeFile(home + QStringLiteral("/.config/Puckbook/rinkcfg.ini"), "[dELTA]\r\n");
        TeamFixture::writeFile(program + QStringLiteral("/Teams.ini"), "[TEAMS]\r\nTEAMNAME=\\Eagles\\\r\n");
        DeleteFixture::writeSeason(eagles, 'e');
        DeleteFixture::writeSeason(hawks, 'h');
    }

    QString resolve(QString text) const {
        return text.replace(QStringLiteral("@HOME@"), home).replace(QStringLiteral("@P@"), program);
    }
    QString relative(const QString& path) const { return QDir(home).relativeFilePath(path); }

    // Makes what a case puts in the home folder first (makeHandMadeFiles, paths resolved),
    // each in the place of what was there.
    bool make(const QStringList& made) const {
        for (const QString& m : made)
            QFile::remove(resolve(m.section(u' ', 1).section(QStringLiteral(" > "), 0, 0)));
        return makeHandMadeFiles(made, [this](const QString& text) { return resolve(text); });
    }

    // A record's digest: "none", "bytes:TEXT" (the digest of TEXT) or a path (the digest
    // of what it holds now, as anyone who reads the file can take it).
    Digest digest(const QString& named) const {
        if (named == u"none") return Digest::none();
        if (named.startsWith(QStringLiteral("bytes:"))) return Digest::of(named.mid(6).toUtf8());
        return Digest::ofFile(resolve(named)).value_or(Digest::of("not a file"));
    }
    // The sealed bytes of a record: the first item "team game committed [kind]", then a
    // file each as "name|before|after"; a single "raw:TEXT" is TEXT as it stands.
    QByteArray record(const QStringList& rows) const {
        if (rows.size() == 1 && rows[0].startsWith(QStringLiteral("raw:"))) return rows[0].mid(4).toUtf8();
        const QStringList head = rows[0].split(u' ');
        ChangeRecord r;
        r.kind = head.value(3) == u"restore" ? ChangeRecord::Kind::Restore : ChangeRecord::Kind::GameDelete;
        r.team = head[0];
        r.game = head[1].toInt();
        r.entry = QStringLiteral("the game of Jan. 01, 2003 against Lions");
        r.committed = head[2] == u"committed";
        for (const QString& f : rows.mid(1)) {
            const QStringList parts = f.split(u'|');
            r.files.append({parts[0], digest(parts[1]), digest(parts[2])});
        }
        return r.bytes();
    }
};

// What the coach reads of a record that was set aside: never that it was finished or undone.
bool toldSetAside(const QString& told, const QString& expected) {
    return told.contains(expected) && told.contains(QStringLiteral("set aside")) &&
           !told.contains(QStringLiteral("has now been finished")) &&
           !told.contains(QStringLiteral("as they were before"));
}

const QString NotOurs = QStringLiteral("does not match this team's files");

// Game 1's delete of the season in `folder` stopped at schedule.dah's rename: stats.dah and
// the lineup are done, schedule.dap waits to take its name.
QByteArray leaveWaiting(const QString& folder) {
    TeamState state = DeleteFixture::loaded(folder);
    if (DeleteFixture::leaveGameOneWaiting(state).done != ScheduleEdit::DeleteResult::Done::Part)
        qFatal("the delete did not wait");
    return TeamFixture::readFile(folder + QStringLiteral("/.delete.journal"));
}

// The bytes this process has read so far, as the system counts them.
qint64 bytesRead() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar: ")) return line.mid(7).toLongLong();
    return -1;
}

const QString Deleting =
    QStringLiteral("Deleting the game of Jan. 01, 2003 against Lions from the schedule of ");

} // namespace

class TestGameDeleteRecovery : public QObject {
    Q_OBJECT
private slots:
    // Hand-made records, sealed as the program seals them (anyone can compute the seal and
    // the digests), each where the start looks or where it must not look. A record that is
    // read and is not this change's own is set aside; nothing else of the home folder
    // changes, whether found by the start or before the team is read.
    void aHandMadeRecordTouchesNothing_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("record"); // none: only what `made` puts there
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("told");
        const auto row = [](const char* name, const QString& where, const QStringList& record,
                            const QStringList& made, bool read, const QString& told) {
            QTest::newRow(name) << where << record << made << read << told;
        };
        const QString schedule =
            QStringLiteral("schedule.dah|@P@/Eagles/schedule.dah|@P@/Eagles/schedule.dap");
        const QStringList dap; // the new schedule as a delete of game 1 prepares it, made by the test

        // Names that are not the change's.
        row("a file of another team", Record,
            {"Eagles 1 committed", "../Hawks/stats.dah|@P@/Hawks/stats.dah|none", schedule}, dap, true,
            "is damaged");
        row("the program folder's Teams.ini", Record,
            {"Eagles 1 committed", "../Teams.ini|@P@/Teams.ini|none", schedule}, dap, true, "is damaged");
        row("a file of the team that no delete touches", Record,
            {"Eagles 1 committed", "Teams.ini|@P@/Eagles/Teams.ini|none", schedule},
            dap + QStringList{"file @P@/Eagles/Teams.ini > the coach's own file"}, true, NotOurs);
        row("the team's roster", Record,
            {"Eagles 1 committed", "teammem.dah|@P@/Eagles/teammem.dah|none", schedule}, dap, true, NotOurs);
        row("another game's lineup", Record,
            {"Eagles 1 committed", " 2.dah|@P@/Eagles/ 2.dah|none", schedule}, dap, true, NotOurs);
        row("a hidden name", Record, {"Eagles 1 committed", ".Teams.ini|none|none", schedule}, dap, true,
            "is damaged");
        row("a lineup put in place rather than removed", Record,
            {"Eagles 1 committed", " 1.dah|@P@/Eagles/ 1.dah|bytes:new lines", schedule}, dap, true, NotOurs);
        row("no schedule", Record, {"Eagles 1 committed", " 1.dah|@P@/Eagles/ 1.dah|none"}, {}, true,
            NotOurs);
        row("the statistics kept beside the last entry's schedule removed", Record,
            {"Eagles 1 committed", "stats.dah|@P@/Eagles/stats.dah|bytes:kept",
             "schedule.dah|@P@/Eagles/schedule.dah|none"},
            {}, true, NotOurs);
        row("a record of Hawks in the Eagles' folder", Record,
            {"Hawks 1 committed", " 1.dah|@P@/Eagles/ 1.dah|none", schedule}, dap, true,
            "belongs to the folder of another team");
        row("not committed, naming the coach's file", Record,
            {"Eagles 1 begun", "Teams.ini|@P@/Eagles/Teams.ini|none", schedule},
            dap + QStringList{"file @P@/Eagles/Teams.ini > the coach's own file"}, true, NotOurs);
        row("the record of a restore", Record, {"Eagles 0 committed restore"}, dap, true,
            "is not a record Puckbook keeps there");
        row("the journal of an earlier version", Record,
            {"raw:{\"format\":\"puckbook-journal-1\",\"what\":\"Deleting\",\"committed\":true,"
             "\"temporaries\":[],\"steps\":[{\"do\":\"remove\",\"from\":\"\",\"to\":\" 1.dah\"}]}\n"},
            {}, true, "was written by an earlier version of Puckbook");

        // Files outside the team folder, or of the team but no delete's, to be removed or
        // replaced by the new statistics, in a record committed or not.
        const std::pair<const char*, const char*> foreign[] = {
            {"../../../../thesis.txt", "@HOME@/thesis.txt"},
            {"../Teams.ini", "@P@/Teams.ini"},
            {"../Eagles/../Teams.ini", "@P@/Teams.ini"},
            {"../../../.config/Puckbook/rinkcfg.ini", "@HOME@/.config/Puckbook/rinkcfg.ini"},
            {"../../../../.config/Puckbook/rinkcfg.ini", "@HOME@/.config/Puckbook/rinkcfg.ini"},
            {"../Hawks/ 1.dah", "@P@/Hawks/ 1.dah"},
            {"@HOME@/thesis.txt", "@HOME@/thesis.txt"},
            {"admin.dah", "@P@/Eagles/admin.dah"},
            {"fields.dah", "@P@/Eagles/fields.dah"},
            {"thesis.dah", "none"},
            {"statso.dap", "@P@/Eagles/statso.dap"}};
        for (const auto& [name, held] : foreign)
            for (const bool committed : {false, true})
                for (const char* after : {"none", "@P@/Eagles/statso.dap", "@HOME@/thesis.txt"}) {
                    const QString file = QStringLiteral("%1|%2|%3").arg(name, held, after);
                    const QByteArray label =
                        QStringLiteral("%1 %2 to %3")
                            .arg(committed ? "committed:" : "not committed:", file, after)
                            .toUtf8();
                    row(label.constData(), Record,
                        {committed ? "Eagles 1 committed" : "Eagles 1 begun", file, schedule},
                        {"file @P@/Eagles/statso.dap > new statistics"}, true,
                        QString(name).contains(u'/') ? QStringLiteral("is damaged") : NotOurs);
                }

        // Its own names, but a meaning no delete has: the lineup of a game that the schedule
        // it leaves still lists, whose digests match the files as they are now.
        row("the lineup of a game still listed, the schedule left as it is", Record,
            {"Eagles 2 committed", " 2.dah|@P@/Eagles/ 2.dah|none",
             "schedule.dah|@P@/Eagles/schedule.dah|@P@/Eagles/schedule.dah"},
            {}, true, NotOurs);
        row("the lineup of a game still listed, a new schedule that lists it", Record,
            {"Eagles 2 committed", " 2.dah|@P@/Eagles/ 2.dah|none",
             "schedule.dah|@P@/Eagles/schedule.dah|@P@/Eagles/schedule.dap"},
            {"copy @P@/Eagles/schedule.dap > @P@/Eagles/schedule.dah"}, true, NotOurs);
        row("the statistics of a game still listed", Record,
            {"Eagles 3 committed", "stats.dah|@P@/Eagles/stats.dah|@P@/Eagles/statso.dap",
             "schedule.dah|@P@/Eagles/schedule.dah|@P@/Eagles/schedule.dah"},
            {"file @P@/Eagles/statso.dap > no statistics at all"}, true, NotOurs);
        // Its own names, but files that hold neither.
        row("files that hold neither", Record,
            {"Eagles 1 committed", " 1.dah|bytes:other lines|none", schedule}, dap, true,
            "holds neither what it held before nor what the delete put there");
        row("a new schedule that is a link", Record,
            {"Eagles 1 committed", " 1.dah|@P@/Eagles/ 1.dah|none",
             "schedule.dah|@P@/Eagles/schedule.dah|@P@/Hawks/schedule.dah"},
            {"link @P@/Eagles/schedule.dap > @P@/Hawks/schedule.dah"}, true,
            "holds neither what it held before nor what the delete put there");

        // The record's name not what it seems.
        row("a link to the thesis", Record, {}, {"link @P@/Eagles/.delete.journal > @HOME@/thesis.txt"}, true,
            "is a link");
        row("a folder", Record, {},
            {"folder @P@/Eagles/.delete.journal", "file @P@/Eagles/.delete.journal/x > y"}, true,
            "is a folder");
        row("a pipe", Record, {}, {"pipe @P@/Eagles/.delete.journal"}, true, "is not a plain file");
        row("a link to a record outside", Record, {},
            {"copy @HOME@/outside.journal > @P@/Eagles/schedule.dap",
             "link @P@/Eagles/.delete.journal > @HOME@/outside.journal"},
            true, "is a link");

        // Where no delete's record is looked for: left as it is.
        const QStringList removesThesis = {"Eagles 1 committed", "thesis.txt|@HOME@/thesis.txt|none"};
        row("in the program folder", QStringLiteral("@P@/.delete.journal"),
            {"Eagles 1 committed", "Teams.ini|@P@/Teams.ini|none"}, {}, false, QString());
        row("in BACKUP", QStringLiteral("@P@/BACKUP/.delete.journal"),
            {"BACKUP 1 committed", "schedule.dah|none|none"}, {"file @P@/BACKUP/schedule.dah > its own"},
            false, QString());
        row("in the home folder", QStringLiteral("@HOME@/.delete.journal"), removesThesis, {}, false,
            QString());
        row("in a team folder that is a link to the home folder", QStringLiteral("@HOME@/.delete.journal"),
            removesThesis, {"link @P@/Linked > @HOME@"}, false, QString());
        row("in a hidden team folder", QStringLiteral("@P@/.Owls/.delete.journal"),
            {".Owls 1 committed", "schedule.dah|@P@/.Owls/schedule.dah|none"},
            {"file @P@/.Owls/schedule.dah > its own"}, false, QString());
    }
    void aHandMadeRecordTouchesNothing() {
        QFETCH(QString, where);
        QFETCH(QStringList, record);
        QFETCH(QStringList, made);
        QFETCH(bool, read);
        QFETCH(QString, told);
        for (const bool atStart : {true, false}) {
            const QString at = atStart ? QStringLiteral("start: ") : QStringLiteral("team: ");
            Home h;
            // A real delete's new schedule, as a delete of game 1 prepares it.
            TeamFixture::writeFile(h.eagles + QStringLiteral("/schedule.dap"),
                                   TeamFixture::readFile(h.eagles + QStringLiteral("/schedule.dah"))
                                       .mid(ScheduleRecord::Length));
            QVERIFY(h.make(made));
            const QString path = h.resolve(where);
            if (!record.isEmpty()) TeamFixture::writeFile(path, h.record(record));
            QMap<QString, QByteArray> expected = snapshot(h.home);
            const bool found = read && (atStart || path.startsWith(h.eagles));
            if (found) moveIn(expected, h.relative(path), h.relative(path) + SetAside);

            const QString said =
                atStart
                    ? TeamChanges::settleAll(h.program, SystemFileOps::instance()).join(u'|')
                    : TeamChanges::settleTeam(h.program, h.eagles, SystemFileOps::instance()).told.join(u'|');
            const QMap<QString, QByteArray> now = snapshot(h.home);
            QVERIFY2(now == expected, qPrintable(at + differences(expected, now) + u'\n' + said));
            if (!found)
                QVERIFY2(said.isEmpty(), qPrintable(at + said));
            else
                QVERIFY2(!said.contains(u'|') && toldSetAside(said, told), qPrintable(at + said));
            // Told once: what is set aside is read no more.
            QCOMPARE(TeamChanges::settleAll(h.program, SystemFileOps::instance()), QStringList());
        }
    }

    // Records sealed as the program seals them, of this team, naming only the delete's own
    // files with the digests they hold: the delete is finished only while the schedule it
    // began from lists its game, and its new files are the old ones less that game's entry
    // and statistics, in the order the delete leaves them. Anything else is set aside and
    // told, and every file keeps its bytes; the entry is never named as the record names it.
    void aRecordIsFinishedOnlyForAGameListed_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("stats");    // what statso.dap holds: see newFiles
        QTest::addColumn<QString>("schedule"); // what schedule.dap holds
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("torn"); // the old files end inside a record, which the delete leaves out
        QTest::newRow("the delete's own files") << 1 << "less"
                                                << "less" << true << false;
        QTest::newRow("the delete's own files, the old ones torn at their end") << 1 << "less"
                                                                                << "less" << true << true;
        QTest::newRow("a game the schedule does not list") << 99 << "less"
                                                           << "less" << false << false;
        QTest::newRow("a game not listed, its statistics the old ones") << 99 << "old"
                                                                        << "less" << false << false;
        QTest::newRow("the statistics of another game removed") << 1 << "less game 2"
                                                                << "less" << false << false;
        QTest::newRow("a statistics record changed") << 1 << "less, changed"
                                                     << "less" << false << false;
        QTest::newRow("the statistics in another order") << 1 << "less, reordered"
                                                         << "less" << false << false;
        QTest::newRow("the statistics cut inside a record") << 1 << "less, cut"
                                                            << "less" << false << false;
        QTest::newRow("no statistics left") << 1 << "none left"
                                            << "less" << false << false;
        QTest::newRow("the statistics removed whole, entries left") << 1 << "removed"
                                                                    << "less" << false << false;
        QTest::newRow("the schedule less another entry") << 1 << "less"
                                                         << "less game 2" << false << false;
        QTest::newRow("an entry of the schedule changed") << 1 << "less"
                                                          << "less, changed" << false << false;
        QTest::newRow("the schedule as it was") << 1 << "less"
                                                << "old" << false << false;
        QTest::newRow("the schedule cut inside an entry") << 1 << "less"
                                                          << "less, cut" << false << false;
    }
    void aRecordIsFinishedOnlyForAGameListed() {
        QFETCH(int, game);
        QFETCH(QString, stats);
        QFETCH(QString, schedule);
        QFETCH(bool, finished);
        QFETCH(bool, torn);
        constexpr int S = GameStatsRecord::Length;
        constexpr int E = ScheduleRecord::Length;
        for (const bool atStart : {true, false}) {
            Home h;
            const QString at = atStart ? QStringLiteral("start") : QStringLiteral("team");
            const QMap<QString, QByteArray> whole = DeleteFixture::seasonWithoutGameOne('e');
            // The season's statistics are of games 2, 1 and 3; its entries 1, 2 and 3.
            const QByteArray oldStats = TeamFixture::readFile(h.eagles + QStringLiteral("/stats.dah"));
            const QByteArray oldSchedule = TeamFixture::readFile(h.eagles + QStringLiteral("/schedule.dah"));
            if (torn) {
                TeamFixture::writeFile(h.eagles + QStringLiteral("/stats.dah"), oldStats + "torn");
                TeamFixture::writeFile(h.eagles + QStringLiteral("/schedule.dah"), oldSchedule + "torn");
            }
            const QByteArray lessStats = whole.value(QStringLiteral("stats.dah"));
            const QByteArray lessSchedule = whole.value(QStringLiteral("schedule.dah"));
            QCOMPARE(lessStats, oldStats.left(S) + oldStats.mid(2 * S));
            QCOMPARE(lessSchedule, oldSchedule.mid(E));
            QByteArray changedStats = lessStats;
            changedStats[S + 100] = char(changedStats[S + 100] ^ 1);
            QByteArray changedSchedule = lessSchedule;
            changedSchedule[E + 50] = char(changedSchedule[E + 50] ^ 1);
            const QMap<QString, QByteArray> statsMade = {
                {QStringLiteral("less"), lessStats},
                {QStringLiteral("old"), oldStats},
                {QStringLiteral("less game 2"), oldStats.mid(S)},
                {QStringLiteral("less, changed"), changedStats},
                {QStringLiteral("less, reordered"), lessStats.mid(S) + lessStats.left(S)},
                {QStringLiteral("less, cut"), lessStats.left(S + 7)},
                {QStringLiteral("none left"), QByteArray()}};
            const QMap<QString, QByteArray> scheduleMade = {
                {QStringLiteral("less"), lessSchedule},
                {QStringLiteral("old"), oldSchedule},
                {QStringLiteral("less game 2"), oldSchedule.left(E) + oldSchedule.mid(2 * E)},
                {QStringLiteral("less, changed"), changedSchedule},
                {QStringLiteral("less, cut"), lessSchedule.left(E + 9)}};
            QStringList rows = {QStringLiteral("Eagles %1 committed").arg(game)};
            if (stats == u"removed") {
                rows << QStringLiteral("stats.dah|@P@/Eagles/stats.dah|none");
            } else {
                TeamFixture::writeFile(h.eagles + QStringLiteral("/statso.dap"), statsMade.value(stats));
                rows << QStringLiteral("stats.dah|@P@/Eagles/stats.dah|@P@/Eagles/statso.dap");
            }
            if (game == 1) rows << QStringLiteral(" 1.dah|@P@/Eagles/ 1.dah|none");
            TeamFixture::writeFile(h.eagles + QStringLiteral("/schedule.dap"), scheduleMade.value(schedule));
            rows << QStringLiteral("schedule.dah|@P@/Eagles/schedule.dah|@P@/Eagles/schedule.dap");
            // The record names the entry as no schedule lists it.
            ChangeRecord::Unusable why;
            std::optional<ChangeRecord> made =
                ChangeRecord::parse(h.record(rows), ChangeRecord::Kind::GameDelete, &why);
            QVERIFY2(made, qPrintable(why.state()));
            made->entry = QStringLiteral("the game of Oct. 05, 2024 against Hawks");
            const QString record = h.eagles + QStringLiteral("/.delete.journal");
            TeamFixture::writeFile(record, made->bytes());
            QMap<QString, QByteArray> expected = snapshot(h.home);

            QCOMPARE(DeleteFixture::refusedGame(h.eagles), finished ? 1 : 0);
            const QString refused = TeamChanges::waitingDelete(h.eagles).error;
            QVERIFY2(finished != refused.isEmpty(), qPrintable(refused));
            if (finished)
                QCOMPARE(refused, ExpectedTexts::waitingDelete(Deleting + QStringLiteral("Eagles"), h.eagles,
                                                               QStringLiteral("stats.dah")));
            const QStringList said =
                atStart ? TeamChanges::settleAll(h.program, SystemFileOps::instance())
                        : TeamChanges::settleTeam(h.program, h.eagles, SystemFileOps::instance()).told;
            QVERIFY2(said.size() == 1 && !said[0].contains(QStringLiteral("Oct. 05")),
                     qPrintable(at + said.join(u'|')));
            if (finished) {
                QCOMPARE(said[0], Deleting + QStringLiteral("Eagles has now been finished."));
                for (auto it = whole.cbegin(); it != whole.cend(); ++it)
                    expected.insert(QStringLiteral(".local/share/Puckbook/Eagles/") + it.key(), it.value());
                for (const char* gone : {" 1.dah", "statso.dap", "schedule.dap", ".delete.journal"})
                    expected.remove(h.relative(h.eagles + u'/' + QLatin1String(gone)));
            } else {
                QVERIFY2(toldSetAside(said[0], NotOurs), qPrintable(at + said[0]));
                moveIn(expected, h.relative(record), h.relative(record) + SetAside);
            }
            const QMap<QString, QByteArray> now = snapshot(h.home);
            QVERIFY2(now == expected, qPrintable(at + differences(expected, now)));
            QCOMPARE(TeamChanges::settleAll(h.program, SystemFileOps::instance()), QStringList());
        }
    }

    // What the check of a delete costs: a start reads the old and the new statistics once
    // each to know the new ones are the old less the game, and the run that checked them,
    // or made them, reads them no more while the delete waits; the schedule is read once.
    void aDeleteIsCheckedReadingEachFileOnce() {
        if (bytesRead() < 0) QSKIP("the system does not count what a process reads");
        Home h;
        constexpr int S = GameStatsRecord::Length;
        // The season's statistics (games 2, 1 and 3) and 2,000 more of game 2: about 8 MB.
        QByteArray old = TeamFixture::readFile(h.eagles + QStringLiteral("/stats.dah"));
        for (int k = 0; k < 2000; ++k) {
            QByteArray more = old.left(S);
            more[S - 1] = char(k);
            old += more;
        }
        TeamFixture::writeFile(h.eagles + QStringLiteral("/stats.dah"), old);
        // Game 1's record, at 1, takes the last one's place.
        const QByteArray made = old.left(S) + old.right(S) + old.mid(2 * S, old.size() - 3 * S);
        TeamFixture::writeFile(h.eagles + QStringLiteral("/statso.dap"), made);
        const QByteArray schedule = TeamFixture::readFile(h.eagles + QStringLiteral("/schedule.dah"));
        TeamFixture::writeFile(h.eagles + QStringLiteral("/schedule.dap"),
                               schedule.mid(ScheduleRecord::Length));
        TeamFixture::writeFile(
            h.eagles + QStringLiteral("/.delete.journal"),
            h.record({"Eagles 1 committed", "stats.dah|@P@/Eagles/stats.dah|@P@/Eagles/statso.dap",
                      "schedule.dah|@P@/Eagles/schedule.dah|@P@/Eagles/schedule.dap"}));
        // A new run knows no digest. The lineup is left out of the record: it stays.
        QVERIFY(QFile::remove(h.eagles + QStringLiteral("/ 1.dah")));
        KnownDigests::forgetAll();
        const qint64 files = old.size() + made.size();
        const qint64 first = bytesRead();
        QCOMPARE(DeleteFixture::refusedGame(h.eagles), 1);
        const qint64 checked = bytesRead() - first;
        QVERIFY2(checked >= files && checked < files + files / 4, qPrintable(QString::number(checked)));
        // Checked once: the saves that ask again read the schedule alone.
        const qint64 again = bytesRead();
        QCOMPARE(DeleteFixture::refusedGame(h.eagles), 1);
        QVERIFY(!TeamChanges::waitingDelete(h.eagles));
        const QStringList told = TeamChanges::settleAll(h.program, SystemFileOps::instance());
        QVERIFY2(bytesRead() - again < files / 4, qPrintable(QString::number(bytesRead() - again)));
        QCOMPARE(told, QStringList{Deleting + QStringLiteral("Eagles has now been finished.")});
        QCOMPARE(TeamFixture::readFile(h.eagles + QStringLiteral("/stats.dah")), made);
    }

    // A pipe in the record's place, or in the place of a file read to tell the coach what
    // the team holds, is never waited on: the start goes on, and tells what it can.
    void aPipeIsNotWaitedOn_data() {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QString>("told");
        QTest::newRow("the record") << "Eagles/.delete.journal"
                                    << "is not a plain file";
        for (const char* file : {"schedule.dap", "schedule.dah", "stats.dah", " 1.dah"})
            QTest::newRow(file) << QStringLiteral("Eagles/") + QLatin1String(file) << "is damaged";
    }
    void aPipeIsNotWaitedOn() {
        QFETCH(QString, pipe);
        QFETCH(QString, told);
        Home h;
        const QString record = h.eagles + QStringLiteral("/.delete.journal");
        const QString path = h.program + u'/' + pipe;
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (path != record) TeamFixture::writeFile(record, "{}");
        QMap<QString, QByteArray> expected = snapshot(h.home);
        moveIn(expected, h.relative(record), h.relative(record) + SetAside);
        const QStringList said = TeamChanges::settleAll(h.program, SystemFileOps::instance());
        QCOMPARE(snapshot(h.home), expected);
        QVERIFY2(said.size() == 1 && toldSetAside(said[0], told), qPrintable(said.join(u'|')));
    }

    // A real record of a delete that waits, cut to every length and with every byte
    // changed, put back and settled as a start does: it is set aside as it is, nothing else
    // of the home folder changes, and the coach reads what the team holds. Whole, the same
    // record finishes the delete.
    void aDamagedRecordIsSetAside() {
        Home h;
        const QByteArray whole = leaveWaiting(h.eagles);
        const QString record = h.eagles + QStringLiteral("/.delete.journal");
        const QMap<QString, QByteArray> before = snapshot(h.home);
        QMap<QString, QByteArray> expected = before;
        expected.remove(h.relative(record));
        const QString aside = h.relative(record) + SetAside;
        const QString opening =
            QStringLiteral("A record of deleting a game from the schedule of Eagles was found in %1, but it ")
                .arg(h.eagles);
        const QString ending = QStringLiteral(", so it was not used, and nothing was deleted for it. ") +
                               DeleteFixture::setAsideTold({QStringLiteral("schedule.dap")}) +
                               QStringLiteral(" The schedule still lists the game of Jan. 01, 2003 against "
                                              "Lions; it has no statistics now, and it has no lineup now. "
                                              "Delete it again if it should go.");
        const DamageRun run = tryDamaged(whole, [&](const QByteArray& bytes) {
            TeamFixture::writeFile(record, bytes);
            const QStringList told = TeamChanges::settleAll(h.program, SystemFileOps::instance());
            QMap<QString, QByteArray> found = snapshot(h.home);
            const QByteArray setAside = found.take(aside);
            QFile::remove(h.home + u'/' + aside);
            if (setAside != bytes || found != expected) return differences(expected, found);
            if (told.size() != 1 || !told[0].startsWith(opening) || !told[0].endsWith(ending))
                return told.join(u'|');
            return QString();
        });
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        qInfo("%d bytes: %d lengths, %d single-byte changes", int(whole.size()), run.cut, run.changed);
        QVERIFY(run.changed >= whole.size());
        TeamFixture::writeFile(record, whole);
        QCOMPARE(snapshot(h.home), before);
        QCOMPARE(TeamChanges::settleAll(h.program, SystemFileOps::instance()),
                 QStringList{Deleting + QStringLiteral("Eagles has now been finished.")});
        QCOMPARE(snapshot(h.eagles), DeleteFixture::seasonWithoutGameOne('e'));
    }

    // A delete that waits, one of whose files was changed since by something that did not
    // see its record: nothing of it is carried out, the file is named with what the team
    // now holds, and the record is set aside; every file keeps its bytes.
    void aFileChangedSinceStopsTheChange_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("holds");
        const QString listed =
            QStringLiteral("The schedule still lists the game of Jan. 01, 2003 against Lions; "
                           "%1. Delete it again if it should go.");
        QTest::addColumn<bool>("stops");
        QTest::newRow("schedule.dah") << "schedule.dah"
                                      << listed.arg("it has no statistics now, and it has no "
                                                    "lineup now")
                                      << true;
        QTest::newRow("the new schedule")
            << "schedule.dap" << listed.arg("it has no statistics now, and it has no lineup now") << true;
        // The files the delete has put in place are its own no more: another game's
        // statistics saved meanwhile never stop it, and are kept.
        QTest::newRow("stats.dah, in place before") << "stats.dah" << QString() << false;
        QTest::newRow("the lineup, removed before and made again") << " 1.dah" << QString() << false;
    }
    void aFileChangedSinceStopsTheChange() {
        QFETCH(QString, file);
        QFETCH(QString, holds);
        QFETCH(bool, stops);
        Home h;
        (void)leaveWaiting(h.eagles);
        const QString path = h.eagles + u'/' + file;
        QByteArray bytes = isThere(path) ? TeamFixture::readFile(path) : QByteArray(64, '\0');
        bytes[bytes.size() - 1] = char(bytes.back() ^ 1);
        TeamFixture::writeFile(path, bytes);
        const QString record = h.relative(h.eagles + QStringLiteral("/.delete.journal"));
        if (!stops) {
            QCOMPARE(DeleteFixture::refusedGame(h.eagles), 1);
            QCOMPARE(TeamChanges::settleAll(h.program, SystemFileOps::instance()),
                     QStringList{Deleting + QStringLiteral("Eagles has now been finished.")});
            QCOMPARE(TeamFixture::readFile(path), bytes);
            QVERIFY(!isThere(h.eagles + QStringLiteral("/.delete.journal")));
            QVERIFY(!isThere(h.eagles + QStringLiteral("/schedule.dap")));
            return;
        }
        QMap<QString, QByteArray> expected = snapshot(h.home);
        moveIn(expected, record, record + SetAside);
        QCOMPARE(TeamChanges::waitingDelete(h.eagles).error, QString());
        QCOMPARE(DeleteFixture::refusedGame(h.eagles), 0);
        const QStringList told = TeamChanges::settleAll(h.program, SystemFileOps::instance());
        QCOMPARE(told,
                 QStringList{Deleting +
                             QStringLiteral("Eagles had not been finished, and it cannot be finished: "
                                            "%1 in %2 holds neither what it held before nor what "
                                            "the delete put there. %3 %4")
                                 .arg(FileResult::shownName(file), h.eagles,
                                      DeleteFixture::setAsideTold({QStringLiteral("schedule.dap")}), holds)});
        QCOMPARE(snapshot(h.home), expected);
        QCOMPARE(TeamChanges::settleAll(h.program, SystemFileOps::instance()), QStringList());
    }

    // Files are known by their bytes: a team folder copied elsewhere (another computer, a
    // volume whose inodes do not last) finishes there as it would have where it was.
    void aCopyOfTheTeamFolderElsewhereFinishes() {
        Home h;
        (void)leaveWaiting(h.eagles);
        QTemporaryDir elsewhere;
        const QString copy = elsewhere.filePath(QStringLiteral("Eagles"));
        QDir().mkpath(copy);
        const QMap<QString, QByteArray> files = snapshot(h.eagles);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            TeamFixture::writeFile(copy + u'/' + it.key(), it.value());
        QCOMPARE(DeleteFixture::refusedGame(copy), 1);
        QCOMPARE(TeamChanges::waitingDelete(copy).error,
                 ExpectedTexts::waitingDelete(Deleting + QStringLiteral("Eagles"), copy));
        QCOMPARE(TeamChanges::settleAll(elsewhere.path(), SystemFileOps::instance()),
                 QStringList{Deleting + QStringLiteral("Eagles has now been finished.")});
        QCOMPARE(snapshot(copy), DeleteFixture::seasonWithoutGameOne('e'));
        QCOMPARE(DeleteFixture::refusedGame(copy), 0);
    }

    // A record not committed yet is undone by removing the delete's new files and nothing
    // else, whatever files it names; one that is committed and cannot be finished now (a
    // rename the system refuses) stays, and is finished later.
    void aRecordNotCommittedRemovesOnlyTheNewFiles() {
        Home h;
        TeamFixture::writeFile(h.eagles + QStringLiteral("/statso.dap"), "new statistics");
        TeamFixture::writeFile(h.eagles + QStringLiteral("/schedule.dap"), "new schedule");
        const QStringList rows = {"Eagles 1 begun", "stats.dah|@P@/Eagles/stats.dah|bytes:new statistics",
                                  " 1.dah|@P@/Eagles/ 1.dah|none",
                                  "schedule.dah|@P@/Eagles/schedule.dah|bytes:new schedule"};
        TeamFixture::writeFile(h.eagles + QStringLiteral("/.delete.journal"), h.record(rows));
        QMap<QString, QByteArray> expected = snapshot(h.home);
        for (const char* gone : {"statso.dap", "schedule.dap", ".delete.journal"})
            expected.remove(h.relative(h.eagles + u'/' + QLatin1String(gone)));
        QCOMPARE(DeleteFixture::refusedGame(h.eagles), 0);
        QCOMPARE(
            TeamChanges::settleAll(h.program, SystemFileOps::instance()),
            QStringList{Deleting + QStringLiteral("Eagles had not changed any of the team's files yet; it "
                                                  "was undone, and they are as they were before.")});
        QCOMPARE(snapshot(h.home), expected);
    }

    void aRecordThatCannotBeFinishedNowWaits() {
        Home h;
        (void)leaveWaiting(h.eagles);
        QCOMPARE(DeleteFixture::refusedGame(h.eagles), 1);
        const QMap<QString, QByteArray> waiting = snapshot(h.home);
        FailingFileOps ops;
        ops.failMove(1);
        const SettledChange settled = GameDeleteChange::settle(h.eagles, ops);
        QCOMPARE(settled.how, SettledChange::How::Waiting);
        QCOMPARE(settled.told, ExpectedTexts::waitingDelete(Deleting + QStringLiteral("Eagles"), h.eagles,
                                                            QStringLiteral("schedule.dah"),
                                                            QStringLiteral("replaced"), IoErrorReason));
        QCOMPARE(snapshot(h.home), waiting);
        QCOMPARE(DeleteFixture::refusedGame(h.eagles), 1);
        const SettledChange later = GameDeleteChange::settle(h.eagles, SystemFileOps::instance());
        QCOMPARE(later.how, SettledChange::How::Finished);
        QCOMPARE(snapshot(h.eagles), DeleteFixture::seasonWithoutGameOne('e'));
    }
};

QTEST_GUILESS_MAIN(TestGameDeleteRecovery)
#include "tst_gamedeleterecovery.moc"
