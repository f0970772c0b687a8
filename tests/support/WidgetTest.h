#pragma once

#include "RecordingDesktop.h"
#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "TeamFixture.h"
#include "app/ProgramContext.h"
#include "stats/StatsManagerState.h"

#include <QObject>
#include <QString>

#include <memory>

class MDIForm1;
class QWidget;

// The program as one test function finds it: a program folder of its own with the team
// folder "Eagles" in it, the program's context on it with boxes answered by the script,
// and a fixed clock. What the team holds, and whether the program uses the recording
// desktop and print surface, is the test's to say.
struct TestProgram {
    TeamFixture fx;
    FixedClock clock{QDateTime(QDate(2026, 1, 1), QTime(10, 0))};
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    RecordingSurface surface;
    QStringList log; // what stand-in forms were asked to do
    QString folder;  // the team folder, with a separator at its end
    std::unique_ptr<ProgramContext> ctx;

    TestProgram();
    ~TestProgram() { tearDown(); }

    // The team folder `name` becomes the test's team folder, in place of Eagles'.
    void useTeamFolder(const QString& name);
    // No team folder at all: the program folder as the first start finds it.
    void withoutTeamFolder();
    // The team's admin.dah.
    void writeTeam(const TeamInfoRecord& info);
    // One of the team's files, by name.
    void write(const QString& name, const QByteArray& bytes);
    // The team read as at start-up.
    void startupLoad();
    // The main window shown and active; nullptr (and the test failed) when it never came.
    MDIForm1* showMainWindow();
    // Window > Stats Manager, as the coach opens it: what it shows.
    const StatsManagerState* openStatsManager();
    // The Stats Manager's values written as its window writes them, and what the Stats
    // Manager, the graphs and the game filter hand each other.
    StatsManagerState::Editor statsEditor() { return StatsManagerState::Editor(ctx->statsManager); }
    StatsHandOver& handOver() { return ctx->statsHandOver; }
    // What the graphs and the game filter may ask of the Stats Manager, as the program
    // gives it to them.
    StatsManagerState::Requests statsRequests() { return StatsManagerState::Requests(ctx->statsManager); }
    // The Stats Manager's window while it is open, for its controls by name.
    QWidget* statsManagerWindow() const;

private:
    // Nothing may be pending when the program goes: no edits to ask about, no window left.
    void tearDown();
};

// A file's own harness starts from here: the test's program under the names the tests use.
struct ProgramHarness {
    explicit ProgramHarness(TestProgram& p)
        : program(p), fx(p.fx), clock(p.clock), prompter(p.prompter), desktop(p.desktop), surface(p.surface),
          log(p.log), ctx(p.ctx), folder(p.folder) {}
    TestProgram& program;
    TeamFixture& fx;
    FixedClock& clock;
    ScriptedPrompter& prompter;
    RecordingDesktop& desktop;
    RecordingSurface& surface;
    QStringList& log;
    std::unique_ptr<ProgramContext>& ctx;
    const QString& folder;
};

// The base of the tests that drive the program's windows: init() builds a fresh program
// for each test function, cleanup() takes it down, whatever the test left open.
class WidgetTest : public QObject {
    Q_OBJECT
protected:
    TestProgram& program() { return *m_program; }

protected slots:
    // A test with set-up or checks of its own calls these around them.
    void init();
    void cleanup();

private:
    std::unique_ptr<TestProgram> m_program;
};
