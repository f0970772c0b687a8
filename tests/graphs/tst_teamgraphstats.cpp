// The team graph's statistics over a small grid: the table of choices, the goalie count,
// the line under the graph and the values handed to the graph.
#include "DefaultLocale.h"
#include "graphs/TeamGraphStats.h"

#include <QHash>
#include <QTest>

using namespace TeamGraphStats;

using Cells = QHash<int, QStringList>;

namespace {

// A grid by button index: cells[index][row]; a missing row or index is a missing cell.
struct Grid {
    // Cells by column index, each list ordered by row.
    QHash<int, QStringList> cells;
    CellReader reader() const {
        // A missing column or a row outside the list gives nullopt, the tests' missing cell. An
        // empty string is a present, empty cell.
        return [this](int index, int row) -> std::optional<QString> {
            const auto it = cells.find(index);
            if (it == cells.end() || row < 0 || row >= it->size()) return std::nullopt;
            return it->at(row);
        };
    }
};

} // namespace

// Registers Footer so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Footer)

class TestTeamGraphStats : public QObject {
    Q_OBJECT
private slots:
    // The texts below are those of the C locale, whatever the desktop's.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Each row pairs a button index and view with the expected caption and title. An empty caption
    // marks an index with no choice.
    void choices_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("goalie");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::newRow("points") << 0 << false << "P"
                                << "Points";
        QTest::newRow("sog") << 3 << false << "SOG"
                             << "Shots On Goal";
        QTest::newRow("go") << 4 << false << "Go"
                            << "Goals Scored";
        QTest::newRow("pp") << 5 << false << "PP"
                            << "Power-Play Goals";
        QTest::newRow("plus minus") << 16 << false << "+/-"
                                    << "Plus/Minus";
        QTest::newRow("fo%") << 17 << false << "FO%"
                             << "Face-Off %";
        QTest::newRow("gw") << 18 << false << "GW"
                            << "Game Winning Goals";
        QTest::newRow("sh%") << 19 << false << "Sh%"
                             << "Shooting %";
        QTest::newRow("goalie ppl") << 1 << true << "Ppl"
                                    << "Periods Played";
        // Goalie index 3 is GA1 while skater index 3 is SOG: the column is shared and its meaning
        // follows the view.
        QTest::newRow("ga1") << 3 << true << "GA1"
                             << "Goals Against Period 1";
        QTest::newRow("gao") << 6 << true << "GAO"
                             << "Goals Against in Overtime";
        QTest::newRow("sv2") << 7 << true << "Sv2"
                             << "Saves in Period 2";
        QTest::newRow("svo") << 9 << true << "SvO"
                             << "Saves in Overtime";
        QTest::newRow("t") << 12 << true << "T"
                           << "Games Tied";
        QTest::newRow("ga") << 14 << true << "GA"
                            << "Total Goals Against";
        QTest::newRow("gaa") << 15 << true << "GAA"
                             << "Goals Against Average";
        QTest::newRow("sv%") << 17 << true << "Sv%"
                             << "Save %";
        QTest::newRow("sv1") << 18 << true << "Sv1"
                             << "Saves in Period 1";
        // Skater 13 and 20, goalie 0, 13 and 19, and -1 give no choice.
        QTest::newRow("skater 13") << 13 << false << ""
                                   << "";
        QTest::newRow("goalie 0") << 0 << true << ""
                                  << "";
        QTest::newRow("goalie 13") << 13 << true << ""
                                   << "";
        QTest::newRow("goalie 19") << 19 << true << ""
                                   << "";
        QTest::newRow("past the end") << 20 << false << ""
                                      << "";
        QTest::newRow("negative") << -1 << true << ""
                                  << "";
    }
    void choices() {
        QFETCH(int, index);
        QFETCH(bool, goalie);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        const auto c = choice(index, goalie);
        // has_value must match whether a caption is expected, so the empty rows check that no
        // choice exists.
        QCOMPARE(c.has_value(), !caption.isEmpty());
        if (c) {
            QCOMPARE(c->caption, caption);
            QCOMPARE(c->title, title);
        }
    }

    // Each row lists cells by column and expects the number of rows, among the first four read,
    // that count as goalie rows.
    void goalieCount_data() {
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("count");
        using H = Cells;
        // Rows 0 and 3 hold a positive number in column 1 or 2, so two rows count.
        QTest::newRow("two goalies") << H{{1, {"3", "", "", "3"}}, {2, {"45", "", "", ""}}} << 2;
        // Three goalie columns filled in one row still make one goalie.
        QTest::newRow("one row counts once") << H{{1, {"1"}}, {3, {"2"}}, {18, {"5"}}} << 1;
        // Zero, negative and blank cells count for nothing.
        QTest::newRow("zero and negative") << H{{1, {"0", "-2", " "}}, {10, {"", "-1", "0"}}} << 0;
        // Columns 14 to 17 do not count, even with positive numbers in them.
        QTest::newRow("computed columns ignored")
            << H{{14, {"3", "3"}}, {15, {"250"}}, {16, {"9"}}, {17, {"900"}}} << 0;
        // Column 18 counts, and row 1 is still found after an empty row 0.
        QTest::newRow("saves in period 1") << H{{18, {"", "4"}}} << 1;
        // Any value above 0 counts, fractions included.
        QTest::newRow("fractions count") << H{{12, {"0.5"}}} << 1;
        QTest::newRow("missing cells") << H{} << 0;
    }
    void goalieCount() {
        QFETCH(Cells, cells);
        QFETCH(int, count);
        Grid g{cells};
        QCOMPARE(TeamGraphStats::goalieCount(4, g.reader()), count);
    }

    // Each row gives the rule, the TOTALS cell, players, goalies and the expected line. Averages
    // carry three decimals.
    void footers_data() {
        QTest::addColumn<Footer>("rule");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("goalies");
        QTest::addColumn<QString>("footer");
        // 12 / 8 = 1.5, written as 1.500.
        QTest::newRow("12 over 8") << Footer::TotalAndAverage << "12" << 8 << 0
                                   << "Team Total = 12     Team Average = 1.500";
        QTest::newRow("6 over 3") << Footer::TotalAndAverage << "6" << 3 << 0
                                  << "Team Total = 6     Team Average = 2.000";
        // 1 / 16 = 0.0625 comes out as 0.063, and -1 / 16 as -0.063 further down.
        QTest::newRow("1 over 16") << Footer::TotalAndAverage << "1" << 16 << 0
                                   << "Team Total = 1     Team Average = 0.063";
        // The per-goalie rule divides by goalies, not players: 7 / 2 = 3.500.
        QTest::newRow("goalie 7 over 2") << Footer::TotalAndAveragePerGoalie << "7" << 20 << 2
                                         << "Team Total = 7     Team Average = 3.500";
        // A zero divisor, goalies here and players in the next row, gives a single blank instead
        // of a line.
        QTest::newRow("no goalie") << Footer::TotalAndAveragePerGoalie << "7" << 20 << 0 << " ";
        QTest::newRow("no players") << Footer::TotalAndAverage << "0" << 0 << 0 << " ";
        // Plus/Minus shows the total with no average, while face-off % shows the cell itself as
        // the average.
        QTest::newRow("plus minus") << Footer::TotalOnly << "-1" << 8 << 0 << "Team Total = -1";
        QTest::newRow("fo%") << Footer::AverageCell << "750" << 8 << 0 << "Team Average = 750";
        // An empty TOTALS cell is read as 0 under both rules.
        QTest::newRow("empty totals")
            << Footer::TotalAndAverage << "" << 4 << 0 << "Team Total = 0     Team Average = 0.000";
        QTest::newRow("empty average cell") << Footer::AverageCell << "" << 4 << 0 << "Team Average = 0";
        // 7.5 / 4 = 1.875, and the total keeps its fraction as written.
        QTest::newRow("fraction") << Footer::TotalAndAverage << "7.5" << 4 << 0
                                  << "Team Total = 7.5     Team Average = 1.875";
        QTest::newRow("negative half")
            << Footer::TotalAndAverage << "-1" << 16 << 0 << "Team Total = -1     Team Average = -0.063";
    }
    void footers() {
        QFETCH(Footer, rule);
        QFETCH(QString, totals);
        QFETCH(int, players);
        QFETCH(int, goalies);
        QFETCH(QString, footer);
        // Called without a locale; initTestCase set the default to C.
        QCOMPARE(footerText(rule, totals, players, goalies), footer);
    }

    // Only the decimal separator follows the locale: the digits, the minus sign and a
    // number without a fraction stay as the grid writes them.
    void footersInTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<Footer>("rule");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("footer");
        const QLocale german(QLocale::German, QLocale::Germany);
        // Each row gives a locale and expects the line with only the decimal separator changed.
        QTest::newRow("C") << QLocale::c() << Footer::TotalAndAverage << "7.5" << 4
                           << "Team Total = 7.5     Team Average = 1.875";
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << Footer::TotalAndAverage
                               << "7.5" << 4 << "Team Total = 7.5     Team Average = 1.875";
        QTest::newRow("de_DE fraction")
            << german << Footer::TotalAndAverage << "7.5" << 4 << "Team Total = 7,5     Team Average = 1,875";
        QTest::newRow("de_DE whole total")
            << german << Footer::TotalAndAverage << "12" << 8 << "Team Total = 12     Team Average = 1,500";
        // 12345 gets no group separator in German; only the average's decimal comma appears.
        QTest::newRow("de_DE thousands") << german << Footer::TotalAndAverage << "12345" << 1
                                         << "Team Total = 12345     Team Average = 12345,000";
        QTest::newRow("de_DE plus minus")
            << german << Footer::TotalOnly << "-2.5" << 8 << "Team Total = -2,5";
        QTest::newRow("de_DE average cell")
            << german << Footer::AverageCell << "750" << 8 << "Team Average = 750";
        // French and Swedish keep the grid's plain minus sign, and Arabic keeps its digits.
        QTest::newRow("fr_FR negative")
            << QLocale(QLocale::French, QLocale::France) << Footer::TotalAndAverage << "-1" << 16
            << "Team Total = -1     Team Average = -0,063";
        QTest::newRow("sv_SE keeps the minus")
            << QLocale(QLocale::Swedish, QLocale::Sweden) << Footer::TotalAndAverage << "-2.5" << 2
            << "Team Total = -2,5     Team Average = -1,250";
        QTest::newRow("ar_EG keeps the digits")
            << QLocale(QLocale::Arabic, QLocale::Egypt) << Footer::TotalAndAverage << "7.5" << 4
            << QString::fromUtf8("Team Total = 7\u066b5     Team Average = 1\u066b875");
    }
    void footersInTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(Footer, rule);
        QFETCH(QString, totals);
        QFETCH(int, players);
        QFETCH(QString, footer);
        QCOMPARE(footerText(rule, totals, players, 0, locale), footer);
        // The fill writes its footer in the default locale, as the program reads the user's.
        const int index = rule == Footer::TotalOnly ? 16 : rule == Footer::AverageCell ? 17 : 3;
        // players empty rows come first, then the TOTALS cell at row players.
        const Grid grid{{{index, QStringList(players, QString()) << totals}}};
        // fill takes no locale, so the row's locale goes in as the default through DefaultLocale.
        // Both paths must give the same line.
        const DefaultLocale scope(locale);
        QCOMPARE(fill(index, false, players, grid.reader()).footer, footer);
    }

    void fillReadsTheColumn() {
        // Adams, Brown, Côté; a game with SOG 1, 5, empty, TOTALS 6.
        Grid g{{{3, {"1", "5", "", "6"}}}};
        // With 3 players, values come from rows 0 to 2, the empty cell giving 0. The TOTALS cell
        // at row 3 gives 6 / 3 = 2.000.
        const Fill f = fill(3, false, 3, g.reader());
        QVERIFY(f.drawn);
        QCOMPARE(f.title, QStringLiteral("Shots On Goal"));
        QCOMPARE(f.values, (QList<std::optional<double>>{1.0, 5.0, 0.0}));
        QCOMPARE(f.footer, QStringLiteral("Team Total = 6     Team Average = 2.000"));
    }

    void fillInTheGoalieView() {
        // The same column holds GA1 in the goalie view, averaged over the goalie rows.
        Grid g{{{3, {"2", "", "1", "3"}}, {2, {"45", "", "45", "90"}}}};
        const Fill f = fill(3, true, 3, g.reader());
        QCOMPARE(f.title, QStringLiteral("Goals Against Period 1"));
        QCOMPARE(f.footer, QStringLiteral("Team Total = 3     Team Average = 1.500"));
        // Without a goalie row: points still there, no footer.
        Grid none{{{14, {"1", "1", "1", "3"}}}};
        const Fill n = fill(14, true, 3, none.reader());
        QVERIFY(n.drawn);
        QCOMPARE(n.values.size(), 3);
        QCOMPARE(n.footer, QStringLiteral(" "));
    }

    void fillWithoutEntry() {
        Grid g{{{13, {"1", "2", "3"}}}};
        // The invalid choices from choices(); a filled column 13 still draws nothing.
        for (auto [index, goalie] : {std::pair{13, false}, {13, true}, {0, true}, {19, true}}) {
            const Fill f = fill(index, goalie, 2, g.reader());
            QVERIFY(!f.drawn);
            QVERIFY(f.title.isEmpty());
            QVERIFY(f.values.isEmpty());
            QCOMPARE(f.footer, QStringLiteral(" "));
        }
    }

    void missingCellsAreSkipped() {
        // Row 2 and the TOTALS row are not there.
        Grid g{{{10, {"1", "2"}}}};
        // Row 2 is beyond the list, so its value is nullopt, not 0. With no TOTALS cell, the
        // footer is a blank.
        const Fill f = fill(10, false, 3, g.reader());
        QCOMPARE(f.values, (QList<std::optional<double>>{1.0, 2.0, std::nullopt}));
        QCOMPARE(f.footer, QStringLiteral(" "));
    }
};

QTEST_MAIN(TestTeamGraphStats)
#include "tst_teamgraphstats.moc"
