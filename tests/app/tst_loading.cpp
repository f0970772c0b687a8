// Loading a team's files into the shared tables.
#include "CpuClock.h"
#include "FileSizeLimit.h"
#include "ResidentSize.h"
#include "TeamFixture.h"
#include "common/files/RecordFile.h"
#include "common/team/TeamLoader.h"
#include "roster/Roster.h"
#include "roster/TeamInfoEdit.h"
#include "schedule/Schedule.h"
#include "stats/StatsFile.h"

#include <QDir>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <limits>

#include <malloc.h>

namespace {

const QStringList kSixFiles = {"admin.dah",    "fields.dah", "playercnt.dah",
                               "schedule.dah", "stats.dah",  "teammem.dah"};

PlayerRecord withBirth(const QString& last, const QString& birth, const QString& storedAge, qint16 id) {
    PlayerRecord p = TeamFixture::player(QStringLiteral("P"), last, id);
    p.BirthDate.set(birth);
    p.Age.set(storedAge);
    return p;
}

QByteArray randomBytes(qsizetype n, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(n, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// The file's whole records as the tables hold them, written back.
QByteArray savedAgain(const TeamState& s, const QString& file) {
    const auto join = [](const QList<QByteArray>& records) { return records.join(); };
    if (file == u"schedule.dah") return join(RecordFile::encodeAll(s.scheduleRecords));
    if (file == u"stats.dah") return join(RecordFile::encodeAll(s.statsRecords));
    if (file == u"teammem.dah") return join(RecordFile::encodeAll(s.playerRecords));
    return join(RecordFile::encodeAll(s.locationRecords));
}

// The save of the table a team file holds, as its manager runs it.
FileResult saveTable(TeamState& s, const QString& file) {
    if (file == u"schedule.dah") return Schedule::WriteScheduleFile(s);
    if (file == u"stats.dah") return StatsFile::WriteStatsFile(s, 0);
    if (file == u"teammem.dah") return Roster::WriteRosterFile(s);
    if (file == u"admin.dah")
        return TeamInfoEdit::save(s, TeamInfoEdit::boxesOf(s.teamInfoRecords[0], false, QString()));
    return Roster::WritePlayerCounter(s);
}

// A team whose `file` holds the bytes given, and its start-up loads.
struct DamagedTeam {
    TeamFixture fx;
    TeamState state;
    QString file, path;
    const Clock& clock;

    DamagedTeam(const QString& name, const QByteArray& bytes, const Clock& c) : file(name), clock(c) {
        const TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"));
        state.dataFolder = fx.makeTeam(QStringLiteral("Eagles"), &info);
        path = state.dataFile(file);
        TeamFixture::writeFile(path, bytes);
    }
    // What the start tells of the team's files.
    QString start() {
        TeamLoader::Report report;
        if (!TeamLoader::startupLoad(state, clock, &report)) return QStringLiteral("not loaded");
        return report.message();
    }
    // The file's copies beside it.
    QStringList copies() const {
        return QDir(state.dataFolder).entryList({file + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }
    // The start's message for the file copied to its first copy.
    QString copiedMessage() const {
        return QStringLiteral("The team file %1 is damaged: it ends inside a record. It was "
                              "copied to %1.damaged as it is; what could be read of it is kept.")
            .arg(path);
    }
};

// CPU time of the fastest of five runs.
qint64 fastestUs(const std::function<void()>& run) {
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 5; ++i) {
        const qint64 start = threadCpuUs();
        run();
        best = std::min(best, threadCpuUs() - start);
    }
    return best;
}

} // namespace

class TestLoading : public QObject {
    Q_OBJECT
private:
    FixedClock clock{QDateTime(QDate(2003, 3, 15), QTime(10, 0))};

private slots:
    void newTeamGetsItsSixFiles() {
        TeamFixture fx;
        TeamState state;
        state.dataFolder = fx.makeTeam(QStringLiteral("New"));
        QVERIFY(TeamLoader::startupLoad(state, clock));
        QCOMPARE(QDir(state.dataFolder).entryList(QDir::Files, QDir::Name), kSixFiles);
        QCOMPARE(state.scheduleCount() + state.statsCount() + state.playerCount() + state.locationCount(), 0);
        QCOMPARE(state.lastPlayerId, qint16(0));
        QCOMPARE(state.lastGameId, qint16(0));
        QCOMPARE(state.teamName, QString()); // an empty team information reads as no name
        QCOMPARE(state.minutesPerGame, qint16(9));
        for (const QString& f : kSixFiles)
            if (f != u"admin.dah") QCOMPARE(QFileInfo(state.dataFile(f)).size(), 0);
    }

    void fullTeamLoads() {
        TeamFixture fx;
        TeamState state;
        TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("  Eagles  "), 0);
        state.dataFolder = fx.makeTeam(QStringLiteral("Eagles"));
        TeamInfoRecord second = TeamFixture::teamInfo(QStringLiteral("Second"));
        TeamInfoRecord third = TeamFixture::teamInfo(QStringLiteral("Third"));
        TeamFixture::writeFile(state.dataFile("admin.dah"),
                               TeamFixture::bytesOf(QList<TeamInfoRecord>{info, second, third}));
        TeamFixture::writeFile(state.dataFile("schedule.dah"), TeamFixture::bytesOf(QList<ScheduleRecord>{
                                                                   TeamFixture::game(4, QDate(2003, 1, 1)),
                                                                   TeamFixture::game(9, QDate(2003, 1, 2)),
                                                                   TeamFixture::game(2, QDate(2003, 1, 3))}));
        const QList<PlayerRecord> players = {
            withBirth("A", "March 15, 1990", "0", 1), withBirth("B", "March 16, 1990", "0", 2),
            withBirth("C", "February 14, 1990", "0", 3), withBirth("D", "   ", "41", 4),
            withBirth("E", "not a date", "77", 5)};
        TeamFixture::writeFile(state.dataFile("teammem.dah"), TeamFixture::bytesOf(players));
        TeamFixture::writeFile(state.dataFile("playercnt.dah"), QByteArray("\x07\x00\xcd\xab", 4));
        QList<LocationRecord> rinks(2);
        rinks[0].Location.set(QStringLiteral("North Rink"));
        TeamFixture::writeFile(state.dataFile("fields.dah"), TeamFixture::bytesOf(rinks));
        TeamFixture::writeFile(state.dataFile("stats.dah"), QByteArray(3 * 4142, '\x01'));

        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // month names stay English
        QVERIFY(TeamLoader::startupLoad(state, clock));
        QLocale::setDefault(QLocale::c());

        QCOMPARE(state.lastGameId, qint16(9));
        QCOMPARE(state.scheduleCount(), 3);
        QCOMPARE(state.statsCount(), 3);
        QCOMPARE(state.locationCount(), 2);
        QCOMPARE(state.locationRecords[0].Location.text(), QStringLiteral("North Rink"));
        QVERIFY(state.teamInfoRecords[1] == second);
        QCOMPARE(state.teamName, QStringLiteral("Eagles"));
        QCOMPARE(state.minutesPerGame, qint16(9)); // a stored 0 becomes 9
        QCOMPARE(state.lastPlayerId, qint16(7));
        QCOMPARE(state.playerCounters[0].Reserved, qint16(0xabcd - 0x10000));
        QStringList ages;
        for (const PlayerRecord& p : state.playerRecords)
            ages.append(p.Age.raw());
        QCOMPARE(ages, (QStringList{"13", "12", "13", "41", "77"}));
        // The load changes only the tables: the file keeps the stored ages.
        QCOMPARE(TeamFixture::readFile(state.dataFile("teammem.dah")), TeamFixture::bytesOf(players));
    }

    void storedMinutesAreKept() {
        TeamFixture fx;
        TeamState state;
        const TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Hawks"), 60);
        state.dataFolder = fx.makeTeam(QStringLiteral("Hawks"), &info);
        QVERIFY(TeamLoader::startupLoad(state, clock));
        QCOMPARE(state.minutesPerGame, qint16(60));
    }

    void missingFolderLeavesNoTeam() {
        TeamFixture fx;
        TeamState state;
        state.dataFolder = fx.paths().teamFolder(QStringLiteral("Gone"));
        TeamLoader::Report report;
        QVERIFY(!TeamLoader::startupLoad(state, clock, &report));
        QCOMPARE(state.noTeam, true);
        QVERIFY(state.dataFolder.isEmpty());
        QCOMPARE(report.message(), QStringLiteral("The team folder %1 cannot be opened: it does not exist.")
                                       .arg(fx.paths().teamFolder(QStringLiteral("Gone")).chopped(1)));
        QVERIFY(!QDir(fx.paths().teamFolder(QStringLiteral("Gone"))).exists());
    }

    void damagedFilesLoadWhatCanBeRead() {
        TeamFixture fx;
        TeamState state;
        state.dataFolder = fx.makeTeam(QStringLiteral("Torn"));
        const QList<PlayerRecord> two = {TeamFixture::player("a", "One", 1),
                                         TeamFixture::player("b", "Two", 2)};
        TeamFixture::writeFile(state.dataFile("teammem.dah"),
                               TeamFixture::bytesOf(two) + QByteArray(400, 'x'));
        TeamFixture::writeFile(state.dataFile("schedule.dah"), QByteArray(393 * 2 + 17, '\xff'));
        TeamFixture::writeFile(state.dataFile("playercnt.dah"), QByteArray("\x05", 1));
        TeamLoader::Report report;
        QVERIFY(TeamLoader::startupLoad(state, clock, &report));
        QCOMPARE(state.playerCount(), 2);
        QVERIFY(state.playerRecords[1] == two[1]);
        QCOMPARE(state.scheduleCount(), 2);
        QCOMPARE(state.lastGameId, qint16(0)); // -1 everywhere: nothing above 0
        QCOMPARE(state.lastPlayerId, qint16(0));
        // Each torn file is kept aside as it was, and all are told in one message.
        QStringList copied;
        for (const TeamLoader::FileProblem& p : report.problems) {
            QVERIFY(p.damaged);
            QCOMPARE(p.copy, p.path + ".damaged");
            copied.append(QFileInfo(p.path).fileName());
        }
        QCOMPARE(copied, (QStringList{"schedule.dah", "teammem.dah", "playercnt.dah"}));
        QCOMPARE(TeamFixture::readFile(state.dataFile("teammem.dah.damaged")),
                 TeamFixture::bytesOf(two) + QByteArray(400, 'x'));
        QCOMPARE(report.message().count("is damaged"), 3);
    }

    // A torn team information keeps the fields that lie wholly in the bytes present; the
    // file is copied aside first, never over an earlier copy.
    void tornTeamInformationKeepsItsWholeFields_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("coach");
        QTest::addColumn<QString>("firstAssistant");
        QTest::newRow("406: the assistants' phones are the last whole fields") << 406 << "Pat Quinn"
                                                                               << "Al Arbour";
        QTest::newRow("300: the first assistant is cut") << 300 << "Pat Quinn"
                                                         << "";
        QTest::newRow("1: not even the minutes") << 1 << ""
                                                 << "";
    }
    void tornTeamInformationKeepsItsWholeFields() {
        QFETCH(int, bytes);
        QFETCH(QString, coach);
        QFETCH(QString, firstAssistant);
        TeamFixture fx;
        TeamState state;
        TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"), 60);
        info.HomeTown.set(QStringLiteral("Calgary"));
        info.HeadCoach.set(QStringLiteral("Pat Quinn"));
        info.AssistantCoach1.set(QStringLiteral("Al Arbour"));
        info.ReservedText1.set(QStringLiteral("cut in half"));
        state.dataFolder = fx.makeTeam(QStringLiteral("Eagles"));
        const QByteArray torn = encodeRecord(info).left(bytes);
        TeamFixture::writeFile(state.dataFile("admin.dah"), torn);
        TeamFixture::writeFile(state.dataFile("admin.dah.damaged"), "an earlier copy");

        const TeamLoader::Report report = TeamLoader::readTeamFiles(state, clock);
        const TeamInfoRecord& read = state.teamInfoRecords[0];
        QCOMPARE(read.HeadCoach.text(), coach);
        QCOMPARE(read.AssistantCoach1.text(), firstAssistant);
        QCOMPARE(read.ReservedText1.text(), QString()); // it ends inside this one
        QCOMPARE(state.teamName, bytes > 100 ? QStringLiteral("Eagles") : QString());
        QCOMPARE(state.minutesPerGame, qint16(bytes >= 2 ? 60 : 9));
        QCOMPARE(TeamFixture::readFile(state.dataFile("admin.dah")), torn); // reading writes nothing
        QCOMPARE(TeamFixture::readFile(state.dataFile("admin.dah.damaged")), QByteArray("an earlier copy"));
        QCOMPARE(TeamFixture::readFile(state.dataFile("admin.dah.damaged.2")), torn);
        QCOMPARE(report.message(),
                 QStringLiteral(
                     "The team file %1 is damaged: it ends inside a record. It was copied to %2 as it is; "
                     "what could be read of it is kept.")
                     .arg(state.dataFile("admin.dah"), state.dataFile("admin.dah.damaged.2")));
        // Read again before anything was saved: the same damage is not copied twice.
        QCOMPARE(TeamLoader::readTeamFiles(state, clock).message(), report.message());
        QVERIFY(!QFileInfo::exists(state.dataFile("admin.dah.damaged.3")));
    }

    // A team file with bytes past its last whole record is named and copied aside at each
    // start until it is saved; its save writes its whole records only (the tail is in the
    // copy), so the next start names nothing and copies nothing, and the records stay as
    // they were. A file that is only read keeps its bytes.
    void aDamagedTeamFileIsNamedUntilItIsSaved_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("whole");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("schedule") << "schedule.dah"
                                  << TeamFixture::bytesOf(QList<ScheduleRecord>{
                                         TeamFixture::game(1, QDate(2003, 1, 4)),
                                         TeamFixture::game(2, QDate(2003, 1, 11), QStringLiteral("Kings"))})
                                  << QByteArray(17, 'z');
        GameStatsRecord stats;
        stats.GameId = 2;
        stats.PlayerIds[0] = 1;
        stats.Goals[0] = 3;
        stats.GameNotes.set(QStringLiteral("Three for Lee"));
        QTest::newRow("statistics") << "stats.dah" << TeamFixture::bytesOf(QList<GameStatsRecord>{stats})
                                    << QByteArray(GameStatsRecord::Length - 1, 'x');
        QTest::newRow("players") << "teammem.dah"
                                 << TeamFixture::bytesOf(
                                        QList<PlayerRecord>{TeamFixture::player("Al", "Lee", 1),
                                                            TeamFixture::player("Bo", "Moss", 2)})
                                 << QByteArray(400, 'x');
        // Saved as the Team Manager stores it, so that its save writes the same bytes.
        TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"), 60);
        TeamInfoEdit::applyBoxes(info, TeamInfoEdit::boxesOf(info, false, QString()));
        QTest::newRow("team information with a second record")
            << "admin.dah"
            << TeamFixture::bytesOf(QList<TeamInfoRecord>{info, TeamFixture::teamInfo("Second")})
            << QByteArray(300, 'x');
        QTest::newRow("player counter")
            << "playercnt.dah" << TeamFixture::bytesOf(QList<PlayerCounterRecord>{{7, 0}})
            << QByteArray(3, 'x');
    }
    void aDamagedTeamFileIsNamedUntilItIsSaved() {
        QFETCH(QString, file);
        QFETCH(QByteArray, whole);
        QFETCH(QByteArray, tail);
        DamagedTeam t(file, whole + tail, clock);
        const QString& path = t.path;

        // Two starts without a save: named each time, copied once, the file as it was.
        QCOMPARE(t.start(), t.copiedMessage());
        QCOMPARE(t.start(), t.copiedMessage());
        QCOMPARE(TeamFixture::readFile(path), whole + tail);
        QCOMPARE(TeamFixture::readFile(path + QStringLiteral(".damaged")), whole + tail);
        QCOMPARE(t.copies(), QStringList{file + QStringLiteral(".damaged")});

        // Saved: the whole records, byte for byte, and nothing past them.
        QVERIFY(saveTable(t.state, file).ok());
        QCOMPARE(TeamFixture::readFile(path), whole);

        // The next start names nothing and copies nothing; a second save writes the same.
        QCOMPARE(t.start(), QString());
        QCOMPARE(t.copies(), QStringList{file + QStringLiteral(".damaged")});
        QVERIFY(saveTable(t.state, file).ok());
        QCOMPARE(TeamFixture::readFile(path), whole);
        QCOMPARE(TeamFixture::readFile(path + QStringLiteral(".damaged")), whole + tail);
    }

    // A damaged team file that cannot be copied aside at the start (a full disk) is named
    // with what happens to it: what could be read is kept, and so is its damaged end, which
    // its saves carry over; at a start that can copy it, it is copied.
    void aDamagedFileThatCannotBeCopiedKeepsItsEnd_data() { aDamagedTeamFileIsNamedUntilItIsSaved_data(); }
    void aDamagedFileThatCannotBeCopiedKeepsItsEnd() {
        QFETCH(QString, file);
        QFETCH(QByteArray, whole);
        QFETCH(QByteArray, tail);
        DamagedTeam t(file, whole + tail, clock);

        QString told;
        withFileSizeLimit(quint64(whole.size() + tail.size() - 1), [&] { told = t.start(); });
        QCOMPARE(told, QStringLiteral(
                           "The team file %1 is damaged: it ends inside a record. It could not be copied "
                           "aside (%2.damaged: File too large); what could be read of it is kept, and "
                           "its damaged end stays in the file. A change that would drop that end copies "
                           "the file aside first, and is refused while the copy cannot be made.")
                           .arg(t.path, file));
        QCOMPARE(t.copies(), QStringList());

        QVERIFY(saveTable(t.state, file).ok());
        QCOMPARE(TeamFixture::readFile(t.path), whole + tail);
        QCOMPARE(t.copies(), QStringList());

        QCOMPARE(t.start(), t.copiedMessage());
        QCOMPARE(TeamFixture::readFile(t.path + QStringLiteral(".damaged")), whole + tail);
    }

    // A team file that cannot be opened at all is named, and the rest of the team is read.
    void aFileThatCannotBeOpenedIsNamed() {
        TeamFixture fx;
        TeamState state;
        const TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"));
        state.dataFolder = fx.makeTeam(QStringLiteral("Eagles"), &info);
        QFile::remove(state.dataFile("teammem.dah"));
        QDir().mkpath(state.dataFile("teammem.dah"));
        TeamLoader::Report report;
        QVERIFY(TeamLoader::startupLoad(state, clock, &report));
        QCOMPARE(report.message(), QStringLiteral("The team file %1 cannot be opened: a folder has its name.")
                                       .arg(state.dataFile("teammem.dah")));
        QCOMPARE(state.teamName, QStringLiteral("Eagles"));
        QVERIFY(!QFileInfo::exists(state.dataFile("teammem.dah.damaged")));
    }

    // Records of any content, in files longer than one read block and with torn tails,
    // come back byte for byte when the tables are written again; the torn tail is no
    // record.
    void loadKeepsEveryByte_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("length");
        QTest::newRow("schedule") << "schedule.dah" << ScheduleRecord::Length;
        QTest::newRow("statistics") << "stats.dah" << GameStatsRecord::Length;
        QTest::newRow("players") << "teammem.dah" << PlayerRecord::Length;
        QTest::newRow("locations") << "fields.dah" << LocationRecord::Length;
    }
    void loadKeepsEveryByte() {
        QFETCH(QString, file);
        QFETCH(int, length);
        TeamFixture fx;
        TeamState state;
        state.dataFolder = fx.makeTeam(QStringLiteral("Random"));
        const qsizetype records = (1 << 19) / length + 7;
        const QByteArray whole = randomBytes(records * length, quint32(length));
        TeamFixture::writeFile(state.dataFile(file), whole + whole.left(length - 1));
        TeamLoader::readTeamFiles(state, clock);
        QCOMPARE(savedAgain(state, file).size(), whole.size());
        QVERIFY(savedAgain(state, file) == whole);
    }

    // The load holds one copy of the tables: the file is read a block at a time into the
    // table, never whole beside it, and the old table goes before the new one comes.
    void loadHoldsOneCopyOfItsTables() {
        if (SanitizedBuild) QSKIP("a sanitizer holds freed memory back");
        // Large blocks come straight from the system, so the peak shows each of them.
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
        TeamFixture fx;
        TeamState state;
        state.dataFolder = fx.makeTeam(QStringLiteral("Long"));
        const QByteArray stats = randomBytes(4096 * qsizetype(GameStatsRecord::Length), 4096);
        TeamFixture::writeFile(state.dataFile("stats.dah"), stats);
        TeamLoader::readTeamFiles(state, clock); // the same team loaded before
        if (!resetPeak()) QSKIP("this system keeps no peak resident size to reset");
        const qint64 before = residentBytes("VmRSS:");
        TeamLoader::readTeamFiles(state, clock);
        const qint64 peak = residentBytes("VmHWM:") - before;
        QCOMPARE(state.statsCount(), 4096);
        QVERIFY2(
            peak < stats.size() * 13 / 10,
            qPrintable(
                QStringLiteral("%1 bytes at the peak for %2 bytes of tables").arg(peak).arg(stats.size())));
    }

    // Decoding the records costs about what reading their bytes does (it was 7 times as
    // much at 4,096 games, 25 times at 300).
    void loadDecodesAsFastAsItReads() {
        if (SanitizedBuild) QSKIP("a sanitizer slows the decoding more than the read");
        TeamFixture fx;
        TeamState state;
        state.dataFolder = fx.makeTeam(QStringLiteral("Long"));
        const QByteArray stats = randomBytes(4096 * qsizetype(GameStatsRecord::Length), 1);
        const QByteArray schedule = randomBytes(4096 * qsizetype(ScheduleRecord::Length), 2);
        TeamFixture::writeFile(state.dataFile("stats.dah"), stats);
        TeamFixture::writeFile(state.dataFile("schedule.dah"), schedule);
        const qint64 load = fastestUs([&] { TeamLoader::readTeamFiles(state, clock); });
        // The plain read takes in every byte of the six files (the load made the missing
        // ones empty): the two written above and nothing else.
        qint64 bytesRead = 0;
        const qint64 read = fastestUs([&] {
            bytesRead = 0;
            for (const QString& file : kSixFiles) {
                QFile f(state.dataFile(file));
                if (f.open(QIODevice::ReadOnly)) bytesRead += f.readAll().size();
            }
        });
        QCOMPARE(bytesRead, stats.size() + schedule.size());
        QCOMPARE(state.statsCount(), 4096);
        QVERIFY2(load <= 3 * std::max<qint64>(read, 1),
                 qPrintable(QStringLiteral("load %1 us, plain read %2 us").arg(load).arg(read)));
    }

    void reloadReplacesEveryTable() {
        TeamFixture fx;
        TeamState state;
        state.dataFolder = fx.makeTeam(QStringLiteral("First"));
        TeamFixture::writeFile(state.dataFile("teammem.dah"),
                               TeamFixture::bytesOf(QList<PlayerRecord>{TeamFixture::player("a", "b", 1)}));
        TeamLoader::readTeamFiles(state, clock);
        QCOMPARE(state.playerCount(), 1);
        state.dataFolder = fx.makeTeam(QStringLiteral("Second"));
        TeamLoader::readTeamFiles(state, clock);
        QCOMPARE(state.playerCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLoading)
#include "tst_loading.moc"
