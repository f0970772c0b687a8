// Reading and writing record files: counts, in-place rewrites, rebuilds, and what a
// failed or interrupted write leaves behind.
#include "CutOffSave.h"
#include "FileSizeLimit.h"
#include "RightsBind.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "common/files/DamagedCopy.h"
#include "common/files/RecordFile.h"
#include "common/team/TeamLoader.h"
#include "roster/Roster.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

QByteArray block(char c, int n) {
    return QByteArray(n, c);
}

// Each block as one record of `length` bytes, written in place or as a new file.
RecordFile::RecordEncoder blocks(const QList<QByteArray>& records) {
    return [records](qsizetype k, char* out) {
        std::memcpy(out, records[k].constData(), size_t(records[k].size()));
    };
}
FileResult rewrite(const QString& path, int length, const QList<QByteArray>& records) {
    return RecordFile::rewriteInPlace(path, length, records.size(), blocks(records));
}
FileResult rebuild(const QString& path, int length, const QList<QByteArray>& records) {
    return RecordFile::rebuild(path, length, records.size(), blocks(records));
}

} // namespace

class TestRecordFile : public QObject {
    Q_OBJECT
private:
    TeamFixture fx;
    QString path(const QString& name) { return fx.paths().programFolder + u'/' + name; }

private slots:
    void countFromLength_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("records");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("three whole") << 3 * 708 << 3;
        QTest::newRow("torn last record left out") << 3 * 708 + 400 << 3;
        QTest::newRow("less than one record") << 707 << 0;
    }
    void countFromLength() {
        QFETCH(int, bytes);
        QFETCH(int, records);
        const QString p = path(QStringLiteral("count.dah"));
        TeamFixture::writeFile(p, block('x', bytes));
        const auto read = RecordFile::readCountFromLength(p, 708);
        QCOMPARE(read.size(), records);
        for (const QByteArray& r : read)
            QCOMPARE(r.size(), 708);
        QCOMPARE(RecordFile::readToEnd(p, 708).size(), records);
    }

    void missingFileIsCreatedEmpty() {
        const QString p = path(QStringLiteral("missing.dah"));
        QVERIFY(!QFile::exists(p));
        QVERIFY(RecordFile::readToEnd(p, 50).isEmpty());
        QVERIFY(QFile::exists(p));
        QCOMPARE(QFileInfo(p).size(), 0);
    }

    void rewriteInPlaceKeepsWhatLiesBeyond() {
        const QString p = path(QStringLiteral("inplace.dah"));
        TeamFixture::writeFile(p, block('a', 4) + block('b', 4) + block('c', 4) + QByteArray("tail"));
        QVERIFY(rewrite(p, 4, {block('X', 4)}).ok());
        QCOMPARE(TeamFixture::readFile(p),
                 block('X', 4) + block('b', 4) + block('c', 4) + QByteArray("tail"));
        // More records than the file holds grow it.
        QVERIFY(
            rewrite(p, 4, {block('1', 4), block('2', 4), block('3', 4), block('4', 4), block('Y', 4)}).ok());
        QCOMPARE(TeamFixture::readFile(p).size(), 20);
        QCOMPARE(TeamFixture::readFile(p).right(4), block('Y', 4));
    }

    // What lies past the records written stays, a torn tail too, until a copy of the file
    // as it is stands aside (DamagedCopy): then the file ends at its last whole record.
    void aTornTailGoesOnceItsCopyHoldsTheFile_data() {
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<bool>("tailGoes");
        QTest::newRow("no copy") << QStringList() << false;
        QTest::newRow("a copy of other bytes") << QStringList{"other"} << false;
        QTest::newRow("a copy of the file as it is") << QStringList{"file"} << true;
        QTest::newRow("the file as it is behind an earlier copy") << QStringList{"other", "file"} << true;
    }
    void aTornTailGoesOnceItsCopyHoldsTheFile() {
        QFETCH(QStringList, copies);
        QFETCH(bool, tailGoes);
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("torn.dah"));
        const QByteArray whole = block('a', 4) + block('b', 4) + block('c', 4);
        const QByteArray file = whole + QByteArray("ta");
        TeamFixture::writeFile(p, file);
        for (int n = 0; n < copies.size(); ++n)
            TeamFixture::writeFile(
                p + (n ? QStringLiteral(".damaged.%1").arg(n + 1) : QStringLiteral(".damaged")),
                copies[n] == u"file" ? file : QByteArray("an earlier copy"));
        QCOMPARE(DamagedCopy::holdsFile(p), tailGoes);
        QVERIFY(rewrite(p, 4, {block('X', 4)}).ok());
        QCOMPARE(TeamFixture::readFile(p), block('X', 4) + whole.mid(4) + (tailGoes ? "" : "ta"));
    }

    // A write that would drop a torn end (a rebuild; records written over the end) makes
    // the file's copy first. While the copy cannot be made (here a full disk for a file of
    // the damaged file's size, where the new file would fit) the write is refused, naming
    // the file and the reason, and the folder is as it was; once it can, the copy holds
    // the damaged file byte for byte and the file its new records.
    void aTornEndGoesOnlyIntoACopy_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QList<QByteArray>>("records");
        QTest::newRow("rebuilt with fewer records") << "rebuild" << QList<QByteArray>{block('X', 4)};
        QTest::newRow("rebuilt with as many records")
            << "rebuild" << QList<QByteArray>{block('X', 4), block('Y', 4), block('Z', 4)};
        QTest::newRow("records written over the torn end")
            << "in place" << QList<QByteArray>{block('W', 4), block('X', 4), block('Y', 4), block('Z', 4)};
    }
    void aTornEndGoesOnlyIntoACopy() {
        QFETCH(QString, write);
        QFETCH(QList<QByteArray>, records);
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("torn.dah"));
        const QByteArray damaged = block('a', 4) + block('b', 4) + block('c', 4) + QByteArray("ta");
        TeamFixture::writeFile(p, damaged);
        const auto entries = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
        const auto save = [&] {
            return write == u"rebuild" ? rebuild(p, 4, records) : rewrite(p, 4, records);
        };

        FileResult refused;
        withFileSizeLimit(quint64(damaged.size() - 1), [&] { refused = save(); });
        QCOMPARE(refused.error,
                 QStringLiteral("torn.dah: it is damaged (it ends inside a record) and could not "
                                "be copied aside (torn.dah.damaged: File too large), so it was "
                                "not changed"));
        QCOMPARE(TeamFixture::readFile(p), damaged);
        QCOMPARE(entries(), QStringList{QStringLiteral("torn.dah")});

        QVERIFY(save().ok());
        QCOMPARE(TeamFixture::readFile(p), records.join());
        QCOMPARE(TeamFixture::readFile(p + QStringLiteral(".damaged")), damaged);
        QCOMPARE(entries(), (QStringList{QStringLiteral("torn.dah"), QStringLiteral("torn.dah.damaged")}));
    }

    // A save's new name lasts through a power cut only once its folder is synced: the new
    // file is synced, renamed over the file, then the folder it was renamed in is synced
    // (for a link, the folder of the file the link names).
    void aSaveSyncsItsFolderAfterTheRename_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a file") << false;
        QTest::newRow("a link to a file in another folder") << true;
    }
    void aSaveSyncsItsFolderAfterTheRename() {
        QFETCH(bool, link);
        QTemporaryDir dir;
        const QString team = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/Eagles");
        const QString elsewhere = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/elsewhere");
        QDir().mkpath(team);
        QDir().mkpath(elsewhere);
        const QString p = team + QStringLiteral("/schedule.dah");
        const QString target = link ? elsewhere + QStringLiteral("/schedule.dah") : p;
        TeamFixture::writeFile(target, block('o', 393));
        if (link) QVERIFY(QFile::link(target, p));
        const QString temporary = RecordFile::temporaryName(target);

        const TracedRun run =
            traceRun([&] { return RecordFile::writeWhole(p, block('n', 2 * 393)).error.toUtf8(); });
        if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
        QCOMPARE(run.outcome, TracedRun::Outcome::Ended);
        QCOMPARE(run.output, QByteArray());
        QCOMPARE(run.calls, (QStringList{QStringLiteral("fsync ") + temporary,
                                         QStringLiteral("rename %1 > %2").arg(temporary, target),
                                         QStringLiteral("fsync ") + QFileInfo(target).path()}));
        QCOMPARE(TeamFixture::readFile(p), block('n', 2 * 393));
    }

    // A folder that cannot be synced after the rename fails the save as a failed write
    // does, naming the folder and the system's reason: the file is whole (the new one has
    // its name) and nothing is left beside it.
    void aFolderThatCannotBeSyncedFailsTheSave() {
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const QString p = folder + QStringLiteral("/schedule.dah");
        TeamFixture::writeFile(p, block('o', 393));

        const TracedRun run = traceRun(
            [&] {
                return RecordFile::rebuild(p, 393, 2,
                                           [](qsizetype, char* out) { std::memset(out, 'n', 393); })
                    .error.toUtf8();
            },
            {.failFolderSync = EIO});
        if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
        QCOMPARE(run.outcome, TracedRun::Outcome::Ended);
        QCOMPARE(QString::fromUtf8(run.output),
                 QStringLiteral(
                     "schedule.dah: its folder %1 could not be written to the disk (Input/output error)")
                     .arg(folder));
        QCOMPARE(TeamFixture::readFile(p), block('n', 2 * 393));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("schedule.dah")});
    }

    void rebuildHoldsExactlyTheRecords() {
        const QString p = path(QStringLiteral("rebuild.dah"));
        TeamFixture::writeFile(p, block('z', 40));
        QVERIFY(rebuild(p, 4, {block('1', 4), block('2', 4)}).ok());
        QCOMPARE(TeamFixture::readFile(p), block('1', 4) + block('2', 4));
    }

    void failedWriteKeepsTheOldFile() {
        const QString p = path(QStringLiteral("full.dah"));
        const QByteArray old = block('o', 3000);
        TeamFixture::writeFile(p, old);
        FileResult r;
        {
            FileSizeLimit limit(1024); // the new file cannot be written whole
            r = rebuild(p, 4096, {block('n', 4096)});
        }
        QVERIFY(!r.ok());
        QVERIFY(r.error.contains(QStringLiteral("full.dah")));
        QCOMPARE(TeamFixture::readFile(p), old);
        // No half-written file is left beside it.
        const QStringList left =
            QDir(fx.paths().programFolder).entryList({QStringLiteral("*full*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList{QStringLiteral("full.dah")});
    }

    void writeIntoReadOnlyFolderKeepsTheOldFile() {
        if (const QString why = RightsBind::unavailable(); !why.isEmpty()) QSKIP(qPrintable(why));
        const QString dir = fx.paths().programFolder + QStringLiteral("/locked");
        QDir().mkpath(dir);
        const QString p = dir + QStringLiteral("/teammem.dah");
        TeamFixture::writeFile(p, block('o', 708));
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        FileResult r;
        {
            const RightsBind rights; // root too
            r = rebuild(p, 708, {});
        }
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!r.ok());
        QCOMPARE(TeamFixture::readFile(p), block('o', 708));
    }

    // No temporary file is ever left beside a team file after a failed write, whichever
    // the write and however it fails; a full disk keeps the old file whole.
    void failedWritesLeaveNothingBeside_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("diskFull");
        for (const char* write : {"in place", "append", "rebuild", "whole"}) {
            QTest::addRow("%s, full disk", write) << QString::fromLatin1(write) << true;
            QTest::addRow("%s, a folder in the file's place", write) << QString::fromLatin1(write) << false;
        }
    }
    void failedWritesLeaveNothingBeside() {
        QFETCH(QString, write);
        QFETCH(bool, diskFull);
        static int team = 0;
        const QString folder = fx.makeTeam(QStringLiteral("Beside%1").arg(++team));
        const QString p = folder + QStringLiteral("teammem.dah");
        const QByteArray old = block('o', 3 * 708);
        if (diskFull)
            TeamFixture::writeFile(p, old);
        else
            QDir().mkpath(p);
        const auto entries = [&] {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                          QDir::NoDotAndDotDot);
        };
        const QStringList before = entries();
        FileResult r;
        {
            std::optional<FileSizeLimit> limit;
            if (diskFull) limit.emplace(1024); // no new file fits whole
            if (write == u"in place")
                r = rewrite(p, 708, {block('n', 708)});
            else if (write == u"append")
                r = rewrite(p, 708, QList<QByteArray>(4, block('n', 708)));
            else if (write == u"rebuild")
                r = rebuild(p, 708, {block('n', 708), block('m', 708)});
            else
                r = RecordFile::writeWhole(p, block('n', 2048));
        }
        QVERIFY(!r.ok());
        QVERIFY2(r.error.contains(QStringLiteral("teammem.dah")), qPrintable(r.error));
        // A folder is named as what it is, whichever the write: not "cannot be read".
        if (!diskFull) QCOMPARE(r.error, QStringLiteral("teammem.dah: a folder has its name"));
        QCOMPARE(entries(), before);
        if (diskFull) QCOMPARE(TeamFixture::readFile(p), old);
    }

    // A save killed between its two steps keeps the old file whole; what it left beside the
    // file goes at the team's next load, or at the next save of that file. Other files stay.
    void aSaveCutOffIsCleanedUp_data() {
        QTest::addColumn<bool>("byLoad");
        QTest::newRow("the next load") << true;
        QTest::newRow("the next save") << false;
    }
    void aSaveCutOffIsCleanedUp() {
        QFETCH(bool, byLoad);
        static int team = 0;
        const QString folder = fx.makeTeam(QStringLiteral("CutOff%1").arg(++team));
        const QString schedule = folder + QStringLiteral("schedule.dah");
        const QByteArray old = TeamFixture::bytesOf(QList<ScheduleRecord>{
            TeamFixture::game(1, QDate(2024, 10, 5)), TeamFixture::game(2, QDate(2024, 10, 12))});
        TeamFixture::writeFile(schedule, old);
        TeamFixture::writeFile(folder + QStringLiteral("schedule.dah.bak"), "the coach's own");
        const auto entries = [&] {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                          QDir::NoDotAndDotDot);
        };
        const QStringList before = entries();

        const CutOff cut = cutOffSave(schedule, block('n', 4 * 393));
        if (cut == CutOff::Unavailable) QSKIP("no process may trace its child here");
        QCOMPARE(cut, CutOff::Done);
        QCOMPARE(TeamFixture::readFile(schedule), old);
        QVERIFY2(entries() != before, "the cut-off save left nothing behind to clean up");

        QStringList expected = before;
        if (byLoad) {
            TeamState state;
            state.dataFolder = folder;
            FixedClock clock(QDateTime(QDate(2025, 1, 1), QTime(12, 0)));
            TeamLoader::readTeamFiles(state, clock);
            QCOMPARE(state.scheduleRecords.size(), 2);
            for (const char* made : {"fields.dah", "playercnt.dah", "stats.dah", "teammem.dah"})
                expected << QString::fromLatin1(made);
            expected.sort();
        } else {
            QVERIFY(RecordFile::writeWhole(schedule, old).ok());
        }
        QCOMPARE(entries(), expected);
        QCOMPARE(TeamFixture::readFile(schedule), old);
    }

    // A failure names the file by its name; one with a blank at either end (a lineup
    // file) is quoted, so that the blank shows at the start of a line or after a bracket.
    void aFailureNamesItsFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("a team file") << "/t/Eagles/teammem.dah"
                                     << "teammem.dah: why";
        QTest::newRow("a lineup file") << "/t/Eagles/ 7.dah"
                                       << "\" 7.dah\": why";
        QTest::newRow("its copy aside") << "/t/Eagles/ 7.dah.damaged"
                                        << "\" 7.dah.damaged\": why";
        QTest::newRow("a blank at the end") << "/t/page.htm "
                                            << "\"page.htm \": why";
        QTest::newRow("a blank inside") << "/t/ Eagles/my page.htm"
                                        << "my page.htm: why";
    }
    void aFailureNamesItsFile() {
        QFETCH(QString, path);
        QFETCH(QString, error);
        QCOMPARE(FileResult::failure(path, QStringLiteral("why")).error, error);
    }

    void removeMissingFileIsNoError() {
        QVERIFY(RecordFile::remove(path(QStringLiteral("nothing.dah"))).ok());
    }
};

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
