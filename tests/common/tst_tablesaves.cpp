// Every table's save writes exactly the bytes of its records: in place over an older
// file, what lies past the records carried over, and rebuilt; at 300 games and at the
// largest team the files allow (32,767 games); without a second copy of the table.
#include "CpuClock.h"
#include "ResidentSize.h"
#include "TeamFixture.h"
#include "common/files/RecordFile.h"
#include "common/records/PlayerCounterRecord.h"
#include "common/records/TeamInfoRecord.h"
#include "lineup/LineupFile.h"
#include "roster/Roster.h"
#include "schedule/Schedule.h"
#include "stats/StatsFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <malloc.h>

namespace {

QByteArray randomBytes(qsizetype n, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(n, Qt::Uninitialized);
    for (qsizetype at = 0; at < n; at += 4) {
        const quint32 word = random.generate();
        std::memcpy(bytes.data() + at, &word, size_t(std::min<qsizetype>(4, n - at)));
    }
    return bytes;
}

// The records the bytes hold, every field as random as the bytes: a record that a save
// moved, cut or wrote twice shows in the file.
template <class R> QList<R> recordsOf(const QByteArray& bytes) {
    QList<R> out;
    out.reserve(bytes.size() / R::Length);
    for (qsizetype at = 0; at + R::Length <= bytes.size(); at += R::Length)
        decodeInto(out.emplaceBack(), bytes.constData() + at, R::Length);
    return out;
}

// Writes `size` bytes of `c` as a file, a block at a time.
void writeFilled(QFile& f, qint64 size, char c) {
    const QByteArray block(1 << 20, c);
    for (qint64 at = 0; at < size; at += block.size())
        f.write(block.constData(), std::min<qint64>(block.size(), size - at));
}

// An older file: `recordBytes` bytes of other records, then `past` as it stands.
void writeOlder(const QString& path, qint64 recordBytes, const QByteArray& past) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    writeFilled(f, recordBytes, 'o');
    f.write(past);
}

// Empty when the file holds exactly the parts one after the other; else where it differs.
QString differs(const QString& path, const QList<QByteArrayView>& parts) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("the file cannot be read");
    qint64 expected = 0;
    for (QByteArrayView part : parts)
        expected += part.size();
    if (f.size() != expected) return QStringLiteral("%1 bytes, %2 expected").arg(f.size()).arg(expected);
    QByteArray chunk;
    qint64 at = 0;
    for (QByteArrayView part : parts)
        for (qsizetype done = 0; done < part.size();) {
            chunk = f.read(std::min<qsizetype>(1 << 20, part.size() - done));
            const QByteArrayView want = part.sliced(done, chunk.size());
            if (chunk != want) {
                qsizetype i = 0;
                while (chunk[i] == want[i])
                    ++i;
                return QStringLiteral("first difference at byte %1").arg(at + done + i);
            }
            done += chunk.size();
        }
    return {};
}

// Where each table is kept.
template <class R> QString fileOf() {
    if constexpr (std::is_same_v<R, GameStatsRecord>) return QStringLiteral("stats.dah");
    if constexpr (std::is_same_v<R, ScheduleRecord>) return QStringLiteral("schedule.dah");
    if constexpr (std::is_same_v<R, PlayerRecord>) return QStringLiteral("teammem.dah");
    if constexpr (std::is_same_v<R, LineRecord>) return QStringLiteral(" 7.dah");
    if constexpr (std::is_same_v<R, TeamInfoRecord>) return QStringLiteral("admin.dah");
    return QStringLiteral("playercnt.dah");
}

// Its save in place as the program runs it.
template <class R> FileResult saveInPlace(const QString& folder, const QList<R>& records) {
    TeamState state;
    state.dataFolder = folder;
    if constexpr (std::is_same_v<R, GameStatsRecord>) {
        state.statsRecords = records;
        return StatsFile::WriteStatsFile(state, 0);
    } else if constexpr (std::is_same_v<R, ScheduleRecord>) {
        state.scheduleRecords = records;
        return Schedule::WriteScheduleFile(state);
    } else if constexpr (std::is_same_v<R, PlayerRecord>) {
        state.playerRecords = records;
        return Roster::WriteRosterFile(state);
    } else if constexpr (std::is_same_v<R, LineRecord>) {
        return LineupFile::write(folder + QStringLiteral(" 7.dah"), records);
    } else {
        return RecordFile::saveInPlace(folder + fileOf<R>(), records);
    }
}

#define COMPARE_FILE(path, ...)                                                                              \
    do {                                                                                                     \
        const QString why = differs(path, __VA_ARGS__);                                                      \
        QVERIFY2(why.isEmpty(), qPrintable(why));                                                            \
    } while (false)

template <class R> void checkSavesOf(int count) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString path = folder + fileOf<R>();
    const QByteArray bytes = randomBytes(qsizetype(count) * R::Length, quint32(count * 7 + R::Length));
    const QList<R> records = recordsOf<R>(bytes);
    QCOMPARE(records.size(), count);
    const qint64 recordBytes = bytes.size();
    // Past the records of an older file: two whole records and a torn one.
    const QByteArray past = randomBytes(2 * R::Length + R::Length / 2 + 1, 99);
    const QByteArray wholePast = past.left(2 * R::Length);

    // A missing file is made, and an older file that holds fewer records grows.
    QVERIFY(saveInPlace(folder, records).ok());
    COMPARE_FILE(path, {bytes});
    writeOlder(path, recordBytes - R::Length, QByteArray());
    QVERIFY(saveInPlace(folder, records).ok());
    COMPARE_FILE(path, {bytes});

    // A rebuild holds exactly the records; the torn tail it drops is in the older file's
    // copy, made first.
    writeOlder(path, recordBytes, past);
    QVERIFY(RecordFile::saveRebuilt(path, records).ok());
    COMPARE_FILE(path, {bytes});
    const QString copy = path + QStringLiteral(".damaged");
    {
        QFile kept(copy);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.size(), recordBytes + past.size());
        QVERIFY(kept.seek(recordBytes));
        QCOMPARE(kept.readAll(), past);
    }
    QVERIFY(QFile::remove(copy));

    // A longer file keeps what lies past the records, its torn tail included.
    writeOlder(path, recordBytes, past);
    QVERIFY(saveInPlace(folder, records).ok());
    COMPARE_FILE(path, {bytes, past});
    // Once a copy of the file as it is stands aside, the torn tail goes; the whole
    // records past the saved ones stay.
    QVERIFY(RecordFile::writeWhole(path + QStringLiteral(".damaged"), TeamFixture::readFile(path)).ok());
    QVERIFY(saveInPlace(folder, records).ok());
    COMPARE_FILE(path, {bytes, wholePast});
}

} // namespace

class TestTableSaves : public QObject {
    Q_OBJECT
private slots:
    void savesWriteTheirRecords_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::newRow("statistics, 300 games") << "statistics" << 300;
        QTest::newRow("statistics, 32,767 games") << "statistics" << 32767;
        QTest::newRow("schedule, 300 games") << "schedule" << 300;
        QTest::newRow("schedule, 32,767 games") << "schedule" << 32767;
        QTest::newRow("players, 400") << "players" << 400;
        QTest::newRow("lineup, six lines") << "lineup" << 6;
        QTest::newRow("team information") << "team information" << 1;
        QTest::newRow("player counter") << "player counter" << 1;
    }
    void savesWriteTheirRecords() {
        QFETCH(QString, table);
        QFETCH(int, count);
        if (table == u"statistics") checkSavesOf<GameStatsRecord>(count);
        if (table == u"schedule") checkSavesOf<ScheduleRecord>(count);
        if (table == u"players") checkSavesOf<PlayerRecord>(count);
        if (table == u"lineup") checkSavesOf<LineRecord>(count);
        if (table == u"team information") checkSavesOf<TeamInfoRecord>(count);
        if (table == u"player counter") checkSavesOf<PlayerCounterRecord>(count);
    }

    // A save encodes its records into the file as it writes them: it holds neither the
    // old file nor a second copy of the table, only a block of records.
    void aSaveHoldsNoSecondCopyOfItsTable() {
        if (SanitizedBuild) QSKIP("a sanitizer holds freed memory back");
        // Large blocks come straight from the system, so the peak shows each of them.
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
        QTemporaryDir dir;
        TeamState state;
        state.dataFolder = dir.path() + u'/';
        const QByteArray bytes = randomBytes(4096 * qsizetype(GameStatsRecord::Length), 4096);
        state.statsRecords = recordsOf<GameStatsRecord>(bytes);
        TeamFixture::writeFile(state.dataFile(QStringLiteral("stats.dah")), bytes);
        if (!resetPeak()) QSKIP("this system keeps no peak resident size to reset");
        const qint64 before = residentBytes("VmRSS:");
        QVERIFY(StatsFile::WriteStatsFile(state, 0).ok());
        const qint64 peak = residentBytes("VmHWM:") - before;
        QVERIFY2(
            peak < bytes.size() * 3 / 10,
            qPrintable(
                QStringLiteral("%1 bytes at the peak for %2 bytes of table").arg(peak).arg(bytes.size())));
    }
};

QTEST_GUILESS_MAIN(TestTableSaves)
#include "tst_tablesaves.moc"
