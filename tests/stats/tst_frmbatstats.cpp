// The Stats Manager driven through its real widgets: opening, the game selector, and a
// game's statistics shown in both views.
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "StatsManagerFixture.h"
#include "WaitFor.h"
#include "app/MDIForm1.h"
#include "common/team/TeamLoader.h"
#include "shell/AppContext.h"
#include "stats/FrmBatStats.h"
#include "stats/StatsManagerLink.h"
#include "stats/TeamGraphLink.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace StatColumn;

using namespace StatsManagerFixture;

namespace {

using Row = QStringList; // by column, T1 .. T19
const Row kEmptyRow(Count);

const QList<Row> kSkaterGameFive = {
    {"2.5", "30", "3", "1", "1", "", "", "", "", "2", "1", "2", "3", "3", "1", "1.5", "750", "1", "333"},
    kEmptyRow,
    kEmptyRow,
    {"2.5", "30", "3", "1", "1", "0", "0", "0", "0", "2", "1", "2", "3", "3", "1", "1.5", "750", "1", "333"},
};
const QList<Row> kGoalieGameFive = {
    kEmptyRow,
    kEmptyRow,
    {"3", "60", "2", "", "", "1", "9", "8", "", "1", "", "", "", "3", "300", "27", "900", "10", ""},
    {"3", "60", "2", "0", "0", "1", "9", "8", "0", "1", "0", "0", "0", "3", "300", "27", "900", "10", ""},
};

// Game five summed over the one game the filter finds: as the game shows it, but zeros in
// the TOTALS row are empty too, and +/- joins a whole-number sum (1.5 gives 2).
const Row kAdamsTotals = {"2.5", "30", "3", "1", "1", "",  "",    "",  "",   "2",
                          "1",   "2",  "3", "3", "1", "2", "750", "1", "333"};
const QList<Row> kSkaterTotalsFive = {kAdamsTotals, kEmptyRow, kEmptyRow, kAdamsTotals};
const QList<Row> kGoalieTotalsFive = {
    kEmptyRow,
    kEmptyRow,
    kGoalieGameFive[2],
    kGoalieGameFive[2],
};
const QString kFiveDescription = QStringLiteral("1  Game with All Teams from Oct. 12, 2003 to Oct. 12, 2003");

// The team graph as far as the filter's Apply reaches it: notes what the Stats Manager's
// TOTALS G cell shows when it is told.
class StandInGraph : public QWidget, public TeamGraphLink {
public:
    StandInGraph(AppContext& ctx, QStringList* log) : m_ctx(ctx), m_log(log) {}
    void showFilterTitle(const QString& title) override {
        m_log->append("title " + title + " / G " + totalG());
    }
    void redrawAfterFilter() override { m_log->append("redraw / G " + totalG()); }

private:
    QString totalG() const {
        const StatsManagerState* stats = StatsManagerLink::find(m_ctx.registry);
        return stats->cellText(T4, stats->totalsRow());
    }
    AppContext& m_ctx;
    QStringList* m_log;
};

// Every score box shows its text whole: from its first character to its last, inside its
// frame, at the box's own size (a one-character text in the box's own font).
void scoreBoxesShowWhole(const Harness& h, const QFont& boxFont) {
    for (const char* side : {"Thome", "taway"})
        for (int box = 1; box <= 5; ++box) {
            auto* e = h.w<QLineEdit>(QStringLiteral("%1_%2").arg(QLatin1String(side)).arg(box));
            const QString text = e->text();
            const QString name = e->objectName() + QStringLiteral(": ") + text;
            QCOMPARE(e->size(), QSize(box == 5 ? 32 : 24, 19));
            if (text.size() <= 1) QCOMPARE(e->font(), boxFont);
            // The caret's place, once the box has been drawn as it stands.
            const auto caretX = [e] {
                e->grab();
                return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            };
            const QFontMetricsF metrics(e->font());
            const int frame = 1;
            const double startAsLeft = caretX() - metrics.horizontalAdvance(text.left(e->cursorPosition()));
            e->setCursorPosition(0);
            const int left = caretX();
            e->setCursorPosition(int(text.size()));
            const int right = caretX();
            QVERIFY2(startAsLeft >= frame - 0.5, qPrintable(name));
            QVERIFY2(left >= frame && right < e->width() - frame, qPrintable(name));
            QVERIFY2(right - left >= qRound(metrics.horizontalAdvance(text)) - 1, qPrintable(name));
        }
}

} // namespace

class TestFrmBatStats : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void opensWithNoGameChosen() {
        Harness h(program(), threePlayers());
        h.open();
        FrmBatStats* f = h.form;
        QCOMPARE(f->windowTitle(), QStringLiteral("Game Stats"));
        QCOMPARE(f->size(), QSize(792, 549));
        QCOMPARE(h.ctx->state.helpContext, qint16(422));
        QCOMPARE(h.ctx->state.activeManager, qint16(TeamState::StatsManager));
        QCOMPARE(h.stats->view(), StatView::Skater);
        QVERIFY(h.ctx->existingMainWindow()->mnuStats->isChecked());

        QStringList items;
        for (int i = 0; i < h.games()->count(); ++i)
            items.append(h.games()->itemText(i));
        QCOMPARE(items, (QStringList{"Game Filter", "Eagles at Owls  10/5/03", "Hawks at Eagles  10/12/03",
                                     "Lynx at Eagles  10/19/03"}));
        QCOMPARE(h.games()->currentIndex(), -1);
        QVERIFY(h.shown("cboGame"));
        QCOMPARE(QApplication::focusWidget(), h.games());
        QVERIFY(h.shown("tclick"));
        QVERIFY(h.w<QWidget>("tclick")->testAttribute(Qt::WA_TransparentForMouseEvents));

        QVERIFY(h.enabled("Command6"));
        for (const char* b : {"Command3", "Command2", "cmdPrint", "Command5", "cpgraph", "cmdGNotes"})
            QVERIFY2(!h.enabled(b), b);
        QVERIFY(!h.shown("Command1") && !h.shown("Command4"));
        QVERIFY(!h.shown("txtGNotes") && !h.shown("Label5"));
        for (int r = 0; r <= 3; ++r)
            for (int c = 0; c < Count; ++c)
                QVERIFY(!h.cell(c, r)->isEnabled() && h.cell(c, r)->text().isEmpty());
        for (const char* box : {"Thome_1", "Thome_5", "taway_3"}) {
            QCOMPARE(h.w<QLineEdit>(box)->text(), QStringLiteral("0"));
            QVERIFY(!h.enabled(box));
        }
        QCOMPARE(h.caption("Lplayer_1"), QStringLiteral("4  Al  Adams"));
        QCOMPARE(h.caption("Lplayer_2"), QStringLiteral("  Bo  Brown"));
        QCOMPARE(h.caption("Lplayer_4"), QStringLiteral("TOTALS"));
        QVERIFY(h.w<QLabel>("Lplayer_4")->font().bold());
        QVERIFY(h.shown("Label8_0") && h.shown("Label8_37") && !h.shown("Label2_0") && !h.shown("Label2_33"));
        QCOMPARE(h.caption("Label8_0"), QStringLiteral("    Pts"));
        QCOMPARE(h.caption("Label8_19"), QStringLiteral("Sh%"));
        QCOMPARE(h.caption("Label2_17"), QStringLiteral("Ppl  "));
        QCOMPARE(h.w<QPushButton>("Command3")->text(), QStringLiteral("Goalie Stats"));

        // The games that have statistics: game 8 is of no type, game 5 is listed.
        QCOMPARE(h.ctx->state.statGames.size(), 1);
        QCOMPARE(h.ctx->state.statGames[0].GameId, qint16(5));
        QCOMPARE(h.stats->games().size(), 3);
        QCOMPARE(h.stats->games()[1].shortCaption.trimmed(), QStringLiteral("Hawks at Eagles"));
        QCOMPARE(h.ctx->state.changesMade, false);
    }

    void othersCloseHalfASecondLater() {
        Harness h(program(), threePlayers());
        h.open();
        QVERIFY(h.log.contains("open frmTeam"));
        QVERIFY(h.ctx->registry.find(WindowName::frmTeam));
        QTRY_VERIFY_WITH_TIMEOUT(!h.ctx->registry.find(WindowName::frmTeam), 2000);
        QVERIFY(h.ctx->registry.find(WindowName::frmBatStats));
    }

    void rowPlaces_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<double>("pitch");
        QTest::newRow("24 players") << 24 << 255.0;
        QTest::newRow("25 players") << 25 << 242.25;
        QTest::newRow("3 players") << 3 << 255.0;
    }
    void rowPlaces() {
        QFETCH(int, players);
        QFETCH(double, pitch);
        Harness h(program(), manyPlayers(players));
        h.open();
        const auto px = [](double twips) { return int(std::lround(twips / 15)); };
        for (int r = 1; r <= players + 1; ++r) {
            const int top = px(1050 + r * pitch);
            QCOMPARE(h.w<QLabel>(QStringLiteral("Lplayer_%1").arg(r))->y(), top);
            QCOMPARE(h.cell(T4, r - 1)->y(), top);
            QCOMPARE(h.cell(T4, r - 1)->x(), px(2160 + 4 * 450));
        }
        const int lower = px(1050 + (players + 1) * pitch + 306);
        QCOMPARE(h.w<QLabel>("Label8_19")->y(), lower);
        QCOMPARE(h.w<QLabel>("Label8_37")->y(), lower);
        QCOMPARE(h.w<QLabel>("Label2_33")->y(), lower);
        // Everything stays inside the window.
        QVERIFY(h.w<QLabel>("Label8_19")->geometry().bottom() < h.form->height());
    }

    void gameLoadInBothViews_data() {
        QTest::addColumn<StatView>("view");
        QTest::addColumn<QList<Row>>("expected");
        QTest::newRow("skater view") << StatView::Skater << kSkaterGameFive;
        QTest::newRow("goalie view") << StatView::Goalie << kGoalieGameFive;
    }
    void gameLoadInBothViews() {
        QFETCH(StatView, view);
        QFETCH(QList<Row>, expected);
        Harness h(program(), threePlayers());
        h.open();
        h.program.statsEditor().grid().setView(view);
        h.choose(2);
        QCOMPARE(h.games()->currentText(), QStringLiteral("Hawks at Eagles  10/12/03"));
        QCOMPARE(h.grid(), expected);
        const QStringList home = {"1", "2", "", "1", "4"}, away = {"", "", "3", "", "3"};
        for (int box = 1; box <= 5; ++box) {
            QCOMPARE(h.w<QLineEdit>(QStringLiteral("Thome_%1").arg(box))->text(), home[box - 1]);
            QCOMPARE(h.w<QLineEdit>(QStringLiteral("taway_%1").arg(box))->text(), away[box - 1]);
        }
        QCOMPARE(h.caption("Ldate"), QStringLiteral("Oct. 12, 2003"));
        QCOMPARE(h.caption("Ltime"), QStringLiteral("7:00 PM"));
        QCOMPARE(h.caption("Lhome"), QStringLiteral("Eagles"));
        QCOMPARE(h.caption("Laway"), QStringLiteral("Hawks"));
        QCOMPARE(h.stats->notesText(), QStringLiteral("Tight game"));
        QVERIFY(h.shown("Command4") && !h.shown("Command1"));
        QVERIFY(!h.shown("tclick"));
        QVERIFY(h.enabled("Command3") && h.enabled("cmdPrint") && h.enabled("cmdGNotes"));
        QVERIFY(h.cell(T4, 0)->isEnabled() && !h.cell(T4, 0)->isReadOnly());
        QCOMPARE(h.ctx->state.changesMade, false);
        QCOMPARE(h.stats->filterChosen(), false);
        QCOMPARE(h.cell(T4, 3)->palette().color(QPalette::Base), QColor(255, 128, 128));
        QCOMPARE(h.cell(T4, 0)->palette().color(QPalette::Base), QColor(255, 224, 192));
        QVERIFY(h.filesUnchanged());
    }

    void eachGameInTurn() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        QCOMPARE(h.cell(T4, 3)->text(), QStringLiteral("1"));
        // A record of nothing but zeros.
        h.choose(3);
        QCOMPARE(h.grid(), (QList<Row>{kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow}));
        QCOMPARE(h.caption("Laway"), QStringLiteral("Lynx"));
        QCOMPARE(h.stats->notesText(), QString());
        QCOMPARE(h.w<QLineEdit>("Thome_5")->text(), QString());
        QVERIFY(h.shown("Command4") && !h.shown("Command1"));
        // A game without a record: everything empty, the new-record Save.
        h.choose(1);
        QCOMPARE(h.grid(), (QList<Row>{kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow}));
        QVERIFY(h.shown("Command1") && !h.shown("Command4"));
        QCOMPARE(h.caption("Lhome"), QStringLiteral("Eagles"));
        QCOMPARE(h.caption("Laway"), QStringLiteral("Owls"));
        QCOMPARE(h.caption("Ldate"), QStringLiteral("Oct. 05, 2003"));
        h.form->close();
        QVERIFY(!h.ctx->existingMainWindow()->mnuStats->isChecked());
        QVERIFY(h.filesUnchanged());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // "Game Filter" opens the filter over the game still shown; edits of that game are
    // asked about first, since the totals would replace them.
    void gameFilterItem_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no edits") << 0;
        QTest::newRow("edits, Yes") << int(Prompter::Yes);
        QTest::newRow("edits, No") << int(Prompter::No);
    }
    void gameFilterItem() {
        QFETCH(int, answer);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        if (answer) {
            h.type(T11, 1, "4");
            h.expectSaveQuestion(answer);
        }
        h.choose(0);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.filter() && h.filter()->isVisible());
        QCOMPARE(h.stats->filterChosen(), true);
        QCOMPARE(h.cell(T4, 3)->text(), QStringLiteral("1")); // the game stays shown
        QCOMPARE(h.caption("Ldate"), QStringLiteral("Oct. 12, 2003"));
        QCOMPARE(h.ctx->state.changesMade, false);
        QCOMPARE(h.stored()[1].Penalties[1], qint16(answer == Prompter::Yes ? 4 : 1));
        QCOMPARE(h.cell(T11, 1)->text(), answer ? QStringLiteral("4") : QString());
        QVERIFY(!h.cell(T11, 1)->isReadOnly());
    }

    // Apply on the filter's defaults: the totals over every game with statistics, read-only.
    void applyShowsTheTotals_data() {
        QTest::addColumn<StatView>("view");
        QTest::addColumn<QList<Row>>("expected");
        QTest::newRow("skater view") << StatView::Skater << kSkaterTotalsFive;
        QTest::newRow("goalie view") << StatView::Goalie << kGoalieTotalsFive;
    }
    void applyShowsTheTotals() {
        QFETCH(StatView, view);
        QFETCH(QList<Row>, expected);
        Harness h(program(), threePlayers());
        h.open();
        h.program.statsEditor().grid().setView(view);
        h.choose(1); // a game without a record: the new-record Save shows
        h.applyFilter();
        QVERIFY(h.filter() && h.filter()->isHidden());
        QCOMPARE(h.grid(), expected);
        QCOMPARE(h.scores("Thome"), (QStringList{"1", "2", "0", "1", "4"}));
        QCOMPARE(h.scores("taway"), (QStringList{"0", "0", "3", "0", "3"}));
        QCOMPARE(h.stats->filterWins(), 1);
        QCOMPARE(h.stats->filterLosses() + h.stats->filterTies(), 0);
        QVERIFY(h.stats->totalsShown());
        QVERIFY(h.shown("Label5"));
        QCOMPARE(h.stats->filterDescription(), kFiveDescription);
        QCOMPARE(h.stats->filterDescription(), kFiveDescription);
        QCOMPARE(h.caption("Lhome"), QStringLiteral("Eagles"));
        QCOMPARE(h.caption("Laway"), QString());
        QVERIFY(!h.shown("Command1") && !h.shown("Command4") && !h.shown("cmdGNotes"));
        QVERIFY(h.shown("cpgraph"));
        for (const char* b : {"Command3", "Command2", "cmdPrint", "Command5", "cpgraph", "Command6"})
            QVERIFY2(h.enabled(b), b);
        for (int c = 0; c < Count; ++c)
            QVERIFY(h.cell(c, 0)->isEnabled() && h.cell(c, 0)->isReadOnly());
        QVERIFY(h.w<QLineEdit>("Thome_1")->isReadOnly() && h.w<QLineEdit>("taway_5")->isReadOnly());
        QCOMPARE(h.cell(T4, 3)->palette().color(QPalette::Base), QColor(255, 128, 128));
        QCOMPARE(h.ctx->state.changesMade, false);
        QCOMPARE(h.stats->sheet().grid().fill().totals, false);
        QCOMPARE(h.stats->filterChosen(), true);
        QVERIFY(h.filesUnchanged());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // The totals are read-only: typing changes nothing, nothing asks, nothing is written,
    // and the save action has nothing to save; choosing a game unlocks the grid again.
    void totalsAreReadOnly() {
        Harness h(program(), threePlayers());
        h.open();
        h.applyFilter();
        h.type(T4, 0, "7");
        h.typeBox("Thome_1", "5");
        QCOMPARE(h.cell(T4, 0)->text(), QStringLiteral("1"));
        QCOMPARE(h.w<QLineEdit>("Thome_1")->text(), QStringLiteral("1"));
        QCOMPARE(h.ctx->state.changesMade, false);
        // Even a pending-changes question answered Yes stores nothing over a game.
        h.ctx->state.changesMade = true;
        h.expectSaveQuestion(Prompter::Yes);
        h.choose(2);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.filesUnchanged());
        QVERIFY(!h.stats->totalsShown());
        QVERIFY(!h.shown("Label5"));
        QCOMPARE(h.grid(), kSkaterGameFive);
        QVERIFY(!h.cell(T4, 0)->isReadOnly() && !h.w<QLineEdit>("Thome_1")->isReadOnly());
        h.type(T4, 0, "2");
        QCOMPARE(h.cell(T4, 3)->text(), QStringLiteral("2"));
    }

    // Edits typed into the game still shown while the filter is open are asked about when
    // Apply brings the totals; the save leaves the dialog to its Apply and closes it after.
    void applyAsksAboutEditsOfTheGameShown_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Prompter::Yes);
        QTest::newRow("No") << int(Prompter::No);
    }
    void applyAsksAboutEditsOfTheGameShown() {
        QFETCH(int, answer);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        h.choose(0);
        h.type(T11, 1, "4");
        h.expectSaveQuestion(answer);
        h.clickInFilter("cmdApply");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.stats->totalsShown());
        QCOMPARE(h.cell(T11, 1)->text(), answer == Prompter::Yes ? QStringLiteral("4") : QString());
        QCOMPARE(h.stored()[1].Penalties[1], qint16(answer == Prompter::Yes ? 4 : 1));
        QCOMPARE(h.stats->filterDescription(), kFiveDescription);
        if (answer == Prompter::Yes)
            QTRY_VERIFY(!h.filter()); // closed once the Apply is over, to list the games afresh
        else
            QVERIFY(h.filter() && h.filter()->isHidden());
    }

    // Nothing to total: the filter refuses its Apply, the Stats Manager stays as it was.
    void noGamesToTotal() {
        Harness h(program(), threePlayers());
        GameStatsRecord noType;
        noType.GameId = 8;
        TeamFixture::writeFile(h.folder + "stats.dah", TeamFixture::bytesOf(QList<GameStatsRecord>{noType}));
        h.open();
        h.choose(3);
        h.choose(0);
        h.prompter.expect({.text = "There are NO GAMES for the filter conditions you have specified.\n"
                                   "            You need at least 1 game...",
                           .style = Prompter::Information,
                           .title = QStringLiteral("Filter Parameters"),
                           .answer = Prompter::Ok,
                           .beep = false});
        h.clickInFilter("cmdApply");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(!h.stats->totalsShown());
        QVERIFY(!h.shown("Label5"));
        QCOMPARE(h.caption("Laway"), QStringLiteral("Lynx"));
        QVERIFY(h.shown("Command4"));
        QVERIFY(!h.cell(T4, 0)->isReadOnly());
        QCOMPARE(h.stats->filterDescription(), QString());
    }

    // The Filter button over the totals, a year without games, Apply: refused, and the
    // totals and their description stay.
    void refusedApplyKeepsTheTotals() {
        Harness h(program(), threePlayers());
        h.open();
        h.applyFilter();
        QTest::mouseClick(h.w<QPushButton>("Command6"), Qt::LeftButton);
        QVERIFY(h.filter() && h.filter()->isVisible());
        h.clickInFilter("cmdyear");
        auto* year = h.filter()->findChild<QLineEdit*>(QStringLiteral("txtyear"));
        year->clear();
        QTest::keyClicks(year, QStringLiteral("2010"));
        QTest::keyClick(year, Qt::Key_Return);
        h.prompter.expect({.text = "There are NO GAMES for the filter conditions you have specified.\n"
                                   "            You need at least 1 game...",
                           .style = Prompter::Information,
                           .title = QStringLiteral("Filter Parameters"),
                           .answer = Prompter::Ok,
                           .beep = false});
        h.clickInFilter("cmdApply");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.stats->totalsShown());
        QCOMPARE(h.grid(), kSkaterTotalsFive);
        QCOMPARE(h.stats->filterDescription(), kFiveDescription);
        QCOMPARE(h.stats->filterDescription(), kFiveDescription);
        // The view switch still totals the conditions applied last.
        h.switchView();
        QCOMPARE(h.grid(), kGoalieTotalsFive);
    }

    // An Apply whose save of the game shown is refused changes nothing: the filter applied
    // before stays with its description, and the view switch on "Game Filter" totals its
    // games again, not those of the refused Apply.
    void refusedSaveKeepsTheFilterBefore() {
        Harness h(program(), threePlayers());
        GameStatsRecord owls; // 5 Oct, a playoff game: Clark two periods in goal
        owls.GameId = 7;
        owls.PlayerIds[0] = 13;
        owls.GoaliePeriodsPlayed[0] = 2;
        TeamFixture::writeFile(h.folder + "stats.dah",
                               TeamFixture::bytesOf(QList<GameStatsRecord>{owls, gameFive()}));
        h.open();
        h.choose(2);
        h.applyFilter();
        const QString both = QStringLiteral("2  Games with All Teams from Oct. 05, 2003 to Oct. 12, 2003");
        QCOMPARE(h.caption("Label5"), both);
        h.choose(2);
        h.choose(0);
        h.type(T16, 0, "1e39");
        h.clickInFilter("Command3"); // regular games only: 12 Oct
        h.expectSaveQuestion(Prompter::Yes);
        h.prompter.expect(
            {.text = QStringLiteral("Al Adams, +/-: \"1e39\" cannot be stored. The number is too large "
                                    "for this column. Nothing was saved; the typed values are kept."),
             .style = Prompter::Exclamation,
             .title = QStringLiteral("Game Stats"),
             .answer = Prompter::Ok,
             .beep = false});
        h.clickInFilter("cmdApply");
        QVERIFY(!h.stats->totalsShown());
        QCOMPARE(h.cell(T16, 0)->text(), QStringLiteral("1e39"));
        QCOMPARE(h.stats->filterDescription(), both);
        // Over "Game Filter" the switch drops the edits and totals the filter kept.
        h.expectSaveQuestion(Prompter::No);
        h.switchView();
        QVERIFY(h.stats->totalsShown());
        QCOMPARE(h.cell(T1, 2)->text(), QStringLiteral("5"));
        QCOMPARE(h.cell(T1, 3)->text(), QStringLiteral("5"));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // The open team graph hears of an Apply after the totals are in the grid.
    void teamGraphSeesTheTotals() {
        Harness h(program(), threePlayers());
        QStringList graph;
        h.ctx->registry.registerForm(
            WindowName::frmGDif, [&h, &graph] { return new StandInGraph(*h.ctx, &graph); },
            WindowRegistry::Placement::TopLevel);
        h.open();
        QVERIFY(othersClosedBy(h.form));
        QVERIFY(!h.ctx->registry.find(WindowName::frmTeam)); // the Stats Manager has closed the others
        h.ctx->registry.open(WindowName::frmGDif);
        StatsHandOver::TeamGraphSteps(h.program.handOver()).teamGraphTakesTheFilter();
        h.applyFilter();
        QCOMPARE(graph,
                 (QStringList{"title Eagles  Offensive - " + kFiveDescription + " / G 1", "redraw / G 1"}));
    }

    // Cancel goes back to the selector's entry saved by a Filter button. One that names no
    // game of the selector ("Game Filter", one past the end of the list) goes back to the
    // game shown, so that "Game Filter" never stands over one game's values; with no game
    // shown it stays on "Game Filter".
    void cancel_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("away");
        QTest::newRow("a game") << 2 << 3 << 3 << "Lynx";
        QTest::newRow("the game filter") << 2 << 0 << 2 << "Hawks";
        QTest::newRow("past the end") << 2 << 9 << 2 << "Hawks";
        QTest::newRow("no game shown") << -1 << 0 << 0 << "";
    }
    void cancel() {
        QFETCH(int, shown);
        QFETCH(int, saved);
        QFETCH(int, index);
        QFETCH(QString, away);
        Harness h(program(), threePlayers());
        h.open();
        if (shown > 0) h.choose(shown);
        h.choose(0);
        StatsHandOver::StatsManagerSteps(h.program.handOver()).statsFilterButton(saved);
        h.clickInFilter("Command2");
        QTRY_VERIFY(!h.filter());
        QCOMPARE(h.games()->currentIndex(), index);
        QCOMPARE(h.caption("Laway"), away);
        QVERIFY(!h.stats->totalsShown());
    }

    // Skater to goalie view and back: captions, columns, colours, headings, and the game
    // shown again in each view.
    void switchingViews() {
        Harness h(program(), threePlayers());
        h.open();
        QStringList heard;
        h.stats->listen(&StatsManagerSignals::viewSwitched, h.form, [&](StatsManagerState::ViewSwitchBy by) {
            QCOMPARE(by, StatsManagerState::ViewSwitchBy::StatsManager); // its own button
            heard.append(h.stats->viewButtonCaption() + " " + h.cell(T3, 3)->text());
        });
        h.choose(2);
        const int lowerTop = h.w<QLabel>("Label8_19")->y();
        const QColor entry(255, 224, 192), computed(255, 128, 128);
        h.switchView();
        QCOMPARE(h.stats->view(), StatView::Goalie);
        QCOMPARE(h.stats->handOver().graphStatIndex(), qint16(1));
        QCOMPARE(h.w<QPushButton>("Command3")->text(), QStringLiteral("Offense Stats"));
        QCOMPARE(h.grid(), kGoalieGameFive);
        for (int r = 0; r <= 3; ++r) {
            QVERIFY(h.cell(T13, r)->isHidden() && h.cell(T19, r)->isHidden());
            QVERIFY(!h.cell(T14, r)->isHidden() && !h.cell(T1, r)->isHidden());
            for (int c : {T14, T15, T16})
                QCOMPARE(h.cell(c, r)->palette().color(QPalette::Base), computed);
        }
        QCOMPARE(h.cell(T4, 0)->palette().color(QPalette::Base), entry);
        QVERIFY(!h.shown("Label8_0") && !h.shown("Label8_37") && h.shown("Label2_0") && h.shown("Label2_33"));
        QCOMPARE(h.w<QLabel>("Label2_17")->y(), lowerTop);
        QCOMPARE(h.games()->currentIndex(), 2);

        h.switchView();
        QCOMPARE(h.stats->view(), StatView::Skater);
        QCOMPARE(h.stats->handOver().graphStatIndex(), qint16(0));
        QCOMPARE(h.w<QPushButton>("Command3")->text(), QStringLiteral("Goalie Stats"));
        QCOMPARE(h.grid(), kSkaterGameFive);
        for (int r = 0; r <= 3; ++r)
            QVERIFY(!h.cell(T13, r)->isHidden() && !h.cell(T19, r)->isHidden());
        QCOMPARE(h.cell(T14, 0)->palette().color(QPalette::Base), entry);
        QCOMPARE(h.cell(T16, 2)->palette().color(QPalette::Base), entry);
        QCOMPARE(h.cell(T14, 3)->palette().color(QPalette::Base), computed);
        QVERIFY(h.shown("Label8_0") && h.shown("Label8_37") && !h.shown("Label2_0") && !h.shown("Label2_33"));
        QCOMPARE(h.w<QLabel>("Label8_19")->y(), lowerTop);
        // The graphs hear of each switch once the grid holds the new view.
        QCOMPARE(heard, (QStringList{"Offense Stats 2", "Goalie Stats 3"}));
        QCOMPARE(h.stats->sheet().grid().fill().loading, false);
        QCOMPARE(h.ctx->state.changesMade, false);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.filesUnchanged());
    }

    // Edits pending: Yes saves them in the view still shown, No drops them.
    void switchingWithEdits_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Prompter::Yes);
        QTest::newRow("No") << int(Prompter::No);
    }
    void switchingWithEdits() {
        QFETCH(int, answer);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(1); // no record yet: Yes makes one
        h.type(T11, 1, "4");
        h.expectSaveQuestion(answer);
        h.switchView();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.stats->view(), StatView::Goalie);
        QCOMPARE(h.stored().size(), answer == Prompter::Yes ? 3 : 2);
        QVERIFY(h.shown(answer == Prompter::Yes ? "Command4" : "Command1"));
        h.switchView();
        QCOMPARE(h.cell(T11, 1)->text(), answer == Prompter::Yes ? QStringLiteral("4") : QString());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // With the totals shown the switch asks nothing and totals the same games again for the
    // other view, the counters from 0.
    void switchingTheTotals() {
        Harness h(program(), threePlayers());
        h.open();
        h.applyFilter();
        h.switchView();
        QCOMPARE(h.grid(), kGoalieTotalsFive);
        QCOMPARE(h.stats->filterWins(), 1);
        QVERIFY(h.stats->totalsShown());
        QCOMPARE(h.stats->filterDescription(), kFiveDescription);
        QVERIFY(h.shown("Label5"));
        QVERIFY(h.cell(T3, 2)->isReadOnly());
        h.switchView();
        QCOMPARE(h.grid(), kSkaterTotalsFive);
        QCOMPARE(h.stats->filterWins(), 1);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.filesUnchanged());
    }

    // "Game Filter" chosen but never applied: the switch totals no game, and every flag and
    // the pointer come back.
    void switchingBeforeAnyApply() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        h.choose(0);
        h.switchView();
        QCOMPARE(h.grid(), (QList<Row>{kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow}));
        QCOMPARE(h.scores("Thome"), (QStringList{"", "", "", "", "0"}));
        QCOMPARE(h.scores("taway"), (QStringList{"", "", "", "", "0"}));
        QCOMPARE(h.stats->filterWins() + h.stats->filterLosses() + h.stats->filterTies(), 0);
        QCOMPARE(h.stats->sheet().grid().fill().totals, false);
        QCOMPARE(h.stats->sheet().grid().fill().loading, false);
        QCOMPARE(h.ctx->state.changesMade, false);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(h.cell(T3, 0)->isReadOnly());
        // The filter applied later totals its games.
        h.clickInFilter("cmdApply");
        QCOMPARE(h.grid(), kGoalieTotalsFive);
    }

    void writingTheIndexRunsTheHandler() {
        Harness h(program(), threePlayers());
        h.open();
        h.program.statsRequests().chooseGame(2);
        h.cell(T4, 0)->setText(QStringLiteral("9")); // a stray text that the reload puts back
        h.program.statsRequests().chooseGame(2);
        QCOMPARE(h.cell(T4, 0)->text(), QStringLiteral("1"));
        QCOMPARE(h.stats->gameIndex(), 2);
    }

    // Typing a game in with the mouse and the arrow keys, saving it, and finding it again.
    void enterAndSaveANewGame() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(1); // Owls: no record yet
        QVERIFY(h.shown("Command1"));
        h.type(T3, 0, "4");
        h.key(Qt::Key_Right); // SOG -> G
        QTest::keyClicks(h.focused(), "1");
        QCOMPARE(h.focused(), h.cell(T4, 0));
        h.key(Qt::Key_Down); // G of row 2
        QTest::keyClicks(h.focused(), "2");
        h.type(T10, 0, "2");
        QCOMPARE(h.cell(T19, 0)->text(), QStringLiteral("250"));
        QCOMPARE(h.cell(T13, 0)->text(), QStringLiteral("3"));
        QCOMPARE(h.cell(T4, 3)->text(), QStringLiteral("3"));
        h.typeBox("Thome_1", "2");
        h.key(Qt::Key_Right);
        QTest::keyClicks(h.focused(), "1");
        QCOMPARE(h.w<QLineEdit>("Thome_5")->text(), QStringLiteral("3"));
        QCOMPARE(h.ctx->state.changesMade, true);

        QTest::mouseClick(h.w<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(h.stored().size(), 3);
        const GameStatsRecord saved = h.stored().last();
        QCOMPARE(saved.GameId, qint16(7));
        QCOMPARE(saved.PlayerIds[2], qint16(13));
        QCOMPARE(saved.ShotsOnGoal[0], qint16(4));
        QCOMPARE(saved.Goals[1], qint16(2));
        QCOMPARE(saved.Points[0], qint16(3));
        QCOMPARE(saved.TeamGoals[4], qint16(3));
        QVERIFY(h.shown("Command4") && !h.shown("Command1"));
        QCOMPARE(h.ctx->state.changesMade, false);

        // Away and back: the same values, nothing asked.
        h.choose(2);
        h.choose(1);
        QCOMPARE(h.cell(T4, 1)->text(), QStringLiteral("2"));
        QCOMPARE(h.cell(T19, 0)->text(), QStringLiteral("250"));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    void arrowKeysAndComputedCells() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        QTest::mouseClick(h.cell(T4, 3), Qt::LeftButton); // TOTALS G
        h.key(Qt::Key_Up);
        QCOMPARE(h.focused(), h.cell(T4, 2));
        h.key(Qt::Key_Down); // last player row: stays
        QCOMPARE(h.focused(), h.cell(T4, 2));
        QTest::mouseClick(h.cell(T4, 0), Qt::LeftButton);
        h.key(Qt::Key_Up); // row 1: stays
        QCOMPARE(h.focused(), h.cell(T4, 0));
        QTest::mouseClick(h.cell(T1, 1), Qt::LeftButton);
        h.key(Qt::Key_Left);
        QCOMPARE(h.focused(), h.cell(T1, 1));
        QTest::mouseClick(h.cell(T6, 1), Qt::LeftButton);
        h.key(Qt::Key_Right); // SH -> GW, the screen's order
        QCOMPARE(h.focused(), h.cell(T18, 1));
        QTest::mouseClick(h.cell(T16, 1), Qt::LeftButton);
        h.key(Qt::Key_Right);
        QCOMPARE(h.focused(), h.cell(T16, 1));
        QTest::mouseClick(h.cell(T13, 2), Qt::LeftButton);
        QCOMPARE(h.focused(), h.cell(T1, 2));
        QTest::mouseClick(h.cell(T19, 0), Qt::LeftButton);
        QCOMPARE(h.focused(), h.cell(T16, 0));
        QTest::mouseClick(h.cell(T17, 0), Qt::LeftButton);
        QCOMPARE(h.focused(), h.cell(T16, 0));
        // Score boxes: along a row, down to the opponent, not past box 5.
        QTest::mouseClick(h.w<QLineEdit>("Thome_5"), Qt::LeftButton);
        h.key(Qt::Key_Right);
        QCOMPARE(h.focused(), h.w<QWidget>("Thome_5"));
        h.key(Qt::Key_Down);
        QCOMPARE(h.focused(), h.w<QWidget>("taway_5"));
        h.key(Qt::Key_Left);
        QCOMPARE(h.focused(), h.w<QWidget>("taway_4"));
        h.key(Qt::Key_Up);
        QCOMPARE(h.focused(), h.w<QWidget>("Thome_4"));
        QCOMPARE(h.ctx->state.changesMade, false); // moving is no edit
    }

    // A click on a computed cell hands the keys on to its neighbour, and only the cell that
    // takes the keys shows a caret: the clicked one is painted as before the click.
    void computedCellsShowNoCaret_data() {
        QTest::addColumn<StatView>("view");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("target");
        QTest::newRow("Pts") << StatView::Skater << 0 << int(T13) << int(T1);
        QTest::newRow("FO%") << StatView::Skater << 0 << int(T17) << int(T16);
        QTest::newRow("Sh%") << StatView::Skater << 0 << int(T19) << int(T16);
        QTest::newRow("TOTALS Sh%") << StatView::Skater << 3 << int(T19) << int(T16);
        QTest::newRow("GA") << StatView::Goalie << 2 << int(T14) << int(T12);
        QTest::newRow("GAA") << StatView::Goalie << 2 << int(T15) << int(T12);
        QTest::newRow("SV") << StatView::Goalie << 2 << int(T16) << int(T12);
        QTest::newRow("SV%") << StatView::Goalie << 2 << int(T17) << int(T12);
    }
    void computedCellsShowNoCaret() {
        QFETCH(StatView, view);
        QFETCH(int, row);
        QFETCH(int, clicked);
        QFETCH(int, target);
        Harness h(program(), threePlayers());
        h.open();
        h.program.statsEditor().grid().setView(view);
        h.choose(2);
        QLineEdit* cell = h.cell(clicked, row);
        const QString text = cell->text();
        const QImage before = cell->grab().toImage();
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(h.focused(), h.cell(target, row));
        QVERIFY(!cell->hasFocus());
        QCOMPARE(cell->grab().toImage(), before);
        // Nor does a double click select its text.
        QTest::mouseDClick(cell, Qt::LeftButton);
        QCOMPARE(cell->selectedText(), QString());
        QCOMPARE(cell->grab().toImage(), before);
        // The one that took the keys shows its caret.
        QLineEdit* taker = h.cell(target, row);
        const QImage unfocused = [&] {
            taker->clearFocus();
            return taker->grab().toImage();
        }();
        QTest::mouseClick(cell, Qt::LeftButton);
        QVERIFY(taker->grab().toImage() != unfocused);
        QCOMPARE(cell->text(), text);
    }

    // A cell or score box entered by the keyboard (or handed the keys by a computed cell)
    // has its text selected: a typed digit replaces it. A click puts the caret where it
    // lands (here at the end) and selects nothing. No other box shows a selection: a
    // computed cell that hands the keys on keeps none.
    void keyboardEntrySelects_data() {
        QTest::addColumn<bool>("goalie"); // the goalie view, Clark's T (T12_3) holding 1
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key"); // 0: a click on the start
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("after"); // a 7 typed
        const struct {
            const char* name;
            bool goalie;
            const char* start;
            int key;
            const char *target, *selected, *after = "7";
        } rows[] = {
            {"Right: SOG to G", false, "T3_1", Qt::Key_Right, "T4_1", "1"},
            {"Left: G to SOG", false, "T4_1", Qt::Key_Left, "T3_1", "3"},
            {"Down", false, "T4_1", Qt::Key_Down, "T4_2", "5"},
            {"Up from TOTALS", false, "T4_4", Qt::Key_Up, "T4_3", "4"},
            {"Right in the score", false, "Thome_1", Qt::Key_Right, "Thome_2", "2"},
            {"Down in the score", false, "Thome_3", Qt::Key_Down, "taway_3", "3"},
            {"Up in the score", false, "taway_1", Qt::Key_Up, "Thome_1", "1"},
            {"Tab into the score", false, "taway_1", Qt::Key_Tab, "Thome_2", "2"},
            {"click on FO%", false, "T17_1", 0, "T16_1", "1.5"},
            {"click on SOG", false, "T3_1", 0, "T3_1", "", "37"},
            // A goalie's W, L and T hold 1 or nothing: a 7 typed into T leaves 1.
            {"goalie: Right from T into GA", true, "T12_3", Qt::Key_Right, "T12_3", "1", "1"},
            {"goalie: Left from T to L", true, "T12_3", Qt::Key_Left, "T11_3", "", "1"},
            {"goalie: click on GA", true, "T14_3", 0, "T12_3", "1", "1"},
            {"goalie: click on GAA", true, "T15_3", 0, "T12_3", "1", "1"},
            {"goalie: click on SV", true, "T16_3", 0, "T12_3", "1", "1"},
            {"goalie: click on SV%", true, "T17_3", 0, "T12_3", "1", "1"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.goalie << QString::fromLatin1(r.start) << r.key
                                  << QString::fromLatin1(r.target) << QString::fromLatin1(r.selected)
                                  << QString::fromLatin1(r.after);
    }
    void keyboardEntrySelects() {
        QFETCH(bool, goalie);
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, target);
        QFETCH(QString, selected);
        QFETCH(QString, after);
        Harness h(program(), threePlayers());
        h.open();
        if (goalie) h.program.statsEditor().grid().setView(StatView::Goalie);
        h.choose(2);
        h.type(T4, 1, "5");
        h.type(T4, 2, "4");
        if (goalie) h.type(T12, 2, "1");
        auto* from = h.w<QLineEdit>(start);
        QTest::mouseClick(from, Qt::LeftButton, {}, QPoint(from->width() - 2, from->height() / 2));
        if (key) h.key(Qt::Key(key));
        auto* to = h.w<QLineEdit>(target);
        QCOMPARE(h.focused(), to);
        QCOMPARE(to->selectedText(), selected);
        for (QLineEdit* other : h.form->findChildren<QLineEdit*>())
            if (other != to) QVERIFY2(!other->hasSelectedText(), qPrintable(other->objectName()));
        QTest::keyClicks(h.focused(), QStringLiteral("7"));
        QCOMPARE(to->text(), after);
    }

    void goalieKeysAndWinLossTie() {
        Harness h(program(), threePlayers());
        h.open();
        h.program.statsEditor().grid().setView(StatView::Goalie);
        h.choose(2);
        QTest::mouseClick(h.cell(T12, 2), Qt::LeftButton);
        h.key(Qt::Key_Right); // GA passes the focus back to T
        QCOMPARE(h.focused(), h.cell(T12, 2));
        QTest::mouseClick(h.cell(T17, 2), Qt::LeftButton);
        QCOMPARE(h.focused(), h.cell(T12, 2));
        // Clark won: a 2 typed into his L makes it his only result.
        h.type(T11, 2, "2");
        QCOMPARE(h.cell(T11, 2)->text(), QStringLiteral("1"));
        QCOMPARE(h.cell(T10, 2)->text(), QString());
        QCOMPARE(h.cell(T11, 3)->text(), QStringLiteral("1"));
        QCOMPARE(h.cell(T10, 3)->text(), QStringLiteral("0"));
        // An arrow into a W cell holding 3 rewrites it when the arrow comes up.
        h.type(T10, 1, "3");
        QCOMPARE(h.cell(T10, 1)->text(), QStringLiteral("1"));
        h.type(T12, 1, "3");
        QCOMPARE(h.cell(T10, 1)->text(), QString());
        QApplication::clipboard()->setText(QStringLiteral("3")); // pasted: no key yet
        h.cell(T10, 1)->selectAll();
        h.cell(T10, 1)->paste();
        QCOMPARE(h.cell(T10, 1)->text(), QStringLiteral("3"));
        QTest::mouseClick(h.cell(T9, 1), Qt::LeftButton);
        h.key(Qt::Key_Right);
        QCOMPARE(h.focused(), h.cell(T10, 1));
        QCOMPARE(h.cell(T10, 1)->text(), QStringLiteral("1"));
        QCOMPARE(h.cell(T12, 1)->text(), QString());
    }

    void pendingEditsWhenChoosingAnotherGame_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes saves the game shown") << int(Prompter::Yes);
        QTest::newRow("No drops the edits") << int(Prompter::No);
    }
    void pendingEditsWhenChoosingAnotherGame() {
        QFETCH(int, answer);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        h.type(T11, 1, "4"); // Brown: four penalties
        h.expectSaveQuestion(answer);
        h.choose(3);
        QCOMPARE(h.caption("Laway"), QStringLiteral("Lynx"));
        QCOMPARE(h.ctx->state.changesMade, false);
        const GameStatsRecord five = h.stored()[1];
        // Saved, the slots follow the roster: Brown (row 2) in slot 2, Clark in slot 3 with
        // his goalie values; not saved, slot 2 is still Adams's.
        QCOMPARE(five.Penalties[1], qint16(answer == Prompter::Yes ? 4 : 1));
        QCOMPARE(five.SavesP1[2], qint16(answer == Prompter::Yes ? 10 : 0));
        if (answer == Prompter::No) QVERIFY(h.filesUnchanged());
        h.choose(2); // nothing pending: nothing asked
        QCOMPARE(h.cell(T11, 1)->text(), answer == Prompter::Yes ? QStringLiteral("4") : QString());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    void pendingEditsWhenClosing_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Prompter::Yes);
        QTest::newRow("No") << int(Prompter::No);
    }
    void pendingEditsWhenClosing() {
        QFETCH(int, answer);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(1); // no record yet
        h.type(T4, 0, "1");
        h.expectSaveQuestion(answer);
        QVERIFY(h.ctx->registry.close(WindowName::frmBatStats));
        QCOMPARE(h.stored().size(), answer == Prompter::Yes ? 3 : 2);
        QCOMPARE(h.ctx->state.changesMade, false);
        QVERIFY(!h.ctx->registry.find(WindowName::frmBatStats));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    void refusedSaveKeepsTheEdits() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        h.type(T16, 0, "1e39");
        const QString refusal = QStringLiteral(
            "Al Adams, +/-: \"1e39\" cannot be stored. The number is too large for this column. Nothing was "
            "saved; the typed values are kept.");
        h.expectSaveQuestion(Prompter::Yes);
        h.prompter.expect({.text = refusal,
                           .style = Prompter::Exclamation,
                           .title = QStringLiteral("Game Stats"),
                           .answer = Prompter::Ok,
                           .beep = false});
        h.choose(3);
        QCOMPARE(h.games()->currentIndex(), 2); // still on the game with the edits
        QCOMPARE(h.cell(T16, 0)->text(), QStringLiteral("1e39"));
        QCOMPARE(h.ctx->state.changesMade, true);
        // Closing asks again and stays open when the save is refused again.
        h.expectSaveQuestion(Prompter::Yes);
        h.prompter.expect({.text = refusal, .answer = Prompter::Ok});
        QVERIFY(!h.ctx->registry.close(WindowName::frmBatStats));
        QVERIFY(h.ctx->registry.find(WindowName::frmBatStats));
        QVERIFY(h.filesUnchanged());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    void failedWriteIsReported() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        h.type(T11, 0, "3");
        // stats.dah cannot be replaced: a folder stands in its place.
        QFile::remove(h.folder + "stats.dah");
        QVERIFY(QDir().mkpath(h.folder + "stats.dah"));
        h.prompter.expect({.text = QStringLiteral("The statistics were not saved.\nstats.dah: "),
                           .part = true,
                           .style = Prompter::Critical,
                           .title = QStringLiteral("Game Stats"),
                           .answer = Prompter::Ok,
                           .beep = false});
        QTest::mouseClick(h.w<QPushButton>("Command4"), Qt::LeftButton);
        QCOMPARE(h.ctx->state.statsRecords[1].Penalties[1], qint16(1)); // the table as it was
        QCOMPARE(h.ctx->state.changesMade, true);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    void clearingAGameDeletesItsRecord() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(3); // game 8: a record of zeros, the first in the file
        h.typeBox("Thome_1", "1");
        h.typeBox("Thome_1", "");
        QTest::mouseClick(h.w<QPushButton>("Command4"), Qt::LeftButton);
        QCOMPARE(h.stored(), QList<GameStatsRecord>{gameFive()});
        QVERIFY(h.shown("Command1") && !h.shown("Command4"));
        QCOMPARE(h.ctx->state.changesMade, false);
    }

    // Whether the game shown has a stored record is one fact, the sheet's: what the values
    // tell their readers and the Save button the window offers follow every save of the
    // sheet the window is given, whoever runs it, and every game load.
    void theStoredRecordFollowsTheSheet() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2); // game 5, with a record
        QVERIFY(h.stats->storedRecord());
        h.choose(1); // game 7, without one
        QVERIFY(!h.stats->storedRecord());
        QVERIFY(h.shown("Command1") && !h.shown("Command4"));

        int told = 0;
        h.stats->listen(&StatsManagerSignals::storedRecordChanged, h.form, [&told] { ++told; });
        StatsSheet& sheet = h.program.statsEditor().sheet();
        h.type(T4, 0, "1");
        QCOMPARE(sheet.saveNew().kind, StatsSheet::SaveOutcome::Created);
        QVERIFY(h.stats->storedRecord());
        QCOMPARE(told, 1);
        QVERIFY(!h.shown("Command1") && h.shown("Command4"));

        h.type(T4, 0, "");
        QCOMPARE(sheet.saveUpdate().kind, StatsSheet::SaveOutcome::Deleted);
        QVERIFY(!h.stats->storedRecord());
        QCOMPARE(told, 2);
        QVERIFY(h.shown("Command1") && !h.shown("Command4"));
        QVERIFY(h.filesUnchanged());
        h.ctx->state.changesMade = false; // saved through the sheet, past the window's own Save
    }

    // Clearing a game deletes its record: stats.dah is rebuilt, which drops a damaged end,
    // only once the file is copied aside. While the copy cannot be made (a full disk, as
    // at the start) nothing is deleted, the coach is told which file and why, and the
    // table and the files are as they were, the cleared game still unsaved; once there is
    // room the same save copies the file and goes through.
    void clearingAGameKeepsADamagedEndInACopy() {
        Harness h(program(), threePlayers());
        const QByteArray damaged = TeamFixture::readFile(h.folder + "stats.dah") + QByteArray(9, 'z');
        TeamFixture::writeFile(h.folder + "stats.dah", damaged);
        const quint64 room = quint64(damaged.size() - 1); // the copy does not fit
        withFileSizeLimit(room, [&] { h.open(); });
        const QMap<QString, QByteArray> before = snapshot(h.folder);
        QVERIFY(!before.contains(QStringLiteral("stats.dah.damaged")));
        const QList<GameStatsRecord> table = h.ctx->state.statsRecords;
        h.choose(3); // game 8: a record of zeros, the first in the file
        h.typeBox("Thome_1", "1");
        h.typeBox("Thome_1", "");

        h.prompter.expect(
            {.text = QStringLiteral("The statistics were not saved.\nstats.dah: it is damaged (it ends "
                                    "inside a record) and could not be copied aside (stats.dah.damaged: "
                                    "File too large), so it was not changed."),
             .style = Prompter::Critical,
             .title = QStringLiteral("Game Stats"),
             .answer = Prompter::Ok,
             .beep = false});
        withFileSizeLimit(room, [&] { QTest::mouseClick(h.w<QPushButton>("Command4"), Qt::LeftButton); });
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(snapshot(h.folder), before);
        QCOMPARE(h.ctx->state.statsRecords, table);
        QCOMPARE(h.ctx->state.changesMade, true);
        QVERIFY(h.shown("Command4") && !h.shown("Command1"));

        QTest::mouseClick(h.w<QPushButton>("Command4"), Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(TeamFixture::readFile(h.folder + "stats.dah.damaged"), damaged);
        QCOMPARE(TeamFixture::readFile(h.folder + "stats.dah"),
                 damaged.mid(GameStatsRecord::Length, GameStatsRecord::Length));
        QCOMPARE(h.stored(), QList<GameStatsRecord>{gameFive()});
        QVERIFY(h.shown("Command1") && !h.shown("Command4"));
        QCOMPARE(h.ctx->state.changesMade, false);
    }

    // Typing, and pasting, stop at the column's limit; the columns without one take any
    // length. What stays in the cell is what the TOTALS row adds and the save stores.
    void typedInputLimits_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("limit"); // 0: none
        const std::pair<int, int> limits[] = {{T1, 6}, {T2, 5},  {T3, 4},  {T4, 4},  {T5, 4},  {T7, 5},
                                              {T8, 3}, {T9, 3},  {T10, 3}, {T11, 5}, {T12, 5}, {T14, 5},
                                              {T6, 0}, {T18, 0}, {T15, 0}, {T16, 0}};
        for (const auto& [column, limit] : limits)
            QTest::newRow(qPrintable(arrayName(column))) << column << limit;
    }
    void typedInputLimits() {
        QFETCH(int, column);
        QFETCH(int, limit);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(1); // Owls: no record yet
        const QString typed = QStringLiteral("12345678");
        const QString kept = limit ? typed.left(limit) : typed;
        h.type(column, 1, typed);
        QCOMPARE(h.cell(column, 1)->text(), kept);
        if (limit) QCOMPARE(h.cell(column, 3)->text(), kept); // the TOTALS row
        // A paste is cut to what is left of the limit.
        QLineEdit* other = h.cell(column, 0);
        QTest::mouseClick(other, Qt::LeftButton);
        QApplication::clipboard()->setText(QStringLiteral("32109876"));
        QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(other->text(), limit ? QStringLiteral("32109876").left(limit) : QStringLiteral("32109876"));
        if (!limit) return;

        QTest::mouseClick(h.w<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        const StatField field = StatFields::field(StatView::Skater, column);
        const GameStatsRecord saved = h.stored().last();
        QCOMPARE(saved.GameId, qint16(7));
        QCOMPARE(field.get(saved, 1), kept.toDouble()); // Brown's slot
    }

    // The whole TOTALS row has the TOTALS colour, GW and Sh% included, in either view, for a
    // game and for the filter totals; GW's player cells keep the entry colour.
    void totalsRowColour_data() {
        QTest::addColumn<StatView>("view");
        QTest::addColumn<bool>("filterTotals");
        QTest::newRow("skater game") << StatView::Skater << false;
        QTest::newRow("goalie game") << StatView::Goalie << false;
        QTest::newRow("skater totals") << StatView::Skater << true;
        QTest::newRow("goalie totals") << StatView::Goalie << true;
    }
    void totalsRowColour() {
        QFETCH(StatView, view);
        QFETCH(bool, filterTotals);
        Harness h(program(), threePlayers());
        h.open();
        const QColor totals(255, 128, 128), entry(255, 224, 192);
        const auto base = [&](int column, int row) {
            return h.cell(column, row)->palette().color(QPalette::Base);
        };
        for (int c = 0; c < Count; ++c) // already as the window opens
            QCOMPARE(base(c, 3), totals);
        h.program.statsEditor().grid().setView(view);
        h.choose(2);
        if (filterTotals) h.applyFilter();
        for (int c = 0; c < Count; ++c)
            if (!h.cell(c, 3)->isHidden()) QVERIFY2(base(c, 3) == totals, qPrintable(arrayName(c)));
        QCOMPARE(base(T18, 0), entry);
        QCOMPARE(base(T4, 0), entry);
    }

    // Without minutes there is no goals-against average: the TOTALS row's GAA is empty
    // rather than a sum of averages, for a game loaded and for the filter totals.
    void noMinutesNoAverage_data() {
        QTest::addColumn<bool>("filterTotals");
        QTest::newRow("game") << false;
        QTest::newRow("filter totals") << true;
    }
    void noMinutesNoAverage() {
        QFETCH(bool, filterTotals);
        Harness h(program(), threePlayers());
        h.open();
        // Clark's game from a file of another program: an average of 300 but no minutes.
        h.ctx->state.statsRecords[1].GoalieMinutesPlayed[0] = 0;
        h.program.statsEditor().grid().setView(StatView::Goalie);
        h.choose(2);
        if (filterTotals) {
            h.applyFilter();
            QCOMPARE(h.cell(T15, 2)->text(), QString());
        } else {
            QCOMPARE(h.cell(T15, 2)->text(), QStringLiteral("300")); // as stored
        }
        QCOMPARE(h.cell(T14, 3)->text(), QStringLiteral("3"));
        QCOMPARE(h.cell(T2, 3)->text(), filterTotals ? QString() : QStringLiteral("0"));
        QCOMPARE(h.cell(T15, 3)->text(), QString());
    }

    // Goals against typed without minutes, saved and shown again: no average anywhere.
    void goalsAgainstWithoutMinutes() {
        Harness h(program(), threePlayers());
        h.open();
        h.program.statsEditor().grid().setView(StatView::Goalie);
        h.choose(1); // Owls: no record yet
        h.type(T3, 2, "2");
        QCOMPARE(h.cell(T14, 3)->text(), QStringLiteral("2"));
        QCOMPARE(h.cell(T15, 3)->text(), QString());
        QTest::mouseClick(h.w<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.stored().last().GoalsAgainst[2], qint16(2));
        QCOMPARE(h.cell(T14, 3)->text(), QStringLiteral("2"));
        QCOMPARE(h.cell(T15, 2)->text(), QString());
        QCOMPARE(h.cell(T15, 3)->text(), QString());
    }

    // The longest value a column takes is shown whole in its cell, the caret at either
    // end of it with nothing scrolled out of sight; so is a longer TOTALS sum.
    void longestValuesShowWhole_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        for (int column : {T1, T2, T3, T4, T5, T7, T8, T9, T10, T11, T12, T14}) {
            const int limit = inputLimit(column);
            const QString name = arrayName(column);
            QTest::newRow(qPrintable(name + " digits")) << column << 1 << (u'4' + QString(limit - 1, u'0'));
            QTest::newRow(qPrintable(name + " negative")) << column << 1 << (u'-' + QString(limit - 1, u'8'));
        }
        QTest::newRow("T1 decimals") << int(T1) << 1 << QStringLiteral("2.3333");
        QTest::newRow("Pts of a long value") << int(T4) << 0 << QStringLiteral("9999");
    }
    void longestValuesShowWhole() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, typed);
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2);
        h.type(column, row, typed);
        const auto showsWhole = [](QLineEdit* e) {
            e->setCursorPosition(0);
            e->grab();
            const int left = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            e->setCursorPosition(int(e->text().size()));
            e->grab();
            const int right = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            const int width = QFontMetrics(e->font()).horizontalAdvance(e->text());
            return left >= 0 && right < e->width() && right - left >= width - 1;
        };
        QVERIFY2(showsWhole(h.cell(column, row)), qPrintable(h.cell(column, row)->text()));
        QVERIFY2(showsWhole(h.cell(column, 3)), qPrintable(h.cell(column, 3)->text())); // TOTALS
        QVERIFY2(showsWhole(h.cell(T13, row)), qPrintable(h.cell(T13, row)->text()));
        // The cell keeps its place and size, and short values keep the grid's font.
        QCOMPARE(h.cell(column, row)->size(), QSize(28, 15));
        QCOMPARE(h.cell(T17, 0)->text(), QStringLiteral("750"));
        QCOMPARE(h.cell(T17, 0)->font(), h.cell(T3, 2)->font());
    }

    // Every value the program writes into a score box, and one typed there, shows whole:
    // the text between the frame's edges from its first character to its last, with the
    // caret where the program left it and with the caret at either end. The boxes keep
    // their places and sizes, and short values the boxes' font.
    void scoreBoxesShowTheirValuesWhole_data() {
        using Goals = QList<int>; // own team's periods 1-3 and overtime, then the opponent's
        QTest::addColumn<Goals>("five");
        QTest::addColumn<Goals>("seven");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<QString>("typed"); // into taway_1, in a game
        QTest::addColumn<QStringList>("home");
        QTest::addColumn<QStringList>("away");
        // The game box adds the period boxes up whole, in the totals, in a game's load and
        // as a period is typed.
        QTest::newRow("totals: 4071 a period, 12213 the game")
            << Goals{2000, 2035, 2035, 0, 9999, 9999, 9999, 9999} << Goals{2071, 2036, 2036, 0, 1, 1, 1, 1}
            << true << QString() << QStringList{"4071", "4071", "4071", "0", "12213"}
            << QStringList{"10000", "10000", "10000", "10000", "40000"};
        QTest::newRow("totals: periods past 16 bits")
            << Goals{32767, 32767, -32768, 1, -1, -1, -1, -1}
            << Goals{32767, 32767, -32768, 1, -1, -1, -1, -1} << true << QString()
            << QStringList{"65534", "65534", "-65536", "2", "65534"}
            << QStringList{"-2", "-2", "-2", "-2", "-8"};
        QTest::newRow("a game's longest values")
            << Goals{-32768, -32768, 0, 0, 12345, 23456, 0, 0} << Goals{} << false << QString()
            << QStringList{"-32768", "-32768", "", "", "-65536"}
            << QStringList{"12345", "23456", "", "", "35801"};
        QTest::newRow("typed in a game")
            << Goals{-32768, -32768, 0, 0, 12345, 23456, 0, 0} << Goals{} << false << QStringLiteral("-32768")
            << QStringList{"-32768", "-32768", "", "", "-65536"}
            << QStringList{"-32768", "23456", "", "", "-9312"};
    }
    void scoreBoxesShowTheirValuesWhole() {
        QFETCH(QList<int>, five);
        QFETCH(QList<int>, seven);
        QFETCH(bool, totals);
        QFETCH(QString, typed);
        QFETCH(QStringList, home);
        QFETCH(QStringList, away);
        Harness h(program(), threePlayers());
        const auto withGoals = [](GameStatsRecord r, const QList<int>& goals) {
            for (int box = 0; box < 4; ++box) {
                r.TeamGoals[box] = qint16(goals[box]);
                r.OpponentGoals[box] = qint16(goals[4 + box]);
            }
            return r;
        };
        QList<GameStatsRecord> records = {withGoals(gameFive(), five)};
        if (!seven.isEmpty()) {
            GameStatsRecord gameSeven;
            gameSeven.GameId = 7;
            records.append(withGoals(gameSeven, seven));
        }
        h.program.write("stats.dah", TeamFixture::bytesOf(records));
        h.open();
        const QFont boxFont = h.w<QLineEdit>("Thome_1")->font(); // showing "0", as it was made
        if (totals) {
            h.applyFilter();
            QVERIFY(h.form->values().totalsShown());
        } else {
            h.choose(2);
        }
        if (!typed.isEmpty()) h.typeBox("taway_1", typed);
        QCOMPARE(h.scores("Thome"), home);
        QCOMPARE(h.scores("taway"), away);

        scoreBoxesShowWhole(h, boxFont);
        if (QTest::currentTestFailed()) return;
        // The score boxes take typing without a limit of their own.
        QCOMPARE(h.w<QLineEdit>("Thome_1")->maxLength(), 32767);
    }

    // The filter totals of a 4,096-game team, 4,095 of its games with statistics at 3, 3, 3
    // and 1 goals a game: every box shows its whole sum, the game box 40950.
    void filterTotalsOfManyGamesShowWhole() {
        Harness h(program(), threePlayers());
        constexpr int games = 4096;
        QList<ScheduleRecord> schedule;
        QList<GameStatsRecord> records;
        const QDate opening(2003, 9, 1);
        for (int g = 1; g <= games; ++g) {
            schedule.append(
                entry(qint16(g), opening.addDays(g - g / 5), "Hawks", ScheduleRecord::Game, g % 2));
            if (g == games) continue; // the last game is still to be played
            GameStatsRecord r;
            r.GameId = qint16(g);
            r.PlayerIds[0] = 11;
            r.Goals[0] = 1;
            r.TeamGoals = {3, 3, 3, 1, 10};
            r.OpponentGoals = {1, 0, 2, 0, 3};
            records.append(r);
        }
        h.program.write("schedule.dah", TeamFixture::bytesOf(schedule));
        h.program.write("stats.dah", TeamFixture::bytesOf(records));
        h.open();
        const QFont boxFont = h.w<QLineEdit>("Thome_1")->font();
        h.applyFilter();
        QVERIFY(h.form->values().totalsShown());
        QCOMPARE(h.cell(T4, 0)->text(), QStringLiteral("4095")); // every game with statistics
        QCOMPARE(h.scores("Thome"), (QStringList{"12285", "12285", "12285", "4095", "40950"}));
        QCOMPARE(h.scores("taway"), (QStringList{"4095", "0", "8190", "0", "12285"}));
        scoreBoxesShowWhole(h, boxFont);
    }

    // A game's periods that each fit their field but add up past it: the game box shows the
    // whole sum, and the save is refused with a message naming it, nothing written.
    void gameTotalPastItsFieldIsRefused() {
        Harness h(program(), threePlayers());
        h.open();
        h.choose(2); // game five, which has a record
        const QFont boxFont = h.w<QLineEdit>("Thome_1")->font();
        const QStringList typed = {"9999", "9999", "9999", "12345"};
        for (int box = 1; box <= 4; ++box)
            h.typeBox(qPrintable(QStringLiteral("Thome_%1").arg(box)), typed[box - 1]);
        QCOMPARE(h.scores("Thome"), typed + QStringList{"42342"});
        scoreBoxesShowWhole(h, boxFont);
        if (QTest::currentTestFailed()) return;
        h.prompter.expect(
            {.text = QStringLiteral("Eagles, game box: \"42342\" cannot be stored. Only game totals from "
                                    "-32768 to 32767 fit in the game box, which adds up the period and "
                                    "overtime boxes: change them so that their total fits. Nothing was "
                                    "saved; the typed values are kept."),
             .style = Prompter::Exclamation,
             .title = QStringLiteral("Game Stats"),
             .answer = Prompter::Ok,
             .beep = false});
        QTest::mouseClick(h.w<QPushButton>("Command4"), Qt::LeftButton);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.filesUnchanged());
        QCOMPARE(h.scores("Thome"), typed + QStringList{"42342"});
        QCOMPARE(h.ctx->state.changesMade, true);
    }

    // Only typing is limited: what the program writes (a stored value, a TOTALS sum) is
    // shown whole, and a text longer than the limit can still be shortened.
    void writtenValuesAreNotCut() {
        Harness h(program(), threePlayers());
        h.open();
        h.ctx->state.statsRecords[1].Goals[1] = 12345; // Adams, from a file of another program
        h.choose(2);
        QCOMPARE(h.cell(T4, 0)->text(), QStringLiteral("12345"));
        QCOMPARE(h.cell(T4, 3)->text(), QStringLiteral("12345"));
        h.type(T8, 0, "999");
        h.type(T8, 1, "999");
        QCOMPARE(h.cell(T8, 3)->text(), QStringLiteral("1998"));
        // Shortened by Backspace, then typing keeps to the limit again.
        QLineEdit* goals = h.cell(T4, 0);
        QTest::mouseClick(goals, Qt::LeftButton);
        goals->end(false);
        h.key(Qt::Key_Backspace);
        QCOMPARE(goals->text(), QStringLiteral("1234"));
        QTest::keyClicks(goals, QStringLiteral("5"));
        QCOMPARE(goals->text(), QStringLiteral("1234"));
        QCOMPARE(h.cell(T4, 3)->text(), QStringLiteral("1234"));
    }

    void rosterBeyondTheGrid() {
        Harness h(program(), manyPlayers(30));
        h.prompter.expect(
            {.text = "This team has 30 players on its roster. The Stats Manager can show 29 of them: "
                     "it shows the first 29.",
             .style = Prompter::Information,
             .title = QStringLiteral("Game Stats"),
             .answer = Prompter::Ok,
             .beep = false});
        h.open();
        QCOMPARE(h.stats->playerRows(), 29);
        QCOMPARE(h.caption("Lplayer_29"), QStringLiteral("29  First  Last29"));
        QCOMPARE(h.caption("Lplayer_30"), QStringLiteral("TOTALS"));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }
};

QTEST_MAIN(TestFrmBatStats)
#include "tst_frmbatstats.moc"
