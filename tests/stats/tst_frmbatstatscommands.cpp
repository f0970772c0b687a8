// The Stats Manager's Print, Help, graph and Filter buttons, and the game notes panel,
// driven as the coach drives them.
#include "StatsManagerFixture.h"
#include "app/HelpWindow.h"
#include "common/widgets/NotesBox.h"
#include "shell/Help.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

using namespace StatsManagerFixture;

namespace {

// The Stats Manager with stand-ins for the forms it hands over to.
struct Commands : Harness {
    explicit Commands(TestProgram& p, const QList<PlayerRecord>& players = threePlayers())
        : Harness(p, players) {
        StandInForm::registerAs(*ctx, {WindowName::statprint, WindowName::frmGDif, WindowName::playergraph},
                                &log, WindowRegistry::Placement::TopLevel);
        open();
    }
    void click(const char* name) {
        QTest::mouseClick(w<QPushButton>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    QPlainTextEdit* notes() const { return w<QPlainTextEdit>(QStringLiteral("txtGNotes")); }
    QPushButton* notesButton() const { return w<QPushButton>(QStringLiteral("cmdGNotes")); }
    bool notesOpen() const { return shown("txtGNotes"); }
};

} // namespace

class TestFrmBatStatsCommands : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Print saves pending edits without asking, then opens the stat sheet dialog.
    void printSavesFirst() {
        Commands h(program());
        h.choose(1); // Owls: no record yet
        h.type(T4, 0, "2");
        QCOMPARE(h.ctx->state.changesMade, true);
        h.click("cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.prompter.beeps, 0);
        QCOMPARE(h.stored().size(), 3);
        QCOMPARE(h.stored().last().GameId, qint16(7));
        QCOMPARE(h.stored().last().Goals[0], qint16(2));
        QCOMPARE(h.ctx->state.changesMade, false);
        QVERIFY(h.shown("Command4") && !h.shown("Command1"));
        QVERIFY(h.log.contains("open statprint"));
        QVERIFY(h.ctx->registry.find(WindowName::statprint));
    }

    void printWithoutEditsWritesNothing() {
        Commands h(program());
        h.choose(2);
        h.click("cmdPrint");
        QVERIFY(h.log.contains("open statprint"));
        QVERIFY(h.filesUnchanged());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // A value the record cannot hold: the save says so, the edits stay, no stat sheet of
    // numbers that are not stored.
    void printWithARefusedSave() {
        Commands h(program());
        h.choose(2);
        h.type(T16, 0, "1e39");
        h.prompter.expect({.text = QStringLiteral("cannot be stored"),
                           .part = true,
                           .title = QStringLiteral("Game Stats")});
        h.click("cmdPrint");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(!h.log.contains("open statprint"));
        QCOMPARE(h.ctx->state.changesMade, true);
        QCOMPARE(h.cell(T16, 0)->text(), QStringLiteral("1e39"));
        QVERIFY(h.filesUnchanged());
    }

    void helpOpensTheStatsManagersPage() {
        Commands h(program());
        h.choose(2);
        h.click("Command2");
        HelpWindow* help = findHelpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->helpBrowser->source(), QUrl(helpPage(422)));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        help->close();
    }

    // Team Graphs and Player Graphs hand the selector's index to the graph they open.
    void graphButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::newRow("Team Graphs") << "Command5"
                                     << "frmGDif";
        QTest::newRow("Player Graphs") << "cpgraph"
                                       << "playergraph";
    }
    void graphButtons() {
        QFETCH(QString, button);
        QFETCH(QString, form);
        Commands h(program());
        h.choose(3);
        h.click(qPrintable(button));
        QCOMPARE(h.stats->handOver().graphGameIndex(), qint16(3));
        QVERIFY(h.log.contains("open " + form));
    }

    // Filter: the save question, the index Cancel goes back to, the filter in front.
    void filter_data() {
        QTest::addColumn<int>("game");   // selector index before; -1 none
        QTest::addColumn<bool>("edits"); // unsaved edits
        QTest::addColumn<int>("answer");
        QTest::newRow("a game, no edits") << 2 << false << 0;
        QTest::newRow("edits, No") << 2 << true << int(Prompter::No);
        QTest::newRow("edits, Yes") << 2 << true << int(Prompter::Yes);
        QTest::newRow("no game chosen") << -1 << false << 0;
    }
    void filter() {
        QFETCH(int, game);
        QFETCH(bool, edits);
        QFETCH(int, answer);
        Commands h(program());
        if (game >= 0) h.choose(game);
        if (edits) {
            h.type(T4, 1, "4");
            h.expectSaveQuestion(answer);
        }
        h.click("Command6");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.changesMade, false);
        QCOMPARE(h.stats->handOver().filterGameIndex(), qint16(std::max(game, 0)));
        QCOMPARE(h.games()->currentIndex(), 0);
        QCOMPARE(h.stats->filterChosen(), true);
        QWidget* filter = h.ctx->registry.find(WindowName::frmFilter);
        QVERIFY(filter);
        QVERIFY(filter->isVisible());
        const QList<GameStatsRecord> stored = h.stored();
        if (edits && answer == Prompter::Yes)
            QCOMPARE(stored.last().Goals[1], qint16(4));
        else
            QVERIFY(h.filesUnchanged());
        // Apply shows the totals, read-only.
        h.clickInFilter("cmdApply");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.stats->totalsShown());
        QCOMPARE(h.cell(T4, 1)->text(), edits && answer == Prompter::Yes ? QStringLiteral("4") : QString());
        QVERIFY(h.cell(T4, 0)->isReadOnly());
    }

    // The filter works on the Stats Manager's grid: it goes when the Stats Manager goes,
    // whether it was shown or hidden at the time.
    void filterClosesWithTheStatsManager_data() {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden") << true;
    }
    void filterClosesWithTheStatsManager() {
        QFETCH(bool, hidden);
        Commands h(program());
        h.choose(2);
        h.click("Command6");
        QPointer<QWidget> filter = h.filter();
        QVERIFY(filter && filter->isVisible());
        if (hidden) filter->hide();
        QVERIFY(h.ctx->registry.closeForm(h.form));
        QTRY_VERIFY(!h.ctx->registry.find(WindowName::frmBatStats));
        QTRY_VERIFY(!h.filter());
        QTRY_VERIFY(filter.isNull());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // The panel: the button opens and closes it; only typing marks the game changed.
    void notesPanel() {
        Commands h(program());
        h.choose(2);
        QVERIFY(!h.notesOpen() && !h.shown("lblGNotes"));
        QCOMPARE(h.notesButton()->text(), QStringLiteral("Game Notes"));
        h.click("cmdGNotes");
        QVERIFY(h.notesOpen() && h.shown("lblGNotes"));
        QCOMPARE(h.notesButton()->text(), QStringLiteral("Hide Notes"));
        QVERIFY(h.notesButton()->font().bold());
        QCOMPARE(h.notes()->toPlainText(), QStringLiteral("Tight game"));
        QCOMPARE(h.ctx->state.changesMade, false);

        // The grey box lies 90 twips right and 120 lower, behind the notes.
        QWidget* grey = h.w<QWidget>(QStringLiteral("lblGNotes"));
        QCOMPARE(grey->geometry(), h.notes()->geometry().translated(6, 8));
        const QPoint overlap = h.notes()->geometry().bottomRight() - QPoint(2, 2);
        QWidget* top = h.form->childAt(overlap);
        QVERIFY(top == h.notes() || h.notes()->isAncestorOf(top));

        QTest::mouseClick(h.notes()->viewport(), Qt::LeftButton);
        h.notes()->moveCursor(QTextCursor::End);
        QTest::keyClicks(h.notes(), QStringLiteral(", won late"));
        QCOMPARE(h.ctx->state.changesMade, true);
        h.ctx->state.changesMade = false;

        h.click("cmdGNotes");
        QVERIFY(!h.notesOpen() && !h.shown("lblGNotes"));
        QCOMPARE(h.notesButton()->text(), QStringLiteral("Game Notes"));
        QVERIFY(!h.notesButton()->font().bold());
        QCOMPARE(h.ctx->state.changesMade, false);
        QCOMPARE(h.stats->notesText(), QStringLiteral("Tight game, won late"));

        // A double click on the open box closes it; the text stays.
        h.click("cmdGNotes");
        QTest::mouseDClick(h.notes()->viewport(), Qt::LeftButton);
        QVERIFY(!h.notesOpen());
        QCOMPARE(h.notesButton()->text(), QStringLiteral("Game Notes"));
        QCOMPARE(h.stats->notesText(), QStringLiteral("Tight game, won late"));
        QCOMPARE(h.ctx->state.changesMade, false);

        // Another game closes the panel and shows its notes.
        h.click("cmdGNotes");
        h.choose(3);
        QVERIFY(!h.notesOpen());
        QCOMPARE(h.stats->notesText(), QString());
    }

    // Notes with letters the team files cannot hold are refused as on every screen, by
    // either Save and by the close question: what was not saved and the box to change,
    // under the screen's title. Nothing is written; the notes and the window stay.
    void notesTheFilesCannotHoldAreRefused_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("how");
        QTest::newRow("new record") << 1 << "Command1";
        QTest::newRow("stored record") << 2 << "Command4";
        QTest::newRow("closing") << 2 << "close";
    }
    void notesTheFilesCannotHoldAreRefused() {
        QFETCH(int, game);
        QFETCH(QString, how);
        Commands h(program());
        h.choose(game);
        h.click("cmdGNotes");
        h.notes()->selectAll();
        h.notes()->insertPlainText(QStringLiteral("\u03a9mega line \u2192 won"));
        if (how == u"close") h.expectSaveQuestion(Prompter::Yes);
        h.prompter.expect(
            {.text = QStringLiteral("The statistics were not saved.\nThe team files cannot hold these "
                                    "characters:\nGame Notes: \u03a9 \u2192\nChange them in that box "
                                    "and save again."),
             .style = Prompter::Exclamation,
             .title = QStringLiteral("Game Stats"),
             .beep = true});
        if (how == u"close")
            QVERIFY(!h.ctx->registry.close(WindowName::frmBatStats));
        else
            h.click(qPrintable(how));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.filesUnchanged());
        QCOMPARE(h.notes()->toPlainText(), QStringLiteral("\u03a9mega line \u2192 won"));
        QCOMPARE(h.ctx->state.changesMade, true);
        QVERIFY(h.ctx->registry.find(WindowName::frmBatStats));
    }

    // With a full roster the open notes lie over grid rows and their captions: they are in
    // front, with their grey box, and take the clicks and the keys there.
    void notesInFrontOfTheGrid() {
        Commands h(program(), manyPlayers(25));
        h.choose(2);
        h.click("cmdGNotes");
        QPlainTextEdit* notes = h.notes();
        QWidget* grey = h.w<QWidget>(QStringLiteral("lblGNotes"));
        const QRect box = notes->geometry();
        QVERIFY(h.form->childAt(box.center()) != h.form); // something of the grid is under it
        const QPoint overCaptions(box.left() + 20, box.center().y());
        const QPoint overCells(h.cell(T4, 20)->geometry().center().x(), box.top() + 10);
        for (const QPoint& p : {box.center(), overCaptions, overCells}) {
            QWidget* at = h.form->childAt(p);
            QVERIFY2(at == notes || notes->isAncestorOf(at), qPrintable(at->objectName()));
        }
        // The grey box's edge beside the notes, over the cells, shows the grey box.
        const QPoint shadow(box.right() + 3, box.center().y());
        QCOMPARE(h.form->childAt(shadow), grey);

        QWidget* at = h.form->childAt(box.center());
        QTest::mouseClick(at, Qt::LeftButton, {}, at->mapFrom(h.form, box.center()));
        QCOMPARE(QApplication::focusWidget(), notes);
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" and a late goal"));
        QCOMPARE(h.stats->notesText(), QStringLiteral("Tight game and a late goal"));
    }

    // At most 600 characters, typed or pasted; a line break counts as two, as it is stored.
    void notesLimit_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        const QString a599(599, u'a');
        QTest::newRow("600 fit") << QString(600, u'a') << QString(600, u'a');
        QTest::newRow("650 cut to 600") << QString(650, u'b') << QString(600, u'b');
        QTest::newRow("a line break counts as two") << a599 + QStringLiteral("\nx") << a599;
        QTest::newRow("lines") << QStringLiteral("one\ntwo") << QStringLiteral("one\ntwo");
    }
    void notesLimit() {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        Commands h(program());
        h.choose(1);
        h.click("cmdGNotes");
        QTest::mouseClick(h.notes()->viewport(), Qt::LeftButton);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(h.notes(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h.notes()->toPlainText(), kept);
        QCOMPARE(h.prompter.beeps, pasted == kept ? 0 : 1);
        // Typing at the limit adds nothing.
        if (NotesBox::storedLength(kept) == 600) {
            QTest::keyClicks(h.notes(), QStringLiteral("z"));
            QCOMPARE(h.notes()->toPlainText(), kept);
        }
    }

    // Notes alone make a game worth saving.
    void notesOnlyGameIsSaved() {
        Commands h(program());
        h.choose(1); // no record yet
        h.click("cmdGNotes");
        QTest::mouseClick(h.notes()->viewport(), Qt::LeftButton);
        QTest::keyClicks(h.notes(), QStringLiteral("Snow storm"));
        QTest::keyClick(h.notes(), Qt::Key_Return);
        QTest::keyClicks(h.notes(), QStringLiteral("Bus late"));
        h.click("Command1");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const GameStatsRecord saved = h.stored().last();
        QCOMPARE(saved.GameId, qint16(7));
        QCOMPARE(RecordText::trimBlanks(saved.GameNotes.text()), QStringLiteral("Snow storm\r\nBus late"));
        QCOMPARE(h.ctx->state.changesMade, false);
    }
};

QTEST_MAIN(TestFrmBatStatsCommands)
#include "tst_frmbatstatscommands.moc"
