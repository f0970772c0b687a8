#pragma once

// The Stats Manager on a small team, driven through its real widgets: three players
// (Adams, Brown, Clark), a season of four schedule entries and the statistics of game 5
// ("Hawks at Eagles  10/12/03"), a scripted prompter and a recording desktop.
#include "ExpectedTexts.h"
#include "RecordingDesktop.h"
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/team/TeamLoader.h"
#include "stats/FrmBatStats.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace StatsManagerFixture {

using namespace StatColumn;

inline PlayerRecord player(const QString& number, const QString& first, const QString& last, qint16 id) {
    PlayerRecord p = TeamFixture::player(first, last, id);
    p.SweaterNumber.set(number);
    return p;
}

inline ScheduleRecord entry(qint16 id, const QDate& date, const QString& opponent, qint16 type, qint16 home) {
    ScheduleRecord r = TeamFixture::game(id, date, opponent);
    r.TeamName.set(QStringLiteral("Eagles"));
    r.GameType = type;
    r.HomeGame = home;
    r.GameTime.set(QStringLiteral("7:00 PM"));
    return r;
}

// Game 5: Clark (13) in slot 1 as the goalie, Adams (11) in slot 2, a player who left
// (99) in slot 3; Brown (12) has no slot.
inline GameStatsRecord gameFive() {
    GameStatsRecord r;
    r.GameId = 5;
    r.PlayerIds[0] = 13;
    r.PlayerIds[1] = 11;
    r.PlayerIds[2] = 99;
    // Adams
    r.PeriodsPlayed[1] = 2.5f;
    r.MinutesPlayed[1] = 30;
    r.ShotsOnGoal[1] = 3;
    r.Goals[1] = 1;
    r.PowerPlayGoals[1] = 1;
    r.Assists[1] = 2;
    r.Penalties[1] = 1;
    r.PenaltyMinutes[1] = 2;
    r.Points[1] = 3;
    r.FaceoffsWon[1] = 3;
    r.FaceoffsLost[1] = 1;
    r.PlusMinus[1] = 1.5f;
    r.FaceoffPercent[1] = 750;
    r.GameWinningGoals[1] = 1;
    r.ShootingPercent[1] = 333;
    // Clark in goal
    r.GoaliePeriodsPlayed[0] = 3;
    r.GoalieMinutesPlayed[0] = 60;
    r.GoalsAgainstP1[0] = 2;
    r.GoalsAgainstOT[0] = 1;
    r.SavesP1[0] = 10;
    r.SavesP2[0] = 9;
    r.SavesP3[0] = 8;
    r.GoalieWins[0] = 1;
    r.GoalsAgainst[0] = 3;
    r.GoalsAgainstAverage[0] = 300;
    r.Saves[0] = 27;
    r.SavePercent[0] = 900;
    // The player who left
    r.Goals[2] = 5;
    r.ShotsOnGoal[2] = 5;
    r.GoalsAgainstP1[2] = 4;
    r.TeamGoals = {1, 2, 0, 1, 99};
    r.OpponentGoals = {0, 0, 3, 0, 0};
    r.GameNotes.set(QStringLiteral("  Tight game  "));
    return r;
}

struct Harness : ProgramHarness {
    FrmBatStats* form = nullptr;
    const StatsManagerState* stats = nullptr; // what the form shows
    QHash<QString, QByteArray> filesBefore;

    // `opponent`: game 5's opponent.
    Harness(TestProgram& p, const QList<PlayerRecord>& players,
            const QString& opponent = QStringLiteral("Hawks"))
        : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2003, 10, 20), QTime(10, 0)));
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles"), 60));
        p.write("teammem.dah", TeamFixture::bytesOf(players));
        const QList<ScheduleRecord> schedule = {
            entry(7, QDate(2003, 10, 5), "Owls", ScheduleRecord::PlayoffGame, 0),
            entry(6, QDate(2003, 10, 8), "", ScheduleRecord::Practice, 1),
            entry(5, QDate(2003, 10, 12), opponent, ScheduleRecord::Game, 1),
            entry(8, QDate(2003, 10, 19), "Lynx", 0, 1)};
        p.write("schedule.dah", TeamFixture::bytesOf(schedule));
        GameStatsRecord other;
        other.GameId = 8;
        p.write("stats.dah", TeamFixture::bytesOf(QList<GameStatsRecord>{other, gameFive()}));
        ctx->setDesktop(&desktop);
        StandInForm::registerAs(*ctx, {WindowName::frmTeam}, &log);
    }

    void open() {
        program.startupLoad();
        for (const char* name : {"teammem.dah", "schedule.dah", "stats.dah", "admin.dah"})
            filesBefore.insert(name, TeamFixture::readFile(folder + name));
        MDIForm1* main = program.showMainWindow();
        QVERIFY(main);
        main->mnuStats->trigger();
        form = qobject_cast<FrmBatStats*>(ctx->registry.find(WindowName::frmBatStats));
        QVERIFY(form);
        stats = &form->values();
    }
    QWidget* focused() const { return form->focusWidget(); }
    // A key pressed and released where the focus is, as the keyboard does it: a press
    // that moves the focus has its release arrive at the new place.
    void key(Qt::Key k) {
        QTest::keyPress(focused(), k);
        QTest::keyRelease(focused(), k);
    }
    // Clicks a cell and types into it (the text replaces what it held).
    void type(int column, int row, const QString& text) {
        QLineEdit* e = cell(column, row);
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        if (text.isEmpty())
            key(Qt::Key_Backspace);
        else
            for (QChar c : text)
                QTest::keyClicks(focused(), QString(c));
    }
    void typeBox(const char* name, const QString& text) {
        QLineEdit* e = w<QLineEdit>(QString::fromLatin1(name));
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        if (text.isEmpty())
            key(Qt::Key_Backspace);
        else
            QTest::keyClicks(focused(), text);
    }
    QList<GameStatsRecord> stored() const {
        QList<GameStatsRecord> out;
        const QByteArray bytes = TeamFixture::readFile(folder + "stats.dah");
        for (qsizetype at = 0; at + GameStatsRecord::Length <= bytes.size(); at += GameStatsRecord::Length)
            out.append(decodeRecord<GameStatsRecord>(bytes.mid(at, GameStatsRecord::Length)));
        return out;
    }
    void expectSaveQuestion(int answer) {
        prompter.expect({.text = ExpectedTexts::SaveQuestion,
                         .style = Prompter::YesNo | Prompter::Question,
                         .title = ExpectedTexts::SaveWarningTitle,
                         .answer = answer,
                         .beep = true});
    }
    template <class W> W* w(const QString& name) const {
        W* found = form->findChild<W*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit* cell(int column, int row) const {
        return w<QLineEdit>(QStringLiteral("%1_%2").arg(arrayName(column)).arg(row + 1));
    }
    QComboBox* games() const { return w<QComboBox>(QStringLiteral("cboGame")); }
    QString caption(const char* label) const { return w<QLabel>(QString::fromLatin1(label))->text(); }
    bool shown(const char* name) const { return !w<QWidget>(QString::fromLatin1(name))->isHidden(); }
    bool enabled(const char* name) const { return w<QWidget>(QString::fromLatin1(name))->isEnabled(); }
    // Chooses a selector item with the keyboard, as a user would.
    void choose(int index) {
        QComboBox* g = games();
        g->setFocus();
        if (index == 0) {
            QTest::keyClick(g, Qt::Key_Home);
            return;
        }
        // One key per item: a handler that stays on its game must not be pressed past.
        const int steps = index - g->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(g, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    QList<QStringList> grid() const {
        QList<QStringList> rows;
        for (int r = 0; r <= stats->playerRows(); ++r) {
            QStringList row;
            for (int c = 0; c < Count; ++c)
                row.append(cell(c, r)->text());
            rows.append(row);
        }
        return rows;
    }
    // The game filter the Stats Manager opened, and its buttons.
    QWidget* filter() const { return ctx->registry.find(WindowName::frmFilter); }
    void clickInFilter(const char* button) {
        QWidget* f = filter();
        QVERIFY(f);
        QTest::mouseClick(f->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // "Game Filter", then Apply on the filter's defaults: every game with statistics.
    void applyFilter() {
        choose(0);
        clickInFilter("cmdApply");
    }
    void switchView() { QTest::mouseClick(w<QPushButton>("Command3"), Qt::LeftButton); }
    QStringList scores(const char* side) const {
        QStringList out;
        for (int box = 1; box <= 5; ++box)
            out.append(w<QLineEdit>(QStringLiteral("%1_%2").arg(QLatin1String(side)).arg(box))->text());
        return out;
    }
    bool filesUnchanged() const {
        for (auto it = filesBefore.begin(); it != filesBefore.end(); ++it)
            if (TeamFixture::readFile(folder + it.key()) != it.value()) return false;
        return true;
    }
};

inline QList<PlayerRecord> threePlayers() {
    return {player("4", "Al", "Adams", 11), player("", "Bo", "Brown", 12), player("30", "Cy", "Clark", 13)};
}

inline QList<PlayerRecord> manyPlayers(int n) {
    QList<PlayerRecord> out;
    for (int i = 1; i <= n; ++i)
        out.append(player(QString::number(i), "First", QStringLiteral("Last%1").arg(i), qint16(i)));
    return out;
}

} // namespace StatsManagerFixture
