/*
 * Drives the real program for timing. It builds or opens a team folder, loads it as start-up does,
 * shows the main window and waits past its close-others timer. Closing a form or a bare window
 * waits for activation to return to the main window and deletes deferred objects, so nothing from
 * one opening spills into the next. It maps each Screen to its form name and command-line word,
 * prepares the command that opens it, and watches paint events across the application to see when
 * a named widget first paints.
 */
#include "BenchProgram.h"

#include "BenchTeam.h"
#include "common/team/TeamLoader.h"
#include "shell/WindowHelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

// A generated team named Eagles, with lineup files, is written into the context's team folder and
// then loaded.
BenchProgram::BenchProgram(int games, int opponents) {
    ctx.paths.ensureFolders();
    const QString folder = ctx.paths.teamFolder(QStringLiteral("Eagles"));
    BenchTeam::write(folder, games, true, opponents);
    start(folder);
}

BenchProgram::BenchProgram(const QString& folder) {
    ctx.paths.ensureFolders();
    // The folder is kept with a trailing slash, as BenchTeam::write also keeps it.
    start(folder.endsWith(u'/') ? folder : folder + u'/');
}

void BenchProgram::start(const QString& folder) {
    ctx.state.dataFolder = folder;
    TeamLoader::startupLoad(ctx.state, clock);
    main = ctx.mainWindow();
    main->show();
    settle();
}

void BenchProgram::settle() {
    QEventLoop wait;
    // Waits the close-others delay plus a 100 ms margin, so that timer has fired before anything
    // else opens.
    QTimer::singleShot(CloseOthersDelayMs + 100, &wait, &QEventLoop::quit);
    wait.exec();
}

void BenchProgram::close(WindowName form) {
    ctx.registry.close(form);
    settleClosed();
}

void BenchProgram::close(QWidget* window) {
    // A form in the MDI workspace is closed through its subwindow frame, so the frame goes with
    // it.
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (frame)
        frame->close();
    else
        window->close();
    settleClosed();
}

void BenchProgram::settleClosed() {
    // At most 100 rounds, so a main window that never becomes active again cannot keep this
    // looping.
    for (int round = 0; round < 100 && QApplication::activeWindow() != main; ++round)
        QCoreApplication::processEvents();
    // One more round handles what activating the main window posted.
    QCoreApplication::processEvents();
    // The closed window goes now, not during the next opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WindowName formOf(Screen screen) {
    switch (screen) {
    case Screen::StatsManager:
        return WindowName::frmBatStats;
    case Screen::TeamGraph:
        return WindowName::frmGDif;
    case Screen::LineupManager:
        return WindowName::frmLineup;
    }
    // Reached only for a value outside the enum.
    return WindowName::frmBatStats;
}

QString argumentOf(Screen screen) {
    switch (screen) {
    case Screen::StatsManager:
        return QStringLiteral("stats");
    case Screen::TeamGraph:
        return QStringLiteral("graph");
    case Screen::LineupManager:
        return QStringLiteral("lineup");
    }
    return {};
}

bool screenOf(const QString& argument, Screen& screen) {
    // A linear search over the three screens; an unknown word returns false and leaves screen
    // unchanged.
    for (const Screen s : {Screen::StatsManager, Screen::TeamGraph, Screen::LineupManager})
        if (argumentOf(s) == argument) {
            screen = s;
            return true;
        }
    return false;
}

std::function<void()> prepareOpening(BenchProgram& p, Screen screen, QString& why) {
    switch (screen) {
    case Screen::StatsManager:
        // The command holds p by reference, so it must not be called after p is gone.
        return [&p] { p.main->mnuStats->trigger(); };
    case Screen::LineupManager:
        return [&p] { p.main->mnuLineup->trigger(); };
    case Screen::TeamGraph:
        break;
    }
    // The Graph button is enabled once the Stats Manager shows a game.
    p.main->mnuStats->trigger();
    // Lets the Stats Manager open fully, and its close-others timer pass, before its controls are
    // looked up.
    BenchProgram::settle();
    QWidget* stats = p.ctx.registry.find(WindowName::frmBatStats);
    auto* games = stats ? stats->findChild<QComboBox*>(QStringLiteral("cboGame")) : nullptr;
    auto* graphButton = stats ? stats->findChild<QPushButton*>(QStringLiteral("Command5")) : nullptr;
    // The game at index 1 is chosen below, so the selector needs at least two entries.
    if (!games || !graphButton || games->count() < 2) {
        why = QStringLiteral("the Stats Manager did not open on a game");
        return {};
    }
    games->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so it is
    // emitted here to run the handlers that enable the button.
    emit games->activated(1);
    if (!graphButton->isEnabled()) {
        why = QStringLiteral("the Graph button is not enabled");
        return {};
    }
    // The command holds the button's pointer, which is valid only while the Stats Manager stays
    // open.
    return [graphButton] { graphButton->click(); };
}

PaintSeen::PaintSeen(const QString& name) : m_name(name) {
    // A filter on the application sees events for every object, so the widget can be found
    // wherever it is created.
    qApp->installEventFilter(this);
}

PaintSeen::~PaintSeen() {
    qApp->removeEventFilter(this);
}

bool PaintSeen::eventFilter(QObject* watched, QEvent* event) {
    // Only the first paint counts; later paints of the same name are ignored.
    if (event->type() == QEvent::Paint && !painted && watched->objectName() == m_name) {
        painted = true;
        if (m_onPaint) m_onPaint();
    }
    // The event is never consumed, so the widget still paints normally.
    return QObject::eventFilter(watched, event);
}

bool untilPainted(PaintSeen& seen) {
    if (seen.painted) return true;
    QEventLoop loop;
    seen.m_onPaint = [&loop] { loop.quit(); };
    // The single-shot timer limits the wait to ten seconds when no paint arrives.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // Cleared so a later paint cannot call quit on a loop that no longer exists.
    seen.m_onPaint = nullptr;
    return seen.painted;
}
