/*
 * Tests the print surface's layout, scaling, pen and failure rules through RecordingSurface, which
 * records each text, line and circle with its page, position and font, and counts new pages and
 * ended documents. failAt makes the n-th operation of a kind fail. Each test shares one surface
 * and one scripted prompter: init resets both and cleanup fails the test if the prompter was not
 * left clean. Most tests begin with startDocument, which makes the print dialog accept. The worked
 * numbers use a 10 twips-a-point character (11 in bold), a line of 23 twips a point, and a
 * printable portrait page of 11520 by 16440 twips.
 */
#include "RecordingSurface.h"
#include "ScriptedPrompter.h"

#include <QTest>

using Op = RecordingSurface::Op;
using Advance = PrintSurface::Advance;
using Orientation = PrintSurface::Orientation;
using ScaleMode = PrintSurface::ScaleMode;

// These enums serve as QTest data columns below, which requires them to be declared as metatypes.
Q_DECLARE_METATYPE(PrintSurface::ScaleMode)
Q_DECLARE_METATYPE(PrintSurface::Orientation)

class TestPrintSurface : public QObject {
    Q_OBJECT
private:
    // Scripted answers for the print dialog; the same object is reused by every test.
    ScriptedPrompter prompter;
    RecordingSurface surface;

    // Scripts an accepted printer dialog and requires chooseDevice to report Chosen; the name
    // "Test" is what theDialogSeesTheDocumentName later finds among the names the prompter was
    // given.
    void startDocument() {
        prompter.expectPrinter(true);
        QCOMPARE(surface.chooseDevice(prompter, QStringLiteral("Test")), PrintSurface::Choice::Chosen);
    }

private slots:
    // Runs before each test, so neither scripted answers, recorded drawing nor a failAt setting
    // carries from one test into the next.
    void init() {
        prompter = ScriptedPrompter();
        surface.clear();
    }
    // Runs after each test and fails it, with the prompter's report, when the prompter was not
    // left clean.
    void cleanup() { QVERIFY2(prompter.clean(), qPrintable(prompter.report())); }

    // Where the print position goes after a text, in the font in force.
    void printMovesThePosition_data() {
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Starting at (1000, 500) with "abcd".
        QTest::newRow("keep, 10 pt") << 10.0 << false << true << 1400.0 << 500.0;
        // Bold changes the width only: 4 characters at 12 pt times 11 twips is 528, so x moves
        // from 1000 to 1528.
        QTest::newRow("keep, 12 pt bold") << 12.0 << true << true << 1528.0 << 500.0;
        // NextLine puts x back to 0 and moves y down one line: 10 pt is 230 twips, so 500 becomes
        // 730. At 8 pt the line is 184 (684) and at 9 pt bold 207 (707), so bold leaves the line
        // height alone.
        QTest::newRow("next line, 10 pt") << 10.0 << false << false << 0.0 << 730.0;
        QTest::newRow("next line, 8 pt") << 8.0 << false << false << 0.0 << 684.0;
        QTest::newRow("next line, 9 pt bold") << 9.0 << true << false << 0.0 << 707.0;
    }
    void printMovesThePosition() {
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, keep);
        QFETCH(double, x);
        QFETCH(double, y);
        startDocument();
        surface.setFontSize(size);
        surface.setFontBold(bold);
        surface.setCurrentX(1000);
        surface.setCurrentY(500);
        // The recorded text keeps the position it started at, whichever way the position then
        // moves.
        surface.print(QStringLiteral("abcd"), keep ? Advance::KeepPosition : Advance::NextLine);
        QCOMPARE(surface.currentX(), x);
        QCOMPARE(surface.currentY(), y);
        QCOMPARE(surface.texts.size(), 1);
        QCOMPARE(surface.texts[0].x, 1000.0);
        QCOMPARE(surface.texts[0].y, 500.0);
        QCOMPARE(surface.texts[0].font.size, size);
        QCOMPARE(surface.texts[0].font.bold, bold);
        QCOMPARE(surface.texts[0].font.name, QStringLiteral("arial"));
    }

    void emptyLineAdvancesWithoutDrawing() {
        startDocument();
        surface.setFontSize(9);
        surface.setCurrentX(700);
        // Two empty lines at 9 pt move y down 2 times 207, to 414, and x back to 0, with nothing
        // recorded.
        surface.printLine();
        surface.printLine();
        QCOMPARE(surface.currentX(), 0.0);
        QCOMPARE(surface.currentY(), 414.0);
        QVERIFY(surface.texts.isEmpty());
    }

    // A line that would reach below the page starts a new page at its top, at the same x;
    // nothing is drawn past the printable height.
    void aLineBelowThePageGoesToTheNextPage() {
        startDocument();
        surface.setFontSize(10); // 230 twips a line: 71 lines a page (16440 / 230 = 71.5)
        for (int i = 0; i < 150; ++i) {
            surface.setCurrentX(1000);
            surface.print(QString::number(i));
        }
        surface.endDoc();
        QCOMPARE(surface.texts.size(), 150);
        QCOMPARE(surface.pageCount(), 3);
        for (const auto& t : surface.texts) {
            // No text may reach below the printable height, whichever page it is on.
            QVERIFY2(t.y + 230 <= 16440, qPrintable(t.text));
            QCOMPARE(t.x, 1000.0);
        }
        QCOMPARE(surface.texts[70].page, 1);
        QCOMPARE(surface.texts[70].y, 70 * 230.0);
        QCOMPARE(surface.texts[71].page, 2);
        QCOMPARE(surface.texts[71].y, 0.0);
        QCOMPARE(surface.texts[141].page, 2);
        QCOMPARE(surface.texts[142].page, 3);
        QCOMPARE(surface.page(), 3);
    }

    void pieceAfterPieceStaysOnOneLineAcrossTheBreak() {
        startDocument();
        // With y at 16340 the first piece cannot fit, so page 2 is opened. The second piece
        // follows KeepPosition on the same line, so it must stay at y = 0 on page 2 and open no
        // further page.
        surface.setCurrentY(16440 - 100);
        surface.setCurrentX(1100);
        surface.print(QStringLiteral("PLAYER"), Advance::KeepPosition);
        surface.setCurrentX(4000);
        surface.print(QStringLiteral("CONTACT NAME"));
        QCOMPARE(surface.texts.size(), 2);
        QCOMPARE(surface.texts[0].page, 2);
        QCOMPARE(surface.texts[0].y, 0.0);
        QCOMPARE(surface.texts[0].x, 1100.0);
        QCOMPARE(surface.texts[1].page, 2);
        QCOMPARE(surface.texts[1].y, 0.0);
    }

    void emptyLinesNeverStartAPage() {
        startDocument();
        // Here printLine moves the position past the page's bottom without calling newPage, so a
        // page is opened only when something is drawn.
        surface.setCurrentY(16400);
        surface.printLine();
        surface.printLine();
        QCOMPARE(surface.newPages, 0);
        QCOMPARE(surface.page(), 1);
    }

    void newPageMovesToTheTopLeft() {
        startDocument();
        surface.setCurrentX(300);
        surface.setCurrentY(900);
        surface.print(QStringLiteral("a"));
        // newPage resets both coordinates, and the next text is drawn at the top of page 2.
        surface.newPage();
        QCOMPARE(surface.currentX(), 0.0);
        QCOMPARE(surface.currentY(), 0.0);
        QCOMPARE(surface.page(), 2);
        surface.print(QStringLiteral("b"));
        QCOMPARE(surface.texts[1].page, 2);
        QCOMPARE(surface.texts[1].y, 0.0);
    }

    void scaleModes_data() {
        QTest::addColumn<ScaleMode>("mode");
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("xInTwips"); // where CurrentX = 100 units lands
        QTest::newRow("twips portrait")
            << ScaleMode::Twips << Orientation::Portrait << 11520.0 << 16440.0 << 100.0;
        QTest::newRow("twips landscape")
            << ScaleMode::Twips << Orientation::Landscape << 16440.0 << 11520.0 << 100.0;
        // Points are 20 twips: 11520 / 20 = 576 and 16440 / 20 = 822, so x = 100 points lands at
        // 2000 twips.
        QTest::newRow("points") << ScaleMode::Points << Orientation::Portrait << 576.0 << 822.0 << 2000.0;
        // 300 dots an inch against 1440 twips an inch: 11520 * 300 / 1440 = 2400, 16440 gives
        // 3425, and 100 pixels is 480 twips.
        QTest::newRow("pixels at 300 dpi")
            << ScaleMode::Pixels << Orientation::Portrait << 2400.0 << 3425.0 << 480.0;
    }
    void scaleModes() {
        QFETCH(ScaleMode, mode);
        QFETCH(Orientation, orientation);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, xInTwips);
        startDocument();
        surface.setOrientation(orientation);
        surface.setScaleMode(mode);
        QCOMPARE(surface.scaleWidth(), width);
        QCOMPARE(surface.scaleHeight(), height);
        surface.setCurrentX(100);
        surface.print(QStringLiteral("x"));
        QCOMPARE(surface.texts[0].x, xInTwips);
        // The text width follows the scale as well: 10 pt, one character = 100 twips.
        // Widths follow the scale as well: one 10 pt character is 100 twips.
        QCOMPARE(surface.textWidth(QStringLiteral("x")), 100.0 * 100.0 / xInTwips);
        // Both ends of the line are scaled the same way as text positions.
        surface.line(QPointF(0, 0), QPointF(100, 100));
        QCOMPARE(surface.lines[0].to, QPointF(xInTwips, xInTwips));
        // So do circles, their radius included.
        surface.circle(QPointF(100, 50), 10);
        QCOMPARE(surface.circles[0].centre, QPointF(xInTwips, xInTwips / 2));
        QCOMPARE(surface.circles[0].radius, xInTwips / 10);
    }

    // The pen draws lines and circles; each keeps the width in force when it was drawn,
    // and a new document starts with the thinnest pen.
    void thePenWidth() {
        startDocument();
        surface.line(QPointF(0, 0), QPointF(10, 0));
        surface.setDrawWidth(3);
        // The colour is given as 0xRRGGBB and is recorded with the line.
        surface.line(QPointF(0, 0), QPointF(10, 0), 0xFF0000);
        surface.circle(QPointF(5, 5), 2);
        surface.setDrawWidth(0); // no pen is thinner than a dot
        surface.circle(QPointF(5, 5), 3);
        QCOMPARE(surface.lines.size(), 2);
        QCOMPARE(surface.lines[0].width, 1);
        QCOMPARE(surface.lines[1].width, 3);
        QCOMPARE(surface.lines[1].rgb, 0xFF0000u);
        QCOMPARE(surface.circles.size(), 2);
        QCOMPARE(surface.circles[0].width, 3);
        QCOMPARE(surface.circles[1].width, 1);
        // One dot is 4.8 twips, so a pen three dots wide is 14.4 twips.
        QCOMPARE(PrintSurface::TwipsPerDot * 3, 14.4); // 0.72 pt
        surface.setDrawWidth(5);
        // A width set in one document must not reach the next one.
        surface.endDoc();
        startDocument();
        QCOMPARE(surface.drawWidth(), 1);
    }

    void aFailedCircleLatches() {
        startDocument();
        // Only the second circle fails. The first is kept, and once the surface has failed the
        // later line is not drawn, but endDoc still ends the document once.
        surface.failAt(Op::Circle, 2);
        surface.circle(QPointF(1, 1), 1);
        surface.circle(QPointF(2, 2), 1);
        surface.line(QPointF(0, 0), QPointF(1, 1));
        QVERIFY(surface.failed());
        QCOMPARE(surface.circles.size(), 1);
        QVERIFY(surface.lines.isEmpty());
        surface.endDoc();
        QCOMPARE(surface.ends, 1);
    }

    void orientationIsFixedOnceThePageHasBegun() {
        startDocument();
        // Orientation can change up to the first output. begunWith records the orientation the
        // document began with, and later changes are ignored.
        surface.setOrientation(Orientation::Landscape);
        surface.print(QStringLiteral("x"));
        surface.setOrientation(Orientation::Portrait);
        QCOMPARE(surface.orientation(), Orientation::Landscape);
        QCOMPARE(*surface.begunWith, Orientation::Landscape);
        QCOMPARE(surface.scaleWidth(), 16440.0);
    }

    void aNewDocumentStartsFromTheDefaults() {
        startDocument();
        surface.setOrientation(Orientation::Landscape);
        surface.setFontName(QStringLiteral("courier new"));
        surface.setFontSize(9);
        surface.setFontBold(true);
        surface.setFontItalic(true);
        surface.setScaleMode(ScaleMode::Points);
        surface.setCurrentX(30);
        surface.setCurrentY(40);
        // The failure is set up so the test can check that a new document also clears the failed
        // state.
        surface.failAt(Op::Text, 1);
        surface.print(QStringLiteral("x"));
        QVERIFY(surface.failed());
        surface.endDoc();

        startDocument();
        QVERIFY(!surface.failed());
        QCOMPARE(surface.orientation(), Orientation::Portrait);
        QCOMPARE(surface.scaleMode(), ScaleMode::Twips);
        // A default-built Font is the starting font: the name, size, bold and italic set above
        // must not survive.
        QCOMPARE(surface.font(), PrintSurface::Font());
        QCOMPARE(surface.currentX(), 0.0);
        QCOMPARE(surface.currentY(), 0.0);
        QCOMPARE(surface.page(), 1);
    }

    // After a failure nothing more is drawn, but the document is still ended so that what
    // was printed goes out.
    void failuresLatchAndTheDocumentStillEnds_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<int>("texts"); // drawn before the failure
        QTest::addColumn<int>("ends");  // documents ended on the device
        // A failed begin means no document was started, so nothing is drawn and nothing is ended.
        QTest::newRow("begin") << Op::Begin << 0 << 0;
        // Text fails on its second occurrence (see failAt below), so "one" is already drawn. Every
        // other kind fails on its first occurrence.
        QTest::newRow("second text") << Op::Text << 1 << 1;
        QTest::newRow("line") << Op::Line << 2 << 1;
        QTest::newRow("new page") << Op::NewPage << 2 << 1;
        // When the end itself fails, all four texts are drawn, but no end is counted.
        QTest::newRow("end") << Op::End << 4 << 0;
    }
    void failuresLatchAndTheDocumentStillEnds() {
        QFETCH(Op, op);
        QFETCH(int, texts);
        QFETCH(int, ends);
        // failAt is set before the document starts so that the begin itself can fail.
        surface.failAt(op, op == Op::Text ? 2 : 1);
        startDocument();
        surface.print(QStringLiteral("one"));
        surface.print(QStringLiteral("two"));
        surface.line(QPointF(0, 0), QPointF(10, 10));
        surface.newPage();
        surface.print(QStringLiteral("three"));
        surface.print(QStringLiteral("four"));
        surface.endDoc();
        QVERIFY(surface.failed());
        // Only the one failure is recorded: after the latch, later operations are not attempted,
        // so they cannot fail again.
        QCOMPARE(surface.failures, QList<Op>{op});
        QCOMPARE(surface.texts.size(), texts);
        QCOMPARE(surface.ends, ends);
        // A second endDoc after an end or a failure must not end the document again.
        surface.endDoc();
        QCOMPARE(surface.ends, ends); // ended once
    }

    void aCancelledDialogStartsNothing() {
        prompter.expectPrinter(false);
        // A cancelled dialog begins no document, so endDoc afterwards has nothing to end.
        QCOMPARE(surface.chooseDevice(prompter, QStringLiteral("Doc")), PrintSurface::Choice::Cancelled);
        surface.endDoc();
        QVERIFY(!surface.begunWith);
        QCOMPARE(surface.ends, 0);
    }

    void aFailedDialogIsAFailure() {
        // A failure in the dialog itself gives Failed rather than Cancelled, and it latches as any
        // other failure does.
        surface.failAt(Op::Dialog, 1);
        QCOMPARE(surface.chooseDevice(prompter, QStringLiteral("Doc")), PrintSurface::Choice::Failed);
        QVERIFY(surface.failed());
    }

    void theDialogSeesTheDocumentName() {
        startDocument();
        QCOMPARE(prompter.printerDocNames, QStringList{QStringLiteral("Test")});
    }
};

QTEST_MAIN(TestPrintSurface)
#include "tst_printsurface.moc"
