/*
 * Tests PageFrame, which opens a print job through a prompter, prints a header line ("Printed by",
 * the date and the notice) and a centred title on a print surface, and later finishes the
 * document. A RecordingSurface records each text with its position and font and can be made to
 * fail at a chosen call. A ScriptedPrompter answers the printer dialog and receives the failure
 * message box. A FixedClock fixes the date printed in the header. Each test builds a frame, calls
 * begin, then finish or lets the frame go out of scope. The same tests also cover generalDate
 * formatting and reading PrintSettings from the settings file.
 */
#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "TeamFixture.h"
#include "common/files/IniFile.h"
#include "common/print/PageFrame.h"
#include "common/seams/Clock.h"
#include "common/text/GeneralDate.h"

#include <QGuiApplication>
#include <QTest>

#include <memory>

using Op = RecordingSurface::Op;
using Orientation = PrintSurface::Orientation;

Q_DECLARE_METATYPE(PrintSurface::Orientation)
Q_DECLARE_METATYPE(RecordingSurface::Op)

namespace {

// Every frame gets kPhone, and kFailure is the failure message built around it, so the two must
// change together.
const QString kPhone = QStringLiteral("555-0100");
const QString kFailure =
    QStringLiteral("Please set printer to 300 dpi. (High Resolution)\nCall 555-0100 if the problem persists");

// 8 pt: 80 twips a character, 184 a line; 10 pt bold: 110 a character.
constexpr double kHeaderLine = 184;

} // namespace

// The prompter, surface, clock and counter are members shared by every test function and data row,
// so init resets each of them before every run.
class TestPageFrame : public QObject {
    Q_OBJECT
private:
    ScriptedPrompter prompter;
    RecordingSurface surface;
    // At 21:05:07 under the US locale set in initTestCase, the header shows "9:05:07 PM".
    FixedClock clock{QDateTime(QDate(2024, 4, 2), QTime(21, 5, 7))};
    // Counts calls of the callback handed to each frame; every test expects exactly one call,
    // whether begin succeeds, is cancelled or fails.
    int rosterDialogClosed = 0;

    std::unique_ptr<PageFrame> frame(const QString& notice = QStringLiteral(" Notice")) {
        return std::make_unique<PageFrame>(surface, prompter, clock, PrintSettings{notice, kPhone},
                                           [this] { ++rosterDialogClosed; });
    }
    // Scripts the single message box a failure must show; its text has to equal kFailure exactly,
    // with style 0, answer 1 and no beep.
    void expectFailureBox() {
        prompter.expect(
            {.text = kFailure, .style = 0, .title = QStringLiteral("Puckbook"), .answer = 1, .beep = false});
    }
    // True while an open document holds the wait cursor: begin sets it, and finish or the frame's
    // destruction removes it.
    static bool busy() {
        return QGuiApplication::overrideCursor() &&
               QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }

private slots:
    // The expected date strings in these tests are US formats, so the default locale is pinned
    // once for the whole run.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() {
        prompter = ScriptedPrompter();
        surface.clear();
        rosterDialogClosed = 0;
        clock.set(QDateTime(QDate(2024, 4, 2), QTime(21, 5, 7)));
    }
    // Fails a test that left scripted prompts unused, printing the prompter's report, or that left
    // an override cursor set.
    void cleanup() {
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void generalDateFollowsTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("expected");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Germany);
        QTest::newRow("evening, US") << us << QDateTime(QDate(2024, 4, 2), QTime(21, 5, 7))
                                     << QStringLiteral("4/2/24 9:05:07 PM");
        QTest::newRow("morning, US") << us << QDateTime(QDate(2003, 10, 15), QTime(9, 0, 1))
                                     << QStringLiteral("10/15/03 9:00:01 AM");
        // At exactly midnight only the date is shown; the next row shows that half a second still
        // counts as midnight, and the row after that shows one whole second brings back "12:00:01
        // AM".
        QTest::newRow("midnight: the date alone")
            << us << QDateTime(QDate(2024, 4, 2), QTime(0, 0)) << QStringLiteral("4/2/24");
        QTest::newRow("midnight, half a second in: still the date alone")
            << us << QDateTime(QDate(2024, 4, 2), QTime(0, 0, 0, 500)) << QStringLiteral("4/2/24");
        QTest::newRow("a second past midnight")
            << us << QDateTime(QDate(2024, 4, 2), QTime(0, 0, 1)) << QStringLiteral("4/2/24 12:00:01 AM");
        QTest::newRow("German") << de << QDateTime(QDate(2024, 4, 2), QTime(21, 5, 7))
                                << QStringLiteral("02.04.24 21:05:07");
    }
    void generalDateFollowsTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, at);
        QFETCH(QString, expected);
        QCOMPARE(generalDate(at, locale), expected);
    }

    // The header line: "Printed by" with the date at the top left, the notice on the same
    // line ending at 94 % of the width; the title centred below two empty 8 pt lines.
    void headerAndTitle_data() {
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("titleSize");
        QTest::addColumn<double>("width");
        // Widths are in twips: 11520 for portrait and 16440 for landscape.
        QTest::newRow("portrait") << Orientation::Portrait << QStringLiteral("Contact List for  Eagles")
                                  << 10.0 << 11520.0;
        QTest::newRow("landscape") << Orientation::Landscape
                                   << QStringLiteral("Schedule for  Eagles    October 2003") << 10.0
                                   << 16440.0;
        QTest::newRow("blanks around the title")
            << Orientation::Portrait << QStringLiteral("  Schedule for  Eagles   ") << 10.0 << 11520.0;
        QTest::newRow("another size")
            << Orientation::Portrait << QStringLiteral("STAT SHEET") << 14.0 << 11520.0;
    }
    void headerAndTitle() {
        QFETCH(Orientation, orientation);
        QFETCH(QString, title);
        QFETCH(double, titleSize);
        QFETCH(double, width);
        // Scripts the printer dialog to be answered with OK, so begin goes on to print.
        prompter.expectPrinter(true);
        auto f = frame();
        QVERIFY(f->begin(orientation, title, titleSize));
        QVERIFY(busy());
        QCOMPARE(*surface.begunWith, orientation);
        QCOMPARE(surface.texts.size(), 3);

        const auto& printed = surface.texts[0];
        QCOMPARE(printed.text, QStringLiteral("Printed by Puckbook    4/2/24 9:05:07 PM"));
        QCOMPARE(printed.x, 0.0);
        QCOMPARE(printed.y, 0.0);
        QCOMPARE(printed.font, (PrintSurface::Font{QStringLiteral("arial"), 8, false, false}));

        const auto& notice = surface.texts[1];
        QCOMPARE(notice.text, QStringLiteral("\u00a9 Notice"));
        // The notice ends at 94 % of the width, less 80 twips for each of its 8 characters; in
        // portrait that is 10828.8 − 640 = 10188.8.
        QCOMPARE(notice.x, width * 0.94 - 8 * 80.0);
        QCOMPARE(notice.y, 0.0);
        QCOMPARE(notice.font, printed.font);

        const QString trimmed = title.trimmed();
        const auto& t = surface.texts[2];
        QCOMPARE(t.text, trimmed);
        // Centring estimates the width as characters × size × 11 twips; "Contact List for  Eagles"
        // has 24 characters, so 2640 twips and x = (11520 − 2640) / 2 = 4440.
        QCOMPARE(t.x, (width - trimmed.size() * titleSize * 11) / 2);
        // The header line plus two empty 8 pt lines: 3 × 184 = 552.
        QCOMPARE(t.y, 3 * kHeaderLine);
        QCOMPARE(t.font, (PrintSurface::Font{QStringLiteral("arial"), titleSize, true, false}));

        // Ready for the body: left edge, the line below the title, the title font.
        QCOMPARE(surface.currentX(), 0.0);
        // The body starts one title line lower, at size × 23 twips: at 10 pt, 552 + 230 = 782.
        QCOMPARE(surface.currentY(), 3 * kHeaderLine + titleSize * 23);
        QCOMPARE(surface.font(), t.font);
        // The document name keeps the title's surrounding blanks, even though the printed title is
        // trimmed.
        QCOMPARE(surface.documentName, title);

        // finish ends the document once, calls the callback once and clears the wait cursor.
        f->finish();
        QCOMPARE(surface.ends, 1);
        QCOMPARE(rosterDialogClosed, 1);
        QVERIFY(!busy());
    }

    // Asked for, a title wider than the page is printed smaller to fit it, centred by its
    // printed width, at the foot of the title line; past 6 points it is cut with "\u2026".
    // A title that fits is where plain centring puts it. Not asked for, a wide title is
    // centred as it is and runs past both edges.
    void aTitleWithinThePage_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("within");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("shown");
        const QString fits = QStringLiteral("Player Information for  ") + QString(50, u'W');
        const QString wide = QString(120, u'W');    // 13200 twips at 10 pt: 8.7 pt fits
        const QString tooWide = QString(200, u'W'); // 13200 twips even at 6 pt
        QTest::newRow("fits: as it is") << fits << true << 10.0 << fits;
        // 120 W fit 11520 twips at 11520 / 1320 ≈ 8.73 pt, shown as 8.7.
        QTest::newRow("wider: smaller") << wide << true << 8.7 << wide;
        QTest::newRow("far wider: cut at 6 points")
            << tooWide << true << 6.0 << QString(173, u'W') + QChar(0x2026);
        QTest::newRow("not asked: past the edges") << wide << false << 10.0 << wide;
    }
    void aTitleWithinThePage() {
        QFETCH(QString, title);
        QFETCH(bool, within);
        QFETCH(double, size);
        QFETCH(QString, shown);
        prompter.expectPrinter(true);
        auto f = frame();
        f->setTitleWithinPage(within);
        // The blanks around the title test that it is trimmed before it is measured and shrunk.
        QVERIFY(f->begin(Orientation::Portrait, QStringLiteral("  ") + title + QStringLiteral(" "), 10));
        QCOMPARE(surface.texts.size(), 3);
        const auto& t = surface.texts[2];
        QCOMPARE(t.text, shown);
        QCOMPARE(t.font.size, size);
        QCOMPARE(t.font, (PrintSurface::Font{QStringLiteral("arial"), t.font.size, true, false}));
        const double width = RecordingSurface::widthOf(t.font, shown);
        QCOMPARE(t.x, (11520 - width) / 2);
        if (within) QVERIFY(t.x >= 0 && t.x + width <= 11520);
        // A shrunk title sits lower so that its foot meets the full-size line's foot; at 8.7 pt, y
        // = 552 + 230 − 200.1 = 581.9.
        QCOMPARE(t.y, 3 * kHeaderLine + 230 - size * 23);
        // The body starts below the full-size title line, at the left edge, in its font.
        QCOMPARE(surface.currentX(), 0.0);
        // The body starts below the full 10 pt line, whatever size the title was printed at.
        QCOMPARE(surface.currentY(), 3 * kHeaderLine + 230);
        QCOMPARE(surface.font(), (PrintSurface::Font{QStringLiteral("arial"), 10, true, false}));
        f->finish();
    }

    // A printout may ask for fewer (or more) empty lines between the header and the title.
    void emptyLinesAfterTheHeader_data() {
        QTest::addColumn<int>("lines"); // -1: not set
        QTest::addColumn<double>("titleTop");
        // The title's top is (1 + empty lines) × 184: 552 for the default two, and 184 for none.
        QTest::newRow("unset: two") << -1 << 3 * kHeaderLine;
        QTest::newRow("none") << 0 << kHeaderLine;
        QTest::newRow("one") << 1 << 2 * kHeaderLine;
        QTest::newRow("four") << 4 << 5 * kHeaderLine;
    }
    void emptyLinesAfterTheHeader() {
        QFETCH(int, lines);
        QFETCH(double, titleTop);
        prompter.expectPrinter(true);
        auto f = frame();
        if (lines >= 0) f->setEmptyLinesAfterHeader(lines);
        QVERIFY(f->begin(Orientation::Portrait, QStringLiteral("Lineup"), 10));
        QCOMPARE(surface.texts.size(), 3);
        QCOMPARE(surface.texts[2].y, titleTop);
        QCOMPARE(surface.currentY(), titleTop + 230);
        f->finish();
    }

    void aNoticeWiderThanThePageStartsLeftOfIt() {
        prompter.expectPrinter(true);
        auto f = frame(QString(200, u'x'));
        QVERIFY(f->begin(Orientation::Portrait, QStringLiteral("T"), 10));
        // With the mark the notice has 201 characters: 10828.8 − 16080 gives a negative x.
        QCOMPARE(surface.texts[1].x, 10828.8 - 201 * 80.0);
        f->finish();
    }

    void aBlankTitlePrintsAnEmptyLine() {
        prompter.expectPrinter(true);
        auto f = frame();
        QVERIFY(f->begin(Orientation::Portrait, QStringLiteral("    "), 10));
        // A title of blanks trims to nothing, so only the two header texts are drawn, yet the
        // title line's space is still advanced.
        QCOMPARE(surface.texts.size(), 2);
        QCOMPARE(surface.currentY(), 3 * kHeaderLine + 230);
        f->finish();
    }

    // The graph pages print the notice alone, still ending at 94 % of the width.
    void theNoticeMarkCanBeLeftOut() {
        prompter.expectPrinter(true);
        auto f = frame();
        f->setNoticeMark(false);
        QVERIFY(f->begin(Orientation::Portrait, QStringLiteral("T"), 10));
        QCOMPARE(surface.texts.size(), 3);
        const auto& notice = surface.texts[1];
        QCOMPARE(notice.text, QStringLiteral(" Notice"));
        // Without the mark the notice has 7 characters: 10828.8 − 560 = 10268.8.
        QCOMPARE(notice.x, 11520 * 0.94 - 7 * 80.0);
        QCOMPARE(notice.y, surface.texts[0].y);
        QCOMPARE(surface.texts[2].y, 3 * kHeaderLine);
        f->finish();
    }

    void atMidnightTheHeaderShowsTheDateAlone() {
        clock.set(QDateTime(QDate(2024, 4, 2), QTime(0, 0)));
        prompter.expectPrinter(true);
        auto f = frame();
        QVERIFY(f->begin(Orientation::Portrait, QStringLiteral("T"), 10));
        QCOMPARE(surface.texts[0].text, QStringLiteral("Printed by Puckbook    4/2/24"));
        f->finish();
    }

    void cancelIsSilentAndStillClosesTheRosterDialog() {
        prompter.expectPrinter(false);
        auto f = frame();
        // A cancelled dialog returns false, prints nothing, never begins or ends a document and
        // shows no message, but still closes the roster dialog once.
        QVERIFY(!f->begin(Orientation::Portrait, QStringLiteral("T"), 10));
        QVERIFY(surface.texts.isEmpty());
        QVERIFY(!surface.begunWith);
        QCOMPARE(surface.ends, 0);
        QCOMPARE(rosterDialogClosed, 1);
        QVERIFY(prompter.shown.isEmpty());
        // Destroying the cancelled frame must not call the callback a second time.
        f.reset();
        QCOMPARE(rosterDialogClosed, 1);
    }

    // Each failure shows the one message once; the roster dialog closes; what was printed
    // before the failure is still sent.
    void failuresAreReportedOnce_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("beginOk");
        QTest::addColumn<int>("texts");
        QTest::addColumn<int>("ends");
        // The dialog row fails before any printer prompt, so failuresAreReportedOnce scripts no
        // printer answer for it.
        QTest::newRow("dialog") << Op::Dialog << 1 << false << 0 << 0;
        QTest::newRow("begin") << Op::Begin << 1 << false << 0 << 0;
        // The header's two texts were recorded before the title failed, and the document is still
        // ended once.
        QTest::newRow("the title") << Op::Text << 3 << false << 2 << 1;
        QTest::newRow("body line 3") << Op::Text << 6 << true << 5 << 1;
        QTest::newRow("new page") << Op::NewPage << 1 << true << 5 << 1;
        // All 8 texts were recorded, but the failing end is not counted.
        QTest::newRow("end of document") << Op::End << 1 << true << 8 << 0;
    }
    void failuresAreReportedOnce() {
        QFETCH(Op, op);
        QFETCH(int, n);
        QFETCH(bool, beginOk);
        QFETCH(int, texts);
        QFETCH(int, ends);
        // Makes the n-th call of that kind on the surface fail.
        surface.failAt(op, n);
        if (op != Op::Dialog) prompter.expectPrinter(true);
        expectFailureBox();
        auto f = frame();
        if (f->begin(Orientation::Portrait, QStringLiteral("Title"), 10)) {
            QVERIFY(beginOk);
            for (int line = 1; line <= 5; ++line) {
                if (line == 3) surface.newPage();
                surface.setCurrentX(1000);
                surface.print(QStringLiteral("body %1").arg(line));
            }
            f->finish();
        } else {
            QVERIFY(!beginOk);
        }
        QCOMPARE(surface.texts.size(), texts);
        QCOMPARE(surface.ends, ends);
        QCOMPARE(rosterDialogClosed, 1);
        QCOMPARE(prompter.shown.size(), 1);
        // Destroying the frame after a failure adds neither a second message nor a second
        // callback.
        f.reset();
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(rosterDialogClosed, 1);
    }

    // A frame destroyed without finish still ends the document and closes the roster dialog;
    // cleanup checks that the wait cursor is gone.
    void aFrameLeftUnfinishedFinishesAsItGoes() {
        prompter.expectPrinter(true);
        {
            auto f = frame();
            QVERIFY(f->begin(Orientation::Portrait, QStringLiteral("T"), 10));
            QVERIFY(busy());
        }
        QCOMPARE(surface.ends, 1);
        QCOMPARE(rosterDialogClosed, 1);
    }

    // The notice and the telephone number come from rinkcfg.ini; a missing or empty value
    // takes the default.
    void settings_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("phone");
        QTest::newRow("no file") << QByteArray() << QStringLiteral(" Puckbook")
                                 << QStringLiteral("your printer's support line");
        // The section name is written in mixed case, as "[dELTA]".
        QTest::newRow("both set") << QByteArray("[dELTA]\nNotice=2024 Eagles Hockey\nSupportPhone=555-0199\n")
                                  << QStringLiteral("2024 Eagles Hockey") << QStringLiteral("555-0199");
        QTest::newRow("names in any case") << QByteArray("[Delta]\nnotice=N\nSUPPORTPHONE=1\n")
                                           << QStringLiteral("N") << QStringLiteral("1");
        // Empty or blank values fall back to the defaults, and the unrelated ddir key is ignored.
        QTest::newRow("empty values")
            << QByteArray("[dELTA]\nNotice=\nSupportPhone=   \nddir=/tmp/\n") << QStringLiteral(" Puckbook")
            << QStringLiteral("your printer's support line");
    }
    void settings() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, notice);
        QFETCH(QString, phone);
        TeamFixture fx;
        // The "no file" row writes nothing, so the defaults come from a settings file that does
        // not exist.
        if (!ini.isEmpty()) TeamFixture::writeFile(fx.paths().settingsFile(), ini);
        const PrintSettings s = PrintSettings::read(fx.paths().settingsFile());
        QCOMPARE(s.notice, notice);
        QCOMPARE(s.supportPhone, phone);
    }

    // The default phone text is set into the sentence unchanged, so the message still reads as
    // plain English.
    void theDefaultPhoneReadsAsASentence() {
        QCOMPARE(
            PageFrame::failureMessage(PrintSettings::DefaultSupportPhone),
            QStringLiteral("Please set printer to 300 dpi. (High Resolution)\nCall your printer's support "
                           "line if the problem persists"));
    }
};

// Creates a GUI application, which the override cursor read by busy() needs.
QTEST_MAIN(TestPageFrame)
#include "tst_pageframe.moc"
