// Byte layouts of the record types: every byte read is written back, new records hold
// zero bytes where nothing was assigned, and fields sit at their file offsets.
#include "TeamFixture.h"
#include "common/records/GameStatsRecord.h"
#include "common/records/LineRecord.h"
#include "common/records/LocationRecord.h"
#include "common/records/PlayerCounterRecord.h"
#include "common/records/PlayerRecord.h"
#include "common/records/RepeatedTexts.h"
#include "common/records/ScheduleRecord.h"
#include "common/records/TeamInfoRecord.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

namespace {

// Each seed gives the same bytes on every run, so a failing round trip can be repeated.
// bounded(256) yields 0 to 255, so every byte value can appear.
QByteArray randomBytes(int n, quint32 seed) {
    QRandomGenerator gen(seed);
    QByteArray b(n, '\0');
    for (char& c : b)
        c = char(gen.bounded(256));
    return b;
}

// Decodes 20 seeded random runs of R::Length bytes and checks that encoding each result gives back
// the same bytes. No byte may be dropped, moved or normalised on the way through the fields. Then
// a default-constructed R must encode to R::Length zero bytes.
template <class R> void checkRoundTrip() {
    for (quint32 seed = 1; seed <= 20; ++seed) {
        const QByteArray bytes = randomBytes(R::Length, seed);
        QCOMPARE(encodeRecord(decodeRecord<R>(bytes)), bytes);
    }
    QCOMPARE(encodeRecord(R{}), QByteArray(R::Length, '\0'));
}

// Reads a signed 16-bit little-endian value at offset `off`. The caller keeps off + 2 within the
// array, because the read goes straight through constData().
qint16 int16At(const QByteArray& b, int off) {
    return qFromLittleEndian<qint16>(b.constData() + off);
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    // Each record type is round-tripped on its own, so a failure names the type whose layout loses
    // bytes.
    void everyTypeRoundTripsByteForByte() {
        checkRoundTrip<PlayerRecord>();
        checkRoundTrip<PlayerCounterRecord>();
        checkRoundTrip<TeamInfoRecord>();
        checkRoundTrip<ScheduleRecord>();
        checkRoundTrip<GameStatsRecord>();
        checkRoundTrip<LocationRecord>();
        checkRoundTrip<LineRecord>();
    }

    // Texts are written one byte per character and padded with blanks to their width. 16-bit
    // numbers are written little-endian at fixed offsets of the 708-byte record.
    void playerFieldsSitAtTheirOffsets() {
        PlayerRecord p;
        p.LastName.set(QStringLiteral("Côté"));
        p.SweaterNumber.set(QStringLiteral("12345")); // cut to its 4 bytes
        p.BirthDate.set(QStringLiteral("March 15, 1990"));
        p.SweaterIssued = -1;
        p.GlovesIssued = -1;
        p.Email.set(QStringLiteral("a@b.c"));
        p.PlayerId = 300;
        const QByteArray b = encodeRecord(p);
        QCOMPARE(b.size(), 708);
        // The four characters of "Côté" become four bytes, then 21 blanks fill the 25-byte field.
        QCOMPARE(b.mid(25, 25), QByteArray("C\xf4t\xe9").leftJustified(25, ' '));
        QCOMPARE(b.mid(50, 4), QByteArray("1234"));
        QCOMPARE(b.mid(54, 25), QByteArray(25, '\0')); // never assigned: zero bytes
        QCOMPARE(b.mid(208, 14), QByteArray("March 15, 1990"));
        QCOMPARE(int16At(b, 304), qint16(-1));
        QCOMPARE(int16At(b, 316), qint16(-1));
        QCOMPARE(b.mid(518, 5), QByteArray("a@b.c"));
        QCOMPARE(int16At(b, 676), qint16(300));
        // The 30 bytes after PlayerId (678 + 30 = 708, the end of the record) hold no field set
        // here, so they must stay zero.
        QCOMPARE(b.mid(678, 30), QByteArray(30, '\0'));
    }

    void teamInfoFieldsSitAtTheirOffsets() {
        TeamInfoRecord t;
        t.GameMinutes = 45;
        t.TeamName.set(QStringLiteral("Eagles"));
        t.AllowFloat = 1;
        t.AssistantCoach2Email.set(QStringLiteral("x@y"));
        const QByteArray b = encodeRecord(t);
        QCOMPARE(int16At(b, 0), qint16(45));
        QCOMPARE(b.mid(52, 50), QByteArray("Eagles").leftJustified(50, ' '));
        QCOMPARE(int16At(b, 458), qint16(1));
        QCOMPARE(b.mid(560, 3), QByteArray("x@y"));
        // No field set in this test reaches the 200 bytes from offset 610, so they keep the zeros
        // of a fresh record.
        QCOMPARE(b.mid(610, 200), QByteArray(200, '\0'));
    }

    // The 7 given to the fixture appears both at offset 0 and at offset 90. Decoding the bytes
    // must give back an equal record with the same date.
    void scheduleDateIsTagSevenAndOleDouble() {
        ScheduleRecord r = TeamFixture::game(7, QDate(2003, 3, 15));
        r.GameTime.set(QStringLiteral("7:30 PM"));
        const QByteArray b = encodeRecord(r);
        QCOMPARE(b.size(), 393);
        QCOMPARE(int16At(b, 0), qint16(7));
        QCOMPARE(int16At(b, 90), qint16(7));
        // The 8-byte double runs from 92 to 100, where GameTime starts.
        QCOMPARE(qFromLittleEndian<double>(b.constData() + 92), 37695.0); // days since 30 Dec 1899
        // "7:30 PM" is 7 characters, so three blanks pad it to its 10-byte width.
        QCOMPARE(b.mid(100, 10), QByteArray("7:30 PM   "));
        // The record is 393 bytes, so its last 6 bytes, from 387, hold nothing set here and stay
        // zero.
        QCOMPARE(b.mid(387, 6), QByteArray(6, '\0'));
        const ScheduleRecord back = decodeRecord<ScheduleRecord>(b);
        QCOMPARE(back.GameDate.date(), QDate(2003, 3, 15));
        QVERIFY(back == r);
    }

    // text() drops trailing padding but keeps leading blanks, while raw() keeps the whole padded
    // width. Characters that the code page holds read back unchanged.
    void textReadsWithoutItsPadding() {
        FixedText<10> f;
        QCOMPARE(f.text(), QString()); // zero bytes read as nothing
        f.set(QStringLiteral("  Lee"));
        QCOMPARE(f.text(), QStringLiteral("  Lee"));
        QCOMPARE(f.raw(), QStringLiteral("  Lee     "));
        f.set(QStringLiteral("€“©é"));
        QCOMPARE(f.text(), QStringLiteral("€“©é"));
    }

    // Texts read once per distinct stored value are the texts the fields give, whatever
    // came before: the same characters stored with other padding, in a field of another
    // width, or read in the other form.
    void repeatedTextsReadAsTheFieldsDo() {
        // Entry 4 is never set, so it holds only zero bytes. Entry 5 copies entry 1, so the cache
        // meets a repeated value.
        QList<FixedText<10>> narrow(6);
        narrow[0].set(QStringLiteral("  Lee"));
        narrow[1].set(QStringLiteral("Lee"));
        // This holds the same characters as entry 1 but with other padding, so its raw form must
        // differ.
        narrow[2].bytes = {'L', 'e', 'e'}; // zero bytes after it, as never written
        narrow[3].set(QStringLiteral("€“©é"));
        narrow[5] = narrow[1];
        FixedText<40> wide;
        wide.set(QStringLiteral("Lee"));
        RepeatedTexts texts;
        // The second round reads every field again once the cache holds all of them, so each
        // cached answer must still match the field's own reading.
        for (int round = 0; round < 2; ++round) {
            for (const FixedText<10>& f : std::as_const(narrow)) {
                QCOMPARE(texts.trimmed(f), RecordText::trimBlanks(f.text()));
                QCOMPARE(texts.raw(f), f.raw());
            }
            // "Lee" in a 40-byte field must give the 40-byte raw form, not the 10-byte one cached
            // for the narrow field.
            QCOMPARE(texts.raw(wide), wide.raw());
            QCOMPARE(texts.trimmed(wide), QStringLiteral("Lee"));
        }
    }

    // Input shorter than the record fills only the leading fields. "Jo" lands in FirstName, and
    // PlayerId reads as zero.
    void shortOrGarbageInputNeverCrashes() {
        const PlayerRecord p = decodeRecord<PlayerRecord>(QByteArray("Jo"));
        QCOMPARE(p.FirstName.text(), QStringLiteral("Jo"));
        QCOMPARE(p.PlayerId, qint16(0));
        // The lengths run 7, 14, ..., 350, all shorter than the 393-byte record. From seed 15 (105
        // bytes) the whole date double at 92..100 is random, and reading it as a date must not
        // crash.
        for (quint32 seed = 1; seed <= 50; ++seed)
            decodeRecord<ScheduleRecord>(randomBytes(int(seed * 7), seed)).GameDate.date();
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
