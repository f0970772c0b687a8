// Saving and deleting a game's record, compared byte for byte with records built here.
#include "TeamFixture.h"
#include "stats/StatsFile.h"
#include "stats/StatsSheet.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace StatColumn;
using Outcome = StatsSheet::SaveOutcome;

namespace {

// A team kept in a temporary folder. Its state has one scheduled game, id 9, and the given
// records, held both in statsRecords and in stats.dah. A StatsSheet is built over the roster in
// the chosen view. Members are built in declaration order, so the folder exists before state
// points at it, and the state is filled before the sheet is made from it. On destruction the sheet
// goes first and the folder, with its files, last.
struct Team {
    QTemporaryDir dir;
    TeamState state;
    std::unique_ptr<StatsSheet> sheet;

    Team(const QList<qint16>& roster, const QList<GameStatsRecord>& records,
         StatView view = StatView::Skater) {
        state.dataFolder = dir.path() + u'/';
        // The goalie rows below depend on this value: 2 goals against in 45 of 45 minutes is
        // expected as a GoalsAgainstAverage of 200, and 4 goals as 400.
        state.minutesPerGame = 45;
        for (qint16 id : roster)
            state.playerRecords.append(TeamFixture::player(QStringLiteral("P%1").arg(id), "Last", id));
        // Tests load game 9 because it is the only scheduled game, except where a test replaces
        // the schedule.
        state.scheduleRecords.append(TeamFixture::game(9, QDate(2003, 10, 12)));
        state.statsRecords = records;
        // The file starts byte-identical to the records in state, so later byte comparisons show
        // exactly what a save wrote; with no records the file is written empty.
        TeamFixture::writeFile(file(), TeamFixture::bytesOf(records));
        sheet = std::make_unique<StatsSheet>(state, roster);
        // The view decides what a column index means. In the skater view T3, T4 and T10 take
        // shots, goals and assists. In the goalie view T3, T18 and T2 take first-period goals
        // against, first-period saves and minutes.
        sheet->grid().setView(view);
    }
    QString file() const { return state.dataFile(QStringLiteral("stats.dah")); }
    QByteArray bytes() const { return TeamFixture::readFile(file()); }
    StatGrid& grid() { return sheet->grid(); }
    void type(int column, int row, const QString& text) { grid().setText(column, row, text); }
    // Empties every player cell, every score box on both sides and the notes. The save treats this
    // as nothing entered, so an update on a loaded record deletes it.
    void clearAll() {
        for (int row = 0; row < grid().playerRows(); ++row)
            for (int c = 0; c < Count; ++c)
                type(c, row, QString());
        for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
            for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
                grid().editScore(side, box, QString());
        grid().setNotes(QString());
    }
};

// Builds a stored or expected record for a game with its players in slot order. All other fields
// keep their defaults, so each test sets only the values a save should produce.
GameStatsRecord record(qint16 gameId, const QList<qint16>& players) {
    GameStatsRecord r;
    r.GameId = gameId;
    for (int i = 0; i < players.size(); ++i)
        r.PlayerIds[i] = players[i];
    return r;
}

// Where two byte runs first differ, for a readable failure.
QByteArray sameBytes(const QByteArray& actual, const QByteArray& expected) {
    if (actual == expected) return {};
    // i stops at the first unequal byte or at the end of the shorter array; for "abc" and "abd"
    // the message reads sizes 3/3, first difference at byte 2.
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return QStringLiteral("sizes %1/%2, first difference at byte %3")
        .arg(actual.size())
        .arg(expected.size())
        .arg(i)
        .toLatin1();
}

// A macro rather than a function, so QVERIFY2 fails and returns from the calling test slot and
// reports that slot's line; the do-while makes it a single statement, even after an if.
#define COMPARE_BYTES(actual, expected)                                                                      \
    do {                                                                                                     \
        const QByteArray why = sameBytes(actual, expected);                                                  \
        QVERIFY2(why.isEmpty(), why.constData());                                                            \
    } while (false)

} // namespace

class TestStatsSave : public QObject {
    Q_OBJECT
private slots:
    // Typed 4 shots, 1 goal and 2 assists give 3 points and a shooting percentage stored as 250.
    // The home boxes 2 and 1 become TeamGoals {2, 1, 0, 0, 3}, with the game total last. The notes
    // lose their outer blanks.
    void newRecord() {
        Team t({3, 1, 2}, {});
        // No record exists yet for game 9, so loading reports false and the save has to create
        // one.
        QVERIFY(!t.sheet->loadGame(9));
        t.type(T3, 0, "4");
        t.type(T4, 0, "1");
        t.type(T10, 0, "2");
        t.grid().editScore(StatGrid::Home, 0, "2");
        t.grid().editScore(StatGrid::Home, 1, "1");
        t.grid().setNotes("  Good game  ");
        QCOMPARE(t.sheet->saveNew().kind, Outcome::Created);

        GameStatsRecord expected = record(9, {3, 1, 2});
        expected.ShotsOnGoal[0] = 4;
        expected.Goals[0] = 1;
        expected.Assists[0] = 2;
        expected.Points[0] = 3;
        expected.ShootingPercent[0] = 250;
        expected.TeamGoals = {2, 1, 0, 0, 3};
        expected.GameNotes.set("Good game");
        const QByteArray file = t.bytes();
        COMPARE_BYTES(file, encodeRecord(expected));
        // The offsets are also checked directly, so a layout change in encodeRecord cannot pass by
        // changing both sides. 250 is written as the little-endian bytes FA 00, and the 600-byte
        // notes field is padded with blanks.
        QCOMPARE(file.mid(1322, 2), QByteArray("\xFA\x00", 2));
        QCOMPARE(file.mid(2822, 600), QByteArray(600, '\0'));
        QCOMPARE(file.mid(3422, 600), QByteArray("Good game") + QByteArray(591, ' '));
        // The new record is the first in the table, and the sheet now points at it.
        QCOMPARE(t.state.statsCount(), 1);
        QCOMPARE(t.sheet->statsRecordIndex(), 0);
    }

    // 2 goals against and 20 saves make 22 shots, so the save percentage is stored as 909 from
    // 20/22. The GoalsAgainst and Saves totals are filled from the first-period values.
    void newRecordFromTheGoalieView() {
        Team t({5, 6}, {}, StatView::Goalie);
        t.sheet->loadGame(9);
        t.type(T3, 1, "2");
        t.type(T18, 1, "20");
        t.type(T2, 1, "45");
        QCOMPARE(t.sheet->saveNew().kind, Outcome::Created);
        GameStatsRecord expected = record(9, {5, 6});
        expected.GoalsAgainstP1[1] = 2;
        expected.SavesP1[1] = 20;
        expected.GoalieMinutesPlayed[1] = 45;
        expected.GoalsAgainst[1] = 2;
        expected.GoalsAgainstAverage[1] = 200;
        expected.Saves[1] = 20;
        expected.SavePercent[1] = 909;
        expected.GameNotes.set(QString()); // a save always writes the notes, here 600 blanks
        COMPARE_BYTES(t.bytes(), encodeRecord(expected));
        // Loaded again, the skater values kept for the update are the zeros stored.
        QVERIFY(t.sheet->loadGame(9));
        QCOMPARE(t.sheet->cached(T4, 1), 0.0);
    }

    // A typed 0 on its own counts as nothing entered: no record is added, and stats.dah, written
    // empty by the fixture, stays empty.
    void nothingEnteredStoresNothing() {
        Team t({1}, {});
        t.sheet->loadGame(9);
        t.type(T4, 0, "0");
        QCOMPARE(t.sheet->saveNew().kind, Outcome::NothingEntered);
        QCOMPARE(t.state.statsCount(), 0);
        QCOMPARE(t.bytes(), QByteArray());
    }

    // Each row enters a single thing that is enough on its own to create a record: notes, a
    // negative plus/minus, or one away score box.
    void whatCountsAsEntered_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("notes only") << "notes";
        QTest::newRow("a -1 in +/-") << "minus";
        QTest::newRow("a score box") << "score";
    }
    void whatCountsAsEntered() {
        QFETCH(QString, what);
        Team t({1}, {});
        t.sheet->loadGame(9);
        // The typed line break is stored as \r\n and shown again as \n after the reload.
        if (what == u"notes") t.grid().setNotes("Rained out\nat the second period");
        if (what == u"minus") t.type(T16, 0, "-1");
        if (what == u"score") t.grid().editScore(StatGrid::Away, 3, "1");
        QCOMPARE(t.sheet->saveNew().kind, Outcome::Created);
        const GameStatsRecord saved = t.state.statsRecords[0];
        if (what == u"notes")
            QCOMPARE(saved.GameNotes.text(), QStringLiteral("Rained out\r\nat the second period"));
        if (what == u"minus") QCOMPARE(saved.PlusMinus[0], -1.0f);
        // Kept on an update too, and shown again as typed.
        QVERIFY(t.sheet->loadGame(9));
        // Saving the reloaded game updates its record instead of adding a second one.
        QCOMPARE(t.sheet->saveUpdate().kind, Outcome::Updated);
        QCOMPARE(t.state.statsCount(), 1);
        if (what == u"notes") QCOMPARE(t.grid().notes(), QStringLiteral("Rained out\nat the second period"));
    }

    // A skater-view update leaves goalie fields such as SavesP1 and GoalsAgainstOT as stored; the
    // expected bytes are the stored record with its notes filled with blanks.
    void updateFromSkatersKeepsTheGoalies() {
        GameStatsRecord stored = record(9, {1, 2});
        stored.SavesP1[1] = 7;
        stored.GoalsAgainstOT[1] = 1;
        Team t({1, 2}, {stored});
        QVERIFY(t.sheet->loadGame(9));
        QCOMPARE(t.sheet->saveUpdate().kind, Outcome::Updated);
        stored.GameNotes.set(QString());
        COMPARE_BYTES(t.bytes(), encodeRecord(stored));
        QCOMPARE(t.grid().text(T13, 0), QStringLiteral("0")); // the points written back
    }

    // Values follow the player id, not the slot. With roster 11, 12, 13, the goalie's values
    // stored in slot 2 land in slot 3, and the new player 12 takes the middle slot.
    void updateFollowsAMovedGoalie() {
        // The goalie (13) had slot 2; the roster now puts him in row 3.
        GameStatsRecord stored = record(9, {11, 13});
        stored.Goals[0] = 1;
        stored.Points[0] = 1;
        stored.GoaliePeriodsPlayed[1] = 3;
        stored.GoalieMinutesPlayed[1] = 45;
        stored.GoalsAgainstP2[1] = 2;
        stored.GoalsAgainstOT[1] = 2;
        // A fractional goalie value comes through a skater-view update unchanged.
        stored.SavesP2[1] = 1.5f;
        stored.GoalieTies[1] = 1;
        stored.GoalsAgainst[1] = 4;
        stored.GoalsAgainstAverage[1] = 400;
        stored.SavesP1[1] = 30;
        Team t({11, 12, 13}, {stored});
        QVERIFY(t.sheet->loadGame(9));
        // Player 12 had no stored values, so this assist alone gives him Assists 1 and Points 1.
        t.type(T10, 1, "1"); // an assist for the player in row 2
        QCOMPARE(t.sheet->saveUpdate().kind, Outcome::Updated);

        GameStatsRecord expected = record(9, {11, 12, 13});
        expected.Goals[0] = 1;
        expected.Points[0] = 1;
        expected.Assists[1] = 1;
        expected.Points[1] = 1;
        expected.GoaliePeriodsPlayed[2] = 3;
        expected.GoalieMinutesPlayed[2] = 45;
        expected.GoalsAgainstP2[2] = 2;
        expected.GoalsAgainstOT[2] = 2;
        expected.SavesP2[2] = 1.5f;
        expected.GoalieTies[2] = 1;
        expected.GoalsAgainst[2] = 4;
        expected.GoalsAgainstAverage[2] = 400;
        expected.SavesP1[2] = 30;
        expected.GameNotes.set(QString());
        COMPARE_BYTES(t.bytes(), encodeRecord(expected));
    }

    // With the goalie view shown, the skater PlusMinus of 2.5 comes back as 2.0, PeriodsPlayed
    // keeps 2.5, and Points is recomputed as 2 goals plus 1 assist.
    void updateFromGoaliesRoundsTheSkaterSingles() {
        GameStatsRecord stored = record(9, {1});
        stored.PlusMinus[0] = 2.5f;
        stored.PeriodsPlayed[0] = 2.5f;
        stored.Goals[0] = 2;
        stored.Assists[0] = 1;
        Team t({1}, {stored}, StatView::Goalie);
        QVERIFY(t.sheet->loadGame(9));
        QCOMPARE(t.sheet->saveUpdate().kind, Outcome::Updated);
        const GameStatsRecord saved = t.state.statsRecords[0];
        QCOMPARE(saved.PlusMinus[0], 2.0f);     // kept as a whole number while the goalies show
        QCOMPARE(saved.PeriodsPlayed[0], 2.5f); // a Single cache
        QCOMPARE(saved.Points[0], qint16(3));
        QCOMPARE(t.bytes(), encodeRecord(saved));
    }

    // which is zero-based, and left lists the remaining game ids in table order. Deleting the
    // first of four leaves 4, 2, 3, and deleting the third leaves 1, 2, 4: the last record takes
    // the freed place.
    void clearingEverythingDeletes_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("which");
        QTest::addColumn<QList<qint16>>("left");
        QTest::newRow("first of four") << 4 << 0 << QList<qint16>{4, 2, 3};
        QTest::newRow("third of four") << 4 << 2 << QList<qint16>{1, 2, 4};
        QTest::newRow("the only one") << 1 << 0 << QList<qint16>{};
    }
    void clearingEverythingDeletes() {
        QFETCH(int, count);
        QFETCH(int, which);
        QFETCH(QList<qint16>, left);
        QList<GameStatsRecord> records;
        for (qint16 id = 1; id <= count; ++id) {
            GameStatsRecord r = record(id, {1});
            // Each record gets its own goals and notes, so a wrong record left in the table cannot
            // compare equal.
            r.Goals[0] = id;
            r.GameNotes.set(QStringLiteral("game %1").arg(id));
            records.append(r);
        }
        Team t({1}, records);
        // The schedule is rebuilt with games 1 to count, so loadGame(which + 1) finds the game of
        // the chosen record.
        t.state.scheduleRecords.clear();
        for (qint16 id = 1; id <= count; ++id)
            t.state.scheduleRecords.append(TeamFixture::game(id, QDate(2003, 10, id)));
        QVERIFY(t.sheet->loadGame(qint16(which + 1)));
        t.clearAll();
        QCOMPARE(t.sheet->saveUpdate().kind, Outcome::Deleted);
        QList<GameStatsRecord> expected;
        for (qint16 id : left)
            expected.append(records[id - 1]);
        QCOMPARE(t.state.statsRecords, expected);
        QCOMPARE(t.bytes(), TeamFixture::bytesOf(expected));
        // After the deletion the sheet points at no record.
        QCOMPARE(t.sheet->statsRecordIndex(), -1);
    }

    // 40000 is above the 16-bit limit of 32767, and 1e39 is above the largest single-precision
    // float, about 3.4e38. Each message names the player, the column heading and the typed text.
    void valuesPastTheirFieldAreRefused_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("Integer")
            << int(T4) << "40000"
            << "P1 Last, G: \"40000\" cannot be stored. Only whole numbers from -32768 to 32767 "
               "fit in this column. Nothing was saved; the typed values are kept.";
        QTest::newRow("Single")
            << int(T1) << "1e39"
            << "P1 Last, Ppl: \"1e39\" cannot be stored. The number is too large for this "
               "column. Nothing was saved; the typed values are kept.";
    }
    void valuesPastTheirFieldAreRefused() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        GameStatsRecord stored = record(9, {1});
        stored.Goals[0] = 1;
        Team t({1}, {stored});
        QVERIFY(t.sheet->loadGame(9));
        t.type(column, 0, text);
        // Both save paths are tried on the same typed value. A refusal writes nothing, so the
        // second try sees the same record and file.
        for (bool update : {true, false}) {
            const Outcome outcome = update ? t.sheet->saveUpdate() : t.sheet->saveNew();
            QCOMPARE(outcome.kind, Outcome::Refused);
            QCOMPARE(outcome.message, message);
        }
        QCOMPARE(t.state.statsRecords, QList<GameStatsRecord>{stored});
        COMPARE_BYTES(t.bytes(), encodeRecord(stored));
        QCOMPARE(t.grid().text(column, 0), text);
    }

    // A score box that its Integer field cannot hold, typed or summed: the game total of
    // periods that each fit is refused as a typed period is, before anything is written.
    void scorePastItsFieldIsRefused_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QStringList>("periods"); // typed into boxes 1-4
        QTest::addColumn<QString>("message");
        // Boxes are counted from 0 here but periods from 1 in the message, so 70000 in box 2 is
        // reported as period 3.
        QTest::newRow("a period")
            << int(StatGrid::Away) << QStringList{"", "", "70000", ""}
            << "Hawks, period 3: \"70000\" cannot be stored. Only whole numbers from "
               "-32768 to 32767 fit in a score box. Nothing was saved; the typed values "
               "are kept.";
        // Each period fits on its own, but 9999 * 3 + 12345 = 42342 does not; in the next row,
        // -32768 + -1 = -32769 falls below the range.
        QTest::newRow("the game total of periods that fit")
            << int(StatGrid::Home) << QStringList{"9999", "9999", "9999", "12345"}
            << "Eagles, game box: \"42342\" cannot be stored. Only game totals from -32768 to 32767 fit in "
               "the game box, which adds up the period and overtime boxes: change them so that their total "
               "fits. Nothing was saved; the typed values are kept.";
        QTest::newRow("a negative game total")
            << int(StatGrid::Away) << QStringList{"-32768", "-1", "", ""}
            << "Hawks, game box: \"-32769\" cannot be stored. Only game totals from -32768 to 32767 fit in "
               "the game box, which adds up the period and overtime boxes: change them so that their total "
               "fits. Nothing was saved; the typed values are kept.";
    }
    void scorePastItsFieldIsRefused() {
        QFETCH(int, side);
        QFETCH(QStringList, periods);
        QFETCH(QString, message);
        GameStatsRecord stored = record(9, {1});
        stored.TeamGoals = {1, 0, 0, 0, 1};
        for (bool update : {false, true}) {
            // The first pass starts with no record and uses saveNew; the second starts with the
            // stored record and uses saveUpdate.
            Team t({1}, update ? QList<GameStatsRecord>{stored} : QList<GameStatsRecord>{});
            // Messages for the home side name the team set here, Eagles.
            t.state.scheduleRecords[0].TeamName.set(QStringLiteral("Eagles"));
            QCOMPARE(t.sheet->loadGame(9), update);
            // Taken after loading, so a refused save must leave the file exactly as it was.
            const QByteArray before = t.bytes();
            for (int box = 0; box < 4; ++box)
                t.grid().editScore(StatGrid::Side(side), box, periods[box]);
            const Outcome outcome = update ? t.sheet->saveUpdate() : t.sheet->saveNew();
            QCOMPARE(outcome.kind, Outcome::Refused);
            QCOMPARE(outcome.message, message);
            QCOMPARE(t.state.statsRecords,
                     update ? QList<GameStatsRecord>{stored} : QList<GameStatsRecord>{});
            COMPARE_BYTES(t.bytes(), before);
            // The typed boxes and their whole sum stay on the screen.
            QCOMPARE(t.grid().score(StatGrid::Side(side), 0), periods[0]);
            // The refused edits stay pending as unsaved changes.
            QCOMPARE(t.state.changesMade, true);
        }
    }

    // Notes with a letter the record cannot hold are refused, naming the box and its letters,
    // as a new record and as an update, before anything is written; the notes stay as typed.
    void notesTheRecordCannotHoldAreRefused() {
        GameStatsRecord stored = record(9, {1});
        stored.Goals[0] = 1;
        for (bool update : {false, true}) {
            Team t({1}, update ? QList<GameStatsRecord>{stored} : QList<GameStatsRecord>{});
            QCOMPARE(t.sheet->loadGame(9), update);
            const QByteArray before = t.bytes();
            t.type(T4, 0, QStringLiteral("2"));
            // Ł and → are the letters the message lists; the plain letters around them are not
            // named.
            const QString notes = QStringLiteral("Łukasz scored twice → good game");
            t.grid().setNotes(notes);
            const Outcome outcome = update ? t.sheet->saveUpdate() : t.sheet->saveNew();
            QCOMPARE(outcome.kind, Outcome::Refused);
            QCOMPARE(outcome.message,
                     QStringLiteral(
                         "The statistics were not saved.\nThe team files cannot hold these characters:\n"
                         "Game Notes: Ł →\nChange them in that box and save again."));
            QCOMPARE(t.state.statsRecords,
                     update ? QList<GameStatsRecord>{stored} : QList<GameStatsRecord>{});
            COMPARE_BYTES(t.bytes(), before);
            QCOMPARE(t.grid().notes(), notes);
        }
    }

    // Replacing stats.dah fails because a folder now has its name. An update, a deletion and a new
    // record must each leave the table unchanged.
    void failedWriteLeavesTheTable() {
        GameStatsRecord stored = record(9, {1});
        stored.Goals[0] = 1;
        Team t({1}, {stored});
        QVERIFY(t.sheet->loadGame(9));
        // stats.dah cannot be replaced: a folder stands in its place.
        QFile::remove(t.file());
        QVERIFY(QDir().mkpath(t.file()));
        t.type(T4, 0, "2");
        QCOMPARE(t.sheet->saveUpdate().kind, Outcome::Failed);
        QCOMPARE(t.state.statsRecords, QList<GameStatsRecord>{stored});
        t.clearAll();
        QCOMPARE(t.sheet->saveUpdate().kind, Outcome::Failed); // the deletion too
        QCOMPARE(t.state.statsRecords, QList<GameStatsRecord>{stored});
        // Emptied so the saveNew path starts from no record; a count of 0 afterwards shows the
        // failed write appended nothing.
        t.state.statsRecords.clear();
        t.type(T4, 0, "2");
        const Outcome outcome = t.sheet->saveNew();
        QCOMPARE(outcome.kind, Outcome::Failed);
        // The failure message begins with the file name.
        QVERIFY(outcome.message.startsWith("stats.dah: "));
        QCOMPARE(t.state.statsCount(), 0);
    }
};

// Runs the test slots without creating an application object.
QTEST_APPLESS_MAIN(TestStatsSave)
#include "tst_statssave.moc"
