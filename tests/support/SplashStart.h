#pragma once

#include "ScriptedPrompter.h"
#include "WaitFor.h"
#include "app/Form2.h"
#include "app/ProgramContext.h"

#include <QTest>

// Starts the splash as the program does, its loader brought forward to now, and waits
// until its load has shown a box.
inline bool splashShowsABox(ProgramContext& ctx, const ScriptedPrompter& prompter) {
    auto* splash = new Form2(ctx);
    ctx.registry.adopt(splash);
    splash->show();
    if (!fireNow(splash->Timer2)) return false;
    return QTest::qWaitFor([&] { return !prompter.shown.isEmpty(); }, 3000);
}
