#include "common/team/StartupLoader.h"

#include "common/files/IniFile.h"
#include "common/files/RecordFile.h"
#include "common/files/TeamFolder.h"
#include "common/recovery/TeamChanges.h"
#include "common/recovery/UnfinishedChanges.h"
#include "common/settings/ReportPage.h"
#include "common/team/TeamLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool sameContents(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    return fa.readAll() == fb.readAll();
}

} // namespace

QStringList StartupLoader::moveOldInstallation(TeamState& state, const AppPaths& paths) {
    const QString oldAdmin = paths.programFolder + QStringLiteral("/admin.dah");
    const QFileInfo admin(oldAdmin);
    if (!admin.isFile() || admin.size() == 0) return {};

    // Only names ending in lower-case "dah" belong to the old layout.
    QStringList files;
    const auto entries = QDir(paths.programFolder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& fi : entries)
        if (fi.fileName().endsWith(QLatin1String("dah"), Qt::CaseSensitive)) files.append(fi.fileName());

    const auto info = RecordFile::loadToEnd<TeamInfoRecord>(oldAdmin);
    const QString folderName = RecordText::trimBlanks(info.isEmpty() ? QString() : info[0].TeamName.text());
    state.teamInfoRecords = {};
    if (!TeamFolder::isValidName(folderName)) return {};

    const QString target = paths.programFolder + u'/' + folderName;
    if (!QDir().mkpath(target)) return {};
    QStringList moved;
    for (const QString& name : files) {
        const QString from = paths.programFolder + u'/' + name;
        const QString to = target + u'/' + name;
        if (QFile::exists(to)) continue; // never overwrite what the team folder already holds
        if (QFile::copy(from, to) && sameContents(from, to) && QFile::remove(from)) moved.append(name);
    }
    return moved;
}

QString StartupLoader::settledChanges(const QStringList& lines) {
    return UnfinishedChanges::told(lines);
}

QString StartupLoader::storedTeam(const AppPaths& paths) {
    const QString value = GetIniValue(paths.teamsIni(), QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"));
    return value == kIniMissing ? QString() : value;
}

StartupLoader::Result StartupLoader::run(TeamState& state, const AppPaths& paths, const Clock& clock) {
    // What saves of the program's own settings cut off by a kill or a power cut left
    // beside them; the team folders' own go when a team is loaded.
    RecordFile::removeLeftoverOf(paths.teamsIni());
    RecordFile::removeLeftoverOf(paths.settingsFile());
    ReportPage::folderStoringDefault(paths);
    // A change over several files that a kill or a power cut cut off is finished or undone
    // before any team is read.
    const QStringList settledAll = TeamChanges::settleAll(paths.programFolder, SystemFileOps::instance());
    const QString settled = settledChanges(settledAll);
    const auto withSettled = [&settled](const QString& problems) {
        return settled.isEmpty() || problems.isEmpty() ? settled + problems
                                                       : settled + QStringLiteral("\n\n") + problems;
    };

    // A Teams.ini that cannot be read would look like no team at all: say why.
    QString teamsProblem;
    if (IniFile teams(paths.teamsIni()); !teams.load())
        teamsProblem = QStringLiteral("The file %1, which keeps the active team, cannot be read: %2. No team "
                                      "was opened.")
                           .arg(QDir::toNativeSeparators(paths.teamsIni()), teams.loadError());
    const QString teamValue = storedTeam(paths);
    // The team folder as Add finds it: that name, else the same name in another case (a
    // team copied from a file system where case does not tell folders apart). Teams.ini
    // keeps its value.
    QString folderName = TeamFolder::nameFromStoredValue(teamValue);
    if (const QString found = TeamFolder::match(TeamFolder::subfolders(paths.programFolder), folderName);
        !folderName.isEmpty() && !found.isEmpty())
        folderName = found;
    if (folderName.isEmpty()) state.noTeam = true;
    state.dataFolder = folderName.isEmpty() ? QString() : paths.teamFolder(folderName);

    moveOldInstallation(state, paths);

    state.pickedDate = clock.now();
    if (state.noTeam) {
        state.dataFolder.clear();
        return {false, QString(), withSettled(teamsProblem)};
    }
    TeamLoader::Report report;
    const bool loaded = TeamLoader::startupLoad(state, clock, &report);
    // A change that still waits is tried again by the load: it is told once.
    report.settled.removeIf([&settledAll](const QString& told) { return settledAll.contains(told); });
    return {loaded, loaded ? teamValue : QString(), withSettled(report.message())};
}
