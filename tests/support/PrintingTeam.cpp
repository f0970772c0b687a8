#include "PrintingTeam.h"

#include "ExpectedTexts.h"

#include "common/TeamLoader.h"

#include <QApplication>

const QString PrintingTeam::FailureText = ExpectedTexts::PrintFailure;

PrintingTeam::PrintingTeam(const TeamInfoRecord& info, const QList<std::pair<QString, QByteArray>>& files,
                           const QDateTime& now)
    : clock(now) {
    const QString folder = fx.makeTeam(RecordText::trimBlanks(info.TeamName.text()), &info);
    for (const auto& [name, bytes] : files)
        TeamFixture::writeFile(folder + name, bytes);
    ctx = std::make_unique<ProgramContext>(fx.paths(), clock, prompter);
    ctx->setPrintSurface(&surface);
    ctx->state.dataFolder = folder;
    TeamLoader::readTeamFiles(ctx->state, clock);
}

PrintingTeam::~PrintingTeam() {
    ctx->state.changesMade = 0;
    ctx->registry.closeAllExcept(WindowName());
}

void PrintingTeam::expectPrintFailure() {
    prompter.expect({.text = FailureText,
                     .style = 0,
                     .title = QStringLiteral("Puckbook"),
                     .answer = Prompter::Ok,
                     .beep = false});
}

void PrintingTeam::prepareTests() {
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
