// The statistics page as the coach makes it: HTML Reports/Graphs > Save/View and the
// e-mail item on the Stats Manager, through the scripted prompter and a recording desktop.
#include "LateFailure.h"
#include "StatsManagerFixture.h"
#include "StatsPageLines.h"
#include "common/files/IniFile.h"
#include "common/text/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

using namespace StatsManagerFixture;
using namespace StatsPageLines;

namespace {

// Text of the single OkOnly box, with an empty title, shown when neither a game nor an applied
// filter is on the grid.
const QString kNoStats = QStringLiteral("No Stats Selected");
// File name proposed for game 2's skater page. Beside the caption "A<B & Co at Eagles  10/12/03"
// and the heading's "Oct. 12, 2003, 7:00 PM", it shows the "PL-" prefix and that '<', '&', '/',
// '.', ',' and ':' are dropped. Tests add the reports folder before it and ".htm" after it.
const QString kSkaterGamePage = QStringLiteral("PL-AB  Co at Eagles  101203  Oct 12 2003 700 PM");

// Adams, Brown as "Zoé Brown", Clark.
QList<PlayerRecord> players() {
    // Brown has an empty number, so her row opens with the name alone. The é lies outside ASCII
    // and must reach the file as the single Windows-1252 byte 0xE9, which gamePageAsProposed
    // checks in the raw bytes.
    return {player("4", "Al", "Adams", 11), player("", QStringLiteral("Zo\u00e9"), "Brown", 12),
            player("30", "Cy", "Clark", 13)};
}

// The page of game 5 in the skater view, line by line; the credit line's stamp is the
// fixed clock's.
QStringList skaterGameFivePage() {
    QStringList p =
        top("Eagles", "AB  Co at Eagles  101203  Oct 12 2003 700 PM",
            "Player stats for A&lt;B &amp; Co at Eagles  10/12/03  Oct. 12, 2003, 7:00 PM", "CREDIT");
    // Goals by period for each side, with zero written as "-" and the total last: 1+2+0+1 = 4 for
    // Eagles and 0+0+3+0 = 3 for the opponent.
    p << scoreTable("Eagles", {"1", "2", "-", "1", "4"}, "A&lt;B &amp; Co", {"-", "-", "3", "-", "3"});
    p << header(kSkaterCodes);
    // Adams's row has 19 values. It matches Brown's and Clark's rows, which are "." followed by 18
    // dashes for a player with nothing recorded in the game.
    p << row("4  Al  Adams", {"3", "2.5", "30", "3", "1", "1", "-", "1", "-", "-", "-", "2", "1", "2", "3",
                              "1", "1.5", "750", "333"});
    QStringList empty(18, QStringLiteral("-"));
    p << row(QStringLiteral("Zo\u00e9  Brown"), QStringList{"."} + empty);
    p << row("30  Cy  Clark", QStringList{"."} + empty);
    // The TOTALS row writes "0" where a player row writes "-", for example the seventh column:
    // Adams "-", TOTALS "0".
    p << row("TOTALS", {"3", "2.5", "30", "3", "1", "1", "0", "1", "0", "0", "0", "2", "1", "2", "3", "1",
                        "1.5", "750", "333"});
    // The column header is written again below the rows, before the table closes.
    p << header(kSkaterCodes) << "</table></center>";
    // The skater view's column definitions follow the table. The closing tags are compared exactly
    // as the page writes them.
    p << StatsPage::definitions(StatView::Skater) << "</body>"
      << "</htm>";
    return p;
}

// A page file as lines, each of which must end in CR LF.
QStringList pageLines(const QString& path) {
    // Reads raw bytes so that line ends can be checked. On a bad ending it returns a one-entry
    // marker list instead of lines, so the line-by-line compare shows the marker as the first
    // difference.
    const QByteArray bytes = TeamFixture::readFile(path);
    if (!bytes.endsWith("\r\n")) return {QStringLiteral("<no CR LF at the end>")};
    QStringList out;
    // chopped(1) drops the final '\n' so that split makes no empty last piece. Each piece must
    // then end in '\r', or the whole page is reported as a marker.
    for (const QByteArray& line : bytes.chopped(1).split('\n')) {
        if (!line.endsWith('\r')) return {QStringLiteral("<a line without CR>")};
        // After the '\r' is cut, the line is decoded as Windows-1252, so byte 0xE9 comes back as
        // é.
        out << Win1252::decode(line.chopped(1));
    }
    return out;
}

// The folder the page dialog last used. It reads kIniMissing until a Save/View or e-mail stores
// it.
QString ddirSetting(const Harness& h) {
    return GetIniValue(h.fx.paths().settingsFile(), QStringLiteral("dELTA"), QStringLiteral("ddir"));
}

void expectNoStats(Harness& h) {
    h.prompter.expect({.text = kNoStats, .style = Prompter::OkOnly, .title = QString()});
}

// The question asked after a page is written, naming the full path with its extension. Yes hands
// the page to the recording desktop (desktop.files); No leaves desktop.files empty.
void expectView(Harness& h, const QString& path, int answer) {
    h.prompter.expect({.text = QStringLiteral("Would you like to view ") + path + u'?',
                       .style = Prompter::YesNo | Prompter::Question,
                       .title = QStringLiteral("View"),
                       .answer = answer});
}

} // namespace

// Each case builds its own Harness. It drives the page through the main window's Save/View
// (mnusshtm) and e-mail (mnuemailsch) actions, or by calling writeHtmlPage on the form directly.
class TestFrmBatStatsPage : public WidgetTest {
    Q_OBJECT
private slots:
    // US English fixes how dates and numbers are formatted, as in "Oct. 12, 2003, 7:00 PM" in the
    // expected headings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // A game's page in the skater view, proposed in the reports folder, accepted as
    // proposed, written byte for byte and opened in the browser.
    void gamePageAsProposed() {
        // The opponent name holds '<' and '&' to test both the HTML escaping and the removal from
        // the file name.
        Harness h(program(), players(), QStringLiteral("A<B & Co"));
        h.open();
        h.choose(2);
        // Confirms that index 2 is the game skaterGameFivePage describes before any page is
        // written.
        QCOMPARE(h.games()->currentText(), QStringLiteral("A<B & Co at Eagles  10/12/03"));
        const QString ddir = h.fx.paths().defaultReportsFolder();
        const QString path = ddir + kSkaterGamePage + QStringLiteral(".htm");
        // kProposal accepts the proposed name unchanged. The proposal has no extension (see the
        // check of q.proposed), so the written path gains ".htm".
        h.prompter.expectFile(ScriptedPrompter::kProposal);
        expectView(h, path, Prompter::Yes);
        h.ctx->existingMainWindow()->mnusshtm->trigger();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));

        // Only one file dialog may be asked for a single Save/View.
        QCOMPARE(h.prompter.fileQuestions.size(), 1);
        const ScriptedPrompter::FileQuestion& q = h.prompter.fileQuestions[0];
        QCOMPARE(q.caption, QStringLiteral("Save Stats As"));
        QCOMPARE(q.proposed, ddir + kSkaterGamePage);
        // The filter text starts with a space, exactly as the dialog receives it.
        QCOMPARE(q.filter, QStringLiteral(" Files (*.htm)"));
        // The written path is remembered; the desktop opened that page alone because the view
        // answer was Yes; "ddir" now holds the reports folder.
        QCOMPARE(h.ctx->state.htmlPagePath, path);
        QCOMPARE(h.desktop.files, QStringList{path});
        QCOMPARE(ddirSetting(h), ddir);

        QStringList lines = pageLines(path);
        QVERIFY(lines.size() > 14);
        // The credit line: the maker's link and the clock's date and time.
        QVERIFY2(lines[14].startsWith(QStringLiteral("<td ALIGN=CENTER><b>Created by <a href=\"")),
                 qPrintable(lines[14]));
        // The stamp comes from the fixture's fixed clock, so the credit line can be checked
        // exactly before it is replaced by "CREDIT".
        QVERIFY2(lines[14].endsWith(QStringLiteral("</a>10/20/03 10:00:00 AM</b></td>")),
                 qPrintable(lines[14]));
        lines[14] = QStringLiteral("CREDIT");
        const QStringList expected = skaterGameFivePage();
        // Lines are compared up to the shorter length first, so a failure names the first
        // differing line; the sizes are compared after.
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());
        // Checks the raw bytes: é written as one byte 0xE9, and the line ending in CR LF.
        QVERIFY(TeamFixture::readFile(path).contains("<td>Zo\xe9  Brown</td>\r\n"));
        // Writing a page leaves the team's data files untouched.
        QVERIFY(h.filesUnchanged());
    }

    // The browser fails only after the desktop's wait: the page is named then, as a failure
    // at once is, in front of the main window.
    void theBrowserFailsLater() {
        Harness h(program(), players(), QStringLiteral("A<B & Co"));
        h.open();
        h.choose(2);
        const QString path = h.fx.paths().defaultReportsFolder() + kSkaterGamePage + QStringLiteral(".htm");
        h.prompter.expectFile(ScriptedPrompter::kProposal);
        expectView(h, path, Prompter::Yes);
        h.ctx->existingMainWindow()->mnusshtm->trigger();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The page has already reached the desktop at this point, so the failure below can only
        // come after the desktop's wait.
        QCOMPARE(h.desktop.files, QStringList{path});
        // An empty result means the box below appeared in front of the main window; otherwise it
        // holds the text QVERIFY2 prints. The box names the page path and then the desktop's
        // reason.
        const QString failed = failLateInFrontOf(
            h.desktop, h.prompter,
            {.text = QStringLiteral("The page\n%1\ncould not be opened:\nxdg-open ended with status 3.")
                         .arg(path),
             .style = Prompter::Exclamation,
             .title = QStringLiteral("View")},
            QStringLiteral("xdg-open ended with status 3."), h.ctx->existingMainWindow());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    // The goalie view proposes "GO-" and writes the goalie columns.
    void gamePageInTheGoalieView() {
        Harness h(program(), threePlayers());
        h.open();
        // The view is set before the game is chosen, so the proposal uses the goalie prefix "GO-".
        h.program.statsEditor().grid().setView(StatView::Goalie);
        h.choose(2);
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("goalies.htm"));
        // The answer already ends in ".htm", so the file is written under exactly this name.
        h.prompter.expectFile(path);
        expectView(h, path, Prompter::No);
        h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // value(0) gives an empty question if no dialog was asked, so the compare fails instead of
        // indexing past the end.
        QCOMPARE(h.prompter.fileQuestions.value(0).proposed,
                 h.fx.paths().defaultReportsFolder() +
                     QStringLiteral("GO-Hawks at Eagles  101203  Oct 12 2003 700 PM"));
        QVERIFY(h.desktop.files.isEmpty());
        const QStringList lines = pageLines(path);
        QVERIFY(lines.contains(QStringLiteral("<td ALIGN=CENTER><b><font size=+1>Goalie stats for Hawks at "
                                              "Eagles  10/12/03  Oct. 12, 2003, 7:00 "
                                              "PM</font></b></td>")));
        // Clark's 17 goalie values. Joining the lines makes the search find the row's lines in
        // sequence, not one by one.
        const QStringList clark = row("30  Cy  Clark", {"3", "60", "2", "-", "-", "1", "10", "9", "8", "-",
                                                        "1", "-", "-", "3", "300", "27", "900"});
        QVERIFY(lines.join(u'\n').contains(clark.join(u'\n')));
        // The goalie header has SV% but no Pts column, which marks the columns as the goalie set.
        QVERIFY(lines.contains(QStringLiteral("<td ALIGN=CENTER><b>SV%<b></td>")));
        QVERIFY(!lines.contains(QStringLiteral("<td ALIGN=CENTER><b>Pts<b></td>")));
        // "ddir" is now the folder the page went to.
        QCOMPARE(ddirSetting(h), elsewhere.path() + u'/');
    }

    // The totals over the filtered games in the goalie view: the filter's description,
    // won/lost/tied with Win%, "Other Teams", the summed goals.
    void totalsPageInTheGoalieView() {
        Harness h(program(), threePlayers());
        h.open();
        // Filter applied first, then view switched, so the totals page is written in the goalie
        // view.
        h.applyFilter();
        h.switchView();
        QVERIFY(h.stats->totalsShown());
        QCOMPARE(h.stats->view(), StatView::Goalie);
        // trimBlanks removes padding from the description before comparison.
        const QString description = RecordText::trimBlanks(h.stats->filterDescription());
        QCOMPARE(description, QStringLiteral("1  Game with All Teams from Oct. 12, 2003 to Oct. 12, 2003"));
        // The file name uses the description with its '.' and ',' dropped: "Oct. 12, 2003" becomes
        // "Oct 12 2003".
        const QString name = QStringLiteral("1  Game with All Teams from Oct 12 2003 to Oct 12 2003");
        const QString path = h.fx.paths().defaultReportsFolder() + "GO-" + name + ".htm";
        h.prompter.expectFile(ScriptedPrompter::kProposal);
        expectView(h, path, Prompter::No);
        h.ctx->existingMainWindow()->mnusshtm->trigger();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));

        QStringList lines = pageLines(path);
        QVERIFY(lines.size() > 14);
        lines[14] = QStringLiteral("CREDIT");
        QStringList expected = top("Eagles", name, "Goalie stats for " + description, "CREDIT");
        // Record over the filtered games: 1 win in 1 game gives Win% 1000.
        expected << "<br>"
                 << "<center><table BORDER=0  WIDTH=\"60%\" >"
                 << "<tr>"
                 << "<td ALIGN=CENTER><font size=+1>Wins 1</font></td>"
                 << "<td ALIGN=CENTER><font size=+1>Losses 0</font></td>"
                 << "<td ALIGN=CENTER><font size=+1>Ties 0</font></td>"
                 << "<td ALIGN=CENTER><font size=+1>Win%  1000</font></td>"
                 << "</table></center>";
        // On the totals page the opponent is "Other Teams" and zeros read "0", where the game page
        // at 378 writes "-".
        expected << scoreTable("Eagles", {"1", "2", "0", "1", "4"}, "Other Teams", {"0", "0", "3", "0", "3"});
        expected << header(kGoalieCodes);
        // Players with no goalie stats get 17 dashes. TOTALS equals Clark's row because he alone
        // has stats in the filtered game.
        const QStringList none(17, QStringLiteral("-"));
        const QStringList clark = {"3", "60", "2", "-", "-", "1",   "10", "9",  "8",
                                   "-", "1",  "-", "-", "3", "300", "27", "900"};
        expected << row("4  Al  Adams", none) << row("Bo  Brown", none) << row("30  Cy  Clark", clark)
                 << row("TOTALS", clark);
        expected << header(kGoalieCodes) << "</table></center>" << StatsPage::definitions(StatView::Goalie)
                 << "</body>"
                 << "</htm>";
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());

        // A game again: its own page, no totals.
        h.choose(2);
        // Choosing a game replaces the totals on the grid.
        QVERIFY(!h.stats->totalsShown());
        QTemporaryDir elsewhere;
        // An answer without an extension; the page is expected as "game.htm".
        h.prompter.expectFile(elsewhere.filePath(QStringLiteral("game")));
        expectView(h, elsewhere.filePath(QStringLiteral("game.htm")), Prompter::No);
        h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const QStringList game = pageLines(elsewhere.filePath(QStringLiteral("game.htm")));
        // A single game's page names its opponent, Hawks, instead of "Other Teams".
        QVERIFY(!game.contains(QStringLiteral("<td><b>Other Teams<b></td>")));
        QVERIFY(game.contains(QStringLiteral("<td><b>Hawks<b></td>")));
    }

    // What the user types in Save As and what is written.
    void savedNames_data() {
        // The rows show the naming rule. ".htm" or ".html", in any case, is kept; anything else
        // gains ".htm". So "a.txt" becomes "a.txt.htm", and "xhtm", which has no dot, becomes
        // "xhtm.htm".
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("a bare name") << "stats"
                                     << "stats.htm";
        QTest::newRow(".htm") << "a.htm"
                              << "a.htm";
        QTest::newRow(".html") << "a.html"
                               << "a.html";
        QTest::newRow("another extension") << "a.txt"
                                           << "a.txt.htm";
        QTest::newRow(".HTM in capitals") << "A.HTM"
                                          << "A.HTM";
        QTest::newRow("a name ending in htm") << "xhtm"
                                              << "xhtm.htm";
    }
    void savedNames() {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(written);
        h.prompter.expectFile(elsewhere.filePath(answer));
        expectView(h, path, Prompter::No);
        h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.htmlPagePath, path);
        // Exactly one file appears in the folder, under the expected name.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{written});
    }

    // ".htm" added after the dialog: the user is asked before a page of that name is replaced.
    void addedExtensionAsksBeforeReplacing_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("replace") << int(Prompter::Yes);
        QTest::newRow("keep") << int(Prompter::No);
    }
    void addedExtensionAsksBeforeReplacing() {
        QFETCH(int, answer);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("a.txt.htm"));
        // A file already sits at the name the code reaches after adding ".htm" to the answer
        // "a.txt".
        TeamFixture::writeFile(path, "old page");
        // The replace question, with the path in native separators, comes only because the
        // extension was added after the dialog.
        h.prompter.expectFile(elsewhere.filePath(QStringLiteral("a.txt")))
            .expect({.text = QDir::toNativeSeparators(path) + QStringLiteral(" already exists."),
                     .part = true,
                     .style = Prompter::YesNo | Prompter::Exclamation,
                     .title = QStringLiteral("Save Stats As"),
                     .answer = answer});
        // The view question follows only when the user lets the old page be replaced.
        if (answer == Prompter::Yes) expectView(h, path, Prompter::No);
        // Preset so the test can show the path being cleared on No and set to the page on Yes.
        h.ctx->state.htmlPagePath = QStringLiteral("old");
        h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The old contents survive only when the user keeps them.
        QCOMPARE(TeamFixture::readFile(path) == "old page", answer == Prompter::No);
        QCOMPARE(h.ctx->state.htmlPagePath, answer == Prompter::Yes ? path : QString());
    }

    // Nothing shown: one box, no dialog, nothing changed.
    void noStatsSelected_data() {
        QTest::addColumn<bool>("filterChosen");
        QTest::newRow("no game chosen") << false;
        QTest::newRow("Game Filter chosen, nothing applied") << true;
    }
    void noStatsSelected() {
        QFETCH(bool, filterChosen);
        Harness h(program(), threePlayers());
        h.open();
        if (filterChosen) {
            // Index 0 is "Game Filter". The hidden "tclick" shows that no filter has been applied
            // yet.
            h.choose(0);
            QVERIFY(!h.shown("tclick"));
        }
        // Preset values that the refused Save/View must leave as they are.
        h.ctx->state.htmlPagePath = QStringLiteral("old");
        h.ctx->state.emailMode = false;
        expectNoStats(h);
        h.ctx->existingMainWindow()->mnusshtm->trigger();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.prompter.fileQuestions.isEmpty());
        QCOMPARE(h.ctx->state.htmlPagePath, QStringLiteral("old"));
        // No dialog was shown, so "ddir" was never written.
        QCOMPARE(ddirSetting(h), kIniMissing);
        // No wait cursor is left behind after the refusal.
        QVERIFY(h.form->cursor().shape() != Qt::WaitCursor);

        // From the e-mail item: the same single box, no e-mail dialog, the page saved earlier not sent.
        if (filterChosen) {
            expectNoStats(h);
            h.ctx->existingMainWindow()->mnuemailsch->trigger();
            QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
            QVERIFY(!h.ctx->registry.find(WindowName::email2));
            // A refused e-mail leaves emailMode false.
            QCOMPARE(h.ctx->state.emailMode, false); // a refused e-mail leaves no mode behind
        }
    }

    // "Game Filter" chosen after a game while the filter is still open: the grid still shows
    // the game, and the page is that game's, named by its caption.
    void gameStillShownUnderTheFilter() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        // Choosing "Game Filter" after a game leaves that game on the grid.
        h.choose(0);
        QCOMPARE(h.games()->currentText(), QStringLiteral("Game Filter"));
        h.prompter.expectFile(ScriptedPrompter::kProposal);
        const QString path = h.fx.paths().defaultReportsFolder() +
                             QStringLiteral("PL-Hawks at Eagles  101203  Oct 12 2003 700 PM.htm");
        expectView(h, path, Prompter::No);
        h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const QStringList lines = pageLines(path);
        QVERIFY(lines.contains(QStringLiteral("<td><b>Hawks<b></td>")));
        QVERIFY(!lines.contains(QStringLiteral("<td><b>Other Teams<b></td>")));
        // Without filter totals, the page has no Wins/Losses table.
        QVERIFY(!lines.join(u'\n').contains(QStringLiteral("Wins ")));
    }

    // "ddir" missing: the default reports folder is stored before the dialog, Cancel too.
    void cancelStoresTheDefaultFolder() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        // "ddir" starts out missing for this case.
        QCOMPARE(ddirSetting(h), kIniMissing);
        h.ctx->state.htmlPagePath = QStringLiteral("old");
        h.ctx->state.emailMode = false;
        // An empty answer is Cancel.
        h.prompter.expectFile(QString());
        h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The default folder was stored before the dialog, so Cancel keeps it. The remembered page
        // is cleared and no file is written.
        QCOMPARE(ddirSetting(h), h.fx.paths().defaultReportsFolder());
        QCOMPARE(h.ctx->state.htmlPagePath, QString());
        QCOMPARE(h.ctx->state.emailMode, false);
        QVERIFY(QDir(h.fx.paths().defaultReportsFolder()).entryList(QDir::Files).isEmpty());
    }

    // The e-mail item: Cancel says "No Stats Selected" and ends e-mail mode, so the next
    // Save/View offers to open its page; a page written opens the e-mail dialog with it.
    void emailThePage() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        MDIForm1* main = h.ctx->existingMainWindow();
        // Cancel in the file dialog opened from the e-mail item, followed by the "No Stats
        // Selected" box.
        h.prompter.expectFile(QString());
        expectNoStats(h);
        main->mnuemailsch->trigger();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(!h.ctx->registry.find(WindowName::email2));
        QCOMPARE(h.ctx->state.emailMode, false);
        // A cancelled e-mail leaves no page path behind.
        QCOMPARE(h.ctx->state.htmlPagePath, QString());

        // Save/View now: the view question, as always.
        QTemporaryDir elsewhere;
        const QString first = elsewhere.filePath(QStringLiteral("first.htm"));
        h.prompter.expectFile(first);
        // After the cancelled e-mail, Save/View still asks the view question, and Yes opens the
        // page.
        expectView(h, first, Prompter::Yes);
        main->mnusshtm->trigger();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.emailMode, false);
        QCOMPARE(h.desktop.files, QStringList{first});
        QVERIFY(!h.ctx->registry.find(WindowName::email2));

        // The e-mail item with a page written: the e-mail dialog in its statistics mode.
        const QString path = elsewhere.filePath(QStringLiteral("mail.htm"));
        h.prompter.expectFile(path);
        // With a file chosen, the e-mail item writes the page and opens the e-mail dialog with no
        // view question.
        main->mnuemailsch->trigger();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.emailMode, false);
        QCOMPARE(h.ctx->state.htmlPagePath, path);
        QVERIFY(QFile::exists(path));
        // Opening the e-mail dialog records the Stats Manager as the active manager.
        QCOMPARE(h.ctx->state.activeManager, qint16(TeamState::StatsManager));
        QWidget* mail = h.ctx->registry.find(WindowName::email2);
        QVERIFY(mail);
        // The e-mail dialog's cmdPrint caption, "email Stats", shows its statistics mode.
        QCOMPARE(mail->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->text(),
                 QStringLiteral("email Stats"));
    }

    // A page that cannot be written is said, and nothing else happens.
    void pageNotWritten_data() {
        QTest::addColumn<bool>("forMail");
        QTest::newRow("Save/View") << false;
        QTest::newRow("e-mail") << true;
    }
    void pageNotWritten() {
        QFETCH(bool, forMail);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        QTemporaryDir elsewhere;
        // A folder stands where the page would go.
        const QString path = elsewhere.filePath(QStringLiteral("page.htm"));
        // A folder made at the page's path makes the write fail.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        // A prior "ddir", to show that a failed write does not replace it.
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"),
                            QStringLiteral("/tmp/pages-before/"), h.fx.paths().settingsFile()));
        h.ctx->state.htmlPagePath = QStringLiteral("old");
        // A Critical box titled "Save Stats As" whose text contains the native path.
        h.prompter.expectFile(path).expect({.text = QDir::toNativeSeparators(path),
                                            .part = true,
                                            .style = Prompter::Critical,
                                            .title = QStringLiteral("Save Stats As")});
        if (forMail)
            h.ctx->existingMainWindow()->mnuemailsch->trigger();
        else
            h.form->writeHtmlPage();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // After the failure, the remembered page is cleared, "ddir" is unchanged, no e-mail dialog
        // opens, nothing reaches the desktop, and the folder is still in place.
        QCOMPARE(h.ctx->state.htmlPagePath, QString());
        QCOMPARE(ddirSetting(h), QStringLiteral("/tmp/pages-before/"));
        QVERIFY(!h.ctx->registry.find(WindowName::email2));
        QVERIFY(h.desktop.files.isEmpty());
        QVERIFY(QFileInfo(path).isDir());
        h.ctx->state.emailMode = false;
    }
};

QTEST_MAIN(TestFrmBatStatsPage)
#include "tst_frmbatstatspage.moc"
