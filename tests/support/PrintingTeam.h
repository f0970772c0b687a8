#pragma once

#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/ProgramContext.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

// A team folder with the program loaded on it, printing to a recording surface; the
// printout tests drive the screens on it.
struct PrintingTeam : ProgramHarness {
    // `files`: data files of the team folder by name, next to admin.dah from `info`.
    PrintingTeam(TestProgram& p, const TeamInfoRecord& info,
                 const QList<std::pair<QString, QByteArray>>& files, const QDateTime& now);

    // The failure message with the default support line, as a script step.
    void expectPrintFailure();

    // The printed texts below the frame start here on a recording surface: the 8 pt header
    // line, two empty 8 pt lines and the 10 pt title.
    static constexpr double BodyTop = 3 * 184 + 230;
    static const QString FailureText;
    // Windows may all close; dates are written as in the United States.
    static void prepareTests();
};
