// The four game selectors as the coach opens them on a written team: the Stats Manager's
// games, the team graph's games, the Lineup Manager's games and its copy sources. Each
// lists its games in schedule order, the box keeps its designed width, and its drop-down
// list is as wide as its longest game, wherever that game stands in the list.
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "lineup/LineupFile.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

namespace {

const QString kLong = QStringLiteral("North Shore Ice Dogs Junior B");

struct Harness : ProgramHarness {
    MDIForm1* main = nullptr;

    explicit Harness(TestProgram& p) : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2003, 12, 20), QTime(10, 0)));
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles"), 45));
        p.write("teammem.dah",
                TeamFixture::bytesOf(QList<PlayerRecord>{TeamFixture::player("Al", "Adams", 11),
                                                         TeamFixture::player("Bo", "Brown", 12)}));
        // The longest game in the middle, a practice that no selector lists.
        QList<ScheduleRecord> schedule = {
            TeamFixture::homeGame(1, QDate(2003, 12, 1), "Owls", "7:00 PM", "Eagles"),
            TeamFixture::homeGame(2, QDate(2003, 12, 3), "Hawks", "7:00 PM", "Eagles"),
            TeamFixture::homeGame(3, QDate(2003, 12, 5), kLong, "7:00 PM", "Eagles"),
            TeamFixture::homeGame(4, QDate(2003, 12, 6), "Lynx", "", "Eagles"),
            TeamFixture::homeGame(5, QDate(2003, 12, 9), "Kings", "", "Eagles")};
        schedule[3].GameType = ScheduleRecord::Practice;
        p.write("schedule.dah", TeamFixture::bytesOf(schedule));
        GameStatsRecord stats;
        stats.GameId = 2;
        stats.PlayerIds[0] = 11;
        p.write("stats.dah", TeamFixture::bytesOf(QList<GameStatsRecord>{stats}));
        for (qint16 id : {1, 3, 5}) {
            LineRecord line;
            line.GameId = id;
            line.LineNumber = 1;
            QVERIFY(LineupFile::write(LineupFileName::path(folder, id), {line}));
        }
        StandInForm::registerAs(*ctx, {WindowName::frmTeam}, &log);
        p.startupLoad();
        main = p.showMainWindow();
    }

    QComboBox* open(WindowName screen, const QString& selector) {
        if (screen == WindowName::frmBatStats || screen == WindowName::frmGDif) main->mnuStats->trigger();
        if (screen == WindowName::frmGDif) {
            auto* games = ctx->registry.find(WindowName::frmBatStats)->findChild<QComboBox*>("cboGame");
            games->setCurrentIndex(1);
            emit games->activated(1);
            ctx->registry.find(WindowName::frmBatStats)->findChild<QPushButton*>("Command5")->click();
        }
        if (screen == WindowName::frmLineup) main->mnuLineup->trigger();
        QWidget* form = ctx->registry.find(screen);
        return form ? form->findChild<QComboBox*>(selector) : nullptr;
    }
};

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

} // namespace

class TestGameSelectors : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The items start with these texts (the date, where an item has one, follows).
    void listsItsGamesAsWideAsTheLongest_data() {
        QTest::addColumn<WindowName>("screen");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QStringList>("items");
        const QString longGame = kLong + " at Eagles";
        QTest::newRow("Stats Manager") << WindowName::frmBatStats << "cboGame"
                                       << QStringList{"Game Filter", "Owls at Eagles  ", "Hawks at Eagles  ",
                                                      longGame + "  ", "Kings at Eagles  "};
        QTest::newRow("team graph") << WindowName::frmGDif << "cb1"
                                    << QStringList{"Game Filter", "Owls at Eagles", "Hawks at Eagles",
                                                   longGame, "Kings at Eagles"};
        QTest::newRow("Lineup Manager games")
            << WindowName::frmLineup << "Combo1"
            << QStringList{"Owls at Eagles  ", "Hawks at Eagles  ", longGame + "  ", "Kings at Eagles  "};
        QTest::newRow("Lineup Manager copy sources")
            << WindowName::frmLineup << "Combo2"
            << QStringList{"Owls at Eagles    ", longGame + "    ", "Kings at Eagles    "};
    }
    void listsItsGamesAsWideAsTheLongest() {
        QFETCH(WindowName, screen);
        QFETCH(QString, selector);
        QFETCH(QStringList, items);
        Harness h(program());
        QComboBox* box = h.open(screen, selector);
        QVERIFY(box);
        const QStringList listed = itemsOf(box);
        QCOMPARE(listed.size(), items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            QVERIFY2(listed[i].startsWith(items[i]), qPrintable(listed[i]));
        const QFontMetrics metrics(box->view()->font());
        const QString longest = listed.filter(kLong).first();
        for (const QString& item : listed)
            QVERIFY(metrics.horizontalAdvance(item) <= metrics.horizontalAdvance(longest));
        QVERIFY(box->view()->minimumWidth() > metrics.horizontalAdvance(longest));
        // The box itself keeps its designed width, which cuts the longest game.
        QVERIFY(box->width() < metrics.horizontalAdvance(longest));
    }
};

QTEST_MAIN(TestGameSelectors)
#include "tst_gameselectors.moc"
