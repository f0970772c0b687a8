// Keeping a file under a second name (what a restore or a team delete replaces or
// removes): a hard link where the volume gives one, else a copy that is whole under its
// name or not there at all, on a volume without hard links and across two volumes alike.
#include "FailingFileOps.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "common/files/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// How the second name is given.
enum class Where {
    SameVolume,       // a hard link
    OtherVolume,      // the system refuses a link across volumes
    PlayedVolume,     // the same refusal, played by the test's file operations
    NoHardLinkVolume, // a volume without hard links (FAT), played
};

// A folder on another volume than the temporary folder: the shared memory's, when it is
// one; empty when there is none here.
QString otherVolumeRoot() {
    struct stat temp {
    }, shm{};
    if (::stat(QFile::encodeName(QDir::tempPath()).constData(), &temp) != 0 ||
        ::stat("/dev/shm", &shm) != 0 || !S_ISDIR(shm.st_mode) || ::access("/dev/shm", W_OK) != 0 ||
        temp.st_dev == shm.st_dev)
        return QString();
    return QStringLiteral("/dev/shm");
}

// Some bytes larger than one block of a copy.
QByteArray teamBytes() {
    QByteArray bytes;
    for (int i = 0; i < 50000; ++i)
        bytes += char('a' + i % 23);
    return bytes;
}

// A team file "stats.dah" in one folder, to be kept in another as `where` says, through
// the file operations that play it.
struct Keeping {
    QTemporaryDir from;
    std::unique_ptr<QTemporaryDir> to;
    FailingFileOps ops;
    const QByteArray bytes = teamBytes();
    bool ready = false; // false: no other volume here

    explicit Keeping(Where where) {
        if (where != Where::OtherVolume)
            to = std::make_unique<QTemporaryDir>();
        else if (const QString root = otherVolumeRoot(); !root.isEmpty())
            to = std::make_unique<QTemporaryDir>(root + QStringLiteral("/keep-XXXXXX"));
        ready = from.isValid() && to && to->isValid();
        ops.otherVolume = where == Where::PlayedVolume;
        ops.noHardLinks = where == Where::NoHardLinkVolume;
        if (ready) TeamFixture::writeFile(source(), bytes);
    }
    QString source() const { return from.filePath(QStringLiteral("stats.dah")); }
    QString kept() const { return to->filePath(QStringLiteral("stats.dah")); }
    QString keptFolder() const { return to->path(); }
    FileOpResult keep() { return ops.keep(source(), kept()); }
};

// The rows of `where`: one volume too unless `copiesOnly`.
void addWhereRows(bool copiesOnly = false) {
    QTest::addColumn<Where>("where");
    if (!copiesOnly) QTest::newRow("one volume") << Where::SameVolume;
    QTest::newRow("another volume") << Where::OtherVolume;
    QTest::newRow("another volume, played") << Where::PlayedVolume;
    QTest::newRow("a volume without hard links") << Where::NoHardLinkVolume;
}

} // namespace

Q_DECLARE_METATYPE(Where)

class TestFileOps : public QObject {
    Q_OBJECT

private slots:
    // A file is kept with its bytes; the file itself stays as it was. Only on one volume
    // that gives hard links is it the same file: elsewhere a later change of it leaves what
    // was kept as it was.
    void keepGivesTheBytesASecondName_data() { addWhereRows(); }
    void keepGivesTheBytesASecondName() {
        QFETCH(Where, where);
        Keeping k(where);
        if (!k.ready) QSKIP("no other volume here");
        const FileOpResult r = k.keep();
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(TeamFixture::readFile(k.kept()), k.bytes);
        QCOMPARE(TeamFixture::readFile(k.source()), k.bytes);
        QCOMPARE(sameFile(k.source(), k.kept()), where == Where::SameVolume);
        TeamFixture::writeFile(k.source(), "saved later");
        if (where != Where::SameVolume) QCOMPARE(TeamFixture::readFile(k.kept()), k.bytes);
        QCOMPARE(treeOf(k.keptFolder()), QStringList{"stats.dah"});
    }

    // A symbolic link is kept as a link to the same place, never followed, on every volume.
    void keepKeepsALinkAsALink_data() { addWhereRows(); }
    void keepKeepsALinkAsALink() {
        QFETCH(Where, where);
        Keeping k(where);
        if (!k.ready) QSKIP("no other volume here");
        QVERIFY(QFile::remove(k.source()));
        QVERIFY(QFile::link(QStringLiteral("../elsewhere/stats.dah"), k.source()));
        const FileOpResult r = k.keep();
        QVERIFY2(r.ok, qPrintable(r.reason));
        QVERIFY(QFileInfo(k.kept()).isSymLink());
        QByteArray target(256, '\0');
        const ssize_t n =
            ::readlink(QFile::encodeName(k.kept()).constData(), target.data(), size_t(target.size()));
        QCOMPARE(target.left(qsizetype(n)), QByteArray("../elsewhere/stats.dah"));
    }

    // A copy that meets a full disk leaves nothing under the new name, nor any part of
    // the bytes beside it, and the file as it was.
    void aKeepThatFailsLeavesNoPartOfTheFile_data() { addWhereRows(true); }
    void aKeepThatFailsLeavesNoPartOfTheFile() {
        QFETCH(Where, where);
        Keeping k(where);
        if (!k.ready) QSKIP("no other volume here");
        FileOpResult r;
        // No file may grow past half the bytes: root is bound by it too.
        withFileSizeLimit(rlim_t(k.bytes.size() / 2), [&] { r = k.keep(); });
        QVERIFY(!r.ok);
        QVERIFY2(r.reason.contains(QStringLiteral("File too large")), qPrintable(r.reason));
        QCOMPARE(treeOf(k.keptFolder()), QStringList());
        QCOMPARE(TeamFixture::readFile(k.source()), k.bytes);
    }

    // A copy killed at each call that changes the files leaves nothing under the new name
    // or the whole bytes; the bytes are on the disk before they take the name.
    void aKeepCutOffLeavesNoPartOfTheFile_data() {
        QTest::addColumn<Where>("where");
        QTest::newRow("another volume") << Where::OtherVolume;
        QTest::newRow("another volume, played") << Where::PlayedVolume;
    }
    void aKeepCutOffLeavesNoPartOfTheFile() {
        QFETCH(Where, where);
        int cuts = 0;
        for (int n = 1;; ++n) {
            Keeping k(where);
            if (!k.ready) QSKIP("no other volume here");
            const TracedRun run =
                traceRun([&k] { return k.keep().reason.toUtf8(); }, TraceRules{.killAtChange = n});
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            QVERIFY2(!isThere(k.kept()) || TeamFixture::readFile(k.kept()) == k.bytes,
                     qPrintable(QString::number(n)));
            QCOMPARE(TeamFixture::readFile(k.source()), k.bytes);
            if (run.outcome == TracedRun::Outcome::Killed) {
                ++cuts;
                continue;
            }
            QCOMPARE(run.output, QByteArray());
            QCOMPARE(treeOf(k.keptFolder()), QStringList{"stats.dah"});
            // The copy synced under its hidden name, then renamed, then its folder synced.
            const QString calls = run.calls.join(u'\n');
            const QString hidden = k.keptFolder() + QStringLiteral("/.");
            const qsizetype renamed =
                run.calls.indexOf(QRegularExpression(".* > " + QRegularExpression::escape(k.kept())));
            QVERIFY2(renamed > 0, qPrintable(calls));
            QVERIFY2(run.calls[renamed].startsWith(QStringLiteral("rename ") + hidden), qPrintable(calls));
            QVERIFY2(run.calls[renamed - 1].startsWith(QStringLiteral("fsync ") + hidden), qPrintable(calls));
            QVERIFY2(run.calls.mid(renamed + 1).contains(QStringLiteral("fsync ") + k.keptFolder()),
                     qPrintable(calls));
            break;
        }
        qInfo("%d kill points", cuts);
        QVERIFY(cuts >= 3);
    }
};

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
