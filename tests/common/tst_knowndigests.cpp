// A file's digest asked again is not read again while the file is unchanged since the
// program wrote or read it whole; any change of it, in place or under its name, is seen.
#include "backup/BackupCopy.h"
#include "backup/RestoreCopy.h"
#include "common/files/AtomicWrite.h"
#include "common/files/Digest.h"
#include "common/files/FileOps.h"
#include "common/files/KnownDigests.h"
#include "common/files/RecordFile.h"
#include "common/records/ScheduleRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

namespace {

QByteArray records(char fill, int count) {
    return QByteArray(ScheduleRecord::Length * count, fill);
}

void writeInPlace(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    if (!RecordFile::writeWhole(path, bytes)) qFatal("cannot save %s", qPrintable(path));
}

// What a digest asked now holds, and whether the run knew it of the file as it stands, so
// that it was not read.
struct Asked {
    Digest digest;
    bool known = false;
};
Asked ask(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) qFatal("no file %s", qPrintable(path));
    const std::optional<Digest> known = KnownDigests::known(st);
    const std::optional<Digest> d = Digest::ofFile(path);
    if (!d) qFatal("no digest of %s", qPrintable(path));
    return {*d, known.has_value()};
}

} // namespace

class TestKnownDigests : public QObject {
    Q_OBJECT
private slots:
    // How the program came to know the file, then what changed it (or nothing): the digest
    // is always of the bytes there, and known without a read only while nothing changed.
    void digestOfWhatIsThere_data() {
        QTest::addColumn<QString>("known");  // "saved", "loaded", "asked", "copied"
        QTest::addColumn<QString>("change"); // "", "in place", "replaced", "renamed over", "grown"
        QTest::addColumn<bool>("readAgain");
        for (const char* known : {"saved", "loaded", "asked", "copied"}) {
            QTest::addRow("%s, unchanged", known) << QString::fromLatin1(known) << QString() << false;
            for (const char* change : {"in place", "replaced", "renamed over", "grown"})
                QTest::addRow("%s, %s", known, change)
                    << QString::fromLatin1(known) << QString::fromLatin1(change) << true;
        }
    }
    void digestOfWhatIsThere() {
        QFETCH(QString, known);
        QFETCH(QString, change);
        QFETCH(bool, readAgain);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("schedule.dah"));
        const QByteArray first = records('a', 3);
        if (known == u"saved") {
            writeWhole(path, first);
        } else {
            writeInPlace(path, first);
            const Digest other = Digest::of(records('x', 3));
            if (known == u"loaded")
                QCOMPARE(RecordFile::loadCountFromLength<ScheduleRecord>(path).size(), 3);
            else if (known == u"copied") { // as a backup copies it over a copy of other bytes
                struct stat status {};
                QVERIFY(::lstat(QFile::encodeName(path).constData(), &status) == 0);
                const ChangedCopy copied =
                    SystemFileOps().copyIfChanged(path, dir.filePath(QStringLiteral("copy")), status, other);
                QVERIFY(copied.is != ChangedCopy::Is::Failed && copied.source == Digest::of(first));
            } else
                QCOMPARE(ask(path).digest, Digest::of(first));
        }
        // Past the clock's tick of the file's times: a kernel without fine-grained
        // timestamps gives a change within the same tick the same times.
        QThread::msleep(20);
        QByteArray now = first;
        if (change == u"in place") {
            now = records('b', 3); // the same size, the same inode
            writeInPlace(path, now);
        } else if (change == u"replaced") {
            now = records('c', 3);
            writeWhole(path, now);
        } else if (change == u"renamed over") {
            now = records('d', 3);
            const QString other = dir.filePath(QStringLiteral("other"));
            writeInPlace(other, now);
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        } else if (change == u"grown") {
            now = first + records('e', 1);
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write(records('e', 1));
        }
        const Asked asked = ask(path);
        QCOMPARE(asked.digest, Digest::of(now));
        if (!change.isEmpty() && change != u"replaced") QCOMPARE(asked.known, !readAgain);
        if (change.isEmpty()) QVERIFY(asked.known);
        // Asked again, unchanged, it is known.
        QVERIFY(ask(path).known);
    }

    // A backup's or a restore's copies are known once they have their names, so that the
    // next backup into the folder, or the next restore over the team, in the run does not
    // read them to tell what they hold; a copy changed since is read.
    void copiesInPlaceAreKnown_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }
    void copiesInPlaceAreKnown() {
        QFETCH(bool, restore);
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("program"));
        const QString team = program + QStringLiteral("/Eagles");
        const QString stick = dir.filePath(QStringLiteral("stick"));
        const QString from = restore ? stick + QStringLiteral("/Eagles") : team;
        const QString copies = restore ? team : stick + QStringLiteral("/Eagles");
        QVERIFY(QDir().mkpath(from));
        QVERIFY(QDir().mkpath(restore ? team : stick));
        if (restore) writeInPlace(team + QStringLiteral("/schedule.dah"), records('z', 1));
        writeInPlace(from + QStringLiteral("/schedule.dah"), records('a', 2));
        writeInPlace(from + QStringLiteral("/stats.dah"), records('b', 1));
        SystemFileOps ops;
        if (restore) {
            RestoreCopy run(ops, program, stick, QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
            QCOMPARE(run.restoreTeam(QStringLiteral("Eagles")).kind, RestoreCopy::Outcome::Restored);
        } else {
            QVERIFY(BackupCopy::copyTeam(ops, team, copies, program + QStringLiteral("/BACKUP")).ok);
        }
        const Asked schedule = ask(copies + QStringLiteral("/schedule.dah"));
        QVERIFY(schedule.known);
        QCOMPARE(schedule.digest, Digest::of(records('a', 2)));
        QThread::msleep(20);
        writeInPlace(copies + QStringLiteral("/stats.dah"), records('c', 1));
        const Asked stats = ask(copies + QStringLiteral("/stats.dah"));
        QVERIFY(!stats.known);
        QCOMPARE(stats.digest, Digest::of(records('c', 1)));
    }

    // A file read only up to its last whole record (a torn end) is no whole read: its
    // digest is of every byte, read when asked.
    void aTornFileIsReadWhenAsked() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("schedule.dah"));
        const QByteArray bytes = records('a', 2) + "torn";
        writeInPlace(path, bytes);
        QCOMPARE(RecordFile::loadCountFromLength<ScheduleRecord>(path).size(), 2);
        const Asked asked = ask(path);
        QVERIFY(!asked.known);
        QCOMPARE(asked.digest, Digest::of(bytes));
    }

    // A write that is only prepared (a change's new file, not in place yet) is not known
    // under the name it is to take.
    void aPreparedFileIsNotKnownUnderItsName() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stats.dah"));
        writeInPlace(path, records('a', 1));
        AtomicWrite out(path, QStringLiteral("statso.dap"));
        const QByteArray bytes = records('b', 1);
        QVERIFY(out.append(bytes.constData(), bytes.size()));
        QVERIFY(out.prepare());
        QCOMPARE(out.written(), Digest::of(bytes));
        const Asked asked = ask(path);
        QVERIFY(!asked.known);
        QCOMPARE(asked.digest, Digest::of(records('a', 1)));
    }
};

QTEST_GUILESS_MAIN(TestKnownDigests)
#include "tst_knowndigests.moc"
