#include "common/recovery/TeamChanges.h"

#include "common/files/RecordFile.h"
#include "common/files/TeamFolder.h"
#include "common/records/ScheduleRecord.h"
#include "common/recovery/BackupRunRecord.h"
#include "common/recovery/GameDeleteChange.h"
#include "common/recovery/RestoreChange.h"
#include "common/recovery/TeamDeleteChange.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The program folder's BACKUP, when it is a folder of its own.
QString backupFolderOf(const QString& programFolder) {
    const QString folder = QDir::cleanPath(programFolder) + u'/' + TeamFolder::BackupFolder;
    const QFileInfo info(folder);
    return info.isDir() && !info.isSymLink() ? folder : QString();
}

// The files of a folder, hidden ones too, by name; links are listed as they are.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// What a record's own write cut off by a kill left beside it.
void removeWriteLeftovers(const QString& folder, FileOps& ops) {
    for (const QString& name : filesIn(folder))
        if (RecordFile::isTemporaryName(name) && name.contains(QStringLiteral(".journal")))
            ops.remove(folder + u'/' + name);
}

// The restore records in BACKUP that name the team `name` (those that can be read).
QStringList restoresOf(const QString& backup, const QString& name) {
    QStringList found;
    if (backup.isEmpty()) return found;
    for (const QString& file : filesIn(backup))
        if (RestoreChange::isRecordName(file) && RestoreChange::teamOf(backup + u'/' + file) == name)
            found.append(backup + u'/' + file);
    return found;
}

} // namespace

QStringList TeamChanges::settleAll(const QString& programFolder, FileOps& ops) {
    QStringList told;
    const QString program = QDir::cleanPath(programFolder);
    const QFileInfoList folders = QDir(program).entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : folders) {
        if (f.isSymLink() || !f.isDir() || f.fileName().startsWith(u'.') ||
            f.fileName() == TeamFolder::BackupFolder)
            continue;
        removeWriteLeftovers(f.filePath(), ops);
        for (const SettledChange& s : {TeamDeleteChange::settle(program, f.filePath(), ops),
                                       GameDeleteChange::settle(f.filePath(), ops)})
            if (s.how != SettledChange::How::None) told.append(s.told);
    }
    TeamDeleteChange::removeGone(program, ops);
    const QString backup = backupFolderOf(program);
    if (backup.isEmpty()) return told;
    removeWriteLeftovers(backup, ops);
    for (const QString& name : filesIn(backup)) {
        if (RestoreChange::isRecordName(name))
            told.append(RestoreChange::settle(program, backup + u'/' + name, ops).told);
    }
    told << BackupRunRecord::tellAll(backup, ops);
    return told;
}

TeamChanges::TeamSettled TeamChanges::settleTeam(const QString& programFolder, const QString& teamFolder,
                                                 FileOps& ops) {
    TeamSettled out;
    // Each change's paragraph, as still waiting or as told; `changed` as the change says.
    const auto add = [&out](const SettledChange& s, bool changed) {
        if (s.how == SettledChange::How::None) return;
        (s.how == SettledChange::How::Waiting ? out.waiting : out.told).append(s.told);
        out.changed = out.changed || changed;
    };
    const auto waits = [](const SettledChange& s) { return s.how == SettledChange::How::Waiting; };
    const QString folder = QDir::cleanPath(teamFolder);
    const SettledChange deleted = TeamDeleteChange::settle(programFolder, folder, ops);
    add(deleted, TeamDeleteChange::changedTeam(deleted));
    out.teamGone = TeamDeleteChange::teamGone(deleted);
    if (out.teamGone) return out;
    const SettledChange gameDeleted = GameDeleteChange::settle(folder, ops);
    add(gameDeleted, !waits(gameDeleted));
    for (const QString& path : restoresOf(backupFolderOf(programFolder), QFileInfo(folder).fileName())) {
        const SettledChange restored = RestoreChange::settle(programFolder, path, ops);
        add(restored, !waits(restored));
    }
    return out;
}

void TeamChanges::dropTeam(const QString& programFolder, const QString& teamFolder, FileOps& ops) {
    const QString folder = QDir::cleanPath(teamFolder);
    for (const QString& name : filesIn(folder))
        if (name.startsWith(GameDeleteChange::RecordName) || name == GameDeleteChange::NewStatsFile ||
            name == GameDeleteChange::NewScheduleFile)
            ops.remove(folder + u'/' + name);
    // A folder in the record's place is the team's too.
    ops.removeFolder(GameDeleteChange::recordPath(folder));
    // A backup run's record names the team no more.
    BackupRunRecord::forgetTeam(programFolder, QFileInfo(folder).fileName(), ops);
    for (const QString& path : restoresOf(backupFolderOf(programFolder), QFileInfo(folder).fileName()))
        RestoreChange::drop(programFolder, path, ops);
}

FileResult TeamChanges::waitingDelete(const QString& teamFolder) {
    const std::optional<ChangeRecord> record = GameDeleteChange::waiting(teamFolder);
    if (!record) return {};
    const QString deleting = GameDeleteChange::what(record->team, record->entry);
    // What stopped the last try, when it stopped on the file still to do; else that file,
    // the first in the change's order not in place, with no reason of the system.
    GameDeleteChange::Outcome stop;
    stop.file = GameDeleteChange::firstToDo(*record, teamFolder);
    if (const std::optional<GameDeleteChange::Outcome> last = GameDeleteChange::lastStop(teamFolder);
        last && last->file == stop.file) {
        stop = *last;
    } else if (!stop.file.isEmpty()) {
        stop.could =
            record->file(stop.file)->after.present ? QStringLiteral("replaced") : QStringLiteral("removed");
    }
    return FileResult{GameDeleteChange::waitingText(deleting, teamFolder, stop)};
}

FileResult TeamChanges::waitingDeleteOf(const QString& teamFolder, int game) {
    const std::optional<ChangeRecord> record = GameDeleteChange::waiting(teamFolder);
    if (!record || record->game != game || GameDeleteChange::firstToDo(*record, teamFolder).isEmpty())
        return {};
    return waitingDelete(teamFolder);
}
