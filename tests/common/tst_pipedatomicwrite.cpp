// A file written by name through PipedAtomicWrite, as the printer writes a PDF: every byte
// arrives, and a write that cannot be made whole leaves the old file and nothing beside it.
#include "FileSizeLimit.h"
#include "TeamFixture.h"
#include "common/files/PipedAtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Bytes that differ from one place to the next, so that a lost or repeated block shows.
QByteArray content(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245 + 12345;
        c = char(x >> 16);
    }
    return bytes;
}

// Writes `bytes` to the writer's name as a writer that checks nothing would: buffered,
// in pieces of several sizes, every result ignored.
void writeAsThePrinterDoes(const QString& writerPath, const QByteArray& bytes) {
    QFile file(writerPath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    static const qsizetype pieces[] = {1, 17, 4096, 70000, 333};
    for (qsizetype done = 0, i = 0; done < bytes.size(); ++i) {
        const qsizetype n = std::min(pieces[i % std::size(pieces)], bytes.size() - done);
        (void)file.write(bytes.constData() + done, n);
        done += n;
    }
    file.close();
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestPipedAtomicWrite : public QObject {
    Q_OBJECT
private slots:
    // More than a pipe holds at once, over an earlier file and into a new one.
    void everyByteArrives_data() {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("a new file") << false;
        QTest::newRow("over a file of that name") << true;
    }
    void everyByteArrives() {
        QFETCH(bool, earlier);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        if (earlier) TeamFixture::writeFile(path, "earlier");
        const QByteArray bytes = content(3 * 1024 * 1024 + 7);
        PipedAtomicWrite write(path);
        QVERIFY(write.ready());
        writeAsThePrinterDoes(write.writerPath(), bytes);
        const FileResult result = write.finish();
        QVERIFY2(result.ok(), qPrintable(result.error));
        QVERIFY(TeamFixture::readFile(path) == bytes);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("out.pdf")});
    }

    // However it fails, the old file (or none) stays and nothing is left beside it.
    void aFailedWriteKeepsTheOldFile_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("earlier");
        for (const char* how : {"full disk", "left unfinished"}) {
            QTest::addRow("%s, a new file", how) << QString::fromLatin1(how) << false;
            QTest::addRow("%s, over a file of that name", how) << QString::fromLatin1(how) << true;
        }
    }
    void aFailedWriteKeepsTheOldFile() {
        QFETCH(QString, how);
        QFETCH(bool, earlier);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        const QByteArray old = "%PDF-1.4 an earlier printout";
        if (earlier) TeamFixture::writeFile(path, old);
        const QStringList before = entriesOf(dir.path());
        {
            PipedAtomicWrite write(path);
            QVERIFY(write.ready());
            std::optional<FileSizeLimit> full;
            if (how == u"full disk") full.emplace(8192);
            writeAsThePrinterDoes(write.writerPath(), content(200000));
            if (full) {
                const FileResult result = write.finish();
                QVERIFY(!result.ok());
                QVERIFY2(result.error.contains(QStringLiteral("out.pdf")), qPrintable(result.error));
            }
        }
        QCOMPARE(entriesOf(dir.path()), before);
        if (earlier) QCOMPARE(TeamFixture::readFile(path), old);
    }

    // A name that cannot take a file refuses at once, and writes nothing anywhere.
    void aNameThatCannotBeWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder's name") << QStringLiteral("taken");
        QTest::newRow("in a missing folder") << QStringLiteral("missing/out.pdf");
    }
    void aNameThatCannotBeWritten() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("taken/inside"))));
        const QStringList before = entriesOf(dir.path());
        PipedAtomicWrite write(dir.filePath(name));
        QVERIFY(!write.ready());
        QVERIFY(write.writerPath().isEmpty());
        const FileResult result = write.finish();
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(QFileInfo(name).fileName()), qPrintable(result.error));
        QCOMPARE(entriesOf(dir.path()), before);
        QCOMPARE(entriesOf(dir.filePath(QStringLiteral("taken"))), QStringList{QStringLiteral("inside")});
    }
};

QTEST_MAIN(TestPipedAtomicWrite)
#include "tst_pipedatomicwrite.moc"
