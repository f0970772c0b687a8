#include "common/team/TeamLoader.h"

#include "common/files/DamagedCopy.h"
#include "common/files/RecordFile.h"
#include "common/recovery/TeamChanges.h"
#include "common/recovery/UnfinishedChanges.h"
#include "common/team/Ages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace RecordFile;

namespace {

QString shown(const QString& path) {
    return FileResult::shownPath(QDir::cleanPath(path));
}

// Why the file cannot be opened; empty when it can (a missing file is created empty).
QString openProblem(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return kFolderHasItsName;
    if (info.exists() && !info.isFile()) return QStringLiteral("it is not a plain file");
    QFile f(path);
    if (!f.open(info.exists() ? QIODevice::ReadOnly : QIODevice::WriteOnly)) return f.errorString();
    return QString();
}

// Looks at a team file before it is read: problems go to the report, and a damaged file
// is copied aside. Returns the file's bytes when it is damaged (to read what is whole).
QByteArray inspect(const QString& path, int length, TeamLoader::Report& report) {
    if (const QString why = openProblem(path); !why.isEmpty()) {
        report.problems.append({path, false, QString(), why});
        return {};
    }
    if (QFileInfo(path).size() % length == 0) return {};
    QFile f(path);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const DamagedCopy::Copy copy = DamagedCopy::keep(path);
    report.problems.append({path, true, copy.path, copy.error});
    return bytes;
}

// The old table goes before its file is read: the two are never held at once.
template <class R> void readList(QList<R>& table, const QString& path, TeamLoader::Report& report) {
    QList<R>().swap(table);
    inspect(path, R::Length, report);
    table = loadCountFromLength<R>(path);
}

// The first two records of a file of fixed records; a torn one gives its whole fields.
template <class R> QList<R> readFixed(const QString& path, TeamLoader::Report& report) {
    const QByteArray bytes = inspect(path, R::Length, report);
    QList<R> records = loadToEnd<R>(path);
    if (const qsizetype torn = bytes.size() % R::Length; torn > 0 && records.size() < 2)
        records.append(decodeWholeFields<R>(bytes.right(torn)));
    return records;
}

} // namespace

QString TeamLoader::describe(const FileProblem& p, const QString& kind) {
    if (p.path.endsWith(u'/'))
        return QStringLiteral("The team folder %1 cannot be opened: %2.").arg(shown(p.path), p.reason);
    if (!p.damaged)
        return QStringLiteral("The %1 %2 cannot be opened: %3.").arg(kind, shown(p.path), p.reason);
    if (!p.copy.isEmpty())
        return QStringLiteral("The %1 %2 is damaged: it ends inside a record. It was copied to %3 as it is; "
                              "what could be read of it is kept.")
            .arg(kind, shown(p.path), shown(p.copy));
    return QStringLiteral("The %1 %2 is damaged: it ends inside a record. It could not be copied aside (%3); "
                          "what could be read of it is kept, and its damaged end stays in the file. A change "
                          "that would drop that end copies the file aside first, and is refused while the "
                          "copy cannot be made.")
        .arg(kind, shown(p.path), p.reason);
}

QString TeamLoader::Report::message() const {
    QStringList parts;
    if (!settled.isEmpty()) parts.append(UnfinishedChanges::told(settled));
    for (const FileProblem& p : problems)
        parts.append(describe(p, QStringLiteral("team file")));
    return parts.join(QStringLiteral("\n\n"));
}

void TeamLoader::recomputeAges(QList<PlayerRecord>& players, const QDate& today) {
    for (PlayerRecord& p : players) {
        const QString text = RecordText::trimBlanks(p.BirthDate.text());
        if (text.isEmpty()) continue;
        const QDate birth = Ages::parseBirthDate(text);
        if (!birth.isValid()) continue;
        p.Age.set(Ages::ageField(Ages::ageOn(birth, today)));
    }
}

TeamLoader::Report TeamLoader::readTeamFiles(TeamState& state, const Clock& clock) {
    Report report;
    // A change over several of its files that waits is finished or undone before they are
    // read; the restores of it wait in the program folder's BACKUP.
    const QString folder = QDir::cleanPath(state.dataFolder);
    const TeamChanges::TeamSettled settled =
        TeamChanges::settleTeam(QFileInfo(folder).path(), folder, SystemFileOps::instance());
    report.settled = settled.told + settled.waiting;
    // A delete of the team that was cut off is finished, not read as half a team.
    report.teamGone = settled.teamGone;
    if (report.teamGone) {
        state.clearTeam();
        return report;
    }
    // What saves cut off by a kill or a power cut left beside the team's files.
    removeLeftovers(state.dataFolder);
    readList(state.scheduleRecords, state.dataFile(QStringLiteral("schedule.dah")), report);
    state.lastGameId = 0;
    for (const ScheduleRecord& r : state.scheduleRecords)
        state.lastGameId = std::max(state.lastGameId, r.GameId);

    readList(state.statsRecords, state.dataFile(QStringLiteral("stats.dah")), report);

    readList(state.playerRecords, state.dataFile(QStringLiteral("teammem.dah")), report);
    recomputeAges(state.playerRecords, clock.today());

    readList(state.locationRecords, state.dataFile(QStringLiteral("fields.dah")), report);

    const auto info = readFixed<TeamInfoRecord>(state.dataFile(QStringLiteral("admin.dah")), report);
    state.teamInfoRecords = {};
    for (int i = 0; i < std::min<int>(2, info.size()); ++i)
        state.teamInfoRecords[i] = info[i];
    state.takeTeamName();

    const auto counters =
        readFixed<PlayerCounterRecord>(state.dataFile(QStringLiteral("playercnt.dah")), report);
    state.playerCounters = {};
    for (int i = 0; i < std::min<int>(2, counters.size()); ++i)
        state.playerCounters[i] = counters[i];
    state.lastPlayerId = state.playerCounters[0].LastPlayerId;

    // Taken from the team just read, so that no value of the previous team survives when
    // the Team Manager's opening save (which sets it again) fails.
    state.minutesPerGame = state.teamInfoRecords[0].GameMinutes;
    if (state.minutesPerGame == 0) state.minutesPerGame = 9;

    state.filesNamedByLoad.clear();
    for (const FileProblem& p : std::as_const(report.problems))
        if (p.copy.isEmpty()) state.filesNamedByLoad.append(p.path);
    return report;
}

bool TeamLoader::startupLoad(TeamState& state, const Clock& clock, Report* report) {
    Report found;
    if (!state.dataFolder.isEmpty()) {
        const QString schedule = state.dataFile(QStringLiteral("schedule.dah"));
        if (!QFileInfo(state.dataFolder).isDir())
            found.problems.append({state.dataFolder, false, QString(), QStringLiteral("it does not exist")});
        else if (const QString why = openProblem(schedule); !why.isEmpty())
            found.problems.append({schedule, false, QString(), why});
    }
    if (state.dataFolder.isEmpty() || !found.ok()) {
        state.noTeam = true;
        state.dataFolder.clear();
        if (report) *report = found;
        return false;
    }
    found = readTeamFiles(state, clock);
    if (report) *report = found;
    if (found.teamGone) state.noTeam = true;
    return !found.teamGone;
}
