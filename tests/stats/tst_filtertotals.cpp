// The totals over filtered games as the Stats Manager's grid shows them: which games
// count, how each column adds up, the cells worked out from the sums, won/lost/tied and
// the score boxes.
#include "stats/StatsSheet.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace StatColumn;

namespace {

constexpr qint16 Regular = 2, Playoff = 3, Tournament = 4;

GameListEntry entry(qint16 id, const QDate& date, const QString& opponent = QStringLiteral("Hawks"),
                    qint16 type = Regular) {
    GameListEntry e;
    e.GameId = id;
    e.Opponent.set(opponent);
    e.GameType = type;
    e.GameDate = date;
    return e;
}

GameStatsRecord record(qint16 id, const QList<qint16>& players) {
    GameStatsRecord r;
    r.GameId = id;
    for (int i = 0; i < players.size(); ++i)
        r.PlayerIds[i] = players[i];
    return r;
}

// Three roster players (11, 12, 13) in grid rows 0-2; the TOTALS row is row 3.
struct Team {
    TeamState state;
    std::unique_ptr<StatsSheet> sheet;
    explicit Team(StatView view = StatView::Skater, qint16 minutes = 60) {
        state.minutesPerGame = minutes;
        sheet = std::make_unique<StatsSheet>(state, QList<qint16>{11, 12, 13});
        sheet->grid().setView(view);
    }
    // A game of the list with its record, filled in by `fill`.
    void add(const GameListEntry& game, const std::function<void(GameStatsRecord&)>& fill) {
        GameStatsRecord r = record(game.GameId, {11, 12, 13});
        fill(r);
        state.statGames.append(game);
        state.statsRecords.append(r);
    }
    // Two games on Oct. 1 and 2, filled in by `fill` with the game's number (0 or 1).
    void addTwo(const std::function<void(GameStatsRecord&, int)>& fill) {
        for (int game = 0; game < 2; ++game)
            add(entry(qint16(game + 1), QDate(2003, 10, game + 1)),
                [&](GameStatsRecord& r) { fill(r, game); });
    }
    void total(const FilterConditions& c) { sheet->showFilterTotals(&c); }
    void totalAll() { total(everything()); }
    static FilterConditions everything() {
        return {QDate(2000, 1, 1), QDate(2030, 12, 31), QStringLiteral(" ALL TEAMS"), 0};
    }
    const StatGrid& grid() const { return sheet->grid(); }
    QString cell(int column, int row) const { return grid().text(column, row); }
    QString totals(int column) const { return grid().text(column, grid().totalsRow()); }
    QStringList scores(StatGrid::Side side) const {
        QStringList out;
        for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
            out.append(grid().score(side, box));
        return out;
    }
};

// Game k (1 to 6) gives player 11 2^(k-1) goals, so the goals total names the games counted.
Team season() {
    Team t;
    const QList<GameListEntry> games = {
        entry(1, QDate(2003, 10, 4), QStringLiteral("Hawks")),
        entry(2, QDate(2003, 10, 5), QStringLiteral("Hawks")),
        entry(3, QDate(2003, 11, 12), QStringLiteral(" Hawks  "), Playoff),
        entry(4, QDate(2003, 12, 20), QStringLiteral("HAWKS"), Tournament),
        entry(5, QDate(2004, 2, 1), QStringLiteral("Wolves"), Playoff),
        entry(6, QDate(2004, 2, 2), QStringLiteral("Wolves")),
    };
    for (const GameListEntry& g : games)
        t.add(g, [&g](GameStatsRecord& r) { r.Goals[0] = qint16(1 << (g.GameId - 1)); });
    return t;
}

int goalsOfGames(const QList<int>& games) {
    int sum = 0;
    for (int g : games)
        sum += 1 << (g - 1);
    return sum;
}

} // namespace

class TestFilterTotals : public QObject {
    Q_OBJECT
private slots:
    void conditions_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("games");
        const QDate first(2003, 10, 5), last(2004, 2, 1);
        const QString all = QStringLiteral(" ALL TEAMS");
        QTest::newRow("the FROM and TO days count") << first << last << all << 0 << QList<int>{2, 3, 4, 5};
        QTest::newRow("a day outside does not")
            << first.addDays(1) << last.addDays(-1) << all << 0 << QList<int>{3, 4};
        QTest::newRow("playoff games only") << first << last << all << 3 << QList<int>{3, 5};
        QTest::newRow("regular games only")
            << QDate(2003, 1, 1) << QDate(2004, 12, 31) << all << 2 << QList<int>{1, 2, 6};
        QTest::newRow("letter case counts") << first << last << "hawks" << 0 << QList<int>{};
        QTest::newRow("blanks do not") << first << last << " Hawks " << 0 << QList<int>{2, 3};
        QTest::newRow("ALL TEAMS without blanks")
            << first << last << "ALL TEAMS" << 0 << QList<int>{2, 3, 4, 5};
        QTest::newRow("all teams in small letters is a name")
            << first << last << "all teams" << 0 << QList<int>{};
        QTest::newRow("one opponent and one type") << first << last << "Hawks" << 3 << QList<int>{3};
        QTest::newRow("FROM after TO") << last << first << all << 0 << QList<int>{};
    }
    void conditions() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, opponent);
        QFETCH(int, type);
        QFETCH(QList<int>, games);
        Team t = season();
        t.total({from, to, opponent, qint16(type)});
        const int counted = int(games.size());
        QCOMPARE(t.sheet->FilterWins + t.sheet->FilterLosses + t.sheet->FilterTies, counted);
        QCOMPARE(t.totals(T4), counted ? QString::number(goalsOfGames(games)) : QString());
        QCOMPARE(t.cell(T4, 0), counted ? QString::number(goalsOfGames(games)) : QString());
    }

    // Before any filter was applied there are no conditions: no game is totalled, and the
    // flags come back as they were.
    void noConditionsTotalsNoGame() {
        Team t = season();
        t.state.changesMade = true;
        t.sheet->showFilterTotals(nullptr);
        for (int row = 0; row <= 3; ++row)
            for (int c = 0; c < Count; ++c)
                QCOMPARE(t.cell(c, row), QString());
        QCOMPARE(t.scores(StatGrid::Home), (QStringList{"", "", "", "", "0"}));
        QCOMPARE(t.scores(StatGrid::Away), (QStringList{"", "", "", "", "0"}));
        QCOMPARE(t.sheet->FilterWins + t.sheet->FilterLosses + t.sheet->FilterTies, 0);
        QVERIFY(t.sheet->totalsShown());
        QCOMPARE(t.state.changesMade, false);
        QCOMPARE(t.sheet->grid().fill().totals, false);
        QCOMPARE(t.sheet->grid().fill().loading, false);
    }

    // Nothing matching after a game was shown: every cell empties, Pts included.
    void noGameMatching() {
        Team t = season();
        t.sheet->loadGame(2);
        QCOMPARE(t.cell(T4, 0), QStringLiteral("2"));
        t.sheet->FilterWins = 5;
        t.total({QDate(2010, 1, 1), QDate(2010, 12, 31), QStringLiteral(" ALL TEAMS"), 0});
        for (int row = 0; row <= 3; ++row)
            for (int c = 0; c < Count; ++c)
                QCOMPARE(t.cell(c, row), QString());
        QCOMPARE(t.scores(StatGrid::Home), (QStringList{"", "", "", "", "0"}));
        QCOMPARE(t.sheet->FilterWins, 0);
        QCOMPARE(t.state.changesMade, false);
    }

    // Per-player rates from the summed cells, each over two games.
    void skaterCellsFromSums_data() {
        QTest::addColumn<QList<int>>("first");  // G, SOG, FOW, FOL, A of game 1
        QTest::addColumn<QList<int>>("second"); // the same of game 2
        QTest::addColumn<QStringList>("cells"); // Sh%, FO%, Pts
        QTest::newRow("G 1 of SOG 16")
            << QList<int>{1, 6, 0, 0, 0} << QList<int>{0, 10, 0, 0, 0} << QStringList{"063", "", "1"};
        QTest::newRow("G 0 of SOG 10")
            << QList<int>{0, 4, 0, 0, 0} << QList<int>{0, 6, 0, 0, 0} << QStringList{"", "", ""};
        QTest::newRow("FOW 3 FOL 1") << QList<int>{0, 0, 2, 1, 0} << QList<int>{0, 0, 1, 0, 0}
                                     << QStringList{"", "750", ""};
        QTest::newRow("A 3 and G 2") << QList<int>{1, 0, 0, 0, 1} << QList<int>{1, 0, 0, 0, 2}
                                     << QStringList{"", "", "5"};
        QTest::newRow("2 of 3 rounds up")
            << QList<int>{2, 3, 0, 0, 0} << QList<int>{0, 0, 0, 0, 0} << QStringList{"667", "", "2"};
        QTest::newRow("no face-off lost")
            << QList<int>{0, 0, 4, 0, 0} << QList<int>{0, 0, 0, 0, 0} << QStringList{"", "1000", ""};
    }
    void skaterCellsFromSums() {
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, second);
        QFETCH(QStringList, cells);
        Team t;
        t.addTwo([&](GameStatsRecord& r, int game) {
            const QList<int>& v = game == 0 ? first : second;
            r.Goals[1] = qint16(v[0]);
            r.ShotsOnGoal[1] = qint16(v[1]);
            r.FaceoffsWon[1] = qint16(v[2]);
            r.FaceoffsLost[1] = qint16(v[3]);
            r.Assists[1] = qint16(v[4]);
            // Stored rates and points are never read.
            r.ShootingPercent[1] = 999;
            r.FaceoffPercent[1] = 999;
            r.Points[1] = 99;
        });
        t.totalAll();
        QCOMPARE((QStringList{t.cell(T19, 1), t.cell(T17, 1), t.cell(T13, 1)}), cells);
        // The one player's rates are also the TOTALS row's.
        QCOMPARE((QStringList{t.totals(T19), t.totals(T17), t.totals(T13)}), cells);
        // A player without a goal, shot or face-off shows nothing at all.
        for (int c = 0; c < Count; ++c)
            QCOMPARE(t.cell(c, 0), QString());
    }

    // The TOTALS row's rates come from its sums, not from the rows' rates.
    void totalsRatesFromTotalsSums() {
        Team t;
        t.add(entry(1, QDate(2003, 10, 5)), [](GameStatsRecord& r) {
            r.Goals[0] = 1;
            r.ShotsOnGoal[0] = 2;
            r.ShotsOnGoal[1] = 2;
        });
        t.totalAll();
        QCOMPARE(t.cell(T19, 0), QStringLiteral("500"));
        QCOMPARE(t.cell(T19, 1), QString());
        QCOMPARE(t.totals(T19), QStringLiteral("250"));
        QCOMPARE(t.totals(T3), QStringLiteral("4"));
    }

    // How each kind of column adds up over two games.
    void sums_data() {
        QTest::addColumn<StatView>("view");
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<QString>("sum");
        QTest::newRow("Ppl: a single sum") << StatView::Skater << int(T1) << 2.5 << 0.25 << "2.75";
        QTest::newRow("+/-: rounded as each game is added")
            << StatView::Skater << int(T16) << 1.5 << 1.5 << "4";
        QTest::newRow("+/-: 2.5 and 0.5") << StatView::Skater << int(T16) << 2.5 << 0.5 << "2";
        QTest::newRow("EN: a single sum of whole numbers")
            << StatView::Skater << int(T7) << 3.0 << 4.0 << "7";
        QTest::newRow("PIM") << StatView::Skater << int(T12) << 2.0 << 10.0 << "12";
        QTest::newRow("goalie Ppl") << StatView::Goalie << int(T1) << 1.5 << 1.25 << "2.75";
        QTest::newRow("GAO: rounded as each game is added")
            << StatView::Goalie << int(T6) << 1.5 << 1.5 << "4";
        QTest::newRow("goalie T: a single sum") << StatView::Goalie << int(T12) << 0.5 << 0.25 << "0.75";
        QTest::newRow("SV2: a single sum") << StatView::Goalie << int(T7) << 0.5 << 1.0 << "1.5";
        QTest::newRow("a negative sum") << StatView::Skater << int(T16) << -1.0 << -2.0 << "-3";
    }
    void sums() {
        QFETCH(StatView, view);
        QFETCH(int, column);
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(QString, sum);
        Team t{view};
        const StatField field = StatFields::field(view, column);
        t.addTwo([&](GameStatsRecord& r, int game) { field.set(r, 2, game == 0 ? first : second); });
        t.totalAll();
        QCOMPARE(t.cell(column, 2), sum);
        QCOMPARE(t.totals(column), sum);
    }

    void goalieCells_data() {
        QTest::addColumn<int>("minutesPerGame");
        QTest::addColumn<QList<int>>("first");  // Min, GA, SV, stored GAA
        QTest::addColumn<QList<int>>("second"); // the same of game 2
        QTest::addColumn<QStringList>("cells"); // GA, GAA, SV, SV%
        QTest::newRow("GA 6 over 90 minutes of 45")
            << 45 << QList<int>{45, 3, 0, 0} << QList<int>{45, 3, 0, 0} << QStringList{"6", "300", "", ""};
        QTest::newRow("SV 50 and GA 5") << 60 << QList<int>{60, 2, 20, 0} << QList<int>{60, 3, 30, 0}
                                        << QStringList{"5", "250", "50", "909"};
        QTest::newRow("SV 0 and GA 0")
            << 60 << QList<int>{60, 0, 0, 0} << QList<int>{30, 0, 0, 0} << QStringList{"", "", "", ""};
        QTest::newRow("no minutes: no GAA, not the sum of the games' averages")
            << 60 << QList<int>{0, 1, 9, 250} << QList<int>{0, 2, 8, 251}
            << QStringList{"3", "", "17", "850"};
        QTest::newRow("no minutes per game")
            << 0 << QList<int>{60, 1, 0, 100} << QList<int>{0, 0, 0, 0} << QStringList{"1", "", "", ""};
    }
    void goalieCells() {
        QFETCH(int, minutesPerGame);
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, second);
        QFETCH(QStringList, cells);
        Team t(StatView::Goalie, qint16(minutesPerGame));
        t.addTwo([&](GameStatsRecord& r, int game) {
            const QList<int>& v = game == 0 ? first : second;
            r.GoalieMinutesPlayed[0] = qint16(v[0]);
            r.GoalsAgainst[0] = qint16(v[1]);
            r.Saves[0] = qint16(v[2]);
            r.GoalsAgainstAverage[0] = float(v[3]);
            // GA and SV are the stored per-game values, not the periods added up.
            r.GoalsAgainstP1[0] = 7;
            r.SavesP1[0] = 7;
            r.SavePercent[0] = 999;
        });
        t.totalAll();
        // A rate of "000" is emptied like every zero.
        QCOMPARE((QStringList{t.cell(T14, 0), t.cell(T15, 0), t.cell(T16, 0), t.cell(T17, 0)}), cells);
        QCOMPARE(t.cell(T3, 0), QStringLiteral("14"));
        QCOMPARE(t.cell(T13, 0), QString()); // no points in the goalie view
        QCOMPARE(t.cell(T19, 0), QString());
        QCOMPARE(t.totals(T19), QString());
    }

    // Won, lost and tied by the stored game totals; the total boxes add the period boxes.
    void wonLostTied() {
        Team t;
        const QList<std::pair<std::array<qint16, 5>, std::array<qint16, 5>>> scores = {
            {{1, 2, 1, 0, 4}, {0, 1, 0, 0, 1}},
            {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
            {{1, 1, 0, 0, 2}, {1, 1, 1, 0, 3}},
            // The stored total says 5-2 while the periods add up to 3-4.
            {{1, 1, 0, 1, 5}, {2, 2, 0, 0, 2}},
        };
        int id = 1;
        for (const auto& score : scores) {
            t.add(entry(qint16(id), QDate(2003, 10, id)), [&](GameStatsRecord& r) {
                for (int box = 0; box < 5; ++box) {
                    r.TeamGoals[box] = score.first[size_t(box)];
                    r.OpponentGoals[box] = score.second[size_t(box)];
                }
            });
            ++id;
        }
        t.totalAll();
        QCOMPARE(t.sheet->FilterWins, 2);
        QCOMPARE(t.sheet->FilterLosses, 1);
        QCOMPARE(t.sheet->FilterTies, 1);
        QCOMPARE(t.scores(StatGrid::Home), (QStringList{"3", "4", "1", "1", "9"}));
        QCOMPARE(t.scores(StatGrid::Away), (QStringList{"3", "4", "1", "0", "8"}));
        QCOMPARE(t.state.changesMade, false);
    }

    // The score boxes over many games: each period's sum and the game box's sum of them,
    // whole however far past 16 bits they go.
    void scoreBoxesPastSixteenBits_data() {
        QTest::addColumn<int>("games");
        QTest::addColumn<QList<int>>("own");      // each game's periods 1-3 and overtime
        QTest::addColumn<QList<int>>("opponent"); // the same of the opponent
        QTest::addColumn<QStringList>("home");
        QTest::addColumn<QStringList>("away");
        QTest::newRow("4,095 games at 3, 3, 3, 1") << 4095 << QList<int>{3, 3, 3, 1} << QList<int>{1, 0, 2, 0}
                                                   << QStringList{"12285", "12285", "12285", "4095", "40950"}
                                                   << QStringList{"4095", "0", "8190", "0", "12285"};
        QTest::newRow("one game typed past 16 bits in all")
            << 1 << QList<int>{9999, 9999, 9999, 12345} << QList<int>{0, 0, 0, 1}
            << QStringList{"9999", "9999", "9999", "12345", "42342"} << QStringList{"0", "0", "0", "1", "1"};
        QTest::newRow("negatives") << 3 << QList<int>{-32768, -32768, -32768, -32768}
                                   << QList<int>{-1, 2, -3, 0}
                                   << QStringList{"-98304", "-98304", "-98304", "-98304", "-393216"}
                                   << QStringList{"-3", "6", "-9", "0", "-6"};
        QTest::newRow("32,767 games at the fields' limits")
            << 32767 << QList<int>{32767, 32767, 32767, 32767} << QList<int>{-32768, -32768, -32768, -32768}
            << QStringList{"1073676289", "1073676289", "1073676289", "1073676289", "4294705156"}
            << QStringList{"-1073709056", "-1073709056", "-1073709056", "-1073709056", "-4294836224"};
    }
    void scoreBoxesPastSixteenBits() {
        QFETCH(int, games);
        QFETCH(QList<int>, own);
        QFETCH(QList<int>, opponent);
        QFETCH(QStringList, home);
        QFETCH(QStringList, away);
        Team t;
        t.state.statGames.reserve(games);
        t.state.statsRecords.reserve(games);
        const QDate opening(2003, 9, 1);
        for (int g = 0; g < games; ++g)
            t.add(entry(qint16(g + 1), opening.addDays(g)), [&](GameStatsRecord& r) {
                for (int box = 0; box < 4; ++box) {
                    r.TeamGoals[box] = qint16(own[box]);
                    r.OpponentGoals[box] = qint16(opponent[box]);
                }
            });
        t.total({opening, opening.addDays(games), QStringLiteral(" ALL TEAMS"), 0});
        QCOMPARE(t.sheet->FilterWins + t.sheet->FilterLosses + t.sheet->FilterTies, games);
        QCOMPARE(t.scores(StatGrid::Home), home);
        QCOMPARE(t.scores(StatGrid::Away), away);
        QCOMPARE(t.state.changesMade, false);
    }

    // Only roster players add up, each in the row of their id whatever their slot.
    void rowsByPlayerId() {
        Team t;
        t.add(entry(1, QDate(2003, 10, 1)), [](GameStatsRecord& r) {
            r.PlayerIds = {};
            r.PlayerIds[0] = 99; // no longer on the roster
            r.PlayerIds[1] = 13;
            r.Assists[0] = 7;
            r.Assists[1] = 1;
        });
        t.add(entry(2, QDate(2003, 10, 2)), [](GameStatsRecord& r) { r.Assists[2] = 2; });
        t.totalAll();
        QCOMPARE(t.cell(T10, 0), QString());
        QCOMPARE(t.cell(T10, 2), QStringLiteral("3"));
        QCOMPARE(t.totals(T10), QStringLiteral("3"));
        QCOMPARE(t.totals(T13), QStringLiteral("3"));
    }

    // A listed game without a record adds nothing; the totals leave the records and the
    // values of the game shown before as they were.
    void recordsUntouched() {
        Team t = season();
        t.state.statGames.append(entry(42, QDate(2003, 10, 6)));
        t.sheet->loadGame(2);
        const QList<GameStatsRecord> before = t.state.statsRecords;
        const float value = t.grid().value(T4, 0);
        t.totalAll();
        QCOMPARE(t.totals(T4), QString::number(goalsOfGames({1, 2, 3, 4, 5, 6})));
        QCOMPARE(t.state.statsRecords, before);
        QCOMPARE(t.grid().value(T4, 0), value);
        QCOMPARE(t.sheet->SelectedGameId, qint16(2));
        // A game loaded again ends the totals.
        t.sheet->loadGame(2);
        QVERIFY(!t.sheet->totalsShown());
    }

    // The grid's editing rules hold back while the totals are written: no TOTALS rewrite,
    // no rate worked out by the grid, no value stored.
    void editingRulesHoldBack() {
        Team t(StatView::Goalie);
        t.add(entry(1, QDate(2003, 10, 1)), [](GameStatsRecord& r) {
            r.GoalsAgainstP1[0] = 2;
            r.GoalsAgainstOT[0] = 1;
            r.GoalsAgainst[0] = 5; // not the periods' 3
            r.Saves[0] = 15;
        });
        t.totalAll();
        QCOMPARE(t.cell(T14, 0), QStringLiteral("5"));
        QCOMPARE(t.cell(T17, 0), QStringLiteral("750"));
        QCOMPARE(t.grid().value(T3, 0), 0.0f);
        QCOMPARE(t.state.changesMade, false);
    }
};

QTEST_MAIN(TestFilterTotals)
#include "tst_filtertotals.moc"
