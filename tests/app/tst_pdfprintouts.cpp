// Printouts into a PDF file through the real printer surface: a printout that fits leaves
// the whole file under the name chosen; one that cannot be written whole (a full disk, a
// name that is a folder's) shows the printing failure message and leaves no broken file,
// keeping a file of that name that was there before as it was.
#include "FileSizeLimit.h"
#include "PdfText.h"
#include "PrintingTeam.h"
#include "graphs/Graph.h"
#include "graphs/GraphPrint.h"
#include "lineup/LineupPrint.h"
#include "lineup/LineupSummary.h"
#include "roster/FrmPrint.h"
#include "roster/FrmTeam.h"
#include "schedule/CalendarMonth.h"
#include "schedule/SchedulePrint.h"
#include "statsheets/SheetPrintouts.h"
#include "statsheets/StatSheet.h"
#include "statsheets/Worksheet.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Each value is one printout the test starts. intoAFile_data crosses all 11 with the 4 places in
// Place, giving 44 rows.
enum class Printout {
    ContactList,
    PlayerSheets,
    Schedule,
    Month,
    PrintedLine,
    LinesSummary,
    PlayerList,
    StatSheet,
    Worksheet,
    StatDefinitions,
    GraphPage,
};

// Where the PDF goes.
enum class Place { Room, FullDisk, FullDiskOverAFile, Folder };

// Builds twelve players, First1 Last1 through First12 Last12, with sweater numbers 1 to 12 and a
// filled contact line each, so contact lists and player sheets have real content.
QList<PlayerRecord> roster() {
    QList<PlayerRecord> players;
    for (int i = 1; i <= 12; ++i) {
        PlayerRecord p =
            TeamFixture::player(QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i), qint16(i));
        p.SweaterNumber.set(QString::number(i));
        p.ContactName.set(QStringLiteral("Parent %1").arg(i));
        // The number is padded to two digits with zeros, so player 7 gets "555-0107" and player 12
        // gets "555-0112".
        p.Phone1.set(QStringLiteral("555-01%1").arg(i, 2, 10, QChar(u'0')));
        p.Address.set(QStringLiteral("%1 Main Street").arg(i));
        players.append(p);
    }
    return players;
}

// Builds twenty home games, three days apart from 1 March 2026. Game i=10 falls on 31 March, so
// the March month printout holds eleven of them, and game i=19 falls on 27 April. Opponents cycle
// through Team 0 to Team 4 by i % 5.
QList<ScheduleRecord> schedule() {
    QList<ScheduleRecord> entries;
    for (int i = 0; i < 20; ++i)
        entries.append(TeamFixture::homeGame(qint16(i + 1), QDate(2026, 3, 1).addDays(3 * i),
                                             QStringLiteral("Team %1").arg(i % 5), QStringLiteral("7:00 PM"),
                                             QStringLiteral("Eagles")));
    return entries;
}

// The team Eagles with a roster and a schedule, printing on the real printer surface.
struct Program : PrintingTeam {
    // Starts the team with both data files built from roster() and schedule(), and with the clock
    // fixed at 10:00 on 15 March 2026.
    explicit Program(TestProgram& p)
        : PrintingTeam(p, TeamFixture::teamInfo(QStringLiteral("Eagles")),
                       {{QStringLiteral("teammem.dah"), TeamFixture::bytesOf(roster())},
                        {QStringLiteral("schedule.dah"), TeamFixture::bytesOf(schedule())}},
                       QDateTime(QDate(2026, 3, 15), QTime(10, 0))) {
        // Clears the print surface so that, as the struct's comment says, output goes through the
        // real printer surface.
        ctx->setPrintSurface(nullptr);
    }

    // Runs the printout as its screen or procedure starts it.
    void print(Printout which) {
        switch (which) {
        case Printout::ContactList:
        case Printout::PlayerSheets: {
            // Both printouts go through the team window. Command3 opens the print dialog,
            // Option1[0] picks the contact list and Option1[1] the player sheets, and cmdPrint
            // starts printing. The later FrmPrint check relies on this dialog closing.
            auto* team = qobject_cast<FrmTeam*>(ctx->registry.show(WindowName::frmTeam));
            QTest::mouseClick(team->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
            auto* dialog = qobject_cast<FrmPrint*>(ctx->registry.find(WindowName::FrmPrint));
            QTest::mouseClick(dialog->Option1[which == Printout::ContactList ? 0 : 1], Qt::LeftButton);
            QTest::mouseClick(dialog->cmdPrint, Qt::LeftButton);
            break;
        }
        case Printout::Schedule:
            SchedulePrint::PrintSchedule(*ctx);
            break;
        case Printout::Month: {
            // The month is March 2026, coloured from the loaded schedule records, so its printout
            // shows the March games.
            CalendarMonth month(CalendarMonth::indexOf(2026, 3));
            month.colour(ctx->state.scheduleRecords);
            SchedulePrint::PrintMonth(*ctx, month);
            break;
        }
        case Printout::PrintedLine: {
            LineupPrintouts::PrintedLine line;
            line.game = QStringLiteral("Hawks at Eagles  3/15/26");
            line.date = QStringLiteral("Mar. 15, 2026");
            line.time = QStringLiteral("7:00 PM");
            line.lineName = QStringLiteral("First Line");
            line.positions = {"1   Ann  Lee", "2   Bob  Moss", "3   Cy  Nash",
                              "4   Di  Ode",  "5   Ed  Pym",   "6   Flo  Rae"};
            LineupPrint::PrintLine(*ctx, line);
            break;
        }
        case Printout::LinesSummary:
            LineupPrint::PrintLineupSummary(*ctx, QStringLiteral("Hawks at Eagles"),
                                            QStringLiteral("Mar. 15, 2026"), lineupRows());
            break;
        case Printout::PlayerList:
            LineupPrint::PrintPlayerList(*ctx, QStringLiteral("Hawks at Eagles"),
                                         QStringLiteral("Mar. 15, 2026"), lineupRows());
            break;
        case Printout::StatSheet:
            SheetPrintouts::printStatSheet(*ctx, nullptr, statSheet());
            break;
        case Printout::Worksheet:
            SheetPrintouts::printWorksheet(*ctx, nullptr, worksheet());
            break;
        case Printout::StatDefinitions:
            SheetPrintouts::printStatDefinitions(*ctx, nullptr);
            break;
        case Printout::GraphPage: {
            Graph graph;
            graph.setPointCount(3);
            const double values[] = {4, 9, 2};
            for (int i = 0; i < 3; ++i) {
                graph.setCurrentPoint(i + 1);
                graph.setPointValue(values[i]);
                graph.setPointLabel(QStringLiteral("Last%1").arg(i + 1));
            }
            graph.setChartTitle(QStringLiteral("Shots On Goal"));
            // The graph is printed onto the context's page frame, with the test's prompter passed
            // in for any question it asks.
            PageFrame frame = ctx->pageFrame();
            GraphPrint::printGraphPage(frame, graph, QStringLiteral("Eagles Shots On Goal"), 12, prompter);
            break;
        }
        }
    }

    // Makes twelve lineup rows. Every %1 in the format takes i, so i=5 gives "5  First5  Last5",
    // each with the same six position cells.
    static QStringList lineupRows() {
        QStringList rows;
        for (int i = 1; i <= 12; ++i)
            rows.append(LineupSummary::rowText(QStringLiteral("%1  First%1  Last%1").arg(i),
                                               {"Ce", "", "LW", "", "RD", ""}));
        return rows;
    }
    // Fills twelve player rows plus a TOTALS row, thirteen in all. Only cell 3 of each player row
    // is set, to i % 3, so player 4 gets "1".
    static StatSheet statSheet() {
        StatSheet s;
        s.teamName = QStringLiteral("Eagles");
        s.gameText = QStringLiteral("Hawks at Eagles  3/15/26");
        s.date = QStringLiteral("Mar. 15, 2026");
        s.time = QStringLiteral("7:00 PM");
        s.home = QStringLiteral("Eagles");
        s.away = QStringLiteral("Hawks");
        s.homeGoals = {"1", "0", "2", "", "3"};
        s.awayGoals = {"0", "1", "0", "", "1"};
        s.playerCount = 12;
        for (int i = 1; i <= 12; ++i) {
            StatSheet::Row row{QStringLiteral("%1  First%1  Last%1").arg(i), {}};
            row.cells[3] = QString::number(i % 3);
            s.rows.append(row);
        }
        s.rows.append({QStringLiteral("TOTALS"), {}});
        s.notes = QStringLiteral("A close game.");
        return s;
    }
    // Non-static because the players come from the program's current state rather than being built
    // here.
    Worksheet worksheet() const {
        Worksheet w;
        w.teamName = QStringLiteral("Eagles");
        w.gameText = QStringLiteral("Hawks at Eagles  3/15/26");
        w.date = QStringLiteral("Mar. 15, 2026");
        w.time = QStringLiteral("7:00 PM");
        w.home = QStringLiteral("Eagles");
        w.away = QStringLiteral("Hawks");
        w.players = ctx->state.playerRecords;
        return w;
    }
};

// Everything in a folder, hidden files too.
QStringList entriesOf(const QString& folder) {
    // Hidden and System entries are included, so a hidden leftover from a failed write still shows
    // up. NoDotAndDotDot keeps "." and ".." out of the comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Both enums must be metatypes for QTest::addColumn and QFETCH to carry them in data rows.
Q_DECLARE_METATYPE(Printout)
Q_DECLARE_METATYPE(Place)

class TestPdfPrintouts : public WidgetTest {
    Q_OBJECT
private slots:
    // Runs once before any test function.
    void initTestCase() { PrintingTeam::prepareTests(); }

    void intoAFile_data() {
        QTest::addColumn<Printout>("printout");
        QTest::addColumn<Place>("place");
        const std::pair<const char*, Printout> printouts[] = {
            {"contact list", Printout::ContactList}, {"player sheets", Printout::PlayerSheets},
            {"schedule", Printout::Schedule},        {"month", Printout::Month},
            {"printed line", Printout::PrintedLine}, {"lines summary", Printout::LinesSummary},
            {"player list", Printout::PlayerList},   {"stat sheet", Printout::StatSheet},
            {"worksheet", Printout::Worksheet},      {"stat definitions", Printout::StatDefinitions},
            {"graph page", Printout::GraphPage},
        };
        const std::pair<const char*, Place> places[] = {
            {"room", Place::Room},
            {"full disk", Place::FullDisk},
            {"full disk, a file of that name", Place::FullDiskOverAFile},
            {"a folder's name", Place::Folder},
        };
        // Row names join both labels, for example "contact list, room" or "graph page, a folder's
        // name".
        for (const auto& [printoutName, printout] : printouts)
            for (const auto& [placeName, place] : places)
                QTest::addRow("%s, %s", printoutName, placeName) << printout << place;
    }
    void intoAFile() {
        QFETCH(Printout, printout);
        QFETCH(Place, place);
        // Each row gets a fresh program and an empty temporary folder, so rows cannot see each
        // other's files.
        Program p(program());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));

        // The whole file, and how long it is.
        p.prompter.expectPrinter(true, pdf);
        p.print(printout);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        // The folder must hold exactly the finished PDF, with no side files.
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("printout.pdf")});
        QVERIFY(PdfText::readsCleanly(pdf));
        const PdfText text(pdf);
        QVERIFY(text.pages() >= 1);
        // The first page's text must begin with the printed-by line; on failure the page text is
        // shown.
        QVERIFY2(text.page(1).startsWith(QStringLiteral("Printed by Puckbook")), qPrintable(text.page(1)));
        // The full size is kept to size the limit for the failing print.
        const qint64 whole = QFileInfo(pdf).size();
        // The room case ends after the successful print.
        if (place == Place::Room) return;

        // Once more, where it cannot be written whole.
        const QByteArray earlier = "%PDF-1.4 an earlier printout";
        // Sets up each failing place. FullDiskOverAFile leaves a short earlier file under the
        // name, FullDisk removes the file, and Folder replaces it with a folder holding "inside".
        if (place == Place::FullDiskOverAFile)
            TeamFixture::writeFile(pdf, earlier);
        else if (place == Place::FullDisk)
            QVERIFY(QFile::remove(pdf));
        else
            QVERIFY(QFile::remove(pdf) && QDir().mkpath(pdf + QStringLiteral("/inside")));
        // Taken after setup, so the check below means the failed print added, removed and renamed
        // nothing.
        const QStringList before = entriesOf(dir.path());
        p.prompter.expectPrinter(true, pdf);
        // The printing failure message is now expected.
        p.expectPrintFailure();
        {
            // The limit is optional because the folder case needs no full disk. Its block ends
            // before the checks, so the limit is gone when files are read back.
            std::optional<FileSizeLimit> full;
            // Half the whole size cannot fit the printout; for example, a whole of 30000 bytes
            // gives a limit of 15000.
            if (place != Place::Folder) full.emplace(rlim_t(whole / 2));
            p.print(printout);
        }
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(entriesOf(dir.path()), before);
        // An earlier file under the name must keep its exact bytes.
        if (place == Place::FullDiskOverAFile) QCOMPARE(TeamFixture::readFile(pdf), earlier);
        // The folder must still hold only its "inside" entry.
        if (place == Place::Folder) QCOMPARE(entriesOf(pdf), QStringList{QStringLiteral("inside")});
        // The print dialog must be closed after the failure. For printouts that never open it this
        // holds trivially.
        QVERIFY(!p.ctx->registry.find(WindowName::FrmPrint));
    }
};

// Supplies main(), which runs every slot of TestPdfPrintouts.
QTEST_MAIN(TestPdfPrintouts)
#include "tst_pdfprintouts.moc"
