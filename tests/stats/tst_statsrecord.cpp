/*
 * Checks the fixed-length binary layout of a game stats record and the file that stores these
 * records. fieldOffsets sets one field through a table of setters, encodes the record, and
 * requires that field's bytes at its offset, zeros everywhere else, and a decode back to an equal
 * record. Other tests round-trip random bytes, check the padding of the notes, and map view
 * columns to record arrays. They also run StatsFile's write and remove on a temporary data folder
 * and check both the list in memory and the file's bytes.
 */
#include "GameIds.h"
#include "TeamFixture.h"
#include "stats/StatColumns.h"
#include "stats/StatsFile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using Setter = std::function<void(GameStatsRecord&)>;

// One layout check. name is also the data row's tag, set changes a default record, offset is the
// byte position in the encoded record, and bytes is what must be found there.
struct OffsetCase {
    const char* name;
    Setter set;
    int offset;
    QByteArray bytes;
};

// The list is static, so it is built once and the index stored by fieldOffsets_data still names
// the same case in fieldOffsets.
const QList<OffsetCase>& offsetCases() {
    // The number in parentheses counts from 1, so "PlayerIds(3)" sets index 2. Later elements are
    // at array start plus index times element size: Points(30) is at 842 + 29 × 2 = 900.
    static const QList<OffsetCase> cases = {
        {"GameId", [](GameStatsRecord& r) { r.GameId = 7; }, 0, QByteArray("\x07\x00", 2)},
        {"PlayerIds(3)", [](GameStatsRecord& r) { r.PlayerIds[2] = 258; }, 6, QByteArray("\x02\x01", 2)},
        {"PeriodsPlayed(2) 2.5", [](GameStatsRecord& r) { r.PeriodsPlayed[1] = 2.5f; }, 66,
         QByteArray("\x00\x00\x20\x40", 4)},
        {"MinutesPlayed(1)", [](GameStatsRecord& r) { r.MinutesPlayed[0] = -1; }, 182,
         QByteArray("\xFF\xFF", 2)},
        {"Points(30)", [](GameStatsRecord& r) { r.Points[29] = 3; }, 842 + 58, QByteArray("\x03\x00", 2)},
        {"PlusMinus(1)", [](GameStatsRecord& r) { r.PlusMinus[0] = -1.0f; }, 1022,
         QByteArray("\x00\x00\x80\xBF", 4)},
        {"FaceoffPercent(1)", [](GameStatsRecord& r) { r.FaceoffPercent[0] = 1.0f; }, 1142,
         QByteArray("\x00\x00\x80\x3F", 4)},
        {"ShootingPercent(1) 250", [](GameStatsRecord& r) { r.ShootingPercent[0] = 250; }, 1322,
         QByteArray("\xFA\x00", 2)},
        {"GoaliePeriodsPlayed(1)", [](GameStatsRecord& r) { r.GoaliePeriodsPlayed[0] = 2.0f; }, 1382,
         QByteArray("\x00\x00\x00\x40", 4)},
        {"GoalsAgainstOT(1) 1", [](GameStatsRecord& r) { r.GoalsAgainstOT[0] = 1.0f; }, 1742,
         QByteArray("\x00\x00\x80\x3F", 4)},
        {"SavesP2(1)", [](GameStatsRecord& r) { r.SavesP2[0] = 1.0f; }, 1862,
         QByteArray("\x00\x00\x80\x3F", 4)},
        {"SavesP3(1)", [](GameStatsRecord& r) { r.SavesP3[0] = 5; }, 1982, QByteArray("\x05\x00", 2)},
        {"GoalieTies(1)", [](GameStatsRecord& r) { r.GoalieTies[0] = 1.0f; }, 2222,
         QByteArray("\x00\x00\x80\x3F", 4)},
        {"GoalieSpare13(1)", [](GameStatsRecord& r) { r.GoalieSpare13[0] = 1; }, 2342,
         QByteArray("\x01\x00", 2)},
        {"GoalsAgainstAverage(1)", [](GameStatsRecord& r) { r.GoalsAgainstAverage[0] = 2.0f; }, 2462,
         QByteArray("\x00\x00\x00\x40", 4)},
        {"SavesP1(1)", [](GameStatsRecord& r) { r.SavesP1[0] = 9; }, 2702, QByteArray("\x09\x00", 2)},
        {"GoalieSpare19(30)", [](GameStatsRecord& r) { r.GoalieSpare19[29] = 1; }, 2762 + 58,
         QByteArray("\x01\x00", 2)},
        {"GameNotes", [](GameStatsRecord& r) { r.GameNotes.set(QStringLiteral("Good")); }, 3422,
         QByteArray("Good  ")},
        {"TeamGoals(5) 3", [](GameStatsRecord& r) { r.TeamGoals[4] = 3; }, 4030, QByteArray("\x03\x00", 2)},
        {"OpponentGoals(30)", [](GameStatsRecord& r) { r.OpponentGoals[29] = 2; }, 4140,
         QByteArray("\x02\x00", 2)},
    };
    return cases;
}

// Game ids run from 1 to n, and Goals[0] is ten times the id, so the records stay distinguishable
// after removal moves them around.
QList<GameStatsRecord> numbered(int n) {
    QList<GameStatsRecord> out;
    for (int i = 1; i <= n; ++i) {
        GameStatsRecord r;
        r.GameId = qint16(i);
        r.Goals[0] = qint16(10 * i);
        out.append(r);
    }
    return out;
}

} // namespace

class TestStatsRecord : public QObject {
    Q_OBJECT
private slots:
    void fieldOffsets_data() {
        QTest::addColumn<int>("which");
        for (int i = 0; i < offsetCases().size(); ++i)
            QTest::newRow(offsetCases()[i].name) << i;
    }
    void fieldOffsets() {
        QFETCH(int, which);
        const OffsetCase& c = offsetCases()[which];
        GameStatsRecord r;
        c.set(r);
        const QByteArray bytes = encodeRecord(r);
        QCOMPARE(bytes.size(), GameStatsRecord::Length);
        QCOMPARE(bytes.mid(c.offset, c.bytes.size()), c.bytes);
        // Nothing else is touched (the notes are padded with blanks to their end).
        QByteArray rest = bytes;
        // The field's bytes are zeroed so that the rest can be compared with an all-zero record.
        rest.replace(c.offset, c.bytes.size(), QByteArray(c.bytes.size(), '\0'));
        // The notes fill all 600 bytes with trailing blanks, so the whole field is zeroed and not
        // just "Good  ".
        if (QByteArray(c.name) == "GameNotes") rest.replace(3422, 600, QByteArray(600, '\0'));
        QCOMPARE(rest, QByteArray(GameStatsRecord::Length, '\0'));
        QCOMPARE(decodeRecord<GameStatsRecord>(bytes), r);
    }

    void readAndWrittenBackIsIdentical() {
        QByteArray bytes(GameStatsRecord::Length, '\0');
        // A fixed seed keeps the same bytes on every run. Encoding the decoded record must give
        // back every byte unchanged.
        QRandomGenerator gen(12);
        for (char& b : bytes)
            b = char(gen.bounded(256));
        QCOMPARE(encodeRecord(decodeRecord<GameStatsRecord>(bytes)), bytes);
    }

    void notesArePaddedOrFilled() {
        GameStatsRecord r;
        r.GameNotes.set(QStringLiteral("Good game!"));
        // Ten characters plus 590 blanks fill the 600-byte field.
        QCOMPARE(encodeRecord(r).mid(3422, 600), QByteArray("Good game!") + QByteArray(590, ' '));
        const QString full(600, u'x');
        r.GameNotes.set(full);
        // Text of exactly 600 characters fills the field with no padding.
        QCOMPARE(encodeRecord(r).mid(3422, 600), QByteArray(600, 'x'));
    }

    void columnsNameTheirFields() {
        // The k-th array of each block is column k: spot checks across both blocks.
        GameStatsRecord r;
        // set(record, index, value) writes element index of the column's array. The 3.5 sent into
        // the qint16 Goals array reads back as 4.
        StatFields::field(StatView::Skater, StatColumn::T4).set(r, 0, 3.5);
        StatFields::field(StatView::Goalie, StatColumn::T6).set(r, 1, 2.5);
        StatFields::field(StatView::Goalie, StatColumn::T18).set(r, 2, 7);
        StatFields::field(StatView::Skater, StatColumn::T16).set(r, 3, 2.5);
        QCOMPARE(r.Goals[0], qint16(4));
        QCOMPARE(r.GoalsAgainstOT[1], 2.5f);
        QCOMPARE(r.SavesP1[2], qint16(7));
        QCOMPARE(r.PlusMinus[3], 2.5f);
        // T13 has no code in the goalie view, while T19 in the skater view is "Sh%".
        QCOMPARE(StatFields::code(StatView::Goalie, StatColumn::T13), QString());
        QCOMPARE(StatFields::code(StatView::Skater, StatColumn::T19), QStringLiteral("Sh%"));
    }

    void removeRecord_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QList<qint16>>("left");
        // Removing index 1 from ids 1 to 5 leaves 1, 5, 3, 4: the last record moves into the freed
        // slot instead of the later ones shifting down.
        QTest::newRow("2 of 5") << 5 << 1 << QList<qint16>{1, 5, 3, 4};
        QTest::newRow("the last of 3") << 3 << 2 << QList<qint16>{1, 2};
        QTest::newRow("the first of 2") << 2 << 0 << QList<qint16>{2};
        QTest::newRow("the only one") << 1 << 0 << QList<qint16>{};
    }
    void removeRecord() {
        QFETCH(int, count);
        QFETCH(int, removed);
        QFETCH(QList<qint16>, left);
        QTemporaryDir dir;
        TeamState s;
        s.dataFolder = dir.path() + u'/';
        s.statsRecords = numbered(count);
        // The file is written first, so the removal has an existing file to rewrite.
        QVERIFY(StatsFile::WriteStatsFile(s, 0).ok());
        QVERIFY(StatsFile::RemoveStatsRecord(s, removed).ok());
        QCOMPARE(gameIdsOf(s.statsRecords), left);
        const QByteArray file = TeamFixture::readFile(s.dataFile("stats.dah"));
        QCOMPARE(file, TeamFixture::bytesOf(s.statsRecords));
        // The file shrinks to exactly the remaining records, and an empty list leaves an empty
        // file.
        QCOMPARE(file.size(), qsizetype(left.size()) * GameStatsRecord::Length);
    }

    void failedRemovalKeepsTable() {
        TeamState s;
        // A folder that cannot be written makes the removal fail, and the list in memory must keep
        // all three records.
        s.dataFolder = QStringLiteral("/nonexistent-folder/");
        s.statsRecords = numbered(3);
        QVERIFY(!StatsFile::RemoveStatsRecord(s, 0).ok());
        QCOMPARE(gameIdsOf(s.statsRecords), (QList<qint16>{1, 2, 3}));
    }

    void writeInPlaceKeepsLongerFile() {
        QTemporaryDir dir;
        TeamState s;
        s.dataFolder = dir.path() + u'/';
        s.statsRecords = numbered(3);
        QVERIFY(StatsFile::WriteStatsFile(s, 0).ok());
        s.statsRecords.removeLast();
        s.statsRecords[0].Goals[0] = 99;
        // Writing two records over a three-record file replaces the first records in place. The
        // file keeps its old length, and the first record shows the new 99.
        QVERIFY(StatsFile::WriteStatsFile(s, 0).ok());
        const QByteArray file = TeamFixture::readFile(s.dataFile("stats.dah"));
        QCOMPARE(file.size(), 3 * GameStatsRecord::Length);
        QCOMPARE(decodeRecord<GameStatsRecord>(file.left(GameStatsRecord::Length)).Goals[0], qint16(99));
    }
};

QTEST_APPLESS_MAIN(TestStatsRecord)
#include "tst_statsrecord.moc"
