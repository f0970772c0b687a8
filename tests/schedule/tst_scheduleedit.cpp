#include "CpuClock.h"
#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "FailingFileOps.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "GameIds.h"
#include "RefusingRemoves.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "common/files/LineupFileName.h"
#include "common/recovery/GameDeleteChange.h"
#include "common/recovery/TeamChanges.h"
#include "common/seams/Prompter.h"
#include "lineup/LineupFile.h"
#include "schedule/Schedule.h"
#include "schedule/ScheduleEdit.h"
#include "stats/StatsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

GameStatsRecord statsOf(qint16 gameId, char fill) {
    return TeamFixture::gameStats(gameId, fill);
}

QByteArray lineOf(qint16 gameId) {
    return TeamFixture::lineupFile(gameId);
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

// Games 1 (1 Jan, against the Lions), 2 and 3, statistics of games 2, 1 and 3 and lineups
// of games 1 and 2; or game 1 alone, with its statistics, a record of a game no longer
// listed, and its lineup.
std::unique_ptr<Team> killedTeam(bool lastEntry) {
    const QList<ScheduleRecord> season = {TeamFixture::game(1, QDate(2003, 1, 1), QStringLiteral("Lions")),
                                          TeamFixture::game(2, QDate(2003, 1, 8)),
                                          TeamFixture::game(3, QDate(2003, 1, 15))};
    auto t = lastEntry
                 ? std::make_unique<Team>(season.mid(0, 1),
                                          QList<GameStatsRecord>{statsOf(1, 'a'), statsOf(9, 'b')})
                 : std::make_unique<Team>(
                       season, QList<GameStatsRecord>{statsOf(2, 'a'), statsOf(1, 'b'), statsOf(3, 'c')});
    TeamFixture::writeFile(LineupFileName::path(t->state.dataFolder, 1), lineOf(1));
    if (!lastEntry) TeamFixture::writeFile(LineupFileName::path(t->state.dataFolder, 2), lineOf(2));
    return t;
}

const QString kDeletingHawks =
    QStringLiteral("Deleting the game of Jan. 01, 2003 against Lions from the schedule of Hawks");
// Once the schedule lists it no more, the entry is not named.
const QString kDeletingFromHawks = QStringLiteral("Deleting a game from the schedule of Hawks");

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
        QCOMPARE(gameIdsOf(t.state.scheduleRecords), (QList<qint16>{3, 6, 5}));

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
                   "The game/practice was not saved.\nThe team files cannot hold these characters:\n"
                   "Versus: Ł ź Ω\nChange them in that box and save again.");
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
        QCOMPARE(gameIdsOf(t.state.scheduleRecords), (QList<qint16>{9, 2}));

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

    // On the largest team the saves take time in step with its games: the game added on
    // the oldest day puts every later day's games one place on, the oldest game moved past
    // the newest and the newest moved to the oldest day go through the whole table.
    void savesOfTheLargestTeamGrowWithItsGames() {
        QList<ScheduleRecord> season;
        for (int i = 0; i < 32766; ++i) // every third day holds two games
            season.append(TeamFixture::game(qint16(i + 1), QDate(2003, 1, 1).addDays(i - i / 3)));
        Team t(season, {});
        const QDate oldest = season.first().GameDate.date(), newest = season.last().GameDate.date();
        const auto timed = [&](const std::function<ScheduleEdit::SaveResult()>& save) {
            const qint64 start = threadCpuMs();
            const ScheduleEdit::SaveResult saved = save();
            const qint64 spentMs = threadCpuMs() - start;
            QVERIFY(saved.ok());
            QVERIFY2(spentMs < LargestTeamPassMs, qPrintable(QStringLiteral("%1 ms of CPU").arg(spentMs)));
            QVERIFY(std::ranges::is_sorted(t.state.scheduleRecords, {},
                                           [](const ScheduleRecord& r) { return r.GameDate.value; }));
            QCOMPARE(t.bytes("schedule.dah"), TeamFixture::bytesOf(t.state.scheduleRecords));
        };
        timed([&] { return ScheduleEdit::saveNew(t.state, typedEntry(oldest)); });
        QCOMPARE(Schedule::positionOfGame(t.state.scheduleRecords, 32767), 1);
        timed([&] { return ScheduleEdit::saveEdited(t.state, 0, typedEntry(newest.addDays(1))); });
        QCOMPARE(t.state.scheduleRecords.last().GameId, qint16(1));
        timed([&] { return ScheduleEdit::saveEdited(t.state, 32766, typedEntry(oldest)); });
        QCOMPARE(gameIdsOf(t.state.scheduleRecords.first(2)), (QList<qint16>{32767, 1}));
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
        QCOMPARE(gameIdsOf(t.state.statsRecords), (QList<qint16>{9, 7}));
        QCOMPARE(t.bytes("stats.dah"), TeamFixture::bytesOf(QList<GameStatsRecord>{stats[0], stats[2]}));
        QVERIFY(!QFile::exists(t.file(QStringLiteral(" 2.dah"))));
        QVERIFY(QFile::exists(t.file(QStringLiteral(" 9.dah"))));
        QCOMPARE(t.bytes("schedule.dah"), TeamFixture::bytesOf(QList<ScheduleRecord>{season[1], season[2]}));
        QCOMPARE(gameIdsOf(t.state.scheduleRecords), (QList<qint16>{9, 4}));
    }

    void deleteRemovesEveryStatsRecordOfTheGame() {
        const QList<GameStatsRecord> stats = {statsOf(3, 'a'), statsOf(5, 'b'), statsOf(3, 'c'),
                                              statsOf(3, 'd'), statsOf(6, 'e')};
        Team t({TeamFixture::game(3, QDate(2003, 1, 1)), TeamFixture::game(5, QDate(2003, 1, 2))}, stats);
        QVERIFY(ScheduleEdit::remove(t.state, 0).file.ok());
        QCOMPARE(gameIdsOf(t.state.statsRecords), (QList<qint16>{6, 5}));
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

    // A delete killed at any call that changes the files, then the next start's settling:
    // the entry is there with its statistics and lineup, byte for byte, or gone with them,
    // and nothing of the delete is left behind. The coach is told what the start did.
    // A first step that fails (stats.dah's rename) is undone at once: killed meanwhile, the
    // delete is undone or finished.
    void aKillAtAnyCallLeavesTheEntryWholeOrGone_data() {
        QTest::addColumn<bool>("lastEntry");
        QTest::addColumn<bool>("firstStepFails");
        QTest::newRow("a game with statistics and a lineup") << false << false;
        QTest::newRow("the last entry") << true << false;
        QTest::newRow("a game whose first step fails") << false << true;
    }
    void aKillAtAnyCallLeavesTheEntryWholeOrGone() {
        QFETCH(bool, lastEntry);
        QFETCH(bool, firstStepFails);
        const auto deleteFirst = [firstStepFails](TeamState& state) {
            FailingFileOps ops;
            if (firstStepFails) ops.failMove(1);
            return ScheduleEdit::remove(state, 0, ops).file.ok() ? QByteArray("done") : QByteArray("failed");
        };
        QMap<QString, QByteArray> before, after;
        {
            const std::unique_ptr<Team> t = killedTeam(lastEntry);
            before = snapshot(t->state.dataFolder);
            QVERIFY(ScheduleEdit::remove(t->state, 0).file.ok());
            after = snapshot(t->state.dataFolder);
        }
        QVERIFY(!after.contains(QStringLiteral(" 1.dah")) &&
                after.contains(QStringLiteral(" 2.dah")) != lastEntry);
        int cuts = 0, finished = 0, undone = 0;
        for (int n = 1;; ++n) {
            const std::unique_ptr<Team> t = killedTeam(lastEntry);
            const TracedRun run =
                traceRun([&] { return deleteFirst(t->state); }, TraceRules{.killAtChange = n});
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) {
                QCOMPARE(run.output, firstStepFails ? QByteArray("failed") : QByteArray("done"));
                QCOMPARE(snapshot(t->state.dataFolder), firstStepFails ? before : after);
                break;
            }
            ++cuts;
            // The next start: changes cut off are settled, then the team's load removes what
            // writes cut off left.
            const QStringList told =
                TeamChanges::settleAll(t->fx.paths().programFolder, SystemFileOps::instance());
            RecordFile::removeLeftovers(t->state.dataFolder);
            const QMap<QString, QByteArray> team = snapshot(t->state.dataFolder);
            QVERIFY2(
                team == before || team == after,
                qPrintable(QStringLiteral("kill %1: %2").arg(n).arg(QStringList(team.keys()).join(u','))));
            if (told.isEmpty()) continue; // killed before the record had its name or after it went
            QCOMPARE(told.size(), 1);
            // The entry is named while the schedule lists it: once its new schedule is in
            // place, only the finish is left.
            QVERIFY2(told[0].startsWith(kDeletingHawks + u' ') ||
                         (team == after && told[0].startsWith(kDeletingFromHawks + u' ')),
                     qPrintable(told[0]));
            if (team == after) {
                ++finished;
                QVERIFY2(told[0].endsWith(QStringLiteral("Hawks has now been finished.")),
                         qPrintable(told[0]));
            } else {
                ++undone;
                QVERIFY2(
                    told[0].endsWith(QStringLiteral("Hawks had not changed any of the team's files yet; it "
                                                    "was undone, and they are as they were before.")),
                    qPrintable(told[0]));
            }
        }
        qInfo("%d kill points: %d finished at the next start, %d undone", cuts, finished, undone);
        QVERIFY(cuts >= (lastEntry ? 6 : 12));
        QVERIFY(finished > 0);
        QVERIFY(lastEntry || undone > 0);
    }

    // The delete of game 1 killed at each call that changes the files; then, before any
    // start, a change of the schedule on the tables the files hold (game 2 edited and
    // saved, or game 3 deleted); then the next start. While the delete can still be
    // finished the change is refused, saying so, and the start finishes the delete;
    // otherwise the delete is undone first (said in `settled`), the change goes on, and the
    // start leaves what it wrote. The team is the old season or the new one as a whole,
    // with the change when it ran, and nothing of the delete is left.
    void aChangeAfterADeleteCutOff_data() {
        QTest::addColumn<bool>("deleteGameThree"); // else game 2 is saved
        QTest::newRow("a save") << false;
        QTest::newRow("a delete") << true;
    }
    void aChangeAfterADeleteCutOff() {
        QFETCH(bool, deleteGameThree);
        const QMap<QString, QByteArray> after = DeleteFixture::seasonWithoutGameOne('e');
        const QString deleting = DeleteFixture::deleting(QStringLiteral("Eagles"));
        int cuts = 0, refused = 0, done = 0;
        for (int n = 1;; ++n) {
            TeamFixture fx;
            const QString folder = fx.makeTeam(QStringLiteral("Eagles"));
            DeleteFixture::writeSeason(folder, 'e');
            const QMap<QString, QByteArray> before = snapshot(folder);
            const TracedRun run = DeleteFixture::deleteGameOneKilledAt(folder, n);
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) break;
            ++cuts;
            const QString at = QStringLiteral("kill %1").arg(n);

            // The tables as the files hold them.
            TeamState state;
            state.dataFolder = folder;
            state.scheduleRecords =
                RecordFile::loadToEnd<ScheduleRecord>(folder + QStringLiteral("schedule.dah"));
            state.statsRecords = RecordFile::loadToEnd<GameStatsRecord>(folder + QStringLiteral("stats.dah"));
            state.lastGameId = 3;
            const bool listed = Schedule::positionOfGame(state.scheduleRecords, 1) >= 0;
            const bool waited = QFileInfo::exists(folder + QStringLiteral(".delete.journal"));
            const QString named =
                listed ? deleting : QStringLiteral("Deleting a game from the schedule of Eagles");
            FileResult file;
            QString settled;
            if (deleteGameThree) {
                const ScheduleEdit::DeleteResult r =
                    ScheduleEdit::remove(state, Schedule::positionOfGame(state.scheduleRecords, 3));
                QVERIFY2(r.done != ScheduleEdit::DeleteResult::Done::Part, qPrintable(at));
                file = r.file;
                settled = r.settled;
            } else {
                const int row = Schedule::positionOfGame(state.scheduleRecords, 2);
                ScheduleBoxes boxes = ScheduleEdit::boxesOf(state.scheduleRecords[row]);
                boxes.time = QStringLiteral("8:15 PM");
                const ScheduleEdit::SaveResult r = ScheduleEdit::saveEdited(state, row, boxes);
                file = r.file;
                settled = r.settled;
            }
            QMap<QString, QByteArray> expected = after;
            if (file) {
                ++done;
                QCOMPARE(settled, waited ? deleting + " had not changed any of the team's files yet; it was "
                                                      "undone, and they are as they were before."
                                         : QString());
                expected = listed ? before : after;
                expected.insert(QStringLiteral("schedule.dah"), TeamFixture::bytesOf(state.scheduleRecords));
                expected.insert(QStringLiteral("stats.dah"), TeamFixture::bytesOf(state.statsRecords));
            } else {
                ++refused;
                // The delete waits on the first of its files, in its order, not put in place.
                const bool statsNew = TeamFixture::readFile(folder + QStringLiteral("stats.dah")) ==
                                      after.value(QStringLiteral("stats.dah"));
                const bool lineupThere = QFileInfo::exists(folder + QStringLiteral(" 1.dah"));
                // Every file in place: only the folder's names are left to be made lasting, and
                // the schedule lists the entry no more.
                const QString waitsOn = !statsNew     ? QStringLiteral("stats.dah")
                                        : lineupThere ? QStringLiteral(" 1.dah")
                                        : listed      ? QStringLiteral("schedule.dah")
                                                      : QString();
                QCOMPARE(file.error, ExpectedTexts::waitingDelete(named, folder, waitsOn,
                                                                  waitsOn == QStringLiteral(" 1.dah")
                                                                      ? QStringLiteral("removed")
                                                                      : QStringLiteral("replaced")));
            }

            // The next start.
            const QStringList told =
                TeamChanges::settleAll(fx.paths().programFolder, SystemFileOps::instance());
            RecordFile::removeLeftovers(folder);
            QVERIFY2(snapshot(folder) == expected,
                     qPrintable(at + u' ' + QStringList(snapshot(folder).keys()).join(u',')));
            QCOMPARE(told, file ? QStringList() : QStringList{named + " has now been finished."});
        }
        qInfo("%d kill points, each followed by the change: %d refused, %d done", cuts, refused, done);
        QVERIFY(cuts > 10);
        QVERIFY(refused > 0 && done > 0);
    }

    // Whatever stops a delete before it changes a file (a full disk while its new files are
    // written, a folder in place of stats.dah or schedule.dah, a delete that is not
    // finished) leaves every file and table as it was; nothing of the delete is left.
    void refusedBeforeAnythingChanges_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("told");
        QTest::newRow("full disk: stats.dah's new file fits, schedule.dah's not")
            << "full disk"
            << "schedule.dah: File too large";
        QTest::newRow("stats.dah a folder") << "stats.dah"
                                            << "stats.dah: a folder has its name";
        QTest::newRow("schedule.dah a folder") << "schedule.dah"
                                               << "schedule.dah: a folder has its name";
        // Its record says "against Owls": the entry is named as the schedule lists it.
        QTest::newRow("a delete not finished") << "record"
                                               << "Deleting the game of Jan. 02, 2003 against Lions from the "
                                                  "schedule of Hawks";
    }
    void refusedBeforeAnythingChanges() {
        QFETCH(QString, cause);
        QFETCH(QString, told);
        // 30 entries (11,397 bytes once one goes) and two statistics records (4,142 once
        // one goes).
        QList<ScheduleRecord> entries;
        for (int i = 0; i < 30; ++i)
            entries.append(
                TeamFixture::game(qint16(i + 1), QDate(2003, 1, 1).addDays(i), QStringLiteral("Lions")));
        Team t(entries, {statsOf(1, 'a'), statsOf(7, 'b')});
        TeamFixture::writeFile(LineupFileName::path(t.state.dataFolder, 1), lineOf(1));
        if (cause == QStringLiteral("record")) {
            // The delete of game 2 waits to put its new schedule in place.
            QList<ScheduleRecord> left = entries;
            left.removeAt(1);
            TeamFixture::writeFile(t.file("schedule.dap"), TeamFixture::bytesOf(left));
            ChangeRecord pending = GameDeleteChange::begun(
                t.state.dataFolder, 2, QStringLiteral("the game of Jan. 02, 2003 against Owls"));
            pending.committed = true;
            pending.files = {{QStringLiteral("schedule.dah"), *Digest::ofFile(t.file("schedule.dah")),
                              *Digest::ofFile(t.file("schedule.dap"))}};
            QVERIFY(GameDeleteChange::write(pending, t.state.dataFolder));
        } else if (cause != QStringLiteral("full disk")) {
            t.block(cause);
        }
        if (cause == QStringLiteral("record")) told = ExpectedTexts::waitingDelete(told, t.state.dataFolder);
        const QMap<QString, QByteArray> before = snapshot(t.state.dataFolder);
        const TeamState tables = t.state;
        ScheduleEdit::DeleteResult r;
        withFileSizeLimit(cause == QStringLiteral("full disk") ? 8000 : RLIM_INFINITY,
                          [&] { r = ScheduleEdit::remove(t.state, 0); });
        QCOMPARE(r.done, ScheduleEdit::DeleteResult::Done::Nothing);
        QCOMPARE(r.file.error, told);
        QVERIFY(!r.scheduleChanged);
        QCOMPARE(snapshot(t.state.dataFolder), before);
        QCOMPARE(t.state.scheduleRecords, tables.scheduleRecords);
        QCOMPARE(t.state.statsRecords, tables.statsRecords);
        const ScheduleEdit::Told message = ScheduleEdit::deleteMessage(r);
        QCOMPARE(message.text, QStringLiteral("The game/practice was not deleted.\n") + told +
                                   (told.endsWith(u'.') ? "" : "."));
        QCOMPARE(message.style, int(Prompter::Critical));
    }

    // A lineup file that cannot be removed (a folder) is left and named; the statistics
    // and the entry go.
    // A record of a delete of a game the schedule does not list, sealed as the program seals
    // it and naming the delete's own files with the digests they hold, never stops a save:
    // it is set aside and told, and no file but the schedule the save writes changes.
    void aRecordOfAGameNotListedNeverStopsASave() {
        TeamFixture fx;
        const QString folder = fx.makeTeam(QStringLiteral("Eagles"));
        DeleteFixture::writeSeason(folder, 'e');
        // Found after the team was read, as one copied in while it is open.
        TeamState state = DeleteFixture::loaded(folder);
        TeamFixture::writeFile(
            folder + QStringLiteral(".delete.journal"),
            DeleteFixture::handMadeRecord(folder, 'e', 99,
                                          QStringLiteral("the game of Jan. 01, 2003 against Lions")));
        QMap<QString, QByteArray> expected = snapshot(folder);
        QCOMPARE(DeleteFixture::refusedGame(folder), 0);
        ScheduleBoxes boxes = ScheduleEdit::boxesOf(state.scheduleRecords[1]);
        boxes.time = QStringLiteral("8:15 PM");
        const ScheduleEdit::SaveResult saved = ScheduleEdit::saveEdited(state, 1, boxes);
        QVERIFY2(saved.ok(), qPrintable(saved.file.error));
        QCOMPARE(saved.settled,
                 DeleteFixture::unusableTold(
                     QStringLiteral("Eagles"), folder, QStringLiteral("does not match this team's files"),
                     QStringLiteral("The schedule does not list the game the record names; it "
                                    "has no statistics now, and it has no lineup now."),
                     {QStringLiteral("statso.dap"), QStringLiteral("schedule.dap")}));
        moveIn(expected, QStringLiteral(".delete.journal"), QStringLiteral(".delete.journal.set-aside"));
        expected.insert(QStringLiteral("schedule.dah"), TeamFixture::bytesOf(state.scheduleRecords));
        QCOMPARE(snapshot(folder), expected);
        QCOMPARE(state.scheduleCount(), 3);
    }

    void aLineupThatCannotBeRemovedIsLeft_data() {
        QTest::addColumn<bool>("lastEntry");
        QTest::newRow("a game") << false;
        QTest::newRow("the last entry") << true;
    }
    void aLineupThatCannotBeRemovedIsLeft() {
        QFETCH(bool, lastEntry);
        const QList<ScheduleRecord> season = {
            TeamFixture::game(1, QDate(2003, 1, 1), QStringLiteral("Lions")),
            TeamFixture::game(2, QDate(2003, 1, 2))};
        Team t(season.mid(0, lastEntry ? 1 : 2), {statsOf(2, 'a'), statsOf(1, 'b')});
        t.block(QStringLiteral(" 1.dah"));
        const ScheduleEdit::DeleteResult r = ScheduleEdit::remove(t.state, 0);
        QCOMPARE(r.done, ScheduleEdit::DeleteResult::Done::Whole);
        QVERIFY2(r.file.ok(), qPrintable(r.file.error));
        QVERIFY(r.scheduleChanged);
        const QString lineup = t.file(QStringLiteral(" 1.dah"));
        QCOMPARE(r.left, QStringList{QStringLiteral("\" 1.dah\" is a folder")});
        QVERIFY(QFileInfo(lineup).isDir());
        if (lastEntry) {
            QVERIFY(!QFile::exists(t.file("stats.dah")));
            QVERIFY(!QFile::exists(t.file("schedule.dah")));
            QVERIFY(t.state.scheduleRecords.isEmpty());
            QVERIFY(t.state.statsRecords.isEmpty());
        } else {
            QCOMPARE(gameIdsOf(t.state.statsRecords), QList<qint16>{2});
            QCOMPARE(t.bytes("stats.dah"), TeamFixture::bytesOf(t.state.statsRecords));
            QCOMPARE(gameIdsOf(t.state.scheduleRecords), QList<qint16>{2});
            QCOMPARE(t.bytes("schedule.dah"), TeamFixture::bytesOf(t.state.scheduleRecords));
        }
        QVERIFY(!QFileInfo::exists(ScheduleEdit::deleteRecordPath(t.state)));
        QVERIFY(!QFileInfo::exists(t.file("statso.dap")) && !QFileInfo::exists(t.file("schedule.dap")));
        const ScheduleEdit::Told message = ScheduleEdit::deleteMessage(r);
        QCOMPARE(
            message.text,
            QStringLiteral("The game of Jan. 01, 2003 against Lions was deleted with %1.\n"
                           "Its lineup could not be removed and was left as it is: \" 1.dah\" is a folder.")
                .arg(lastEntry ? "the team's statistics" : "its statistics"));
        QCOMPARE(message.style, int(Prompter::Exclamation));
    }

    // A delete whose every file is in place but whose end cannot be written whole: the
    // coach reads the entry deleted and what is left, and, for its record, that the next
    // start removes it; that start says the delete is finished, and nothing is left.
    void aDeleteDoneWhoseEndFailsSaysWhatIsLeft_data() {
        QTest::addColumn<bool>("recordStays"); // else the folder cannot be written to the disk
        QTest::addColumn<QString>("told");     // after the entry deleted; %1 the team folder
        QTest::newRow("its record cannot be removed")
            << true << "Its record in %1 could not be removed; Puckbook removes it at the next start.";
        QTest::newRow("the folder cannot be written to the disk")
            << false << "The folder %1 could not be written to the disk (Input/output error).";
    }
    void aDeleteDoneWhoseEndFailsSaysWhatIsLeft() {
        QFETCH(bool, recordStays);
        QFETCH(QString, told);
        const std::unique_ptr<Team> t = killedTeam(false);
        RefusingRemoves refusing(QStringLiteral(".delete.journal"));
        FailingFileOps failing;
        failing.failSync(2); // the first makes the new names last; the second follows the record's removal
        FileOps& ops = recordStays ? static_cast<FileOps&>(refusing) : failing;
        const ScheduleEdit::DeleteResult r = ScheduleEdit::remove(t->state, 0, ops);
        QCOMPARE(r.done, ScheduleEdit::DeleteResult::Done::Whole);
        const QString folder = QDir::toNativeSeparators(QDir::cleanPath(t->state.dataFolder));
        const ScheduleEdit::Told message = ScheduleEdit::deleteMessage(r);
        QCOMPARE(message.text,
                 "The game of Jan. 01, 2003 against Lions was deleted with its statistics and its "
                 "lineup.\n" +
                     told.arg(folder));
        QCOMPARE(message.style, int(Prompter::Exclamation));
        QCOMPARE(isThere(t->file(QStringLiteral(".delete.journal"))), recordStays);
        QCOMPARE(TeamChanges::settleAll(t->fx.paths().programFolder, SystemFileOps::instance()),
                 recordStays ? QStringList{kDeletingFromHawks + QStringLiteral(" has now been finished.")}
                             : QStringList());
        QVERIFY(!isThere(t->file(QStringLiteral(".delete.journal"))));
    }

    // A step that fails once the files began to change (a rename the system refuses, a
    // folder it cannot write to the disk) leaves the delete for the next start to finish;
    // the tables follow the files, and the saves and deletes wait for that start. A
    // failure at the first step has changed nothing: the delete is undone at once.
    void aStepThatFailsIsFinishedAtTheNextStart_data() {
        QTest::addColumn<int>("failedMove");
        QTest::addColumn<int>("failedSync");
        QTest::addColumn<int>("done"); // DeleteResult::Done
        QTest::addColumn<bool>("statsGone");
        QTest::addColumn<bool>("entryGone");
        QTest::addColumn<QString>("told");
        QTest::newRow("stats.dah's rename")
            << 1 << 0 << int(ScheduleEdit::DeleteResult::Done::Nothing) << false << false
            << "The game/practice was not deleted.\nstats.dah could not be replaced (Input/output error).";
        QTest::newRow("schedule.dah's rename")
            << 2 << 0 << int(ScheduleEdit::DeleteResult::Done::Part) << true << false
            << "The game of Jan. 01, 2003 against Lions is only partly deleted: its statistics and its "
               "lineup were "
               "removed, and the entry stays in the schedule for now.\n" +
                   ExpectedTexts::waitingDelete(kDeletingHawks, QStringLiteral("%2"),
                                                QStringLiteral("schedule.dah"), QStringLiteral("replaced"),
                                                QStringLiteral("Input/output error"));
        QTest::newRow("the team folder's sync")
            << 0 << 1 << int(ScheduleEdit::DeleteResult::Done::Part) << true << true
            << "The game of Jan. 01, 2003 against Lions was deleted with its statistics and its lineup.\n" +
                   ExpectedTexts::waitingDelete(kDeletingHawks, QStringLiteral("%2"), QString(), QString(),
                                                QStringLiteral("Input/output error"));
    }
    void aStepThatFailsIsFinishedAtTheNextStart() {
        QFETCH(int, failedMove);
        QFETCH(int, failedSync);
        QFETCH(int, done);
        QFETCH(bool, statsGone);
        QFETCH(bool, entryGone);
        QFETCH(QString, told);
        const std::unique_ptr<Team> t = killedTeam(false);
        const QMap<QString, QByteArray> before = snapshot(t->state.dataFolder);
        const TeamState tables = t->state;
        FailingFileOps ops;
        if (failedMove) ops.failMove(failedMove);
        if (failedSync) ops.failSync(failedSync);
        const ScheduleEdit::DeleteResult r = ScheduleEdit::remove(t->state, 0, ops);
        QCOMPARE(int(r.done), done);
        QCOMPARE(r.scheduleChanged, entryGone);
        const QString folder = t->state.dataFolder;
        QCOMPARE(ScheduleEdit::deleteMessage(r).text,
                 told.replace(QStringLiteral("%1"), folder)
                     .replace(QStringLiteral("%2"), QDir::cleanPath(folder)));
        // The tables are what the files hold.
        QCOMPARE(gameIdsOf(t->state.statsRecords),
                 (statsGone ? QList<qint16>{2, 3} : gameIdsOf(tables.statsRecords)));
        QCOMPARE(t->bytes("stats.dah"), TeamFixture::bytesOf(t->state.statsRecords));
        QCOMPARE(gameIdsOf(t->state.scheduleRecords),
                 (entryGone ? QList<qint16>{2, 3} : QList<qint16>{1, 2, 3}));
        QCOMPARE(t->bytes("schedule.dah"), TeamFixture::bytesOf(t->state.scheduleRecords));
        QCOMPARE(QFile::exists(t->file(QStringLiteral(" 1.dah"))), !statsGone);
        if (done == int(ScheduleEdit::DeleteResult::Done::Nothing)) {
            QCOMPARE(snapshot(folder), before);
            return;
        }
        // Until it is finished no save and no delete of the schedule may run: finishing it
        // would put the delete's new files over what they wrote.
        // Told as the delete's own box told it, the system's reason with it.
        const QString deleting = entryGone ? kDeletingFromHawks : kDeletingHawks;
        const QString waiting = ExpectedTexts::waitingDelete(
            deleting, folder, entryGone ? QString() : QStringLiteral("schedule.dah"),
            QStringLiteral("replaced"), QStringLiteral("Input/output error"));
        // Its game, while the schedule still lists it; once every step is done, none.
        QCOMPARE(DeleteFixture::refusedGame(folder), entryGone ? 0 : 1);
        const TeamState now = t->state;
        const ScheduleEdit::SaveResult saved =
            ScheduleEdit::saveEdited(t->state, 0, typedEntry(QDate(2003, 5, 1)));
        QCOMPARE(saved.file.error, waiting);
        QCOMPARE(ScheduleEdit::saveNew(t->state, typedEntry(QDate(2003, 5, 1))).file.error, waiting);
        QCOMPARE(ScheduleEdit::remove(t->state, 0).file.error, waiting);
        QCOMPARE(t->state.scheduleRecords, now.scheduleRecords);
        QCOMPARE(t->state.lastGameId, now.lastGameId);
        // Nor, while the schedule still lists it, the statistics or lineup of the game it
        // removes: saved now, they would be left behind for a game no longer listed.
        const QMap<QString, QByteArray> files = snapshot(folder);
        if (!entryGone) {
            QCOMPARE(StatsFile::WriteStatsFile(t->state, 1).error, waiting);
            QCOMPARE(LineupFile::write(LineupFileName::path(folder, 1), {LineRecord{.GameId = 1}}).error,
                     waiting);
            QCOMPARE(
                LineupFile::copy(LineupFileName::path(folder, 2), LineupFileName::path(folder, 1)).file.error,
                waiting);
            QCOMPARE(snapshot(folder), files);
        }
        // Every other game's are saved meanwhile (here as they stand, so that the files stay
        // those of the delete).
        QVERIFY(StatsFile::WriteStatsFile(t->state, 2).ok());
        const QString second = LineupFileName::path(folder, 2);
        QVERIFY(LineupFile::write(second, LineupFile::read(second).records).ok());
        QCOMPARE(snapshot(folder), files);
        // The next start finishes it.
        const QStringList settled =
            TeamChanges::settleAll(t->fx.paths().programFolder, SystemFileOps::instance());
        QCOMPARE(settled, QStringList{deleting + QStringLiteral(" has now been finished.")});
        const std::unique_ptr<Team> whole = killedTeam(false);
        QVERIFY(ScheduleEdit::remove(whole->state, 0).file.ok());
        QCOMPARE(snapshot(folder), snapshot(whole->state.dataFolder));
    }

    // A statistics or schedule file that is a link would have the delete, and its record,
    // reach past the team folder: the delete is refused before anything is written, and
    // the files where the links point keep their bytes.
    void aLinkedFileRefusesTheDelete_data() {
        QTest::addColumn<QString>("linked");
        QTest::newRow("stats.dah") << "stats.dah";
        QTest::newRow("schedule.dah") << "schedule.dah";
    }
    void aLinkedFileRefusesTheDelete() {
        QFETCH(QString, linked);
        const std::unique_ptr<Team> t = killedTeam(false);
        const QString elsewhere = t->fx.paths().programFolder + QStringLiteral("/../elsewhere/");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::rename(t->file(linked), elsewhere + linked));
        QVERIFY(QFile::link(elsewhere + linked, t->file(linked)));
        const QMap<QString, QByteArray> team = snapshot(t->state.dataFolder);
        const QMap<QString, QByteArray> there = snapshot(elsewhere);
        const TeamState tables = t->state;
        const ScheduleEdit::DeleteResult r = ScheduleEdit::remove(t->state, 0);
        QCOMPARE(r.done, ScheduleEdit::DeleteResult::Done::Nothing);
        QCOMPARE(r.file.error, linked + QStringLiteral(": it is a link to another file, and a delete changes "
                                                       "only the files in the team's folder"));
        QCOMPARE(snapshot(t->state.dataFolder), team);
        QCOMPARE(snapshot(elsewhere), there);
        QCOMPARE(t->state.scheduleRecords, tables.scheduleRecords);
        QCOMPARE(t->state.statsRecords, tables.statsRecords);
    }
};

QTEST_GUILESS_MAIN(TestScheduleEdit)
#include "tst_scheduleedit.moc"
