// What the Stats Manager hands on from one opening to the next: the game the filter's
// Cancel goes back to, the filter last applied with its description, and what a team
// change takes away. Driven through the real windows as a coach uses them: the Stats
// Manager closed with Window > Main Screen and opened again from the Window menu.
#include "StatsManagerFixture.h"
#include "WaitFor.h"
#include "app/TeamApply.h"
#include "graphs/FrmGDif.h"
#include "graphs/Graph.h"
#include "statsheets/StatPrint.h"
#include "statsheets/StatSheet.h"
#include "statsheets/StatsManagerSheets.h"

#include <QDir>
#include <QRadioButton>

using namespace StatsManagerFixture;

namespace {

struct Run : Harness {
    explicit Run(TestProgram& p) : Harness(p, threePlayers()) {}

    MDIForm1* main() const { return ctx->existingMainWindow(); }
    // Window > Main Screen, then Window > Stats Manager.
    void reopen() {
        main()->mnumain->trigger();
        QVERIFY(!ctx->registry.find(WindowName::frmBatStats));
        main()->mnuStats->trigger();
        form = qobject_cast<FrmBatStats*>(ctx->registry.find(WindowName::frmBatStats));
        QVERIFY(form);
        stats = &form->values();
        QVERIFY(othersClosedBy(form));
    }
    void clickInStats(const char* button) { QTest::mouseClick(w<QPushButton>(button), Qt::LeftButton); }
    FrmGDif* teamGraph() const { return qobject_cast<FrmGDif*>(ctx->registry.find(WindowName::frmGDif)); }
    void clickInGraph(const char* button) {
        QVERIFY(teamGraph());
        QTest::mouseClick(teamGraph()->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    QString sheetTitle() const { return StatsManagerSheets::statSheet(*stats, ctx->state).title(); }
    // The stat sheet as the Stats Manager's Print prints it: its title.
    QString printedTitle() {
        surface.clear();
        clickInStats("cmdPrint");
        auto* d = qobject_cast<StatPrint*>(ctx->registry.find(WindowName::statprint));
        if (!d || !QTest::qWaitForWindowExposed(d)) return QStringLiteral("no Print Stats dialog");
        QTest::mouseClick(d->Option1[0], Qt::LeftButton);
        prompter.expectPrinter(true);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        const RecordingSurface::Text* title = surface.find(ctx->state.teamName + u' ', true);
        return title ? title->text : QStringLiteral("no title printed");
    }
    // The same season under another team's folder.
    QString copySeasonTo(const QString& name) {
        const QString other = fx.makeTeam(name);
        for (const char* file : {"teammem.dah", "schedule.dah", "stats.dah"})
            TeamFixture::writeFile(other + file, TeamFixture::readFile(folder + file));
        TeamFixture::writeFile(other + "admin.dah", encodeRecord(TeamFixture::teamInfo(name, 60)));
        return other;
    }
    bool applyTeam(const QString& name) {
        return TeamApply::apply(*ctx, name, fx.paths().programFolder + u'/' + name);
    }
    QList<double> bars() const {
        QList<double> out;
        const Graph* g = teamGraph()->graph();
        for (int p = 1; p <= g->pointCount(); ++p)
            out.append(g->pointValueAt(p).value_or(-1));
        return out;
    }
};

const QString OctoberFifth = QStringLiteral("Eagles at Owls  10/5/03");
const QString OctoberTwelfth = QStringLiteral("Hawks at Eagles  10/12/03");

} // namespace

class TestStatsManagerRun : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // 5 Oct, Filter, Cancel; closed and opened again; 12 Oct, "Game Filter", Cancel: back
    // on 5 Oct, whichever Filter button took the coach to the filter the first time.
    void filterCancelAfterReopening_data() {
        QTest::addColumn<bool>("fromTeamGraph");
        QTest::newRow("the Stats Manager's Filter") << false;
        QTest::newRow("the team graph's Filter") << true;
    }
    void filterCancelAfterReopening() {
        QFETCH(bool, fromTeamGraph);
        Run h(program());
        h.open();
        h.program.statsRequests().chooseGame(1);
        QCOMPARE(h.caption("Ldate"), QStringLiteral("Oct. 05, 2003"));
        if (fromTeamGraph) {
            h.clickInStats("Command5");
            h.clickInGraph("Command4");
        } else {
            h.clickInStats("Command6");
        }
        QCOMPARE(h.games()->currentIndex(), 0);
        h.clickInFilter("Command2");
        QCOMPARE(h.games()->currentIndex(), 1);

        h.reopen();
        h.program.statsRequests().chooseGame(2);
        QCOMPARE(h.caption("Ldate"), QStringLiteral("Oct. 12, 2003"));
        h.choose(0);
        QVERIFY(h.filter());
        h.clickInFilter("Command2");
        QCOMPARE(h.games()->currentIndex(), 1);
        QCOMPARE(h.games()->currentText(), OctoberFifth);
        QCOMPARE(h.caption("Ldate"), QStringLiteral("Oct. 05, 2003"));
        QCOMPARE(h.caption("Laway"), QStringLiteral("Owls"));
        QCOMPARE(h.sheetTitle(), QStringLiteral("Eagles Offensive Stats for  ") + OctoberFifth +
                                     "  Oct. 05, 2003 at 7:00 PM");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // The filter applied in an earlier opening: the team graph's view button, on "Game
    // Filter", totals the same games again for the other view and names them truly, and
    // opens no filter that nobody asked for.
    void teamGraphViewButtonAfterReopening() {
        Run h(program());
        h.open();
        h.program.statsRequests().chooseGame(2);
        h.applyFilter();
        const QString description = h.caption("Label5");
        QCOMPARE(description, QStringLiteral("1  Game with All Teams from Oct. 12, 2003 to Oct. 12, 2003"));

        h.reopen();
        h.program.statsRequests().chooseGame(2);
        h.clickInStats("Command5");
        QVERIFY(h.teamGraph());
        auto* cb1 = h.teamGraph()->findChild<QComboBox*>(QStringLiteral("cb1"));
        cb1->setFocus();
        QTest::keyClick(cb1, Qt::Key_Home); // "Game Filter": the filter the coach asked for
        QVERIFY(h.filter());
        h.ctx->registry.close(WindowName::frmFilter);
        QVERIFY(!h.filter());

        h.clickInGraph("Command3");
        QVERIFY(!h.filter());
        QCOMPARE(h.stats->view(), StatView::Goalie);
        QVERIFY(h.stats->totalsShown());
        QCOMPARE(h.teamGraph()->caption(), QStringLiteral("Eagles  Goalie - ") + description);
        // Periods played in goal over 12 Oct: Clark's 3.
        QCOMPARE(h.teamGraph()->graph()->chartTitle(), QStringLiteral("Periods Played"));
        QCOMPARE(h.bars(), (QList<double>{0, 0, 3}));
        QCOMPARE(h.cell(T1, 2)->text(), QStringLiteral("3"));
        // The totals on the screen are described above the grid as in the opening that
        // applied the filter.
        QVERIFY(h.w<QLabel>("Label5")->isVisible());
        QCOMPARE(h.caption("Label5"), description);
        QCOMPARE(h.sheetTitle(), QStringLiteral("Eagles Goalie Stats for  ") + description);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // A team applied takes with it what the Stats Manager kept of the old one: the
    // filter's game to go back to and the filter last applied with its description. The
    // same team opened again keeps them.
    void teamChangeForgetsTheOldTeam_data() {
        QTest::addColumn<bool>("anotherTeam");
        QTest::newRow("the same team") << false;
        QTest::newRow("another team applied") << true;
    }
    void teamChangeForgetsTheOldTeam() {
        QFETCH(bool, anotherTeam);
        Run h(program());
        h.open();
        h.program.statsRequests().chooseGame(1);
        h.clickInStats("Command6");
        h.clickInFilter("cmdApply");
        QCOMPARE(h.caption("Label5"),
                 QStringLiteral("1  Game with All Teams from Oct. 12, 2003 to Oct. 12, 2003"));
        QString team = QStringLiteral("Eagles");
        if (anotherTeam) {
            const QString hawks = h.copySeasonTo(QStringLiteral("Hawks"));
            QVERIFY(h.applyTeam(QStringLiteral("Hawks")));
            QCOMPARE(h.ctx->state.dataFolder, hawks);
            team = QStringLiteral("Hawks");
        }
        h.reopen();
        h.program.statsRequests().chooseGame(2);
        h.choose(0);
        // On "Game Filter" before any Apply of this opening the sheet names the filter kept.
        QCOMPARE(h.sheetTitle().trimmed(),
                 anotherTeam
                     ? team + QStringLiteral(" Offensive Stats for")
                     : QStringLiteral("Eagles Offensive Stats for  1  Game with All Teams from Oct. 12, "
                                      "2003 to Oct. 12, 2003"));
        h.clickInFilter("Command2");
        // The other team's Cancel has no game kept: back on the game shown.
        QCOMPARE(h.games()->currentIndex(), anotherTeam ? 2 : 1);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // The game a Filter button kept is forgotten with the team whose games it named, and a
    // run may not have kept one yet. The filter's Cancel then goes back to the game shown
    // (12 Oct): the selector names it, the stat sheet is titled by it, and the view switch
    // shows its values, not totals under its date.
    void cancelWithoutAGameKept_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("another team applied, then the first again") << "apply";
        QTest::newRow("restore") << "restore";
        QTest::newRow("delete of the active team") << "delete";
        QTest::newRow("no Filter button pressed in the run") << "";
    }
    void cancelWithoutAGameKept() {
        QFETCH(QString, change);
        Run h(program());
        h.ctx->setPrintSurface(&h.surface);
        h.copySeasonTo(QStringLiteral("Hawks"));
        h.open();
        QString team = QStringLiteral("Eagles");
        if (!change.isEmpty()) {
            // 19 Oct, Filter, Apply: the Filter button kept 19 Oct.
            h.choose(3);
            h.clickInStats("Command6");
            h.clickInFilter("cmdApply");
            QVERIFY(h.stats->totalsShown());
            QCOMPARE(h.program.handOver().filterGameIndex(), qint16(3));
            if (change == u"apply") {
                QVERIFY(h.applyTeam(QStringLiteral("Hawks")));
                QVERIFY(h.applyTeam(QStringLiteral("Eagles")));
            } else {
                // A restore, or Delete Team of the active team: no team is left.
                h.main()->mnumain->trigger();
                if (change == u"delete") {
                    QVERIFY(QDir(h.folder).removeRecursively());
                    team = QStringLiteral("Hawks");
                }
                h.ctx->leaveNoTeam();
                QVERIFY(h.applyTeam(team));
            }
            QCOMPARE(h.ctx->state.teamName, team);
            QCOMPARE(h.program.handOver().filterGameIndex(), qint16(0));
        }
        h.reopen();
        h.choose(2);
        QCOMPARE(h.caption("Ldate"), QStringLiteral("Oct. 12, 2003"));
        h.choose(0);
        QVERIFY(h.filter());
        h.clickInFilter("Command2");
        QVERIFY(!h.filter());
        QCOMPARE(h.games()->currentIndex(), 2);
        QCOMPARE(h.games()->currentText(), OctoberTwelfth);
        QVERIFY(!h.stats->filterChosen() && !h.stats->totalsShown());
        QCOMPARE(h.caption("Ldate"), QStringLiteral("Oct. 12, 2003"));
        QCOMPARE(h.caption("Laway"), QStringLiteral("Hawks"));
        QCOMPARE(h.cell(T4, 0)->text(), QStringLiteral("1")); // Adams's goal of 12 Oct
        QCOMPARE(h.printedTitle(), team + QStringLiteral(" Offensive Stats for  ") + OctoberTwelfth +
                                       "  Oct. 12, 2003 at 7:00 PM");
        // The other view of the same game.
        h.clickInStats("Command3");
        QVERIFY(!h.stats->totalsShown());
        QCOMPARE(h.caption("Ldate"), QStringLiteral("Oct. 12, 2003"));
        QCOMPARE(h.cell(T1, 2)->text(), QStringLiteral("3")); // Clark's periods in goal
        QCOMPARE(h.printedTitle(), team + QStringLiteral(" Goalie Stats for  ") + OctoberTwelfth +
                                       "  Oct. 12, 2003 at 7:00 PM");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // No team left (Delete Team of the active team, a restore): what was kept of the old
    // team's games goes with its tables. The team graph's own statistic, a button that
    // every team's graph has, stays for the run.
    void noTeamLeftForgetsTheValues() {
        Run h(program());
        h.open();
        h.program.statsRequests().chooseGame(1);
        h.clickInStats("Command6");
        h.clickInFilter("cmdApply");
        h.clickInStats("Command5");
        h.clickInGraph("c1_10");
        QCOMPARE(h.teamGraph()->graph()->chartTitle(), QStringLiteral("Assists"));
        h.main()->mnumain->trigger();
        const StatsManagerState& values = h.ctx->statsManager;
        QCOMPARE(values.filterDescription(),
                 QStringLiteral("1  Game with All Teams from Oct. 12, 2003 to Oct. 12, 2003"));
        QCOMPARE(values.games().size(), 3);
        QCOMPARE(h.program.handOver().filterGameIndex(), qint16(1));

        h.ctx->leaveNoTeam();
        QVERIFY(!values.appliedFilter());
        QVERIFY(values.games().isEmpty() && values.itemTexts().isEmpty());
        QCOMPARE(h.program.handOver().filterGameIndex(), qint16(0));
        QCOMPARE(h.program.handOver().graphGameIndex(), qint16(0));
        QVERIFY(!h.program.handOver().teamGraphTakesFilter());
        QCOMPARE(h.program.handOver().teamGraphStatIndex(), qint16(10));
    }
};

QTEST_MAIN(TestStatsManagerRun)
#include "tst_statsmanagerrun.moc"
