// The grid's editing rules without widgets: each case types into cells and score boxes,
// in order, and checks the texts the cascade leaves behind.
//
// A step is "T4.2=3" (type 3 into column T4, player row 2), "T4.T=x" (into the TOTALS
// row), "H1=2" / "A5=" (score box 1 of the own team, box 5 of the opponent, typed),
// "^T10.1" (a key released in that cell while a game is chosen), "^^T10.1" (the same
// while the selector stands on "Game Filter"). A check is "T19.2=1000" or "H5=3".
#include "stats/GridFill.h"
#include "stats/StatGrid.h"

#include <QRegularExpression>
#include <QTest>

using namespace StatColumn;

namespace {

// One parsed step or check address, either a score box (score true, with side and box) or a grid
// cell (column and row); the fields left at -1 belong to the other kind.
struct Address {
    bool score = false;
    StatGrid::Side side = StatGrid::Home;
    int column = -1;
    int row = -1; // player rows 0-based; -2 for the TOTALS row
    int box = -1;
};

// Tries the score-box form first, then the cell form; anything else stops the run with qFatal, so
// a mistyped case fails loudly instead of checking some other cell. Numbers are 1-based in the
// text and 0-based here: "H5" gives box 4, "T19.2" gives column 18, row 1.
Address parse(const QString& text) {
    // "t13" is matched as its own spelling and mapped to the constant T13, not to 13 - 1, so it
    // reaches that column whatever the constant's value.
    static const QRegularExpression cell(QStringLiteral("^(t13|T\\d+)\\.(T|\\d+)$"));
    // Only one digit follows the side letter, so boxes 1 to 9 can be written.
    static const QRegularExpression box(QStringLiteral("^([HA])(\\d)$"));
    Address a;
    if (const auto m = box.match(text); m.hasMatch()) {
        a.score = true;
        a.side = m.captured(1) == u"H" ? StatGrid::Home : StatGrid::Away;
        a.box = m.captured(2).toInt() - 1;
        return a;
    }
    const auto m = cell.match(text);
    if (!m.hasMatch()) qFatal("bad address %s", qPrintable(text));
    a.column = m.captured(1) == u"t13" ? T13 : m.captured(1).mid(1).toInt() - 1;
    a.row = m.captured(2) == u"T" ? -2 : m.captured(2).toInt() - 1;
    return a;
}

// Holds the team state and the grid built on it; state is declared first, so it exists when the
// grid's constructor receives it.
struct Team {
    TeamState state;
    StatGrid grid;
    // minutesPerGame is read at edit time by the goalie GAA cases (45 or 60). Clearing every box
    // and then resetting changesMade means that any change editing() sees comes from the case's
    // own steps.
    Team(int players, StatView view, qint16 minutes) : grid(state, players) {
        grid.setView(view);
        state.minutesPerGame = minutes;
        // A game is shown: the boxes hold what a load leaves.
        for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
            for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
                grid.setScore(side, box, QString());
        state.changesMade = false;
    }
    // Row -2 stands for the TOTALS row, whose index comes from the grid: it follows the last
    // player row, row 2 with two players.
    int rowOf(const Address& a) const { return a.row == -2 ? grid.totalsRow() : a.row; }
    // A leading '^' sends a key release; "^^" passes false as the third argument, the same release
    // with Game Filter chosen. Otherwise the text after the first '=' is typed, possibly empty to
    // clear the cell, through editScore for boxes and setText for cells.
    void run(const QString& step) {
        if (step.startsWith(u'^')) {
            const bool filter = step.startsWith(QStringLiteral("^^"));
            const Address a = parse(step.mid(filter ? 2 : 1));
            grid.winLossTieKeyReleased(a.column, rowOf(a), !filter);
            return;
        }
        const qsizetype eq = step.indexOf(u'=');
        const Address a = parse(step.left(eq));
        const QString text = step.mid(eq + 1);
        if (a.score)
            grid.editScore(a.side, a.box, text);
        else
            grid.setText(a.column, rowOf(a), text);
    }
    // Reads the shown text, not the stored value, so checks compare formatting such as "063" or an
    // empty cell.
    QString textAt(const Address& a) const {
        return a.score ? grid.score(a.side, a.box) : grid.text(a.column, rowOf(a));
    }
};

} // namespace

class TestStatGrid : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the player count, the view, minutes per game, then semicolon-separated steps
    // and checks in the address syntax above.
    void editing_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<StatView>("view");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("checks");
        const StatView S = StatView::Skater, G = StatView::Goalie;

        // Shots 4, 3, 16 and goals 1, 3, 2: row 2 scores 3 of 3 for an Sh% of 1000, row 3 2 of 16
        // for 125, and TOTALS 6 of 23 for 261. Pts of row 2 is its 3 goals. Row 2's goal is typed
        // last, so that final edit must redo both its Sh% and the totals.
        QTest::newRow("goal into row 2") << 3 << S << 45 << "T3.1=4;T3.2=3;T3.3=16;T4.1=1;T4.3=2;T4.2=3"
                                         << "T4.T=6;T19.2=1000;t13.2=3;T19.T=261;T19.1=250;T19.3=125;t13.T=6";
        QTest::newRow("periods as singles") << 2 << S << 45 << "T1.1=1.5;T1.2=1"
                                            << "T1.T=2.5";
        // Letters after digits are dropped and letters alone read as 0, so the total is 12.
        QTest::newRow("letters after digits count") << 2 << S << 45 << "T11.1=12abc;T11.2=abc"
                                                    << "T11.T=12";
        QTest::newRow("clearing lowers the total") << 2 << S << 45 << "T11.1=2;T11.2=3;T11.2="
                                                   << "T11.T=2";
        // A value typed into TOTALS is replaced by the sum of the player rows.
        QTest::newRow("typing into TOTALS gives way") << 2 << S << 45 << "T11.1=2;T11.T=99"
                                                      << "T11.T=2";
        QTest::newRow("Sh% 1 of 4") << 1 << S << 45 << "T3.1=4;T4.1=1"
                                    << "T19.1=250";
        QTest::newRow("Sh% 2 of 3") << 1 << S << 45 << "T3.1=3;T4.1=2"
                                    << "T19.1=667";
        // 1 of 16 is 62.5 per thousand, rounded up and padded to three digits.
        QTest::newRow("Sh% 1 of 16") << 1 << S << 45 << "T3.1=16;T4.1=1"
                                     << "T19.1=063";
        // Each row's Sh% stays empty while its goals are 0 or untyped, yet TOTALS, 0 of 10 shots,
        // shows 000.
        QTest::newRow("Sh% 0 of 5: row empty, TOTALS shows 000") << 2 << S << 45 << "T3.1=5;T3.2=5;T4.1=0"
                                                                 << "T19.1=;T19.2=;T19.T=000";
        QTest::newRow("Sh% goes with the last shots") << 1 << S << 45 << "T3.1=4;T4.1=1;T3.1="
                                                      << "T19.1=;T19.T=";
        // Negative shots leave Sh% empty rather than a negative rate.
        QTest::newRow("Sh% negative shots empty it") << 1 << S << 45 << "T3.1=4;T4.1=1;T3.1=-1"
                                                     << "T19.1=";
        // FO% is won (T14) over won plus lost (T15): 3 / 4 gives 750.
        QTest::newRow("FO% 3 won 1 lost") << 1 << S << 45 << "T14.1=3;T15.1=1"
                                          << "T17.1=750;T17.T=750";
        QTest::newRow("FO% none won") << 1 << S << 45 << "T14.1=0;T15.1=4"
                                      << "T17.1=";
        QTest::newRow("FO% total of a half") << 1 << S << 45 << "T14.1=0.5"
                                             << "T17.1=";
        // 30000 + 30000 faceoffs is past a 16-bit integer, yet the rate is 500, so the sum is not
        // kept in 16 bits.
        QTest::newRow("FO% past 16 bits") << 1 << S << 45 << "T14.1=30000;T15.1=30000"
                                          << "T17.1=500";
        // A total of 3 + (-5) = -2 leaves FO% empty.
        QTest::newRow("FO% negative total empties it") << 1 << S << 45 << "T14.1=3;T15.1=1;T15.1=-5"
                                                       << "T17.1=";
        QTest::newRow("Pts of goals and assists") << 1 << S << 45 << "T4.1=2;T10.1=1"
                                                  << "t13.1=3";
        QTest::newRow("Pts of none is 0") << 1 << S << 45 << "T4.1=2;T4.1="
                                          << "t13.1=0";
        // 1e39 is past a single's range, so the TOTALS cell shows nothing.
        QTest::newRow("a single past its range shows nothing") << 1 << S << 45 << "T1.1=1e39"
                                                               << "T1.T=";

        // GA here sums T3 and T5: 1 + 2 = 3.
        QTest::newRow("GA of the periods") << 1 << G << 45 << "T3.1=1;T5.1=2"
                                           << "T14.1=3;T14.T=3";
        // GAA is GA times minutesPerGame over minutes played, shown in hundredths: 3 × 45 / 45
        // gives 300, 3 × 45 / 30 gives 450, 3 × 60 / 45 gives 400.
        QTest::newRow("GAA full game") << 1 << G << 45 << "T3.1=1;T5.1=2;T2.1=45"
                                       << "T15.1=300;T15.T=300";
        QTest::newRow("GAA two thirds") << 1 << G << 45 << "T3.1=1;T5.1=2;T2.1=30"
                                        << "T15.1=450";
        QTest::newRow("GAA longer games") << 1 << G << 60 << "T3.1=1;T5.1=2;T2.1=45"
                                          << "T15.1=400";
        // Zero minutes leave GAA empty, while minutes with no goals show 000.
        QTest::newRow("GAA without minutes") << 1 << G << 45 << "T3.1=1;T5.1=2;T2.1=0"
                                             << "T15.1=";
        QTest::newRow("GAA with minutes and no goals") << 1 << G << 45 << "T2.1=45;T3.1=0"
                                                       << "T15.1=000";
        // SV sums T18, T7 and T8: 10 + 8 + 7 = 25.
        QTest::newRow("SV of the periods") << 1 << G << 45 << "T18.1=10;T7.1=8;T8.1=7"
                                           << "T16.1=25;T16.T=25";
        // SV% is saves over saves plus goals: 25 / 28 is 892.9 per thousand, shown as 893.
        QTest::newRow("SV% with goals against") << 1 << G << 45 << "T18.1=10;T7.1=8;T8.1=7;T3.1=3"
                                                << "T17.1=893;T17.T=893";
        QTest::newRow("SV% no saves") << 1 << G << 45 << "T3.1=2;T18.1=0"
                                      << "T17.1=000";
        QTest::newRow("SV% nothing faced") << 1 << G << 45 << "T3.1=0;T18.1=0"
                                           << "T17.1=;T14.1=0;T16.1=0";
        // Row 2's goal in T6 counts into GA. TOTALS: GA 3, SV 13, SV% 13 / 16, 812.5 rounded up to
        // 813.
        QTest::newRow("two goalies add up") << 2 << G << 45 << "T3.1=1;T6.2=2;T18.1=9;T18.2=4"
                                            << "T14.T=3;T16.T=13;T17.T=813";

        // Releasing in W of row 1 sets it to 1 and empties that row's L and T, so TOTALS are W 1,
        // L 0, and T 1 from row 2.
        QTest::newRow("W keeps one of W, L, T") << 2 << G << 45 << "T11.1=1;T12.2=1;T10.1=2;^T10.1"
                                                << "T10.1=1;T11.1=;T12.1=;T10.T=1;T11.T=0;T12.T=1";
        QTest::newRow("T empties L and W") << 1 << G << 45 << "T10.1=1;T11.1=1;T12.1=5;^T12.1"
                                           << "T12.1=1;T11.1=;T10.1=";
        // A 0 in W is left as it is and clears nothing.
        QTest::newRow("0 changes nothing") << 1 << G << 45 << "T11.1=1;T10.1=0;^T10.1"
                                           << "T10.1=0;T11.1=1";
        QTest::newRow("not with Game Filter") << 1 << G << 45 << "T11.1=1;T10.1=2;^^T10.1"
                                              << "T10.1=2;T11.1=1";
        QTest::newRow("not in the skater view") << 1 << S << 45 << "T11.1=1;T10.1=2;^T10.1"
                                                << "T10.1=2;T11.1=1";

        // An untyped box and a 0 add nothing: 1 + 2 gives 3 in box 5.
        QTest::newRow("score 1, 2, none, 0") << 1 << S << 45 << "H1=1;H2=2;H4=0"
                                             << "H5=3";
        // Each box is rounded half to even before summing: 1.5 and 1.5 become 2 and 2, so 4, not
        // 3.
        QTest::newRow("score halves to even") << 1 << S << 45 << "H1=1.5;H2=1.5"
                                              << "H5=4";
        QTest::newRow("score 2.5 alone") << 1 << S << 45 << "A1=2.5"
                                         << "A5=2";
        // Clearing A1 leaves only A3's 1; the home side was never typed, so its box 5 stays empty.
        QTest::newRow("score total follows a cleared box") << 1 << S << 45 << "A1=2;A3=1;A1="
                                                           << "A5=1;H5=";
        // The game total is whole however large: no 16-bit cap on the sum.
        QTest::newRow("score of one game past 16 bits") << 1 << S << 45 << "H1=9999;H2=9999;H3=9999;H4=12345"
                                                        << "H5=42342";
        // 3 × 12285 + 4095 = 40950.
        QTest::newRow("score totals of 4,095 games at 3, 3, 3, 1")
            << 1 << S << 45 << "H1=12285;H2=12285;H3=12285;H4=4095"
            << "H5=40950";
        QTest::newRow("score negatives past 16 bits")
            << 1 << S << 45 << "A1=-32768;A2=-32768;A3=-32768;A4=-32768"
            << "A5=-131072";
        // The four boxes sum to 4294705156, more than a signed 32-bit int holds, and the check
        // expects that exact text.
        QTest::newRow("score totals of 32,767 games at the field's largest")
            << 1 << S << 45 << "H1=1073676289;H2=1073676289;H3=1073676289;H4=1073676289"
            << "H5=4294705156";
        QTest::newRow("score totals of 32,767 games at the field's smallest")
            << 1 << S << 45 << "A1=-1073709056;A2=-1073709056;A3=-1073709056;A4=-1073709056"
            << "A5=-4294836224";
        // 40000.5 to 40000, 0.5 to 0, 1.5 to 2: 40002.
        QTest::newRow("score halves to even past 16 bits") << 1 << S << 45 << "H1=40000.5;H2=0.5;H3=1.5"
                                                           << "H5=40002";
    }
    // Runs the steps in order on a fresh Team, then compares each check's shown text; every case
    // must also have raised changesMade, which the constructor cleared.
    void editing() {
        QFETCH(int, players);
        QFETCH(StatView, view);
        QFETCH(int, minutes);
        QFETCH(QString, steps);
        QFETCH(QString, checks);
        Team t(players, view, qint16(minutes));
        for (const QString& step : steps.split(u';'))
            t.run(step);
        for (const QString& check : checks.split(u';')) {
            const qsizetype eq = check.indexOf(u'=');
            QCOMPARE(t.textAt(parse(check.left(eq))), check.mid(eq + 1));
        }
        QCOMPARE(t.state.changesMade, true);
    }

    // A typed total shows until a key release on that side, which puts back the sum, box 1's 2.
    void typedBoxTotalGivesWayOnKeyRelease() {
        Team t(1, StatView::Skater, 45);
        t.grid.editScore(StatGrid::Home, 0, QStringLiteral("2"));
        t.grid.editScore(StatGrid::Home, StatGrid::TotalBox, QStringLiteral("9"));
        QCOMPARE(t.grid.score(StatGrid::Home, StatGrid::TotalBox), QStringLiteral("9"));
        t.grid.scoreKeyReleased(StatGrid::Home);
        QCOMPARE(t.grid.score(StatGrid::Home, StatGrid::TotalBox), QStringLiteral("2"));
    }

    // While loading, typed text shows but is not stored as a value and TOTALS is not renewed; the
    // row's GA and SV% still follow the shown texts: T3's 2 plus T6's 1 give GA 3, and 27 saves
    // against 3 goals give 27 / 30, 900.
    void loadingHoldsBack() {
        Team t(2, StatView::Goalie, 45);
        t.grid.setFill({.loading = true});
        t.grid.setText(T3, 0, QStringLiteral("2"));
        QCOMPARE(t.grid.value(T3, 0), 0.0f);
        QCOMPARE(t.grid.text(T3, 2), QString());
        // GAO still renews the row's GA, SV the row's SV%.
        t.grid.setText(T6, 0, QStringLiteral("1"));
        QCOMPARE(t.grid.text(T14, 0), QStringLiteral("3"));
        QCOMPARE(t.grid.text(T14, 2), QString()); // not the TOTALS row while loading
        t.grid.setText(T16, 0, QStringLiteral("27"));
        QCOMPARE(t.grid.text(T17, 0), QStringLiteral("900"));
        QCOMPARE(t.grid.value(T6, 0), 0.0f);
    }

    // In totals mode an edit updates neither TOTALS nor changesMade, except an edit in T13.
    void totalsModeHoldsBack() {
        Team t(1, StatView::Skater, 45);
        t.grid.setFill({.totals = true});
        t.grid.setText(T4, 0, QStringLiteral("2"));
        t.grid.setText(T19, 0, QStringLiteral("500"));
        QCOMPARE(t.grid.text(T4, 1), QString());
        QCOMPARE(t.state.changesMade, false);
        t.grid.setText(T13, 0, QStringLiteral("2")); // Pts marks a change whatever the mode
        QCOMPARE(t.state.changesMade, true);
    }

    // A guard inside another leaves the outer one's flag raised, and puts back what it
    // found: a game load inside the view switch, the totals inside it.
    void fillGuardsNest_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::newRow("totals inside a load") << int(GridFill::Loading) << int(GridFill::Totals);
        QTest::newRow("load inside a load") << int(GridFill::Loading) << int(GridFill::Loading);
        QTest::newRow("load inside the totals") << int(GridFill::Totals) << int(GridFill::Loading);
    }
    // Each GridFill raises its flag when made and puts back the flags it found when destroyed.
    // After the inner guard, which also takes ClearChanges, the outer flag must still stand and a
    // typed 2 stays unstored; only once the outer guard ends is a typed 3 stored.
    void fillGuardsNest() {
        QFETCH(int, outer);
        QFETCH(int, inner);
        Team t(1, StatView::Skater, 45);
        {
            const GridFill outerFill(t.grid, GridFill::Flag(outer));
            {
                const GridFill innerFill(t.grid, GridFill::Flag(inner), GridFill::ClearChanges);
                QVERIFY(t.grid.fill().loading || t.grid.fill().totals);
            }
            QCOMPARE(t.grid.fill().loading, outer == GridFill::Loading);
            QCOMPARE(t.grid.fill().totals, outer == GridFill::Totals);
            // Still held back: the typed value is not stored.
            t.grid.setText(T4, 0, QStringLiteral("2"));
            QCOMPARE(t.grid.value(T4, 0), 0.0f);
        }
        QCOMPARE(t.grid.fill().loading, false);
        QCOMPARE(t.grid.fill().totals, false);
        t.grid.setText(T4, 0, QStringLiteral("3"));
        QCOMPARE(t.grid.value(T4, 0), 3.0f);
    }
};

// No application object is made; the grid is driven without widgets.
QTEST_APPLESS_MAIN(TestStatGrid)
#include "tst_statgrid.moc"
