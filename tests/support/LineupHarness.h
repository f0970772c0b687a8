#pragma once

// The Lineup Manager opened on a team folder of its own, with every box answered by the
// scripted prompter and the printouts going to a recording surface: what the lineup
// screen tests drive.
#include "ExpectedTexts.h"
#include "LineupPlayers.h"
#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/team/TeamLoader.h"
#include "lineup/FrmLineup.h"
#include "lineup/LineupFile.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace LineupTesting {

inline const QStringList PositionNames = {"Center",        "Right Wing",   "Left Wing",
                                          "Right Defence", "Left Defence", "Goalie"};
inline const QColor Cyan(192, 255, 255);
inline const QColor Yellow(255, 255, 192);

inline ScheduleRecord game(qint16 id, const QDate& date, const QString& opponent, bool home = false) {
    ScheduleRecord r = TeamFixture::game(id, date, opponent);
    r.TeamName.set(QStringLiteral("Eagles"));
    r.HomeGame = home ? 1 : 0;
    r.GameTime.set(QStringLiteral("7:30 PM"));
    return r;
}

// A box with the whole text (or a part), its style and its title.
inline ScriptedPrompter::Box box(const QString& text, int style, const QString& title,
                                 int answer = Prompter::Ok) {
    ScriptedPrompter::Box b;
    b.text = text;
    b.style = style;
    b.title = title;
    b.answer = answer;
    return b;
}

// A save that failed says so in a box of its own, naming the game by its date (game 7's
// of most tests), the file and the reason after it.
inline ScriptedPrompter::Box failedSave(const QString& date = QStringLiteral("Jan. 10, 2026"),
                                        const QString& file = QStringLiteral(" 7.dah")) {
    ScriptedPrompter::Box b =
        box(QStringLiteral("The line was not saved in the lineup of %1.\n\"%2\": ").arg(date, file),
            Prompter::Critical, QStringLiteral("Lineup Manager"));
    b.part = true;
    return b;
}

// The save question. It comes without a beep; the press that starts a drag beeps, so the
// tests count the beeps around the question instead of asking the prompter.
inline ScriptedPrompter::Box saveQuestion(int answer) {
    return box(ExpectedTexts::SaveQuestion, Prompter::YesNo | Prompter::Question,
               ExpectedTexts::SaveWarningTitle, answer);
}

inline QString px(int twips) {
    return QString::number(qRound(twips / 15.0));
}

// A team folder with its roster and schedule, the program's context on it, and the
// Lineup Manager once opened.
struct Harness : ProgramHarness {
    FrmLineup* form = nullptr;

    Harness(TestProgram& p, const QList<PlayerRecord>& players, const QList<ScheduleRecord>& games)
        : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles")));
        p.write("teammem.dah", TeamFixture::bytesOf(players));
        p.write("schedule.dah", TeamFixture::bytesOf(games));
        ctx->state.dataFolder = folder;
        TeamLoader::readTeamFiles(ctx->state, clock);
        ctx->setPrintSurface(&surface);
    }
    FrmLineup* open() {
        form = qobject_cast<FrmLineup*>(ctx->registry.show(WindowName::frmLineup));
        return form;
    }
    // Opened from the Window menu of the main window, as an MDI child.
    FrmLineup* openInMainWindow() {
        MDIForm1* main = ctx->mainWindow();
        ctx->registry.setMdiArea(main->findChild<QMdiArea*>());
        main->mnuLineup->trigger();
        form = qobject_cast<FrmLineup*>(ctx->registry.find(WindowName::frmLineup));
        return form;
    }
    template <class W = QWidget> W* w(const QString& name) const {
        W* found = form->findChild<W*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLabel* label(const QString& name) const { return w<QLabel>(name); }
    QLabel* position(int p) const { return label(QStringLiteral("lbl1(%1)").arg(p)); }
    QLabel* bench(int k) const { return label(QStringLiteral("l1(%1)").arg(k)); }
    QLabel* cell(int line, int k) const { return label(QStringLiteral("lf%1(%2)").arg(line).arg(k)); }
    QComboBox* combo() const { return w<QComboBox>(QStringLiteral("Combo1")); }
    void click(const QString& button) { QTest::mouseClick(w<QPushButton>(button), Qt::LeftButton); }
    void lineButton(int index) { click(QStringLiteral("Command6(%1)").arg(index)); }

    // Picks an item from the game selector's list, as the mouse does.
    void choose(int item) {
        QComboBox* c = combo();
        c->showPopup();
        QAbstractItemView* view = c->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(item, 0)).center());
        QCoreApplication::processEvents();
    }

    // Presses on the source, moves the pointer over the target in steps and lets go there.
    void drag(QLabel* source, QWidget* target) {
        const QPoint start = source->rect().center();
        const QPoint end = source->mapFrom(form, target->mapTo(form, target->rect().center()));
        QTest::mousePress(source, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(source, start + (end - start) * step / 4);
        QTest::mouseRelease(source, Qt::LeftButton, {}, end);
    }
    void dragPlayer(int k, int p) { drag(bench(k), position(p)); }
    void doubleClick(int p) { QTest::mouseDClick(position(p), Qt::LeftButton); }

    QString board() const {
        QStringList out;
        for (int p = 0; p < 6; ++p)
            out.append(position(p)->text());
        return out.join(u'|');
    }
    QString column(int line) const {
        QStringList out;
        for (int k = 1; k <= ctx->state.playerCount(); ++k)
            out.append(cell(line, k)->text());
        return out.join(u',');
    }
    QColor columnColor(int line) const {
        const QColor c = cell(line, 1)->palette().color(QPalette::Window);
        for (int k = 2; k <= ctx->state.playerCount(); ++k)
            if (cell(line, k)->palette().color(QPalette::Window) != c) return Qt::red;
        return c;
    }
    QString lineupPath(qint16 gameId) const { return LineupFileName::path(folder, gameId); }
    QByteArray lineup(qint16 gameId) const { return TeamFixture::readFile(lineupPath(gameId)); }
    bool clean() const { return prompter.clean(); }
};

} // namespace LineupTesting
