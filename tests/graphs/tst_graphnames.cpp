// Names and titles of saved graphs.
#include "graphs/GraphNames.h"

#include <QTest>

class TestGraphNames : public QObject {
    Q_OBJECT
private slots:
    // The name joins team, title and game with "-". The game is dropped when it reads "Game
    // Filter" after trimming, and the blanks around each part go.
    void fileName_data() {
        QTest::addColumn<QString>("team");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("name");
        QTest::newRow("game") << "Eagles"
                              << "Shots On Goal"
                              << "Hawks at Eagles"
                              << "Eagles-Shots On Goal-Hawks at Eagles";
        QTest::newRow("filter") << "Otters"
                                << "Shots On Goal"
                                << "Game Filter"
                                << "Otters-Shots On Goal";
        QTest::newRow("filter with blanks") << " Otters "
                                            << "Points"
                                            << " Game Filter "
                                            << "Otters-Points";
        // Punctuation here is dropped, not replaced. "St. Mary's" becomes "St Marys", "Face-Off %"
        // keeps its trailing blank, and "Côté" loses its accented letters.
        QTest::newRow("punctuation") << "St. Mary's Otters"
                                     << "Face-Off %"
                                     << "Game Filter"
                                     << "St Marys Otters-Face-Off ";
        QTest::newRow("accents") << "Côté"
                                 << "Points"
                                 << "Game Filter"
                                 << "Ct-Points";
        QTest::newRow("slash") << "Eagles"
                               << "Plus/Minus"
                               << "Hawks at Eagles"
                               << "Eagles-PlusMinus-Hawks at Eagles";
        // The whole name is cut to 80 characters. 60 A's and a "-" leave 19 characters for the
        // title, "Goals Against in Ov", and the game is lost.
        QTest::newRow("80 characters") << QString(60, u'A') << "Goals Against in Overtime"
                                       << "Falcons at Otters" << QString(60, u'A') + "-Goals Against in Ov";
    }
    void fileName() {
        QFETCH(QString, team);
        QFETCH(QString, title);
        QFETCH(QString, game);
        QFETCH(QString, name);
        QCOMPARE(GraphNames::teamGraphFileName(team, title, game), name);
    }

    // From a totals caption of the form "Team  Kind - rest", only the rest is kept, while a game
    // caption is kept whole. Periods, commas and colons go, the title follows after a "-", and the
    // result is at most 80 characters.
    void exportTitle_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("team");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("result");
        QTest::newRow("filtered totals")
            << "Otters  Offensive - 5 Regular Games with All Teams from Oct. 01, 2003 to Mar. 31, 2004"
            << "Otters"
            << "Shots On Goal"
            << "5 Regular Games with All Teams from Oct 01 2003 to Mar 31 2004-Shots On Goal";
        QTest::newRow("goalie totals") << "Otters  Goalie - 2  Games with All Teams"
                                       << "Otters"
                                       << "Save %"
                                       << "2  Games with All Teams-Save %";
        QTest::newRow("game caption")
            << "Otters Offensive Stats for  Falcons at Otters  Oct. 12, 2003 at 7:00 PM"
            << "Otters"
            << "Points"
            << "Otters Offensive Stats for  Falcons at Otters  Oct 12 2003 at 700 PM-Points";
        // 65 characters of caption, a "-" and 14 characters of the title make exactly 80, so the
        // title ends in a blank.
        QTest::newRow("cut to 80")
            << "Otters Goalie Stats for  Falcons at Otters  Oct. 12, 2003 at 7:00 PM"
            << "Otters"
            << "Goals Against in Overtime"
            << "Otters Goalie Stats for  Falcons at Otters  Oct 12 2003 at 700 PM-Goals Against ";
        // The dash inside Jr-Otters must not be taken as the caption's separator.
        QTest::newRow("dash in the team")
            << "Jr-Otters Offensive Stats for  Falcons at Jr-Otters  Oct. 12, 2003"
            << "Jr-Otters"
            << "Points"
            << "Jr-Otters Offensive Stats for  Falcons at Jr-Otters  Oct 12 2003-Points";
        QTest::newRow("dash in the team, totals") << "Jr-Otters  Offensive - 3  Games with Hawks"
                                                  << "Jr-Otters"
                                                  << "Assists"
                                                  << "3  Games with Hawks-Assists";
        // Blanks around the caption do not stop the prefix from being found, and none of them
        // survive.
        QTest::newRow("blanks around") << "  Eagles  Offensive - 1 Game   "
                                       << "Eagles"
                                       << "Points"
                                       << "1 Game-Points";
    }
    void exportTitle() {
        QFETCH(QString, caption);
        QFETCH(QString, team);
        QFETCH(QString, title);
        QFETCH(QString, result);
        const QString got = GraphNames::teamGraphExportTitle(caption, team, title);
        QCOMPARE(got, result);
        QVERIFY(got.size() <= 80);
    }

    // Slashes, backslashes and control characters become "-" while dots stay, so "../x" turns into
    // a single name with no folder part.
    void safeProposal_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "Points for #12  Ann  Lee"
                               << "Points for #12  Ann  Lee";
        QTest::newRow("slash") << "Plus/Minus for #12  Ann  Lee"
                               << "Plus-Minus for #12  Ann  Lee";
        QTest::newRow("backslash and controls") << QString("a\\b\tc\nd") << "a-b-c-d";
        QTest::newRow("dots stay") << "../x"
                                   << "..-x";
    }
    void safeProposal() {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(GraphNames::safeProposal(name), safe);
    }
};

QTEST_MAIN(TestGraphNames)
#include "tst_graphnames.moc"
