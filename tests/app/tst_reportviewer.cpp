/*
 * Tests the View Reports/Graphs command and the picture viewer it opens. Each test builds a
 * Harness over a fresh program and scripts the file dialog and the message boxes through its
 * prompter. It then runs the command and checks where the chosen file went, what was shown, and
 * what the "ddir" setting in the settings file holds afterwards. Pages handed to the desktop are
 * recorded in the Harness's desktop, so a test can see which paths went to the browser. Files to
 * open are written into a temporary folder kept apart from the reports folder, so a change of
 * reports folder can be seen.
 */
#include "ExpectedTexts.h"
#include "LateFailure.h"
#include "RecordingDesktop.h"
#include "ScriptedPrompter.h"
#include "StandInHelpers.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/HelpWindow.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "app/ReportViewer.h"
#include "common/files/IniFile.h"
#include "common/print/ReportPageFlow.h"
#include "graphs/FrmImage.h"
#include "graphs/Graph.h"
#include "graphs/GraphSave.h"
#include "shell/Help.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

// Program harness with the recording desktop put into the program context and the team name Hawks.
// The checks on htmlPagePath expect a page named after this team.
struct Harness : ProgramHarness {
    // Folder apart from the reports folder where test files and pictures are made. After one of
    // them is opened, the reports folder is expected to become this path with a trailing slash.
    QTemporaryDir elsewhere;

    explicit Harness(TestProgram& p) : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2003, 3, 15), QTime(10, 0)));
        // Opens go to the recording desktop: desktop.files lists each path handed over, and
        // desktop.result sets whether the open reports success.
        ctx->setDesktop(&desktop);
        ctx->state.teamName = QStringLiteral("Hawks");
    }
    // Reads key ddir of section dELTA from the settings file on every call, so each check sees
    // what the command last wrote.
    QString ddir() const {
        return GetIniValue(fx.paths().settingsFile(), QStringLiteral("dELTA"), QStringLiteral("ddir"));
    }
    // A failing QVERIFY in a void helper only returns from the helper; the test goes on but is
    // marked failed.
    void setDdir(const QString& folder) {
        QVERIFY(
            PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"), folder, fx.paths().settingsFile()));
    }
    // Writes the bytes (a single "x" unless given) under the name in the separate folder and
    // returns the full path. The content matters only where a test needs an unreadable picture or
    // a script.
    QString file(const QString& name, const QByteArray& bytes = "x") const {
        const QString path = elsewhere.filePath(name);
        TeamFixture::writeFile(path, bytes);
        return path;
    }
    // Saves a solid green JPEG of the given size, 200 by 120 unless told, so the viewer's label
    // size can be checked against it.
    QString picture(const QString& name, QSize size = QSize(200, 120)) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = elsewhere.filePath(name);
        image.save(path, "JPG");
        return path;
    }
    // Null when the viewer has closed or was never opened; the tests use this to tell whether a
    // file went to the viewer.
    FrmImage* viewer() const { return qobject_cast<FrmImage*>(ctx->registry.find(WindowName::frmimage)); }
    // Runs View Reports/Graphs by showing its registry window. The prompter must already hold the
    // answer for the file dialog.
    void view() { ctx->registry.show(WindowName::ViewReportFile); }
};

// Every entry below a folder, hidden ones too.
QStringList everything(const QString& folder) {
    QStringList out;
    // Hidden and System make dot-files and links count too, and Subdirectories walks the whole
    // tree. The list is sorted so two listings compare equal whatever order the iterator used.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// Message expected for any chosen file that is neither a page nor a JPEG, whether it comes from
// View or from the viewer's Select Graph.
const QString kRefused =
    QStringLiteral("Only saved pages (.htm) and graph images (.jpg) can be opened here.");

} // namespace

class TestReportViewer : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Pages go to the browser, pictures to the viewer, anything else is refused.
    void whatOpensWhere_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opensIn"); // browser, viewer, refused
        // Extensions match without regard to case and .html counts as a page. A name without an
        // extension, or a .desktop entry, is refused.
        QTest::newRow("page") << "Hawks-Schedule.htm"
                              << "browser";
        QTest::newRow("page in capitals") << "OLD.HTM"
                                          << "browser";
        QTest::newRow("html page") << "stats.html"
                                   << "browser";
        QTest::newRow("graph") << "graph.jpg"
                               << "viewer";
        QTest::newRow("graph in capitals") << "GRAPH.JPG"
                                           << "viewer";
        QTest::newRow("script") << "run.sh"
                                << "refused";
        QTest::newRow("no extension") << "Hawks-Schedule"
                                      << "refused";
        QTest::newRow("desktop entry") << "graph.desktop"
                                       << "refused";
    }
    void whatOpensWhere() {
        QFETCH(QString, name);
        QFETCH(QString, opensIn);
        Harness h(program());
        // The reports folder starts as the default, so both the folder the dialog proposes and the
        // later move to the separate folder can be checked.
        h.setDdir(h.fx.paths().defaultReportsFolder());
        // Names ending in jpg, GRAPH.JPG included since the test ignores case, get a real picture;
        // the others get a one-byte file.
        const QString path = name.endsWith(u"jpg", Qt::CaseInsensitive) ? h.picture(name) : h.file(name);
        // The refusal box is queued after the file answer because it can only come once the file
        // has been chosen.
        h.prompter.expectFile(path);
        if (opensIn == u"refused")
            h.prompter.expect(
                {.text = kRefused, .style = 48, .title = QStringLiteral("View Reports/Graphs")});
        h.view();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.prompter.fileQuestions.value(0).caption, QStringLiteral("View htm"));
        QCOMPARE(h.prompter.fileQuestions.value(0).proposed, h.fx.paths().defaultReportsFolder());
        // Only pages reach the desktop; pictures and refused files leave its list empty.
        QCOMPARE(h.desktop.files, opensIn == u"browser" ? QStringList{path} : QStringList{});
        QCOMPARE(h.viewer() != nullptr, opensIn == u"viewer");
        // The folder of a file opened becomes the reports folder; a refusal leaves it.
        QCOMPARE(h.ddir(),
                 opensIn == u"refused" ? h.fx.paths().defaultReportsFolder() : h.elsewhere.path() + u'/');
        if (opensIn == u"viewer") {
            FrmImage* v = h.viewer();
            QCOMPARE(v->windowTitle(), path);
            auto* image = v->findChild<QLabel*>(QStringLiteral("Image1"));
            QCOMPARE(image->size(), QSize(200, 120));
            // The picture is centred across the viewer: in a viewer 400 wide, a 200-wide label
            // sits at x = (400 - 200) / 2 = 100.
            QCOMPARE(image->x(), (v->width() - image->width()) / 2);
            QVERIFY(v->isVisible());
            // Command1 closes the viewer, after which the registry no longer finds it.
            QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            QVERIFY(!h.viewer());
        }
        // Every row, a refusal included, leaves htmlPagePath at the schedule page in the program
        // folder named after the team.
        QCOMPARE(h.ctx->state.htmlPagePath,
                 h.fx.paths().programFolder + QStringLiteral("/Hawks-Schedule.htm"));
    }

    // Cancel leaves the reports folder as the command found it, set or not.
    void cancelChangesNothing_data() {
        QTest::addColumn<QString>("setting");
        QTest::newRow("set") << "/tmp/reports-here/";
        // An empty setting means the key is never written, which covers a missing ddir.
        QTest::newRow("missing") << "";
    }
    void cancelChangesNothing() {
        QFETCH(QString, setting);
        Harness h(program());
        if (!setting.isEmpty()) h.setDdir(setting);
        const QString before = h.ddir();
        // An empty path answers the file dialog as Cancel does.
        h.prompter.expectFile(QString());
        h.view();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ddir(), before);
        QVERIFY(h.desktop.files.isEmpty());
    }

    // A "ddir" that is no absolute path counts as missing, and a stored folder that is not
    // there is not made: each command that opens a dialog in the reports folder opens it
    // in the default one (within the program folder) and creates no other folder,
    // wherever the program was started. Those that store the default store it over a
    // value that counts as missing; an absolute value stays for when it is back.
    void aReportsFolderIsNeverMadeUp_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("value"); // "<tmp>" stands for a temporary folder
        QTest::addColumn<bool>("counts");   // the value counts as a folder
        // Each value is tried with all three commands that open a dialog in the reports folder:
        // View, saving a page and saving a graph.
        for (const char* command : {"view", "page", "graph"}) {
            QTest::addRow("%s, a relative folder", command) << command << "MyReports" << false;
            QTest::addRow("%s, a relative path", command) << command << "My/Reports/" << false;
            // "hom" is no absolute path, so, like the relative forms and the Windows path, it
            // counts as missing.
            QTest::addRow("%s, cut short before its first slash", command) << command << "hom" << false;
            QTest::addRow("%s, a Windows folder", command) << command << "C:\\Reports\\" << false;
            // An absolute path whose folder does not exist still counts as a setting; the command
            // neither makes it nor replaces it.
            QTest::addRow("%s, cut short within the path", command)
                << command << "<tmp>/coach/.local/sh" << true;
        }
    }
    void aReportsFolderIsNeverMadeUp() {
        QFETCH(QString, command);
        QFETCH(QString, value);
        QFETCH(bool, counts);
        Harness h(program());
        // started becomes the working folder, so any folder made from a relative value would land
        // there. tmp holds the absolute value's parent and is listed before and after.
        QTemporaryDir started, tmp;
        value.replace("<tmp>", tmp.path());
        h.setDdir(value);
        const QString before = QDir::currentPath();
        // The working folder is put back before the checks, so a failing check does not leave it
        // inside a temporary folder that is about to be removed.
        QVERIFY(QDir::setCurrent(started.path()));
        const QStringList home = everything(tmp.path());

        QString proposed;
        if (command == u"view") {
            h.prompter.expectFile(QString());
            h.view();
            proposed = h.prompter.fileQuestions.value(0).proposed;
        } else if (command == u"page") {
            h.prompter.expectFile(QString());
            // storeDefaultFolder makes the page save write the default over a value that counts as
            // missing.
            ReportPageFlow::savePage({h.prompter, h.desktop, h.ctx->state, h.fx.paths()}, "Save Page",
                                     "page.htm", "*.htm", [] { return QByteArray("<htm>"); },
                                     {.storeDefaultFolder = true});
            // The saves propose a file path, so only its folder, with a trailing slash added, is
            // compared with the default reports folder.
            proposed = QFileInfo(h.prompter.fileQuestions.value(0).proposed).path() + u'/';
        } else {
            Graph graph;
            h.prompter.expectFile(QString());
            GraphSave::saveGraph(graph, h.prompter, h.fx.paths(), "graph");
            proposed = QFileInfo(h.prompter.fileQuestions.value(0).proposed).path() + u'/';
        }
        QVERIFY(QDir::setCurrent(before));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(proposed, h.fx.paths().defaultReportsFolder());
        QVERIFY(QFileInfo(h.fx.paths().defaultReportsFolder()).isDir());
        QCOMPARE(everything(started.path()), QStringList());
        QCOMPARE(everything(tmp.path()), home);
        // View leaves the setting as it found it. The saves replace a missing value with the
        // default and keep a value that counts.
        QCOMPARE(h.ddir(), counts || command == u"view" ? value : h.fx.paths().defaultReportsFolder());
    }

    void unreadablePictureIsSaid() {
        Harness h(program());
        const QString path = h.file("broken.jpg", "not a picture");
        // The box names the full path of the unreadable picture, and no viewer opens.
        h.prompter.expectFile(path).expect(
            {.text = QStringLiteral("The picture %1 could not be read.").arg(path),
             .style = 48,
             .title = QStringLiteral("View Reports/Graphs")});
        h.view();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(!h.viewer());
        QCOMPARE(h.ddir(), QStringLiteral("600"));
    }

    void pageThatWillNotOpenIsSaid() {
        Harness h(program());
        // With result false, the recording desktop reports the open as failed, so View must show a
        // box naming the file.
        h.desktop.result = false;
        const QString path = h.file("page.htm");
        // With part set, the path only has to appear somewhere in the message.
        h.prompter.expectFile(path).expect({.text = path, .part = true, .style = 48});
        h.view();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // With no web browser on the desktop, xdg-open ends with status 3: View says why the
    // page did not open.
    void pageWithoutABrowserIsSaid() {
        Harness h(program());
        h.ctx->setDesktop(nullptr); // the real one
        StandInHelpers helpers;
        // The xdg-open made here ends with status 3 after printing this text; helpers.arguments
        // later returns what it was called with.
        helpers.add(QStringLiteral("xdg-open"), 3,
                    QStringLiteral("xdg-open: no method available for opening"));
        const QString path = h.file("page.htm");
        h.prompter.expectFile(path).expect(
            {.text = QStringLiteral("The page\n%1\ncould not be opened:\n").arg(path) +
                     ExpectedTexts::noProgramFor("xdg-open", "xdg-open: no method available for opening"),
             .style = 48,
             .title = QStringLiteral("View Reports/Graphs")});
        h.view();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.prompter.shown.last().text.contains(QStringLiteral("no method available")));
        QCOMPARE(helpers.arguments(QStringLiteral("xdg-open")), QStringList{path});
        // No override cursor is left behind once the failure has been told.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The browser fails only after the desktop's wait: View says why then, once, in front
    // of the main window.
    void pageWhoseBrowserFailsLater() {
        Harness h(program());
        // The main window must exist so that the late box has a window to appear in front of.
        MDIForm1* main = h.program.showMainWindow();
        QVERIFY(main);
        const QString path = h.file("page.htm");
        h.prompter.expectFile(path);
        h.view();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.desktop.files, QStringList{path});
        // An empty result means the late failure was told once with this text in front of main;
        // any other result is the reason printed by QVERIFY2.
        const QString failed = failLateInFrontOf(
            h.desktop, h.prompter,
            {.text =
                 QStringLiteral("The page\n%1\ncould not be opened:\nxdg-open ended abnormally.").arg(path),
             .style = 48,
             .title = QStringLiteral("View Reports/Graphs")},
            QStringLiteral("xdg-open ended abnormally."), main);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    // Select Graph in the viewer chooses the same way, graphs first.
    void selectGraphInTheViewer() {
        Harness h(program());
        const QString first = h.picture("first.jpg");
        const QString second = h.picture("second.jpg", QSize(300, 200));
        h.prompter.expectFile(first);
        h.view();
        FrmImage* v = h.viewer();
        QVERIFY(v);
        h.prompter.expectFile(second);
        // Command2 is Select Graph. It opens the dialog again, filtered to JPEG files, and shows
        // the chosen picture in the same viewer.
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.viewer(), v);
        QCOMPARE(v->windowTitle(), second);
        QCOMPARE(v->findChild<QLabel*>(QStringLiteral("Image1"))->size(), QSize(300, 200));
        QCOMPARE(h.prompter.fileQuestions.last().filter, QStringLiteral("Graph Files (*.jpg *.JPG)"));

        // A text file chosen through Select Graph is refused as View refuses it, and the viewer
        // keeps showing the second picture.
        h.prompter.expectFile(h.file("notes.txt")).expect(kRefused);
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(v->windowTitle(), second);
    }

    // One graph after another: red from View Reports/Graphs, blue from another folder
    // with Select Graph; then Cancel, a broken picture and a script change nothing.
    void selectGraphOneAfterAnother() {
        Harness h(program());
        QTemporaryDir other;
        const QString red = h.picture("red.jpg");
        const QString blue = other.filePath(QStringLiteral("blue.jpg"));
        // blue sits in a folder of its own, so the reports folder can be seen to follow it.
        QImage(QSize(300, 200), QImage::Format_RGB32).save(blue, "JPG");
        h.prompter.expectFile(red);
        h.view();
        FrmImage* v = h.viewer();
        QVERIFY(v);
        // QTRY waits for the viewer to become active; focus then starts on Select Graph.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(v));
        auto* select = v->findChild<QPushButton*>(QStringLiteral("Command2"));
        QCOMPARE(QApplication::focusWidget(), select);

        // htmlPagePath is cleared so the check below proves Select Graph sets it again.
        h.ctx->state.htmlPagePath.clear();
        h.prompter.expectFile(blue);
        QTest::mouseClick(select, Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const ScriptedPrompter::FileQuestion asked = h.prompter.fileQuestions.last();
        QCOMPARE(asked.caption, QStringLiteral("View htm"));
        // Opening red made its folder the reports folder, so that is where the dialog now opens.
        QCOMPARE(asked.proposed, h.elsewhere.path() + u'/'); // where red came from
        QCOMPARE(asked.filter, QStringLiteral("Graph Files (*.jpg *.JPG)"));
        QCOMPARE(v->windowTitle(), blue);
        QCOMPARE(h.ddir(), other.path() + u'/');
        QCOMPARE(h.ctx->state.htmlPagePath,
                 h.fx.paths().programFolder + QStringLiteral("/Hawks-Schedule.htm"));
        auto* image = v->findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(image->size(), QSize(300, 200));

        // Cancel: the setting stays as it was, with its trailing "/".
        h.prompter.expectFile(QString());
        QTest::mouseClick(select, Qt::LeftButton);
        QCOMPARE(h.ddir(), other.path() + u'/');

        // A broken picture: said; caption, picture and setting stay.
        const QString broken = h.file("broken.jpg", "not a picture");
        h.prompter.expectFile(broken).expect(
            {.text = QStringLiteral("The picture %1 could not be read.").arg(broken), .style = 48});
        QTest::mouseClick(select, Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(v->windowTitle(), blue);
        QCOMPARE(image->size(), QSize(300, 200));
        QCOMPARE(h.ddir(), other.path() + u'/');

        // A script is refused, never handed on.
        const QString script = h.file("graph.sh", "#!/bin/sh\ntouch \"$0.ran\"\n");
        // The script is made executable; if it ran it would leave a .ran file beside it, so a
        // missing .ran file shows it was never run.
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        h.prompter.expectFile(script).expect({.text = kRefused, .style = 48});
        QTest::mouseClick(select, Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.desktop.files.isEmpty());
        QVERIFY(!QFile::exists(script + QStringLiteral(".ran")));
        QCOMPARE(v->windowTitle(), blue);
        QCOMPARE(h.viewer(), v);
    }

    void f1ShowsTheGraphsHelp() {
        Harness h(program());
        h.prompter.expectFile(h.picture("g.jpg"));
        h.view();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(h.viewer()));
        // F1 in the viewer opens the help window at the Graphs topic.
        QTest::keyClick(h.viewer(), Qt::Key_F1);
        HelpWindow* help = findHelpWindow();
        QVERIFY(help);
        QCOMPARE(help->helpBrowser->source(), QUrl(helpPage(HelpContext::Graphs)));
    }

    void viewerClosesWhenTheUserTurnsAway() {
        Harness h(program());
        // A second top-level window to switch to; activating it should make the viewer close
        // itself.
        QWidget other;
        other.show();
        h.prompter.expectFile(h.picture("g.jpg"));
        h.view();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(h.viewer()));
        other.activateWindow();
        // QTRY because the close follows the change of active window through the event loop.
        QTRY_VERIFY(!h.viewer());
    }
};

QTEST_MAIN(TestReportViewer)
#include "tst_reportviewer.moc"
