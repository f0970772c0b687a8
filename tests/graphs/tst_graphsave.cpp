// Saving a graph: the folder, the dialog's proposal, the extension rule and the messages,
// with each file read back.
#include "ScriptedPrompter.h"
#include "common/files/IniFile.h"
#include "graphs/Graph.h"
#include "graphs/GraphSave.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a program and config folder pair inside a temporary directory and a two-point graph whose
// title has a '#' and doubled blanks, so each test starts from the same graph and can trace that
// title into the proposal and the file name.
struct Fixture {
    QTemporaryDir dir;
    AppPaths paths{dir.filePath(QStringLiteral("prog")), dir.filePath(QStringLiteral("config"))};
    ScriptedPrompter prompter;
    Graph graph;
    Fixture() {
        // The folders must exist before the settings file is read or written through
        // paths.settingsFile().
        paths.ensureFolders();
        graph.setPointCount(2);
        graph.setCurrentPoint(1);
        graph.setPointValue(3);
        graph.setChartTitle(QStringLiteral("Points for #12  Ann  Lee"));
    }
    // Reads the stored graph folder straight from the settings file, so the tests see what
    // graphFolder persisted and not only what it returned.
    QString ddir() const {
        return GetIniValue(paths.settingsFile(), QStringLiteral("dELTA"), QStringLiteral("ddir"));
    }
    void setDdir(const QString& folder) {
        // A failed write is recorded as a test failure; QVERIFY returns from this helper only, so
        // the calling test goes on.
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"), folder, paths.settingsFile()));
    }
};

// Returns the first n bytes of a file, or an empty array when it cannot be opened, so a missing
// file fails a startsWith check against any non-empty magic.
QByteArray head(const QString& path, int n) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

} // namespace

class TestGraphSave : public QObject {
    Q_OBJECT
private slots:
    void names_data() {
        QTest::addColumn<QString>("answer");  // relative to the graph folder; "" = the proposal
        QTest::addColumn<QString>("written"); // relative to the graph folder; "" = none
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<int>("outcome");
        // Each row is one answer to the save dialog: the path the dialog returns, the file
        // expected on disk, the bytes that file must start with, and the outcome compared as an
        // int. Accepted extensions match in any case; png and jpeg are refused with a message and
        // nothing is written.
        const int saved = int(GraphSave::Outcome::Saved), refused = int(GraphSave::Outcome::Refused);
        QTest::newRow("proposal") << ""
                                  << "Points for #12  Ann  Lee.jpg" << QByteArray("\xFF\xD8\xFF", 3) << saved;
        QTest::newRow("JPG") << "g.JPG"
                             << "g.JPG" << QByteArray("\xFF\xD8\xFF", 3) << saved;
        QTest::newRow("jpg") << "g.jpg"
                             << "g.jpg" << QByteArray("\xFF\xD8\xFF", 3) << saved;
        QTest::newRow("Jpg") << "g.Jpg"
                             << "g.Jpg" << QByteArray("\xFF\xD8\xFF", 3) << saved;
        QTest::newRow("bmp") << "g.bmp"
                             << "g.bmp" << QByteArray("BM") << saved;
        QTest::newRow("gif") << "g.gif"
                             << "g.gif" << QByteArray("GIF8") << saved;
        QTest::newRow("wmf") << "g.wmf"
                             << "g.wmf" << QByteArray("\xD7\xCD\xC6\x9A", 4) << saved;
        // The dot belongs to the folder name, so the answer has no extension and .jpg is appended,
        // giving points.jpg inside my.graphs.
        QTest::newRow("dot in a folder") << "my.graphs/points"
                                         << "my.graphs/points.jpg" << QByteArray("\xFF\xD8\xFF", 3) << saved;
        QTest::newRow("png") << "g.png"
                             << "" << QByteArray() << refused;
        QTest::newRow("jpeg") << "g.jpeg"
                              << "" << QByteArray() << refused;
    }
    void names() {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(QByteArray, magic);
        QFETCH(int, outcome);
        Fixture f;
        const QString folder = f.paths.defaultReportsFolder();
        // The subfolder exists beforehand so the folder row has somewhere to write; being a
        // directory, it does not show in the Files-only listing checked for refused rows.
        QDir().mkpath(folder + QStringLiteral("my.graphs"));
        // An empty answer replays the dialog's own proposal; any other answer is an absolute path
        // under the graph folder.
        f.prompter.expectFile(answer.isEmpty() ? ScriptedPrompter::kProposal : folder + answer);
        // A refused row must also get exactly one warning with this text, style and title; clean()
        // below fails on any prompt that was not scripted or was not matched.
        if (outcome == int(GraphSave::Outcome::Refused))
            f.prompter.expect(
                {.text = QStringLiteral("Graphs can be saved as .wmf, .bmp, .jpg or .gif files."),
                 .style = 48,
                 .title = QStringLiteral("Save Graph")});
        const GraphSave::Result r = GraphSave::saveGraph(f.graph, f.prompter, f.paths, f.graph.chartTitle());
        QVERIFY2(f.prompter.clean(), qPrintable(f.prompter.report()));
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(f.prompter.fileQuestions.size(), 1);
        // The proposal is the graph folder plus the title as given, with no extension, and the
        // only filter offered is jpg.
        QCOMPARE(f.prompter.fileQuestions[0].proposed, folder + QStringLiteral("Points for #12  Ann  Lee"));
        QCOMPARE(f.prompter.fileQuestions[0].filter, QStringLiteral("JPG - JPEG (*.jpg)"));
        if (written.isEmpty()) {
            // A refused name leaves no file at all in the folder.
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
            return;
        }
        QCOMPARE(r.path, folder + written);
        // The leading bytes show that the extension chose the format and not only the name.
        QVERIFY(head(r.path, 4).startsWith(magic));
        // The wmf row is checked by its bytes only; every other file must also decode to this
        // pixel size.
        if (!written.endsWith(QStringLiteral("wmf"), Qt::CaseInsensitive))
            QCOMPARE(QImageReader(r.path).size(), QSize(761, 473));
        // Title and size are the caller's business: untouched here.
        QCOMPARE(f.graph.chartTitle(), QStringLiteral("Points for #12  Ann  Lee"));
        QCOMPARE(f.graph.textScale(), 100);
    }

    void folderSetting() {
        Fixture f;
        // Before any call the setting reads 600, which graphFolder treats as no usable folder.
        QCOMPARE(f.ddir(), QStringLiteral("600"));
        // Missing: the reports folder is stored and created.
        const QString reports = GraphSave::graphFolder(f.paths);
        QCOMPARE(reports, f.paths.defaultReportsFolder());
        QCOMPARE(f.ddir(), reports);
        QVERIFY(QDir(reports).exists());
        // A stored folder that is gone (a stick pulled) is not made again: the reports
        // folder is used, and the setting stays for when it is back.
        const QString other = f.dir.filePath(QStringLiteral("elsewhere/graphs/"));
        // Points the setting at a folder that does not exist yet.
        f.setDdir(other);
        QCOMPARE(GraphSave::graphFolder(f.paths), reports);
        QVERIFY(!QFileInfo::exists(f.dir.filePath(QStringLiteral("elsewhere"))));
        QCOMPARE(f.ddir(), other);
        // Once the folder exists, the same stored setting is honoured again without having been
        // rewritten.
        QVERIFY(QDir().mkpath(other));
        QCOMPARE(GraphSave::graphFolder(f.paths), other);
        // Saving somewhere else does not move the setting: two saves open the same folder.
        const QString third = f.dir.filePath(QStringLiteral("third"));
        QDir().mkpath(third);
        // The first save is answered with a file in a third folder and the second is cancelled;
        // both proposals must still start in the stored folder.
        f.prompter.expectFile(third + QStringLiteral("/a.bmp")).expectFile(QString());
        GraphSave::saveGraph(f.graph, f.prompter, f.paths, QStringLiteral("x"));
        GraphSave::saveGraph(f.graph, f.prompter, f.paths, QStringLiteral("x"));
        QVERIFY2(f.prompter.clean(), qPrintable(f.prompter.report()));
        QCOMPARE(f.prompter.fileQuestions[0].proposed, other + QStringLiteral("x"));
        QCOMPARE(f.prompter.fileQuestions[1].proposed, other + QStringLiteral("x"));
        QCOMPARE(f.ddir(), other);
    }

    // The slash in the title would name a subfolder; it becomes a hyphen, so the file lands
    // directly in the reports folder.
    void proposalNamesNoFolder() {
        Fixture f;
        f.prompter.expectFile(ScriptedPrompter::kProposal);
        const GraphSave::Result r = GraphSave::saveGraph(f.graph, f.prompter, f.paths,
                                                         QStringLiteral("Plus/Minus for #12  Ann  Lee"));
        QCOMPARE(r.path, f.paths.defaultReportsFolder() + QStringLiteral("Plus-Minus for #12  Ann  Lee.jpg"));
        QVERIFY(QFile::exists(r.path));
    }

    void cancelWritesNothing() {
        Fixture f;
        // A null answer is how the scripted dialog cancels.
        f.prompter.expectFile(QString());
        const GraphSave::Result r = GraphSave::saveGraph(f.graph, f.prompter, f.paths, QStringLiteral("x"));
        QVERIFY2(f.prompter.clean(), qPrintable(f.prompter.report()));
        QCOMPARE(int(r.outcome), int(GraphSave::Outcome::Cancelled));
        QCOMPARE(QDir(f.paths.defaultReportsFolder()).entryList(QDir::Files), QStringList());
    }

    // The proposal x has no extension, so the dialog cannot know that x.jpg exists; the save
    // itself must ask once .jpg is added. No keeps the old bytes, Yes replaces them with a jpg.
    void addedExtensionAsksBeforeReplacing() {
        Fixture f;
        const QString target = f.paths.defaultReportsFolder() + QStringLiteral("x.jpg");
        QDir().mkpath(f.paths.defaultReportsFolder());
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The text is matched as a part of the message, and the answer No must leave the old file
        // in place.
        f.prompter.expectFile(ScriptedPrompter::kProposal)
            .expect({.text = QStringLiteral("already exists"),
                     .part = true,
                     .style = 4 + 48,
                     .title = QStringLiteral("Save Graph"),
                     .answer = Prompter::No});
        GraphSave::saveGraph(f.graph, f.prompter, f.paths, QStringLiteral("x"));
        QVERIFY2(f.prompter.clean(), qPrintable(f.prompter.report()));
        // head may read up to 10 bytes but the old file has three, so an exact compare shows it
        // was not touched.
        QCOMPARE(head(target, 10), QByteArray("old"));
        f.prompter.expectFile(ScriptedPrompter::kProposal)
            .expect(QStringLiteral("already exists"), Prompter::Yes);
        QCOMPARE(int(GraphSave::saveGraph(f.graph, f.prompter, f.paths, QStringLiteral("x")).outcome),
                 int(GraphSave::Outcome::Saved));
        QVERIFY(head(target, 3).startsWith("\xFF\xD8\xFF"));
    }

    void failedWriteSaysWhy() {
        Fixture f;
        // A plain file stands where the answer expects a folder, so writing blocker/g.gif has to
        // fail.
        const QString blocker = f.dir.filePath(QStringLiteral("blocker"));
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        // Only the start of the critical message is fixed: the sentence, then the file name; the
        // reason after it comes from the system.
        f.prompter.expectFile(blocker + QStringLiteral("/g.gif"))
            .expect({.text = QStringLiteral("The graph could not be saved.\ng.gif: "),
                     .part = true,
                     .style = Prompter::Critical,
                     .title = QStringLiteral("Save Graph")});
        const GraphSave::Result r = GraphSave::saveGraph(f.graph, f.prompter, f.paths, QStringLiteral("x"));
        QVERIFY2(f.prompter.clean(), qPrintable(f.prompter.report()));
        QCOMPARE(int(r.outcome), int(GraphSave::Outcome::Failed));
    }
};

QTEST_MAIN(TestGraphSave)
#include "tst_graphsave.moc"
