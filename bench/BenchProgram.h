#pragma once

#include "BenchPrompter.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/seams/Clock.h"

#include <QEvent>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// The program's context in a folder of its own, every box answered Ok.
struct BenchContext {
    QTemporaryDir dir;
    SystemClock clock;
    BenchPrompter prompter;
    ProgramContext ctx{
        AppPaths{dir.path() + QStringLiteral("/program"), dir.path() + QStringLiteral("/config")}, clock,
        prompter};
};

// The program as a coach runs it, for timing its screens: the context on a team folder,
// the team loaded as the start-up loads it, the main window shown and settled.
struct BenchProgram : BenchContext {
    MDIForm1* main = nullptr;

    // A team of that many games against that many opponents, written for it.
    BenchProgram(int games, int opponents);
    // The team already in `folder`.
    explicit BenchProgram(const QString& folder);

    // Runs the events for as long as a coach takes to reach the menu: the close-others
    // timer of the window just opened has fired, and cannot close the next one opened.
    static void settle();
    // Closes the form and lets the activation settle on the main window, so that no late
    // deactivation reaches the next opening, and destroys it.
    void close(WindowName form);
    // Closes a window that is no form of the program (a floor's bare window) the same way.
    void close(QWidget* window);

private:
    void start(const QString& folder);
    void settleClosed();
};

// The screens that list every game in a selector, opened as the coach opens them.
enum class Screen { StatsManager, TeamGraph, LineupManager };

// The screen's form name and its name on the command line ("stats", "graph", "lineup").
WindowName formOf(Screen screen);
QString argumentOf(Screen screen);
bool screenOf(const QString& argument, Screen& screen);

// What comes before the screen's command: for the team graph, the Stats Manager open on
// its first game. Returns the command that opens the screen, or an empty function with
// `why` when the program cannot give it.
std::function<void()> prepareOpening(BenchProgram& p, Screen screen, QString& why);

// Notes the first paint of a widget of the given name, wherever the opening paints it: a
// window of its own is painted as soon as it is shown.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(const QString& name);
    ~PaintSeen() override;
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_name;
    std::function<void()> m_onPaint;
    friend bool untilPainted(PaintSeen& seen);
};

// Runs the events until the seen widget has been painted (its children are painted in the
// same pass, which ends before this returns), waiting for the display where it paints
// later; false when it is not painted within ten seconds.
bool untilPainted(PaintSeen& seen);
