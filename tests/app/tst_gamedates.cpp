// A game's date as the coach sees it on a desktop in another language: the Schedule, Stats
// and Lineup Managers and the game filter all write "Oct. 05, 2003".
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "WaitFor.h"
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "stats/StatsManagerState.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

// Runs one test under German, French and US English default locales and expects every date caption
// to keep the same "Mon. DD, YYYY" form, whatever the language.
class TestGameDates : public WidgetTest {
    Q_OBJECT
private slots:
    void sameCaptionOnEveryScreen_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de_DE";
        QTest::newRow("French") << "fr_FR";
        QTest::newRow("English") << "en_US";
    }
    void sameCaptionOnEveryScreen() {
        QFETCH(QString, language);
        // The current default locale is kept here so that it can be put back at the end and later
        // rows start from it.
        const QLocale before;
        QLocale::setDefault(QLocale(language));

        TestProgram& p = program();
        // The clock is fixed at 1 Nov 2003, which is the date the game filter is expected to show
        // for both ends of its range.
        p.clock.set(QDateTime(QDate(2003, 11, 1), QTime(10, 0)));
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles")));
        p.write("teammem.dah",
                TeamFixture::bytesOf(QList<PlayerRecord>{TeamFixture::player("Ann", "Brown", 1)}));
        // Game 1 (5 Oct 2003) is the schedule's first entry, and game 2 (1 Mar 2004) is the game
        // later picked in the Stats and Lineup Managers.
        p.write("schedule.dah",
                TeamFixture::bytesOf(QList<ScheduleRecord>{
                    TeamFixture::homeGame(1, QDate(2003, 10, 5), "Hawks", "7:00 PM", "Eagles"),
                    TeamFixture::homeGame(2, QDate(2004, 3, 1), "Owls", "6:00 PM", "Eagles")}));
        std::unique_ptr<ProgramContext>& ctx = p.ctx;
        // StandInForm is registered for frmTeam before the startup load and before the main window
        // is shown.
        StandInForm::registerAs(*ctx, {WindowName::frmTeam});
        p.startupLoad();
        MDIForm1* main = p.showMainWindow();
        QVERIFY(main);

        main->mnuSchedule->trigger();
        QWidget* schedule = ctx->registry.find(WindowName::frmSchedule);
        QVERIFY(schedule);
        // Looks up a QLabel child by its object name and returns its text.
        const auto caption = [](QWidget* form, const char* name) {
            return form->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        // The day is zero-padded ("05") and the month is an abbreviation with a period, even under
        // a German or French default.
        QCOMPARE(caption(schedule, "txtdate"), QStringLiteral("Oct. 05, 2003"));
        QVERIFY(othersClosedBy(schedule)); // each manager closes the others once

        const StatsManagerState* stats = p.openStatsManager();
        QVERIFY(othersClosedBy(p.statsManagerWindow()));
        // Picking game id 2 sets the caption to the date of the second entry.
        p.statsRequests().chooseGame(2);
        QCOMPARE(stats->dateCaption(), QStringLiteral("Mar. 01, 2004"));
        // "Game Filter": with no statistics yet its dates are today's.
        p.statsRequests().chooseGame(0);
        // After choice 0, the filter form is expected to be in the registry.
        QWidget* filter = ctx->registry.find(WindowName::frmFilter);
        QVERIFY(filter);
        QCOMPARE(caption(filter, "pnlfrom"), QStringLiteral("Nov. 01, 2003"));
        QCOMPARE(caption(filter, "pnlto"), QStringLiteral("Nov. 01, 2003"));
        ctx->registry.close(WindowName::frmFilter);

        main->mnuLineup->trigger();
        QWidget* lineup = ctx->registry.find(WindowName::frmLineup);
        QVERIFY(lineup);
        auto* games = lineup->findChild<QComboBox*>(QStringLiteral("Combo1"));
        games->setFocus();
        // Down is pressed until the second entry (index 1, game 2) is current, so its date fills
        // the caption.
        while (games->currentIndex() < 1)
            QTest::keyClick(games, Qt::Key_Down);
        QCOMPARE(caption(lineup, "txtdate"), QStringLiteral("Mar. 01, 2004"));

        // Puts the saved locale back as the default.
        QLocale::setDefault(before);
    }
};

QTEST_MAIN(TestGameDates)
#include "tst_gamedates.moc"
