/*
 * Sets up a named team folder, writes its admin record and data files, and loads the program's
 * state from them, printing to the recording surface. It also holds the printout failure step and
 * the process-wide settings the printout tests need.
 */
#include "PrintingTeam.h"

#include "ExpectedTexts.h"

#include "common/team/TeamLoader.h"

#include <QApplication>

const QString PrintingTeam::FailureText = ExpectedTexts::PrintFailure;

PrintingTeam::PrintingTeam(TestProgram& p, const TeamInfoRecord& info,
                           const QList<std::pair<QString, QByteArray>>& files, const QDateTime& now)
    : ProgramHarness(p) {
    // The clock is set before the team files are read, so the loader sees the test's date.
    clock.set(now);
    p.useTeamFolder(RecordText::trimBlanks(info.TeamName.text()));
    p.writeTeam(info);
    for (const auto& [name, bytes] : files)
        p.write(name, bytes);
    ctx->setPrintSurface(&surface);
    // The data folder must be set before readTeamFiles, which reads the team through it.
    ctx->state.dataFolder = folder;
    TeamLoader::readTeamFiles(ctx->state, clock);
}

void PrintingTeam::expectPrintFailure() {
    prompter.expect({.text = FailureText,
                     .style = 0,
                     .title = QStringLiteral("Puckbook"),
                     .answer = Prompter::Ok,
                     .beep = false});
}

void PrintingTeam::prepareTests() {
    // Keeps the application running after a test closes its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
