// The stat definitions page, printed from the main window's File menu and from the stat
// sheet dialog: every line, its size, weight and place, and the ways it can end.
#include "PdfText.h"
#include "PrintingProgram.h"
#include "app/MDIForm1.h"
#include "common/print/PageFrame.h"
#include "statsheets/StatPrint.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the stat definitions page as it is printed from the main window's menu and from the Print
// Stats dialog, first on a recording surface and then through the real printer into a PDF. The
// Page table lists each body line with its size and boldness. everyLine walks that table with a
// running y that every entry advances, and matches each non-empty entry to the next recorded text.
// Program runs either window's path, and its prompter hook records which window the print dialog
// was parented to. The cancel and failure tests use ownerRows to run under both windows.
struct Expected {
    QString text; // empty: an empty line
    double size;
    bool bold;
};

// The page below the header: the title, then every body line.
const QList<Expected> Page = {
    {"STAT DEFINITIONS", 14, true},
    {"Offensive Statistics", 12, true},
    {"", 9, true},
    {"(Pts) Points ", 9, true},
    {"Number of Goals + Number of Assists", 9, false},
    {"Points are automatically calculated by Puckbook.", 9, false},
    {"", 9, false},
    {"(Ppl) Periods Played  ", 9, true},
    {"(Min) Minutes Played  ", 9, true},
    {"(SOG) Shots on Goal   ", 9, true},
    {"(G) Goals Scored    ", 9, true},
    {"(PP) Power-Play Goals    ", 9, true},
    {"(SH) Short-Handed Goals  ", 9, true},
    {"(GW) Game Winning Goals    ", 9, true},
    {"(EN) Empty Net Goals    ", 9, true},
    {"(OT) Overtime Goals", 9, true},
    {"(UA) Unassisted Goals    ", 9, true},
    {"(A)   Assists", 9, true},
    {"(Pen) Penalties", 9, true},
    {"(PIM) Penalty Minutes", 9, true},
    {"(FOW) Face-Offs Won", 9, true},
    {"(FOL) Face-Offs Lost", 9, true},
    {"(+/-) Plus/Minus", 9, true},
    {"", 9, true},
    {"(FO%) Face-Off Percent", 9, true},
    {"FOW / (FOW + FOL)", 9, false},
    {"Face-Off Percent is automatically calculated by Puckbook.", 9, false},
    {"", 9, false},
    {"(Sh%) Shooting Percent        ", 9, true},
    {"G / SOG", 9, false},
    {"Shooting Percent is automatically calculated by Puckbook.", 9, false},
    {"", 9, false},
    {"", 9, false},
    {"Goalie Statistics", 12, true},
    {"", 9, true},
    {"(Ppl) Periods Played  ", 9, true},
    {"(Min) Minutes Played  ", 9, true},
    {"(GA1) Goals Against in Period 1", 9, true},
    {"(GA2) Goals Against in Period 2", 9, true},
    {"(GA3) Goals Against in Period 3", 9, true},
    {"(GAO) Goals Against in Overtime", 9, true},
    {"(Sv1) Saves in Period 1", 9, true},
    {"(Sv2) Saves in Period 2", 9, true},
    {"(Sv3) Saves in Period 3", 9, true},
    {"(SvO) Saves in Overtime", 9, true},
    {"(W) Games Won", 9, true},
    {"(L) Games Lost", 9, true},
    {"(T) Games Tied", 9, true},
    {"", 9, true},
    {"(GA) Total Goals Against ", 9, true},
    {"GA1 + GA2 + GA3 + GAO", 9, false},
    {"Total Goals Against are automatically calculated by Puckbook.", 9, false},
    {"", 9, false},
    {"(GAA) Goals Against Average   ", 9, true},
    {"GA / (Min / minutes per game - set by user in the Team Manager Module)", 9, false},
    {"Goals Against Averages are automatically calculated by Puckbook.", 9, false},
    {"", 9, false},
    {"(Sv)  Total Saves        ", 9, true},
    {"Sv1 + Sv2 + Sv3 + SvO", 9, false},
    {"Total Saves are automatically calculated by Puckbook.", 9, false},
    {"", 9, false},
    {"(Sv%) Save Percent ", 9, true},
    {"Sv / (Sv + GA)", 9, false},
    {"Save Percent is automatically calculated by Puckbook.", 9, false},
};

// The two windows that print the page: the main window's menu and the Print Stats dialog.
void ownerRows() {
    // Rows shared by the cancel and failure tests. Each value is a window's object name, because
    // print() compares it with WindowName values and everyLine compares printDialogOwner with it.
    QTest::addColumn<QString>("owner");
    QTest::newRow("menu") << "MDIForm1";
    QTest::newRow("dialog") << "statprint";
}

// The page's own lines start this many header-size line heights down, so with a header line height
// h the title stands at y = 3h.
constexpr int HeaderLines = 3; // the header and two empty lines

// A PrintingProgram that can also load a one-player team and print the definitions by either path,
// keeping the name of the window the print dialog opened over.
struct Program : PrintingProgram {
    using PrintingProgram::PrintingProgram;

    // Fills the program state directly rather than through a startup load: noTeam cleared, the
    // team name and the first team record given the same name, a data folder made by the fixture,
    // and one player appended to the roster.
    void loadTeam() {
        ctx->state.noTeam = false;
        ctx->state.teamName = QStringLiteral("Eagles");
        ctx->state.teamInfoRecords[0].TeamName.set(QStringLiteral("Eagles"));
        ctx->state.dataFolder = fx.makeTeam(QStringLiteral("Eagles"), &ctx->state.teamInfoRecords[0]);
        ctx->state.playerRecords.append(TeamFixture::player("Zoë", "Adams", 1));
    }

    // Runs the page the way `owner` does: File > Print Stat Definitions of the main
    // window, or the third option of the Print Stats dialog. Notes which window the print
    // dialog was shown over.
    void print(const QString& owner) {
        MDIForm1* main = ctx->mainWindow();
        // Only the main window stays open, so the dialog path starts from the main window alone
        // and the recorded owner can only be the window that printed.
        ctx->registry.closeAllExcept(WindowName::MDIForm1);
        // Runs while the printer prompt is up. The owner is the dialog parent's object name, so it
        // must equal the row's owner string.
        prompter.whilePrinterShown = [this] { printDialogOwner = ctx->dialogParent()->objectName(); };
        if (owner == WindowName::statprint) {
            auto* dialog = qobject_cast<StatPrint*>(ctx->registry.show(WindowName::statprint));
            // Option1[2] is the third option, the definitions, and Command1 is Print; the click on
            // it starts the printout.
            QTest::mouseClick(dialog->Option1[2], Qt::LeftButton);
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        } else {
            main->findChild<QAction*>(QStringLiteral("mnupstat"))->trigger();
        }
    }
    // Stays empty until the printer prompt has been shown. everyLine compares it with the row's
    // owner.
    QString printDialogOwner;
};

} // namespace

class TestStatDefinitions : public WidgetTest {
    Q_OBJECT

private slots:
    // The tests open and close windows, and this keeps the application from quitting when the last
    // one closes.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Both windows, with and without a team: the page is expected to be identical in all four
    // rows.
    void everyLine_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("team");
        QTest::newRow("menu, no team") << "MDIForm1" << false;
        QTest::newRow("menu, a team") << "MDIForm1" << true;
        QTest::newRow("dialog, no team") << "statprint" << false;
        QTest::newRow("dialog, a team") << "statprint" << true;
    }
    void everyLine() {
        QFETCH(QString, owner);
        QFETCH(bool, team);
        Program p(program());
        if (team)
            p.loadTeam();
        else
            p.ctx->state.noTeam = true;
        // With no outcome given, the printout is expected to go through, as the single ended page
        // below confirms.
        p.expectPrintout();
        p.print(owner);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        // Exactly one print job, named for the page.
        QCOMPARE(p.prompter.printerDocNames, QStringList{"Stat Definitions"});
        QCOMPARE(p.printDialogOwner, owner);
        // A single page is ended: the whole table fits on one sheet.
        QCOMPARE(p.surface.ends, 1);

        // Header, notice and the page's own lines, each in place; nothing else.
        const auto& texts = p.surface.texts;
        // 55 texts in all: two header texts, the title, two section headings, 36 terms and seven
        // formula-and-note pairs. The 11 empty table entries draw nothing.
        QCOMPARE(texts.size(), 2 + 1 + 2 + 36 + 7 * 2); // header, title, headings, terms, formulas and notes
        QVERIFY(texts[0].text.startsWith(QStringLiteral("Printed by Puckbook    ")));
        double y = HeaderLines * RecordingSurface::lineHeightOf(PageFrame::HeaderSize);
        // Texts 0 and 1 belong to the header, so the page's own lines are matched from index 2.
        qsizetype next = 2;
        for (const Expected& line : Page) {
            if (!line.text.isEmpty()) {
                QVERIFY(next < texts.size());
                const RecordingSurface::Text& t = texts[next++];
                QCOMPARE(t.text, line.text);
                QCOMPARE(t.y, y);
                QCOMPARE(t.font.size, line.size);
                QCOMPARE(t.font.bold, line.bold);
                QVERIFY(!t.font.italic);
                QCOMPARE(t.font.name, QStringLiteral("arial"));
                // Only the 14-point title is centred, at half of what the page width leaves after
                // the text's width. Every other drawn line starts at 1100.
                if (line.size == 14)
                    QCOMPARE(t.x,
                             (p.surface.portrait.width() - RecordingSurface::widthOf(t.font, t.text)) / 2);
                else
                    QCOMPARE(t.x, 1100.0);
            }
            // Empty entries advance y by their own size as well. Skipping them would leave every
            // later line expected too high.
            y += RecordingSurface::lineHeightOf(line.size);
        }
        // Every recorded text was matched, with none left over after the last table line.
        QCOMPARE(next, texts.size());
        // 3 header lines plus the table's 64 entries. This catches a table line dropped or added
        // by mistake.
        QCOMPARE(HeaderLines + Page.size(), 67);
        // Every line, the empty ones too, moved the page down: nothing after the last.
        QCOMPARE(p.surface.currentY(), y);
        QCOMPARE(texts.last().text, QStringLiteral("Save Percent is automatically calculated by Puckbook."));
    }

    // Cancelling the printer prompt must draw nothing and end no page, from either window.
    void cancelPrintsNothing_data() { ownerRows(); }
    void cancelPrintsNothing() {
        QFETCH(QString, owner);
        Program p(program());
        p.ctx->state.noTeam = true;
        p.expectPrintout(PrintingProgram::Cancelled);
        p.print(owner);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(p.surface.texts.isEmpty());
        QCOMPARE(p.surface.ends, 0);
    }

    void failureAfterTheHeaderEndsThePartialPage_data() { ownerRows(); }
    void failureAfterTheHeaderEndsThePartialPage() {
        QFETCH(QString, owner);
        Program p(program());
        p.ctx->state.noTeam = true;
        // Texts 1 and 2 are the header, 3 the title; the 5th is "(Pts) Points ".
        p.surface.failAt(RecordingSurface::Op::Text, 5);
        p.expectPrintout(PrintingProgram::Failed);
        p.print(owner);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        // Only the title and the first heading follow the two header texts. The failing fifth text
        // is not recorded.
        QCOMPARE(p.surface.strings().mid(2), (QStringList{"STAT DEFINITIONS", "Offensive Statistics"}));
        // The partly printed page is still ended, once.
        QCOMPARE(p.surface.ends, 1);
    }

    // Prints the page with the real printer into a PDF file and checks what text extraction finds
    // in it.
    void printsToPdf() {
        Program p(program());
        p.ctx->state.noTeam = true;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("definitions.pdf"));
        p.ctx->setPrintSurface(nullptr); // the real printer, writing a PDF file
        p.prompter.expectPrinter(true, pdf);
        p.print(QStringLiteral("MDIForm1"));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file starts with the PDF signature, so a PDF was actually written.
        QVERIFY(file.read(5) == "%PDF-");
        const PdfText text(pdf);
        // The whole page lands on one PDF page.
        QCOMPARE(text.pages(), 1);
        // Each non-blank entry is looked for with runs of blanks collapsed and its ends trimmed,
        // so padding such as the trailing blanks of the terms need not survive extraction. A
        // failure shows the line together with all the extracted text.
        for (const Expected& line : Page)
            if (!line.text.trimmed().isEmpty())
                QVERIFY2(text.contains(line.text.simplified()), qPrintable(line.text + u'\n' + text.all()));
        // The last note is the last text in the document.
        QVERIFY(text.all().trimmed().endsWith(
            QStringLiteral("Save Percent is automatically calculated by Puckbook.")));
    }
};

QTEST_MAIN(TestStatDefinitions)
#include "tst_statdefinitions.moc"
