#include "app/TeamApply.h"

#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/files/IniFile.h"
#include "common/files/TeamFolder.h"
#include "common/team/TeamLoader.h"
#include "common/text/Product.h"
#include "common/text/Sentence.h"
#include "shell/WindowHelpers.h"

bool TeamApply::apply(ProgramContext& ctx, const QString& teamName, const QString& folderPath) {
    // The folder is taken exactly as listed: "Eagles " made outside the program is not
    // the folder "Eagles". A folder made outside the program can carry a name Teams.ini
    // cannot keep; as the active team it would be lost, or taken for another folder, at
    // the next start.
    const QString& name = teamName;
    if (!TeamFolder::isValidName(name)) {
        ctx.prompter.message(QStringLiteral("The folder of the team \"%1\" has a name that Puckbook cannot "
                                            "keep as the active team. Rename the folder and try again.\n\n")
                                     .arg(name) +
                                 TeamFolder::invalidNameMessage(name),
                             Prompter::Exclamation, QStringLiteral("Teams"));
        return false;
    }

    // A manager left open would show, and could save, the previous team's boxes into
    // the new team's files.
    if (!CloseManagers(ctx)) return false;

    TeamState& state = ctx.state;
    state.dataFolder = folderPath + u'/';
    const QString teamValue = TeamFolder::storedValue(name);
    const FileResult saved =
        PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), teamValue, ctx.paths.teamsIni());
    state.pickedDate = ctx.clock.now();
    const TeamLoader::Report loaded = TeamLoader::readTeamFiles(state, ctx.clock);
    if (loaded.teamGone) {
        // The team was being deleted: nothing of it is open.
        ctx.leaveNoTeam();
        ctx.prompter.message(loaded.message(), Prompter::Exclamation, QStringLiteral("Teams"));
        return false;
    }
    ctx.teamChanged();
    // What the load found is told before the Team Manager opens: its opening save writes
    // the team information, and what that save cannot write is told after it, or not again.
    if (!loaded.ok()) ctx.prompter.message(loaded.message(), Prompter::Exclamation);

    ctx.registry.show(WindowName::frmTeam);
    ctx.mainWindow()->setWindowTitle(Product::mainTitle(teamValue));
    ctx.registry.close(WindowName::filefrm);
    state.noTeam = false;

    if (!saved)
        ctx.prompter.message(
            QStringLiteral("The team is open, but it could not be recorded as the active team "
                           "for the next start:\n") +
                asSentence(saved.error),
            Prompter::Exclamation, QStringLiteral("Teams"));
    return true;
}
