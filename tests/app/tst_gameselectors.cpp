// The game selectors as the coach opens them on a written team: the Stats Manager's games,
// the team graph's games, the Lineup Manager's games and its copy sources (as the screen
// opens and once a new lineup is saved). Each lists its games in schedule order, the box
// keeps its designed width, and its drop-down list is as wide as its longest game,
// wherever that game stands in the list, from a handful of games to the most a schedule
// holds.
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "lineup/LineupFile.h"

#include "common/widgets/ComboPopup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include <algorithm>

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

// A long-kept team: `games` schedule entries with names of every length (the longest
// somewhere in the middle), home and away in turn, a practice now and then, dates over
// many years, and a lineup file for every seventh game and the longest.
struct LongTeam : ProgramHarness {
    MDIForm1* main = nullptr;
    QList<ScheduleRecord> schedule;
    QList<qint16> withLineup;

    LongTeam(TestProgram& p, int games) : ProgramHarness(p) {
        const QStringList opponents = {QStringLiteral("Hawks"),
                                       QStringLiteral("  Grizzly Bears "),
                                       QStringLiteral("River Hawks"),
                                       QStringLiteral("St. Mary's Saints"),
                                       QStringLiteral("AVAWAY Lakers"),
                                       QStringLiteral("Wolves"),
                                       QStringLiteral("Lakeside Lumberjacks"),
                                       QStringLiteral("Mountain View Avalanche")};
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles"), 45));
        p.write("teammem.dah",
                TeamFixture::bytesOf(QList<PlayerRecord>{TeamFixture::player("Al", "Adams", 11),
                                                         TeamFixture::player("Bo", "Brown", 12)}));
        for (int i = 0; i < games; ++i) {
            const QString opponent = i == games / 2 ? kLong : opponents[i % opponents.size()];
            ScheduleRecord r =
                TeamFixture::homeGame(qint16(i + 1), QDate(1990, 1, 1).addDays(i * 3 + i / 7), opponent,
                                      QStringLiteral("7:00 PM"), QStringLiteral("Eagles"));
            r.HomeGame = qint16(i % 2);
            if (i % 50 == 49) r.GameType = ScheduleRecord::Practice;
            schedule.append(r);
            if (i % 7 == 3 || i == games / 2) withLineup.append(r.GameId);
        }
        p.write("schedule.dah", TeamFixture::bytesOf(schedule));
        GameStatsRecord stats;
        stats.GameId = 1;
        stats.PlayerIds[0] = 11;
        p.write("stats.dah", TeamFixture::bytesOf(QList<GameStatsRecord>{stats}));
        LineRecord line;
        line.LineNumber = 1;
        for (qint16 id : std::as_const(withLineup)) {
            line.GameId = id;
            TeamFixture::writeFile(LineupFileName::path(folder, id), encodeRecord(line));
        }
        StandInForm::registerAs(*ctx, {WindowName::frmTeam}, &log);
        p.startupLoad();
        main = p.showMainWindow();
    }

    // "Visitor at Home" of every game the selectors list, in schedule order.
    QList<std::pair<const ScheduleRecord*, QString>> games() const {
        QList<std::pair<const ScheduleRecord*, QString>> out;
        for (const ScheduleRecord& r : schedule) {
            if (r.GameType == ScheduleRecord::Practice) continue;
            const QString opponent = r.Opponent.text().trimmed(), team = r.TeamName.text().trimmed();
            out.append({&r, r.HomeGame == 1 ? opponent + " at " + team : team + " at " + opponent});
        }
        return out;
    }

    // The items a selector must list, written out from the schedule.
    QStringList expected(const QString& selector) const {
        QStringList items;
        if (selector == "cboGame" || selector == "cb1") items.append(QStringLiteral("Game Filter"));
        for (const auto& [r, teams] : games()) {
            const QDate date = r->GameDate.date();
            const QString systemDate = QLocale::system().toString(date, QLocale::ShortFormat);
            if (selector == "cboGame")
                items.append(teams + "  " + QLocale().toString(date, QLocale::ShortFormat).trimmed());
            else if (selector == "cb1")
                items.append(teams.left(50).trimmed());
            else if (selector == "Combo1")
                items.append(teams + "  " + systemDate);
            else if (selector == "Combo2" && withLineup.contains(r->GameId))
                items.append(teams + "    " + systemDate);
            else if (selector == "Combo2 refilled" && withLineup.contains(r->GameId))
                items.append(teams);
        }
        return items;
    }
};

// What a selector's drop-down list must measure for its widest item: the same box with
// that item alone.
int listWidthFor(const QComboBox* box, const QString& widest) {
    QComboBox alone;
    alone.setFont(box->font());
    ComboPopup::fitToItems(&alone);
    alone.addItem(widest);
    return alone.view()->minimumWidth();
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

    // Every game of a long-kept team, each text as written out from the schedule, and the
    // drop-down list as wide as the widest of them as the list's font lays it out.
    void listsEveryGameOfALongTeam_data() {
        QTest::addColumn<WindowName>("screen");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("games");
        for (int games : {300, 4096, 32767}) {
            const QByteArray size = QByteArray::number(games);
            QTest::newRow("Stats Manager " + size) << WindowName::frmBatStats << "cboGame" << games;
            QTest::newRow("team graph " + size) << WindowName::frmGDif << "cb1" << games;
            QTest::newRow("Lineup Manager games " + size) << WindowName::frmLineup << "Combo1" << games;
            QTest::newRow("Lineup Manager copy sources " + size)
                << WindowName::frmLineup << "Combo2" << games;
            QTest::newRow("copy sources refilled " + size)
                << WindowName::frmLineup << "Combo2 refilled" << games;
        }
    }
    void listsEveryGameOfALongTeam() {
        QFETCH(WindowName, screen);
        QFETCH(QString, selector);
        QFETCH(int, games);
        LongTeam team(program(), games);
        QVERIFY(team.main);
        if (screen == WindowName::frmBatStats || screen == WindowName::frmGDif)
            team.main->mnuStats->trigger();
        if (screen == WindowName::frmGDif) {
            auto* stats = team.ctx->registry.find(WindowName::frmBatStats)->findChild<QComboBox*>("cboGame");
            stats->setCurrentIndex(1);
            emit stats->activated(1);
            team.ctx->registry.find(WindowName::frmBatStats)->findChild<QPushButton*>("Command5")->click();
        }
        if (screen == WindowName::frmLineup) team.main->mnuLineup->trigger();
        QWidget* form = team.ctx->registry.find(screen);
        QVERIFY(form);
        QComboBox* box = form->findChild<QComboBox*>(selector.section(u' ', 0, 0));
        QVERIFY(box);
        if (selector == "Combo2 refilled") {
            // A line saved for a game without a lineup makes its file: the list is filled again.
            auto* lineupGames = form->findChild<QComboBox*>("Combo1");
            lineupGames->setCurrentIndex(0);
            emit lineupGames->activated(0);
            form->findChild<QPushButton*>("Command2")->click();
            QVERIFY(QFileInfo::exists(LineupFileName::path(team.folder, 1)));
            team.withLineup.append(1);
        }

        const QStringList expected = team.expected(selector);
        QCOMPARE(itemsOf(box), expected);
        const QFontMetrics metrics(box->view()->font());
        const QString* widest = nullptr;
        int widestWidth = -1;
        for (const QString& item : expected)
            if (const int w = metrics.horizontalAdvance(item); w > widestWidth) {
                widestWidth = w;
                widest = &item;
            }
        QVERIFY(widest->contains(kLong));
        QCOMPARE(box->view()->minimumWidth(), listWidthFor(box, *widest));
    }
};

QTEST_MAIN(TestGameSelectors)
#include "tst_gameselectors.moc"
