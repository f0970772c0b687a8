/*
 * Sets up a fresh program for each widget test and shuts it down afterwards. The constructor makes
 * the fixture's "Eagles" team folder and builds the context on the fixture's paths, clock and
 * prompter, which are declared before it. startupLoad points the state's data folder at the
 * current team folder before loading. tearDown clears changesMade before it destroys the context.
 */
#include "WidgetTest.h"

#include "app/MDIForm1.h"
#include "common/team/TeamLoader.h"
#include "stats/StatsManagerLink.h"

#include <QDir>
#include <QTest>

TestProgram::TestProgram()
    : folder(fx.makeTeam(QStringLiteral("Eagles"))),
      ctx(std::make_unique<ProgramContext>(fx.paths(), clock, prompter)) {}

void TestProgram::useTeamFolder(const QString& name) {
    // Only the folder changes; the context stays the one built in the constructor.
    folder = fx.makeTeam(name);
}

void TestProgram::withoutTeamFolder() {
    QDir(folder).removeRecursively();
    folder.clear();
}

void TestProgram::writeTeam(const TeamInfoRecord& info) {
    write(QStringLiteral("admin.dah"), encodeRecord(info));
}

void TestProgram::write(const QString& name, const QByteArray& bytes) {
    TeamFixture::writeFile(folder + name, bytes);
}

void TestProgram::startupLoad() {
    ctx->state.dataFolder = folder;
    TeamLoader::startupLoad(ctx->state, clock);
}

MDIForm1* TestProgram::showMainWindow() {
    MDIForm1* main = ctx->mainWindow();
    main->show();
    main->activateWindow();
    const bool shown = QTest::qWaitForWindowExposed(main) && QTest::qWaitForWindowActive(main);
    // qFail marks the test failed; the caller gets nullptr and must stop on its own.
    if (!shown) QTest::qFail("the main window never came", __FILE__, __LINE__);
    return shown ? main : nullptr;
}

const StatsManagerState* TestProgram::openStatsManager() {
    ctx->mainWindow()->mnuStats->trigger();
    const StatsManagerState* stats = StatsManagerLink::find(ctx->registry);
    // Unlike qFail, qFatal aborts the whole test run.
    if (!stats) qFatal("no Stats Manager");
    return stats;
}

QWidget* TestProgram::statsManagerWindow() const {
    return ctx->registry.find(WindowName::frmBatStats);
}

void TestProgram::tearDown() {
    ctx->state.changesMade = false;
    ctx.reset();
}

void WidgetTest::init() {
    m_program = std::make_unique<TestProgram>();
}

void WidgetTest::cleanup() {
    m_program.reset();
}
