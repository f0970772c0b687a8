// Reading and writing record files: counts, in-place rewrites, rebuilds, and what a
// failed or interrupted write leaves behind.
#include "TeamFixture.h"
#include "common/RecordFile.h"
#include "roster/Roster.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Makes every write past `bytes` fail, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = m_old;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

QByteArray block(char c, int n) {
    return QByteArray(n, c);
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
        QVERIFY(RecordFile::writeRecordsAt(p, 4, 1, {block('X', 4)}).ok());
        QCOMPARE(TeamFixture::readFile(p),
                 block('X', 4) + block('b', 4) + block('c', 4) + QByteArray("tail"));
        // Appending as record 5 past the end grows the file.
        QVERIFY(RecordFile::writeRecordsAt(p, 4, 5, {block('Y', 4)}).ok());
        QCOMPARE(TeamFixture::readFile(p).size(), 20);
        QCOMPARE(TeamFixture::readFile(p).right(4), block('Y', 4));
    }

    void rebuildHoldsExactlyTheRecords() {
        const QString p = path(QStringLiteral("rebuild.dah"));
        TeamFixture::writeFile(p, block('z', 40));
        QVERIFY(RecordFile::rebuild(p, {block('1', 4), block('2', 4)}).ok());
        QCOMPARE(TeamFixture::readFile(p), block('1', 4) + block('2', 4));
    }

    void failedWriteKeepsTheOldFile() {
        const QString p = path(QStringLiteral("full.dah"));
        const QByteArray old = block('o', 3000);
        TeamFixture::writeFile(p, old);
        FileResult r;
        {
            FileSizeLimit limit(1024); // the new file cannot be written whole
            r = RecordFile::rebuild(p, {block('n', 4096)});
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
        if (geteuid() == 0) QSKIP("root may write into read-only folders");
        const QString dir = fx.paths().programFolder + QStringLiteral("/locked");
        QDir().mkpath(dir);
        const QString p = dir + QStringLiteral("/teammem.dah");
        TeamFixture::writeFile(p, block('o', 708));
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        const FileResult r = RecordFile::rebuild(p, {});
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!r.ok());
        QCOMPARE(TeamFixture::readFile(p), block('o', 708));
    }

    void leftoverTemporaryFileDoesNotLeak() {
        // An earlier run died during a removal and left teammem0.dah behind with three
        // players; rebuilding the roster of one player must hold only that player.
        const QString folder = fx.makeTeam(QStringLiteral("Leftover"));
        const QList<PlayerRecord> stale = {TeamFixture::player("A", "Old", 1),
                                           TeamFixture::player("B", "Old", 2),
                                           TeamFixture::player("C", "Old", 3)};
        TeamFixture::writeFile(folder + QStringLiteral("teammem0.dah"), TeamFixture::bytesOf(stale));
        TeamState state;
        state.dataFolder = folder;
        state.playerRecords = {TeamFixture::player("Only", "One", 4)};
        QVERIFY(Roster::RebuildRosterFile(state).ok());
        QCOMPARE(TeamFixture::readFile(folder + QStringLiteral("teammem.dah")),
                 TeamFixture::bytesOf(state.playerRecords));
    }

    void removeMissingFileIsNoError() {
        QVERIFY(RecordFile::remove(path(QStringLiteral("nothing.dah"))).ok());
    }
};

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
