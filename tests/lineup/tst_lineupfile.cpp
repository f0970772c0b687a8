// The line record's bytes, the lineup file's name, reading and writing it, the bench
// entry and the game lists.
#include "FileSizeLimit.h"
#include "RightsBind.h"
#include "TeamFixture.h"
#include "common/records/LineRecord.h"
#include "lineup/Lineup.h"
#include "lineup/LineupFile.h"
#include "lineup/LineupGames.h"
#include "lineup/LineupSummary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

qint16 int16At(const QByteArray& b, int off) {
    return qFromLittleEndian<qint16>(b.constData() + off);
}

QByteArray text25(const char* s) {
    return QByteArray(s).leftJustified(25, ' ');
}

LineRecord lineOf(int line, qint16 game) {
    LineRecord r;
    r.LineNumber = qint16(line);
    r.GameId = game;
    return r;
}

} // namespace

class TestLineupFile : public QObject {
    Q_OBJECT
private slots:
    void reservedFieldsSurviveASave() {
        // Reserved fields set by another program survive a change of the fields we write.
        LineRecord r;
        r.ReservedInt1 = 11, r.ReservedInt2 = -2, r.ReservedInt3 = 32767;
        r.ReservedTexts[0].set(QStringLiteral("kept"));
        r.ReservedTexts[30].set(QStringLiteral("also kept"));
        QByteArray bytes = encodeRecord(r);
        LineRecord back = decodeRecord<LineRecord>(bytes);
        back.BenchPos[3].set(QStringLiteral("Go"));
        const QByteArray again = encodeRecord(back);
        QCOMPARE(int16At(again, 2604), qint16(11));
        QCOMPARE(int16At(again, 2606), qint16(-2));
        QCOMPARE(int16At(again, 2608), qint16(32767));
        QCOMPARE(again.mid(2610, 25), text25("kept"));
        QCOMPARE(again.mid(2610 + 30 * 25, 25), text25("also kept"));
        QCOMPARE(again.mid(1825 + 3 * 25, 25), text25("Go"));
        bytes.replace(1825 + 3 * 25, 25, text25("Go"));
        QCOMPARE(again, bytes);
    }

    void fieldsSitAtTheirOffsets() {
        LineRecord r;
        r.PositionText[0].set(QStringLiteral("Center"));
        r.PositionText[5].set(QStringLiteral("Goalie"));
        r.BenchText[1].set(QStringLiteral("7   Ann  Lee"));
        r.OrderText[30].set(QStringLiteral("x"));
        r.BenchPos[2].set(QStringLiteral("RD"));
        r.GameId = 7;
        r.LineNumber = 5;
        r.PlayerIds[1] = 3;
        r.PlayerIds[30] = -4;
        const QByteArray b = encodeRecord(r);
        QCOMPARE(b.size(), 3447);
        QCOMPARE(b.mid(0, 25), text25("Center"));
        QCOMPARE(b.mid(125, 25), text25("Goalie"));
        QCOMPARE(b.mid(150, 125), QByteArray(125, '\0')); // elements 6..10 never written
        QCOMPARE(b.mid(275 + 25, 25), text25("7   Ann  Lee"));
        QCOMPARE(b.mid(1050 + 30 * 25, 25), text25("x"));
        QCOMPARE(b.mid(1825 + 2 * 25, 25), text25("RD"));
        QCOMPARE(int16At(b, 2600), qint16(7));
        QCOMPARE(int16At(b, 2602), qint16(5));
        QCOMPARE(int16At(b, 3385 + 2), qint16(3));
        QCOMPARE(int16At(b, 3385 + 60), qint16(-4));
    }

    void slotOfPlayerTakesTheFirstPlayerSlot() {
        LineRecord r;
        r.PlayerIds[0] = 9; // the template row is nobody
        r.PlayerIds[4] = 9;
        r.PlayerIds[7] = 9;
        r.PlayerIds[30] = 5;
        QCOMPARE(r.slotOfPlayer(9), 4);
        QCOMPARE(r.slotOfPlayer(5), 30);
        QCOMPARE(r.slotOfPlayer(6), -1);
    }

    void fileNames_data() {
        QTest::addColumn<int>("gameId");
        QTest::addColumn<QString>("name");
        QTest::newRow("one digit") << 7 << " 7.dah";
        QTest::newRow("two digits") << 12 << " 12.dah";
        QTest::newRow("zero") << 0 << " 0.dah";
        QTest::newRow("largest") << 32767 << " 32767.dah";
        QTest::newRow("negative") << -5 << "-5.dah";
    }
    void fileNames() {
        QFETCH(int, gameId);
        QFETCH(QString, name);
        QCOMPARE(LineupFileName::fileName(qint16(gameId)), name);
        QCOMPARE(LineupFileName::path(QStringLiteral("/teams/Eagles/"), qint16(gameId)),
                 QStringLiteral("/teams/Eagles/") + name);
    }

    // A folder's entry names the game whose lineup file it is, exactly as the file names
    // above are written, or no game.
    void gameOfAFileName_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("gameId"); // 99999: no game
        constexpr int none = 99999;
        QTest::newRow("one digit") << QByteArray(" 7.dah") << 7;
        QTest::newRow("zero") << QByteArray(" 0.dah") << 0;
        QTest::newRow("largest") << QByteArray(" 32767.dah") << 32767;
        QTest::newRow("negative") << QByteArray("-5.dah") << -5;
        QTest::newRow("smallest") << QByteArray("-32768.dah") << -32768;
        QTest::newRow("past the largest") << QByteArray(" 32768.dah") << none;
        QTest::newRow("past the smallest") << QByteArray("-32769.dah") << none;
        QTest::newRow("no blank") << QByteArray("7.dah") << none;
        QTest::newRow("two blanks") << QByteArray("  7.dah") << none;
        QTest::newRow("leading zero") << QByteArray(" 07.dah") << none;
        QTest::newRow("negative zero") << QByteArray("-0.dah") << none;
        QTest::newRow("plus sign") << QByteArray(" +7.dah") << none;
        QTest::newRow("blank and minus") << QByteArray(" -7.dah") << none;
        QTest::newRow("blank after the number") << QByteArray(" 7 .dah") << none;
        QTest::newRow("no number") << QByteArray(" .dah") << none;
        QTest::newRow("upper-case extension") << QByteArray(" 7.DAH") << none;
        QTest::newRow("a copy aside") << QByteArray(" 7.dah.damaged") << none;
        QTest::newRow("a save under way") << QByteArray(". 7.dah.puckbook-save") << none;
        QTest::newRow("a team file") << QByteArray("stats.dah") << none;
        QTest::newRow("too short") << QByteArray(".dah") << none;
    }
    void gameOfAFileName() {
        QFETCH(QByteArray, name);
        QFETCH(int, gameId);
        const std::optional<qint16> id =
            LineupFileName::gameIdOf(std::string_view(name.constData(), name.size()));
        QCOMPARE(id.has_value(), gameId != 99999);
        if (id) QCOMPARE(int(*id), gameId);
    }

    // Every game's own file name names that game again.
    void everyFileNameNamesItsGame() {
        for (int id = -32768; id <= 32767; ++id) {
            const QByteArray name = LineupFileName::fileName(qint16(id)).toLatin1();
            const std::optional<qint16> back =
                LineupFileName::gameIdOf(std::string_view(name.constData(), name.size()));
            QVERIFY2(back && *back == id, name.constData());
        }
    }

    // The games with a lineup file come from one listing of the folder, and count exactly
    // the entries that LineupFile::exists counts.
    void gamesWithAFileAsExistsCountsThem() {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const auto path = [&folder](qint16 id) { return LineupFileName::path(folder, id); };
        TeamFixture::writeFile(path(1), QByteArray(10, 'x'));
        TeamFixture::writeFile(path(2), {});                  // an empty file is a file
        TeamFixture::writeFile(path(-3), QByteArray(3, 'x')); // a negative game number
        QVERIFY(QDir().mkdir(path(4)));                       // a folder is none
        TeamFixture::writeFile(folder + QStringLiteral("target"), QByteArray(1, 'x'));
        QVERIFY(QFile::link(folder + QStringLiteral("target"), path(5))); // a link to a file is one
        QVERIFY(QFile::link(folder + QStringLiteral("gone"), path(6)));   // a broken link is none
        QVERIFY(QFile::link(path(4), path(7)));                           // a link to a folder is none
        TeamFixture::writeFile(path(8) + QStringLiteral(".damaged"), QByteArray(1, 'x'));
        TeamFixture::writeFile(folder + QStringLiteral(" 09.dah"), QByteArray(1, 'x'));
        TeamFixture::writeFile(folder + QStringLiteral("stats.dah"), QByteArray(1, 'x'));

        QSet<qint16> expected;
        for (int id = -10; id <= 10; ++id)
            if (LineupFile::exists(path(qint16(id)))) expected.insert(qint16(id));
        QCOMPARE(expected, (QSet<qint16>{1, 2, -3, 5}));
        QCOMPARE(LineupFile::gamesWithFile(folder), expected);
        QCOMPARE(LineupFile::gamesWithFile(folder + QStringLiteral("missing/")), QSet<qint16>());
    }

    void benchTexts_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("text");
        QTest::newRow("one digit") << "7"
                                   << "Ann"
                                   << "Lee"
                                   << "7   Ann  Lee";
        QTest::newRow("two digits") << "12"
                                    << "Ann"
                                    << "Lee"
                                    << "12  Ann  Lee";
        QTest::newRow("three digits") << "123"
                                      << "Ann"
                                      << "Lee"
                                      << "123  Ann  Lee";
        QTest::newRow("no number") << ""
                                   << "Cy"
                                   << "Nash"
                                   << "  Cy  Nash";
        QTest::newRow("blanks around") << " 7 "
                                       << "  Ann "
                                       << " Lee  "
                                       << "7   Ann  Lee";
        QTest::newRow("letter") << "A"
                                << "Bo"
                                << "Ek"
                                << "A   Bo  Ek";
        QTest::newRow("accents") << "9"
                                 << "Zoë"
                                 << "Côté"
                                 << "9   Zoë  Côté";
    }
    void benchTexts() {
        QFETCH(QString, number);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, text);
        PlayerRecord p;
        p.SweaterNumber.set(number);
        p.FirstName.set(first);
        p.LastName.set(last);
        QCOMPARE(Lineup::benchRowText(p), text);
    }

    void readingAFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(" 7.dah"));

        // Missing: no lines, and no file left behind.
        LineupFile::ReadResult read = LineupFile::read(path);
        QVERIFY(read.records.isEmpty());
        QVERIFY(read.file.ok());
        QVERIFY(!QFileInfo::exists(path));

        // Empty: no lines, and the file is removed.
        TeamFixture::writeFile(path, {});
        QVERIFY(QFileInfo::exists(path));
        read = LineupFile::read(path);
        QVERIFY(read.records.isEmpty());
        QVERIFY(!QFileInfo::exists(path));

        // Whole records in file order, whatever they carry.
        const QList<LineRecord> records = {lineOf(2, 7), lineOf(1, 9), lineOf(44, 7)};
        TeamFixture::writeFile(path, TeamFixture::bytesOf(records));
        read = LineupFile::read(path);
        QCOMPARE(read.records, records);
        QVERIFY(read.file.ok());
        QVERIFY(!read.damaged);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{" 7.dah"});

        // A folder of that name is reported, not read.
        const QString folder = dir.filePath(QStringLiteral(" 8.dah"));
        QVERIFY(QDir().mkdir(folder));
        read = LineupFile::read(folder);
        QVERIFY(read.records.isEmpty());
        QCOMPARE(read.file.error, QStringLiteral("\" 8.dah\": is not a file"));
        QVERIFY(!LineupFile::exists(folder));
        QVERIFY(LineupFile::exists(path));
    }

    // A file whose length is not a whole number of records: its whole records are read,
    // it is named once per read, and a copy of it as it is stands aside before a save can
    // write over it, never over an earlier copy; its save then writes the whole records
    // only, so it is named until it is saved, and copied once.
    void aDamagedFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("whole");
        const QByteArray two = TeamFixture::bytesOf(QList<LineRecord>{lineOf(2, 7), lineOf(1, 7)});
        QTest::newRow("ends inside its third record") << two + QByteArray(700, 'x') << 2;
        QTest::newRow("bytes past its last record") << two + QByteArray(17, 'z') << 2;
        QTest::newRow("shorter than a record") << QByteArray(100, 'x') << 0;
    }
    void aDamagedFileIsKeptAside() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, whole);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(" 7.dah"));
        TeamFixture::writeFile(path, bytes);
        TeamFixture::writeFile(path + QStringLiteral(".damaged"), "an earlier copy");
        // Named by its game's date, then the file and its copy, quoted for their blanks.
        const auto message = [&](const LineupFile::ReadResult& read) {
            return read.damaged ? LineupFile::damageMessage(path, *read.damaged, QDate(2026, 1, 10))
                                : QString();
        };
        const QString told =
            QStringLiteral("The lineup of Jan. 10, 2026 is damaged: its file \"%1\" ends inside "
                           "a record. It was copied to \"%1.damaged.2\" as it is; what could "
                           "be read of it is kept.")
                .arg(path);

        LineupFile::ReadResult read = LineupFile::read(path);
        QCOMPARE(read.records.size(), whole);
        QVERIFY(read.file.ok());
        QCOMPARE(message(read), told);
        QCOMPARE(LineupFile::damageMessage(path, *read.damaged, QDate()),
                 QString(told).replace(QStringLiteral("of Jan. 10, 2026"), QStringLiteral("of this game")));
        QCOMPARE(TeamFixture::readFile(path + QStringLiteral(".damaged.2")), bytes);
        QCOMPARE(TeamFixture::readFile(path + QStringLiteral(".damaged")), QByteArray("an earlier copy"));
        QCOMPARE(TeamFixture::readFile(path), bytes);

        // Read again as it is: told again, the same copy, no other.
        read = LineupFile::read(path);
        QCOMPARE(message(read), told);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{" 7.dah", " 7.dah.damaged", " 7.dah.damaged.2"}));

        // Saved as it was read (a game without lines gets one): its whole records only, the
        // tail being in the copy. Read again: nothing to name, and no other copy.
        QList<LineRecord> records = read.records;
        if (records.isEmpty()) records.append(lineOf(3, 7));
        QVERIFY(LineupFile::write(path, records).ok());
        QCOMPARE(TeamFixture::readFile(path), TeamFixture::bytesOf(records));
        read = LineupFile::read(path);
        QVERIFY(!read.damaged);
        QVERIFY(read.records == records);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{" 7.dah", " 7.dah.damaged", " 7.dah.damaged.2"}));
        QCOMPARE(TeamFixture::readFile(path + QStringLiteral(".damaged.2")), bytes);
    }

    void writingKeepsTheFileLength() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(" 7.dah"));
        QList<LineRecord> records = {lineOf(1, 7), lineOf(2, 7)};
        QVERIFY(LineupFile::write(path, records).ok());
        QCOMPARE(TeamFixture::readFile(path), TeamFixture::bytesOf(records));
        // A longer file of which no copy stands aside keeps its tail: the save does not
        // shorten it.
        const QByteArray tail(5000, 'q');
        TeamFixture::writeFile(path, TeamFixture::bytesOf(records) + tail);
        records[1].BenchPos[1].set(QStringLiteral("Ce"));
        QVERIFY(LineupFile::write(path, records).ok());
        QCOMPARE(TeamFixture::readFile(path), TeamFixture::bytesOf(records) + tail);
        // A folder that is gone: the write fails and says so.
        QVERIFY(!LineupFile::write(dir.filePath(QStringLiteral("gone/ 7.dah")), records).ok());
    }

    void gameLists() {
        ScheduleRecord home = TeamFixture::game(4, QDate(2026, 1, 10), QStringLiteral("  Hawks "));
        home.TeamName.set(QStringLiteral(" Eagles"));
        home.HomeGame = 1;
        home.GameTime.set(QStringLiteral("7:30 PM"));
        ScheduleRecord practice = TeamFixture::game(5, QDate(2026, 1, 11));
        practice.GameType = ScheduleRecord::Practice;
        ScheduleRecord away = TeamFixture::game(6, QDate(2026, 1, 12), QStringLiteral("Wolves"));
        away.TeamName.set(QStringLiteral("Eagles"));
        away.GameType = 0; // no type is still a game
        ScheduleRecord tournament = TeamFixture::game(9, QDate(2026, 1, 13), QStringLiteral("Bears"));
        tournament.TeamName.set(QStringLiteral("Eagles"));
        tournament.GameType = ScheduleRecord::TournamentGame;
        const QList<LineupGame> games = LineupGames::fromSchedule({home, practice, away, tournament});
        QCOMPARE(games.size(), 3);
        QCOMPARE(games[0].gameId, qint16(4));
        QCOMPARE(games[0].teams(), QStringLiteral("Hawks at Eagles"));
        QCOMPARE(games[0].time, QStringLiteral("7:30 PM   "));
        QCOMPARE(games[1].teams(), QStringLiteral("Eagles at Wolves"));
        QCOMPARE(games[2].gameId, qint16(9));

        QCOMPARE(LineupGames::copyItemRefilled(games[0]), QStringLiteral("Hawks at Eagles"));

        // Only games with a lineup file are copy sources; an empty file counts, a folder not.
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        TeamFixture::writeFile(folder + QStringLiteral(" 9.dah"), {});
        QDir().mkdir(folder + QStringLiteral(" 6.dah"));
        const QList<LineupGame> sources = LineupGames::withLineupFile(games, folder);
        QCOMPARE(sources.size(), 1);
        QCOMPARE(sources[0].gameId, qint16(9));

        // The load's lists: every game's selector item, the copy sources with theirs.
        const auto dateOf = [](int day) {
            return QLocale::system().toString(QDate(2026, 1, day), QLocale::ShortFormat);
        };
        const LineupGames::LoadLists lists = LineupGames::atLoad(games, folder);
        QCOMPARE(lists.games, (QStringList{QStringLiteral("Hawks at Eagles  ") + dateOf(10),
                                           QStringLiteral("Eagles at Wolves  ") + dateOf(12),
                                           QStringLiteral("Eagles at Bears  ") + dateOf(13)}));
        QCOMPARE(lists.copyGames.size(), 1);
        QCOMPARE(lists.copyGames[0].gameId, qint16(9));
        QCOMPARE(lists.copyItems, QStringList{QStringLiteral("Eagles at Bears    ") + dateOf(13)});
        QCOMPARE(lists.copyItems, QStringList{QStringLiteral("Eagles at Bears    ") + dateOf(13)});
    }

    // A copy over a target that ends inside a record replaces it only once the target is
    // copied aside: while it cannot be (a full disk for a file of the target's size, where
    // the source fits), the copy fails naming the target and why, and the target is as
    // it was; once it can, the target's copy holds it byte for byte.
    void aTornTargetIsCopiedAsideBeforeItIsReplaced() {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const QString from = LineupFileName::path(folder, 7);
        const QString to = LineupFileName::path(folder, 12);
        const QByteArray source = encodeRecord(lineOf(1, 7));
        const QByteArray target =
            encodeRecord(lineOf(1, 12)) + encodeRecord(lineOf(2, 12)) + QByteArray(5, 'z');
        TeamFixture::writeFile(from, source);
        TeamFixture::writeFile(to, target);
        LineupFile::CopyResult r;
        withFileSizeLimit(quint64(target.size() - 1), [&] { r = LineupFile::copy(from, to); });
        QCOMPARE(r.outcome, LineupFile::CopyResult::Outcome::Failed);
        QCOMPARE(r.file.error,
                 QStringLiteral("\" 12.dah\": it is damaged (it ends inside a record) and could not be "
                                "copied aside (\" 12.dah.damaged\": File too large), so it was not changed"));
        QCOMPARE(TeamFixture::readFile(to), target);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{" 12.dah", " 7.dah"}));

        r = LineupFile::copy(from, to);
        QCOMPARE(r.outcome, LineupFile::CopyResult::Outcome::Copied);
        QCOMPARE(TeamFixture::readFile(to), source);
        QCOMPARE(TeamFixture::readFile(to + QStringLiteral(".damaged")), target);
    }

    // A copy gives the target the source's bytes exactly, or leaves it as it was.
    void copyingALineup_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target"); // "-" for no file
        QTest::addColumn<bool>("sameFile");
        QByteArray six;
        for (int n = 1; n <= 6; ++n)
            six += encodeRecord(lineOf(n, 7));
        QByteArray other = encodeRecord(lineOf(1, 12));
        other[10] = 'x';
        QTest::newRow("over another lineup") << six << other << false;
        QTest::newRow("onto a game without a file") << six << QByteArray("-") << false;
        QTest::newRow("onto itself") << six << six << true;
        QTest::newRow("an empty source") << QByteArray() << other << false;
        QTest::newRow("a torn tail comes along") << six + QByteArray(17, 'z') << other << false;
    }
    void copyingALineup() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        QFETCH(bool, sameFile);
        QTemporaryDir dir;
        const QString from = LineupFileName::path(dir.path() + u'/', 7);
        const QString to = sameFile ? from : LineupFileName::path(dir.path() + u'/', 12);
        TeamFixture::writeFile(from, source);
        if (!sameFile && target != "-") TeamFixture::writeFile(to, target);
        const LineupFile::CopyResult r = LineupFile::copy(from, to);
        QCOMPARE(r.outcome, LineupFile::CopyResult::Outcome::Copied);
        QVERIFY(r.file.ok());
        QCOMPARE(TeamFixture::readFile(to), source);
        QCOMPARE(TeamFixture::readFile(from), source);
        // No temporary file of ours is left, nor used.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), sameFile ? 1 : 2);
    }

    void aCopyThatCannotBeDoneKeepsTheTarget() {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const QString to = LineupFileName::path(folder, 12);
        const QByteArray kept = encodeRecord(lineOf(1, 12));
        TeamFixture::writeFile(to, kept);
        // A stale temporary file "Temp.fil" in the team folder plays no part.
        TeamFixture::writeFile(folder + QStringLiteral("Temp.fil"), QByteArray(3447, 'T'));

        // The source's lineup was deleted meanwhile.
        LineupFile::CopyResult r = LineupFile::copy(LineupFileName::path(folder, 7), to);
        QCOMPARE(r.outcome, LineupFile::CopyResult::Outcome::SourceMissing);
        QCOMPARE(TeamFixture::readFile(to), kept);

        // A folder of that name is no lineup.
        QVERIFY(QDir(folder).mkdir(LineupFileName::fileName(8)));
        r = LineupFile::copy(LineupFileName::path(folder, 8), to);
        QCOMPARE(r.outcome, LineupFile::CopyResult::Outcome::SourceMissing);
        QCOMPARE(TeamFixture::readFile(to), kept);

        // A target whose folder has gone.
        const QString from = LineupFileName::path(folder, 7);
        TeamFixture::writeFile(from, encodeRecord(lineOf(1, 7)));
        r = LineupFile::copy(from, LineupFileName::path(folder + QStringLiteral("gone/"), 12));
        QCOMPARE(r.outcome, LineupFile::CopyResult::Outcome::Failed);
        QVERIFY(!r.file.ok());
        QCOMPARE(TeamFixture::readFile(folder + QStringLiteral("Temp.fil")), QByteArray(3447, 'T'));

        // Reading and writing refused by the rights, which bind root too here.
        if (const QString why = RightsBind::unavailable(); !why.isEmpty()) QSKIP(qPrintable(why));
        const QString unreadable = LineupFileName::path(folder, 9);
        TeamFixture::writeFile(unreadable, encodeRecord(lineOf(1, 9)));
        QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
        {
            const RightsBind rights;
            QVERIFY(!QFile(unreadable).open(QIODevice::ReadOnly));
            r = LineupFile::copy(unreadable, to);
        }
        QCOMPARE(r.outcome, LineupFile::CopyResult::Outcome::Failed);
        QCOMPARE(r.file.error, QStringLiteral("\" 9.dah\": Permission denied"));
        QCOMPARE(TeamFixture::readFile(to), kept);
        QFile::setPermissions(unreadable, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        {
            const RightsBind rights;
            r = LineupFile::copy(from, to);
        }
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(r.outcome, LineupFile::CopyResult::Outcome::Failed);
        QCOMPARE(TeamFixture::readFile(to), kept);
    }

    // The summary's row: the entry in 30 characters, six fields two blanks apart, 100 in all.
    void summaryRows_data() {
        QTest::addColumn<QString>("bench");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("content");
        QTest::newRow("on one line") << "7   Ann  Lee" << QStringList{"Ce", "", "", "", "", ""}
                                     << QStringLiteral("7   Ann  Lee") + QString(18, u' ') +
                                            "Ce  --  --  --  --  --";
        QTest::newRow("power play only")
            << "12  Bob  Moss" << QStringList{"", "", "", "", "RD", ""}
            << QStringLiteral("12  Bob  Moss") + QString(17, u' ') + "--  --  --  --  RD  --";
        QTest::newRow("no number, in goal everywhere")
            << "  Cy  Nash" << QStringList{"Go", "Go", "Go", "Go", "Go", "Go"}
            << QStringLiteral("Cy  Nash") + QString(22, u' ') + "Go  Go  Go  Go  Go  Go";
        QTest::newRow("on no line") << "9   Di  Orr" << QStringList{"", " ", "", "", "", ""}
                                    << QStringLiteral("9   Di  Orr") + QString(19, u' ') +
                                           "--  --  --  --  --  --";
        const QString thirty = QStringLiteral("10  Maximilian  Abercrombie-Sm");
        QTest::newRow("exactly 30: no blank before the fields")
            << thirty << QStringList{"LW", "RW", "LD", "RD", "Ce", "Go"} << thirty + "LW  RW  LD  RD  Ce  Go";
        QTest::newRow("longer than 30: cut")
            << thirty + "ythe" << QStringList{"", "", "", "", "", "LW"} << thirty + "--  --  --  --  --  LW";
    }
    void summaryRows() {
        QFETCH(QString, bench);
        QFETCH(QStringList, cells);
        QFETCH(QString, content);
        std::array<QString, Lineup::LineCount> a;
        std::copy(cells.begin(), cells.end(), a.begin());
        const QString row = LineupSummary::rowText(bench, a);
        QCOMPARE(row.size(), 100);
        QCOMPARE(row.left(content.size()), content);
        QCOMPARE(row.mid(content.size()), QString(100 - content.size(), u' '));
    }
};

QTEST_GUILESS_MAIN(TestLineupFile)
#include "tst_lineupfile.moc"
