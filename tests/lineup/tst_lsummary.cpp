// The lineup summary driven from the Lineup Manager: View Summary with and without
// unsaved edits, the rows it lists, raising an open summary, and Close handing back to
// the Lineup Manager, which reloads its game.
#include "LineupHarness.h"
#include "LineupPlayers.h"
#include "lineup/FrmLSummary.h"
#include "shell/Help.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMdiSubWindow>

namespace {

using namespace LineupPlayers;
using namespace LineupTesting;

// Issue 14's story after its power-play save: Ann at Center on line 1, Cy in goal on
// every line, Bob at Right Defence on the power play.
QList<LineRecord> exampleLines() {
    QList<LineRecord> lines;
    for (int n = 1; n <= 6; ++n) {
        LineRecord r;
        r.GameId = 7;
        r.LineNumber = qint16(n);
        // The player ids run 3, 1, 2 against bench slots 1, 2, 3, so the ids do not follow the
        // order in which the rows are expected.
        const qint16 ids[3] = {3, 1, 2};
        for (int j = 0; j < 3; ++j) {
            // Each pass builds the three-name list and takes its j-th entry, so slots 1, 2 and 3
            // get the first, second and third name in turn.
            r.BenchText[j + 1].set(QStringList{Ann, Bob, Cy}[j]);
            r.PlayerIds[j + 1] = ids[j];
        }
        // Slot 3 is Go on every line, which gives the third row Go in all six columns.
        r.BenchPos[3].set(QStringLiteral("Go"));
        if (n == 1) r.BenchPos[1].set(QStringLiteral("Ce"));
        if (n == 5) r.BenchPos[2].set(QStringLiteral("RD"));
        lines.append(r);
    }
    return lines;
}

// Each row is the name, blanks up to the codes, then six two-letter codes two blanks apart, with
// "--" for a line without a position, padded to 100 characters. For the third row 8 + 22 puts the
// codes at column 30, where unsavedEditsAndTheSummary reads them with mid(30, 22).
QStringList exampleRows() {
    return {
        (Ann + QString(18, u' ') + "Ce  --  --  --  --  --").leftJustified(100, u' '),
        (Bob + QString(17, u' ') + "--  --  --  --  RD  --").leftJustified(100, u' '),
        (QStringLiteral("Cy  Nash") + QString(22, u' ') + "Go  Go  Go  Go  Go  Go").leftJustified(100, u' ')};
}

// Reads the rows of the summary's Lst1 list from top to bottom, as they are shown.
QStringList listed(const FrmLSummary* summary) {
    const auto* list = summary->findChild<QListWidget*>(QStringLiteral("Lst1"));
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// The Lineup Manager harness with three players and one game, 7. The lineup file of that game is
// written before any window opens, so both windows read exampleLines.
struct SummaryHarness : Harness {
    explicit SummaryHarness(TestProgram& p)
        : Harness(p, threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks", true)}) {
        TeamFixture::writeFile(lineupPath(7), TeamFixture::bytesOf(exampleLines()));
    }
    // Gives null while no summary is registered. qobject_cast also gives null if the registered
    // window is not an FrmLSummary.
    FrmLSummary* summary() const {
        return qobject_cast<FrmLSummary*>(ctx->registry.find(WindowName::frmLSummary));
    }
    // Stops the whole run with the control's name rather than hand back null, so a renamed control
    // is reported by name and not by a crash further on.
    QWidget* summaryControl(const QString& name) const {
        QWidget* found = summary()->findChild<QWidget*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    // An MDI form's parent widget is its QMdiSubWindow. For a form shown on its own the cast gives
    // null, which theSummaryOfAGame checks against.
    QMdiSubWindow* frameOf(QWidget* form) const { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }
    void clickInSummary(const QString& name) {
        QTest::mouseClick(qobject_cast<QPushButton*>(summaryControl(name)), Qt::LeftButton);
    }
};

} // namespace

class TestLSummary : public WidgetTest {
    Q_OBJECT
private slots:
    // Command4 on the Lineup Manager opens the summary. With no unsaved edits it opens at once,
    // without a question.
    void theSummaryOfAGame() {
        SummaryHarness h(program());
        QVERIFY(h.openInMainWindow());
        h.choose(0);
        h.click("Command4");
        FrmLSummary* summary = h.summary();
        QVERIFY(summary);
        QVERIFY(h.frameOf(summary));
        QCOMPARE(summary->windowTitle(), QStringLiteral("Lineup Summary"));
        // The game text, date and time are kept in the shared state as well as shown in labels l2
        // and l3.
        QCOMPARE(h.ctx->state.summaryGameText, h.combo()->currentText());
        QCOMPARE(h.ctx->state.summaryDate, QStringLiteral("Jan. 10, 2026"));
        QCOMPARE(h.ctx->state.summaryTime, QStringLiteral("7:30 PM"));
        QCOMPARE(qobject_cast<QLabel*>(h.summaryControl("l2"))->text(), h.combo()->currentText());
        QCOMPARE(qobject_cast<QLabel*>(h.summaryControl("l3"))->text(),
                 QStringLiteral("Jan. 10, 2026 at 7:30 PM"));
        // The list and summaryRows() hold the same rows, the ones printingFromTheSummary finds in
        // both printouts.
        QCOMPARE(listed(summary), exampleRows());
        QCOMPARE(summary->summaryRows(), exampleRows());
        // The Lineup Manager's screen stays the one Help and the menus know.
        QCOMPARE(h.ctx->state.helpContext, qint16(HelpContext::LineupManager));
        QCOMPARE(h.ctx->state.activeManager, qint16(TeamState::LineupManager));
        QCOMPARE(h.ctx->state.changesMade, false);

        // The design's captions and places.
        const QList<std::pair<QString, QString>> captions = {
            {"Label39", "Lines"}, {"Label38", " #       Player    "},
            {"l1(1)", "1st"},     {"l1(2)", "2nd"},
            {"l1(3)", "3rd"},     {"l1(4)", "4th"},
            {"l1(5)", "PP"},      {"l1(6)", "SH"}};
        for (const auto& [name, caption] : captions)
            QCOMPARE(qobject_cast<QLabel*>(h.summaryControl(name))->text(), caption);
        for (const auto& [name, caption] : QList<std::pair<QString, QString>>{
                 {"Command3", "Print Player List"}, {"Command1", "Print Lineup"}, {"Command2", "Close"}})
            QCOMPARE(qobject_cast<QPushButton*>(h.summaryControl(name))->text(), caption);
        // Pixel geometry from the design: the list, the last caption and the window's minimum
        // size.
        QCOMPARE(h.summaryControl("Lst1")->geometry(), QRect(148, 72, 455, 324));
        QCOMPARE(h.summaryControl("l1(6)")->geometry(), QRect(544, 58, 25, 13));
        QCOMPARE(summary->minimumSize(), QSize(714, 482));
        // A fixed-pitch font is what lines the padded codes up under the column captions.
        QVERIFY(QFontInfo(h.summaryControl("Lst1")->font()).fixedPitch());
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    // Rows are never sorted: the bench's order, whatever the texts.
    void theRowsKeepTheBenchOrder() {
        // Sweater numbers 9, 1, 5 and last names out of alphabetical order, one of them holding
        // markup. The rows must keep this order.
        Harness h(program(),
                  {numbered("9", "Zed", "Young", 1), numbered("1", "Al", "Adams", 2),
                   numbered("5", "<b>Mo</b>", "Li", 3)},
                  {game(7, QDate(2026, 1, 10), "Hawks")});
        QVERIFY(h.openInMainWindow());
        h.choose(0);
        h.click("Command4");
        auto* summary = qobject_cast<FrmLSummary*>(h.ctx->registry.find(WindowName::frmLSummary));
        const QStringList rows = listed(summary);
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0].startsWith(QStringLiteral("9   Zed  Young ")));
        QVERIFY(rows[1].startsWith(QStringLiteral("1   Al  Adams ")));
        QVERIFY(rows[2].startsWith(QStringLiteral("5   <b>Mo</b>  Li ")));
        // l2 shows the game text as plain text, so tags in it would not be rendered.
        QCOMPARE(qobject_cast<QLabel*>(summary->findChild<QLabel*>(QStringLiteral("l2")))->textFormat(),
                 Qt::PlainText);
    }

    // Under both answers the summary shows the screen's edit. The answers differ only in what
    // reaches the lineup file.
    void unsavedEditsAndTheSummary_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No: shown, not saved") << int(Prompter::No);
        QTest::newRow("Yes: saved first") << int(Prompter::Yes);
    }
    void unsavedEditsAndTheSummary() {
        QFETCH(int, answer);
        SummaryHarness h(program());
        QVERIFY(h.openInMainWindow());
        h.choose(0);
        const QByteArray before = h.lineup(7);
        h.dragPlayer(2, 2); // Bob to Left Wing on line 1
        // The drag has marked the lineup changed, so View Summary asks the save question before it
        // opens.
        h.prompter.expect(saveQuestion(answer));
        h.click("Command4");
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.changesMade, false);
        // The second row's codes from column 30: LW in the first column from the drag, RD in the
        // fifth from the file.
        QCOMPARE(listed(h.summary())[1].mid(30, 22), QStringLiteral("LW  --  --  --  RD  --"));
        if (answer == Prompter::No) {
            // With No, the lineup file stays byte for byte as it was.
            QCOMPARE(h.lineup(7), before);
        } else {
            // With Yes, the edit is written first: the leading 3447 bytes, read as a line record,
            // hold LW in slot 2.
            QCOMPARE(decodeRecord<LineRecord>(h.lineup(7).left(3447)).BenchPos[2].text(),
                     QStringLiteral("LW"));
        }
    }

    // A second View Summary while the summary is open brings that same window forward and keeps
    // its rows. The save question for the new edit is still asked.
    void anOpenSummaryIsOnlyRaised() {
        SummaryHarness h(program());
        QVERIFY(h.openInMainWindow());
        h.choose(0);
        h.click("Command4");
        FrmLSummary* summary = h.summary();
        // Makes the Lineup Manager the active window first, so the check below proves the summary
        // was raised rather than left active.
        h.ctx->mainWindow()->findChild<QMdiArea*>()->setActiveSubWindow(h.frameOf(h.form));
        h.dragPlayer(1, 1); // Ann to Right Wing
        h.prompter.expect(saveQuestion(Prompter::No));
        h.click("Command4");
        QCOMPARE(h.summary(), summary);
        QCOMPARE(h.ctx->mainWindow()->findChild<QMdiArea*>()->activeSubWindow(), h.frameOf(summary));
        QCOMPARE(listed(summary), exampleRows()); // the old rows
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    // Close: the Lineup Manager maximised, the same game and line read again from its file.
    void closeHandsBackToTheLineupManager() {
        // The power-play line is picked and edited, and the edit is refused with No. Close must
        // then read the file again and bring back the stored line.
        SummaryHarness h(program());
        QVERIFY(h.openInMainWindow());
        h.choose(0);
        h.lineButton(4); // the power play
        h.dragPlayer(1, 0);
        h.prompter.expect(saveQuestion(Prompter::No));
        h.click("Command4");
        // The board names the six spots in order Center, Right Wing, Left Wing, Right Defence,
        // Left Defence, Goalie, giving the player where one stands. The dragged player is at
        // Center.
        QCOMPARE(h.board(), Ann + "|Right Wing|Left Wing|" + Bob + "|Left Defence|Cy  Nash");
        h.clickInSummary("Command2");
        QTRY_VERIFY(!h.ctx->registry.find(WindowName::frmLSummary));
        QVERIFY(h.frameOf(h.form)->isMaximized());
        QCOMPARE(h.form->Sinning(), 5);
        // After the reload Center is empty again, because the drag was never saved.
        QCOMPARE(h.board(), "Center|Right Wing|Left Wing|" + Bob + "|Left Defence|Cy  Nash");
        QCOMPARE(h.ctx->state.reloadLineup, false); // the reload has taken it
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    // Close still hands back when the Lineup Manager was closed meanwhile: it is shown again,
    // maximised, with its menu item checked.
    void closeReopensAClosedLineupManager() {
        SummaryHarness h(program());
        QVERIFY(h.openInMainWindow());
        h.choose(0);
        h.click("Command4");
        // Closing the Lineup Manager unchecks its menu item, which Close must check again.
        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        MDIForm1* main = h.ctx->mainWindow();
        QVERIFY(!main->mnuLineup->isChecked());
        h.clickInSummary("Command2");
        auto* manager = qobject_cast<FrmLineup*>(h.ctx->registry.find(WindowName::frmLineup));
        QVERIFY(manager);
        QVERIFY(h.frameOf(manager)->isMaximized());
        QVERIFY(main->mnuLineup->isChecked());
        QVERIFY(!h.ctx->registry.find(WindowName::frmLSummary));
    }

    // The window's own close box only closes it.
    void theCloseBoxOnlyCloses() {
        SummaryHarness h(program());
        QVERIFY(h.openInMainWindow());
        h.choose(0);
        h.click("Command4");
        // Closing through the registry sets no reload and leaves the Lineup Manager's frame
        // unmaximised.
        QVERIFY(h.ctx->registry.close(WindowName::frmLSummary));
        QCOMPARE(h.ctx->state.reloadLineup, false);
        QVERIFY(!h.frameOf(h.form)->isMaximized());
    }

    // Both printouts print the rows as the summary built them, under its captions.
    void printingFromTheSummary() {
        SummaryHarness h(program());
        QVERIFY(h.openInMainWindow());
        h.choose(0);
        h.click("Command4");
        h.dragPlayer(2, 2); // a later edit does not reach the summary
        const QString on = h.combo()->currentText() + " on Jan. 10, 2026 at 7:30 PM";

        // The print dialog is accepted. Command1 prints the lines summary.
        h.prompter.expectPrinter(true);
        h.clickInSummary("Command1");
        QStringList printed = h.surface.strings();
        QCOMPARE(printed[2], "Lineup for " + on);
        // After the two texts before the title come the title, LINES, the column header and the
        // rule, so the three rows start at index 6.
        QCOMPARE(printed.mid(6, 3), exampleRows());
        QCOMPARE(h.surface.ends, 1);

        h.surface.clear();
        h.prompter.expectPrinter(true);
        // Command3 prints the player list.
        h.clickInSummary("Command3");
        printed = h.surface.strings();
        QCOMPARE(printed[2], "Player List for " + on);
        // In the player list the title is text 2, its header text 3, and the rows start at 4.
        QCOMPARE(printed.mid(4, 3), exampleRows());
        // One rule above each of the three rows and one closing rule.
        QCOMPARE(h.surface.lines.size(), 4);

        // Cancel: nothing printed, nothing shown, the arrow back.
        h.surface.clear();
        // The print dialog is refused this time.
        h.prompter.expectPrinter(false);
        h.clickInSummary("Command1");
        QVERIFY(h.surface.texts.isEmpty());
        // No wait cursor is left behind after the cancel.
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }
};

// QTEST_MAIN builds the application object and runs every private slot in turn.
QTEST_MAIN(TestLSummary)
#include "tst_lsummary.moc"
