#pragma once

#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/Clock.h"
#include "common/TeamLoader.h"
#include "stats/FrmBatStats.h"

#include <QTest>

// The program started on a team folder the test has written: the team loaded as at
// start-up and the main window shown.
inline MDIForm1* showProgramOn(ProgramContext& ctx, const QString& folder, const Clock& clock) {
    ctx.state.dataFolder = folder;
    TeamLoader::startupLoad(ctx.state, clock);
    MDIForm1* main = ctx.mainWindow();
    main->show();
    if (!QTest::qWaitForWindowExposed(main)) qFatal("no main window");
    return main;
}

// Window > Stats Manager, as the coach opens it.
inline FrmBatStats* openStatsManager(ProgramContext& ctx) {
    ctx.mainWindow()->mnuStats->trigger();
    auto* stats = qobject_cast<FrmBatStats*>(ctx.registry.find(WindowName::frmBatStats));
    if (!stats) qFatal("no Stats Manager");
    return stats;
}
