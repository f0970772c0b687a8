#include "TeamFixture.h"
#include "common/LineupFileName.h"
#include "schedule/ScheduleEdit.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

GameStatsRecord statsOf(qint16 gameId, char fill) {
    GameStatsRecord s;
    s.GameId = gameId;
    s.ReservedText.bytes.fill(fill); // bytes that tell the records apart in the file
    return s;
}

QList<qint16> statsIds(const QList<GameStatsRecord>& stats) {
    QList<qint16> ids;
    for (const GameStatsRecord& s : stats)
        ids.append(s.GameId);
    return ids;
}

QList<qint16> gameIds(const QList<ScheduleRecord>& entries) {
    QList<qint16> ids;
    for (const ScheduleRecord& r : entries)
        ids.append(r.GameId);
    return ids;
}

ScheduleBoxes typedEntry(const QDate& date) {
    ScheduleBoxes b;
    b.teamName = QStringLiteral("Hawks");
    b.ownScore = QStringLiteral("3");
    b.opponentScore = QStringLiteral("2");
    b.opponent = QStringLiteral(" Lions");
    b.home = true;
    b.date = date;
    b.time = QStringLiteral("7:00 PM");
    b.location = QStringLiteral("Arena 1");
    b.gameType = ScheduleRecord::PlayoffGame;
    return b;
}

// A team folder with a schedule and statistics, loaded into a state as the program holds it.
struct Team {
    TeamFixture fx;
    TeamState state;
    Team(const QList<ScheduleRecord>& entries, const QList<GameStatsRecord>& stats) {
        state.dataFolder = fx.makeTeam(QStringLiteral("Hawks"));
        state.scheduleRecords = entries;
        state.statsRecords = stats;
        for (const ScheduleRecord& r : entries)
            state.lastGameId = std::max(state.lastGameId, r.GameId);
        TeamFixture::writeFile(file("schedule.dah"), TeamFixture::bytesOf(entries));
        TeamFixture::writeFile(file("stats.dah"), TeamFixture::bytesOf(stats));
    }
    QString file(const QString& name) const { return state.dataFile(name); }
    QByteArray bytes(const QString& name) const { return TeamFixture::readFile(file(name)); }
    // A folder in place of a file: writing or removing it fails.
    void block(const QString& name) const {
        QFile::remove(file(name));
        QDir(state.dataFolder).mkpath(name + QStringLiteral("/inside"));
    }
};

} // namespace

class TestScheduleEdit : public QObject {
    Q_OBJECT
private slots:
    void scores_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<int>("ownStored"); // -1: refused
        QTest::addColumn<int>("opponentStored");
        QTest::newRow("plain numbers") << "3"
                                       << "2" << 3 << 2;
        QTest::newRow("both empty: not played") << ""
                                                << "" << 1000 << 1000;
        QTest::newRow("one empty gives 0") << ""
                                           << "4" << 0 << 4;
        QTest::newRow("blanks are not empty") << "  "
                                              << "" << 0 << 0;
        QTest::newRow("leading blanks and a word") << "  7abc"
                                                   << "abc" << 7 << 0;
        QTest::newRow("halves go to even") << "2.5"
                                           << "3.5" << 2 << 4;
        QTest::newRow("1000 typed is not played") << "1000"
                                                  << "1000" << 1000 << 1000;
        QTest::newRow("top of the range") << "32767"
                                          << "0" << 32767 << 0;
        QTest::newRow("past the range") << "32768"
                                        << "1" << -1 << -1;
        QTest::newRow("negative") << "1"
                                  << "-1" << -1 << -1;
        QTest::newRow("huge exponent") << "1e9"
                                       << "1" << -1 << -1;
    }
    void scores() {
        QFETCH(QString, own);
        QFETCH(QString, opponent);
        QFETCH(int, ownStored);
        QFETCH(int, opponentStored);
        const auto s = ScheduleEdit::scoresOf(own, opponent);
        if (ownStored < 0) {
            QVERIFY(!s);
            ScheduleBoxes b = typedEntry(QDate(2003, 3, 5));
            b.ownScore = own;
            b.opponentScore = opponent;
            QCOMPARE(ScheduleEdit::check(b, false), ScheduleEdit::Refusal::BadScore);
            return;
        }
        QVERIFY(s);
        QCOMPARE(int(s->own), ownStored);
        QCOMPARE(int(s->opponent), opponentStored);
    }

    void newEntryBytesAndOrder() {
        // Stored newest first: the first save puts the table oldest first.
        const ScheduleRecord later = TeamFixture::game(5, QDate(2003, 4, 1));
        const ScheduleRecord earlier = TeamFixture::game(3, QDate(2003, 2, 1));
        Team t({later, earlier}, {});
        const ScheduleEdit::SaveResult saved = ScheduleEdit::saveNew(t.state, typedEntry(QDate(2003, 3, 5)));
        QVERIFY(saved.ok());
        QCOMPARE(saved.gameId, qint16(6));
        QCOMPARE(t.state.lastGameId, qint16(6));
        QCOMPARE(gameIds(t.state.scheduleRecords), (QList<qint16>{3, 6, 5}));

        ScheduleRecord expected;
        expected.GameId = 6;
        expected.TeamName.set(QStringLiteral("Hawks"));
        expected.TeamScore = 3;
        expected.Opponent.set(QStringLiteral(" Lions"));
        expected.OpponentScore = 2;
        expected.HomeGame = 1;
        expected.GameDate.setDate(QDate(2003, 3, 5));
        expected.GameTime.set(QStringLiteral("7:00 PM"));
        expected.Location.set(QStringLiteral("Arena 1"));
        expected.GameType = ScheduleRecord::PlayoffGame;
        expected.ReservedText1.set(QString(200, u' '));
        QCOMPARE(t.bytes("schedule.dah"),
                 TeamFixture::bytesOf(QList<ScheduleRecord>{earlier, expected, later}));
        // Reserved text 2 of a new entry is 25 zero bytes, the filler zero.
        QCOMPARE(encodeRecord(expected).mid(358, 25), QByteArray(25, '\0'));
    }

    void refusedSavesChangeNothing_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("lastGameId");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("text");
        QTest::newRow("no date") << QDate() << "3" << 1 << "Owls" << int(ScheduleEdit::Refusal::NoDate)
                                 << "You must select a date before saving.";
        QTest::newRow("bad score") << QDate(2003, 3, 5) << "40000" << 1 << "Owls"
                                   << int(ScheduleEdit::Refusal::BadScore)
                                   << "Scores must be numbers from 0 to 32767.";
        QTest::newRow("numbers used up") << QDate(2003, 3, 5) << "3" << 32767 << "Owls"
                                         << int(ScheduleEdit::Refusal::NoGameNumber) << QString();
        QTest::newRow("letters the file cannot hold")
            << QDate(2003, 3, 5) << "3" << 1 << QStringLiteral("Łódź Ω")
            << int(ScheduleEdit::Refusal::Unstorable)
            << QStringLiteral(
                   "The team files cannot hold these characters: Ł ź Ω\nReplace them and save again.");
    }
    void refusedSavesChangeNothing() {
        QFETCH(QDate, date);
        QFETCH(QString, score);
        QFETCH(int, lastGameId);
        QFETCH(QString, opponent);
        QFETCH(int, refusal);
        QFETCH(QString, text);
        Team t({TeamFixture::game(1, QDate(2003, 1, 1))}, {});
        t.state.lastGameId = qint16(lastGameId);
        const QByteArray before = t.bytes("schedule.dah");
        ScheduleBoxes b = typedEntry(date);
        b.ownScore = score;
        b.opponent = opponent;
        const ScheduleEdit::SaveResult r = ScheduleEdit::saveNew(t.state, b);
        QCOMPARE(int(r.refused), refusal);
        if (text.isEmpty())
            QVERIFY(!ScheduleEdit::refusalText(r.refused, b).isEmpty());
        else
            QCOMPARE(ScheduleEdit::refusalText(r.refused, b), text);
        QCOMPARE(t.state.scheduleCount(), 1);
        QCOMPARE(int(t.state.lastGameId), lastGameId);
        QCOMPARE(t.bytes("schedule.dah"), before);
    }

    void editKeepsNumberAndReservedBytes() {
        ScheduleRecord a = TeamFixture::game(2, QDate(2003, 1, 10), QStringLiteral("Owls"));
        a.ReservedInt1 = 11;
        a.ReservedInt2 = 22;
        a.ReservedText2.set(QStringLiteral("legacy"));
        a.ReservedInt3 = -3;
        a.ReservedInt4 = 4;
        a.Filler.bytes.fill('\x7f');
        a.ReservedText1.set(QStringLiteral("old notes"));
        const ScheduleRecord b = TeamFixture::game(9, QDate(2003, 2, 1));
        Team t({a, b}, {});

        ScheduleBoxes boxes = ScheduleEdit::boxesOf(a);
        QCOMPARE(boxes.ownScore, QString()); // not played: both boxes empty
        boxes.date = QDate(2003, 3, 1);      // moves after b
        boxes.defaultWin = true;
        boxes.defaultLoss = true; // the loss wins when both are ticked
        const ScheduleEdit::SaveResult r = ScheduleEdit::saveEdited(t.state, 0, boxes);
        QVERIFY(r.ok());
        QCOMPARE(r.gameId, qint16(2));
        QCOMPARE(gameIds(t.state.scheduleRecords), (QList<qint16>{9, 2}));

        ScheduleRecord expected = a;
        expected.GameDate.setDate(QDate(2003, 3, 1));
        expected.ReservedText1.set(QString(200, u' '));
        expected.DefaultLoss = 1;
        // Texts the fixture never wrote (zero bytes) are written as blanks.
        expected.TeamName.set(QString());
        expected.GameTime.set(QString());
        expected.Location.set(QString());
        QCOMPARE(t.state.scheduleRecords[1], expected);
        QCOMPARE(t.bytes("schedule.dah"), TeamFixture::bytesOf(QList<ScheduleRecord>{b, expected}));
        QVERIFY(!ScheduleEdit::saveEdited(t.state, 2, boxes).gameId);
    }

    void failedSaveWritePutsTheTableBack() {
        Team t({TeamFixture::game(1, QDate(2003, 1, 1))}, {});
        const QList<ScheduleRecord> before = t.state.scheduleRecords;
        t.block(QStringLiteral("schedule.dah"));
        ScheduleEdit::SaveResult r = ScheduleEdit::saveNew(t.state, typedEntry(QDate(2002, 1, 1)));
        QVERIFY(!r.ok());
        QVERIFY(r.file.error.contains(QStringLiteral("schedule.dah")));
        QCOMPARE(t.state.scheduleRecords, before);
        QCOMPARE(t.state.lastGameId, qint16(1));
        r = ScheduleEdit::saveEdited(t.state, 0, typedEntry(QDate(2002, 1, 1)));
        QVERIFY(!r.ok());
        QCOMPARE(t.state.scheduleRecords, before);
    }

    // A(2, 10 Jan) B(9, 1 Feb) C(4, 1 Mar), stats [9, 2, 7]: deleting A.
    void deleteGameWithStatsAndLineup() {
        const QList<ScheduleRecord> season = {TeamFixture::game(2, QDate(2003, 1, 10), QStringLiteral("A")),
                                              TeamFixture::game(9, QDate(2003, 2, 1), QStringLiteral("B")),
                                              TeamFixture::game(4, QDate(2003, 3, 1), QStringLiteral("C"))};
        const QList<GameStatsRecord> stats = {statsOf(9, 'x'), statsOf(2, 'y'), statsOf(7, 'z')};
        Team t(season, stats);
        TeamFixture::writeFile(LineupFileName::path(t.state.dataFolder, 2), "lineup");
        TeamFixture::writeFile(LineupFileName::path(t.state.dataFolder, 9), "other");

        const ScheduleEdit::DeleteResult r = ScheduleEdit::remove(t.state, 0);
        QVERIFY2(r.file.ok(), qPrintable(r.file.error));
        QVERIFY(r.scheduleChanged);
        QCOMPARE(statsIds(t.state.statsRecords), (QList<qint16>{9, 7}));
        QCOMPARE(t.bytes("stats.dah"), TeamFixture::bytesOf(QList<GameStatsRecord>{stats[0], stats[2]}));
        QVERIFY(!QFile::exists(t.file(QStringLiteral(" 2.dah"))));
        QVERIFY(QFile::exists(t.file(QStringLiteral(" 9.dah"))));
        QCOMPARE(t.bytes("schedule.dah"), TeamFixture::bytesOf(QList<ScheduleRecord>{season[1], season[2]}));
        QCOMPARE(gameIds(t.state.scheduleRecords), (QList<qint16>{9, 4}));
    }

    void deleteRemovesEveryStatsRecordOfTheGame() {
        const QList<GameStatsRecord> stats = {statsOf(3, 'a'), statsOf(5, 'b'), statsOf(3, 'c'),
                                              statsOf(3, 'd'), statsOf(6, 'e')};
        Team t({TeamFixture::game(3, QDate(2003, 1, 1)), TeamFixture::game(5, QDate(2003, 1, 2))}, stats);
        QVERIFY(ScheduleEdit::remove(t.state, 0).file.ok());
        QCOMPARE(statsIds(t.state.statsRecords), (QList<qint16>{6, 5}));
        QCOMPARE(t.bytes("stats.dah"), TeamFixture::bytesOf(t.state.statsRecords));
    }

    void deleteWithoutStatsLeavesStatsFileAlone() {
        Team t({TeamFixture::game(3, QDate(2003, 1, 1)), TeamFixture::game(5, QDate(2003, 1, 2))},
               {statsOf(5, 'q')});
        TeamFixture::writeFile(t.file("stats.dah"), TeamFixture::bytesOf(t.state.statsRecords) + "tail");
        QVERIFY(ScheduleEdit::remove(t.state, 0).file.ok());
        QCOMPARE(t.bytes("stats.dah"), TeamFixture::bytesOf(t.state.statsRecords) + "tail");
    }

    void deleteTheLastEntry() {
        Team t({TeamFixture::game(3, QDate(2003, 1, 1))}, {statsOf(3, 'a'), statsOf(8, 'b')});
        t.state.selectedGame = 3;
        const ScheduleEdit::DeleteResult r = ScheduleEdit::remove(t.state, 0);
        QVERIFY(r.file.ok());
        QVERIFY(r.scheduleChanged);
        QVERIFY(!QFile::exists(t.file("schedule.dah")));
        QVERIFY(!QFile::exists(t.file("stats.dah")));
        QCOMPARE(t.state.statsCount(), 0);
        QCOMPARE(t.state.scheduleCount(), 0);
        QCOMPARE(t.state.selectedGame, qint16(0));
        QCOMPARE(t.state.lastGameId, qint16(3)); // never lowered
        QVERIFY(!ScheduleEdit::remove(t.state, 0).scheduleChanged);
    }

    // The first failure stops the delete; each table stays as its file is.
    void deleteStopsAtTheFirstFailure_data() {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QList<qint16>>("statsAfter");
        QTest::addColumn<QList<qint16>>("scheduleAfter");
        QTest::addColumn<bool>("lineupGone");
        QTest::newRow("stats.dah") << "stats.dah" << QList<qint16>{2, 1} << QList<qint16>{1, 2} << false;
        QTest::newRow("lineup file") << " 1.dah" << QList<qint16>{2} << QList<qint16>{1, 2} << false;
        QTest::newRow("schedule.dah") << "schedule.dah" << QList<qint16>{2} << QList<qint16>{1, 2} << true;
    }
    void deleteStopsAtTheFirstFailure() {
        QFETCH(QString, blocked);
        QFETCH(QList<qint16>, statsAfter);
        QFETCH(QList<qint16>, scheduleAfter);
        QFETCH(bool, lineupGone);
        Team t({TeamFixture::game(1, QDate(2003, 1, 1)), TeamFixture::game(2, QDate(2003, 1, 2))},
               {statsOf(2, 'a'), statsOf(1, 'b')});
        TeamFixture::writeFile(LineupFileName::path(t.state.dataFolder, 1), "lineup");
        t.block(blocked);
        const ScheduleEdit::DeleteResult r = ScheduleEdit::remove(t.state, 0);
        QVERIFY(!r.file.ok());
        // The lineup file's name is quoted for its blank; the failure is marked as its.
        const bool lineup = blocked == QStringLiteral(" 1.dah");
        QVERIFY2(r.file.error.startsWith(lineup ? u'"' + blocked + u'"' : blocked), qPrintable(r.file.error));
        QCOMPARE(r.lineupFailed, lineup);
        QVERIFY(!r.scheduleChanged);
        QCOMPARE(statsIds(t.state.statsRecords), statsAfter);
        QCOMPARE(gameIds(t.state.scheduleRecords), scheduleAfter);
        if (blocked != QStringLiteral(" 1.dah"))
            QCOMPARE(QFile::exists(LineupFileName::path(t.state.dataFolder, 1)), !lineupGone);
        if (blocked != QStringLiteral("stats.dah"))
            QCOMPARE(t.bytes("stats.dah"), TeamFixture::bytesOf(t.state.statsRecords));
    }
};

QTEST_GUILESS_MAIN(TestScheduleEdit)
#include "tst_scheduleedit.moc"
