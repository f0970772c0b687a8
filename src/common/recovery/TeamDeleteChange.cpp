#include "common/recovery/TeamDeleteChange.h"

#include "common/IniFile.h"
#include "common/TeamFolder.h"
#include "common/recovery/ChangeRecord.h"
#include "common/recovery/ChangeTexts.h"
#include "common/recovery/TeamChanges.h"

#include <QDir>
#include <QFileInfo>

namespace {
namespace teamDelete {

using Kind = ChangeRecord::Kind;

QString recordOf(const QString& folder) {
    return folder + u'/' + TeamDeleteChange::RecordName;
}

QString teamsIniOf(const QString& program) {
    return program + QStringLiteral("/Teams.ini");
}

// True when Teams.ini names the team of the folder `name` as the start finds it: that
// name, else the folder whose name differs from it only in case.
bool namedForStart(const QString& program, const QString& name) {
    const QString stored =
        GetIniValue(teamsIniOf(program), QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"));
    return stored != kIniMissing && TeamFolder::match(TeamFolder::subfolders(program),
                                                      TeamFolder::nameFromStoredValue(stored)) == name;
}

struct Done {
    QStringList failed;
    FileResult cleared;
};

// What the delete does once its record is in place, the same whether Teams > Delete runs
// it or a later start finishes it: each step may have been done already. The record goes
// once every file of the team is gone for good.
Done finish(const QString& program, const QString& folder, FileOps& ops) {
    Done done;
    if (namedForStart(program, QFileInfo(folder).fileName()))
        done.cleared =
            PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), QString(), teamsIniOf(program));
    const QDir dir(folder);
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.dah")}, files, QDir::Name))
        if (!ops.remove(f.filePath()) && isThere(f.filePath())) done.failed.append(f.fileName());
    // Records of earlier deletes of the team that could not be used go with it.
    const QString setAside = TeamDeleteChange::RecordName + u'.';
    for (const QString& name : dir.entryList(files))
        if (name.startsWith(setAside)) (void)ops.remove(dir.filePath(name));
    TeamChanges::dropTeam(program, folder, ops);
    if (!done.failed.isEmpty()) return done;
    (void)ops.syncFolder(folder);
    if (!ChangeRecord::remove(recordOf(folder), ops)) return done;
    // A file of the coach's keeps the folder.
    (void)ops.removeFolder(folder);
    return done;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString toldOf(const QString& team, const Done& done) {
    QString told =
        done.failed.isEmpty()
            ? QStringLiteral("Deleting the team %1 has now been finished.").arg(team)
            : QStringLiteral(
                  "Deleting the team %1 could not be finished now: these of its files could not be "
                  "deleted: %2. %3: Puckbook tries again when the team is next opened or added, "
                  "and at the next start.")
                  .arg(team, done.failed.join(QStringLiteral(", ")),
                       ChangeTexts::closePrograms(QStringLiteral("them"), false));
    if (!done.cleared)
        told +=
            QStringLiteral(" The active team could not be cleared in Teams.ini: %1.").arg(done.cleared.error);
    return told;
}

} // namespace teamDelete
} // namespace

TeamDeleteChange::Deleted TeamDeleteChange::run(const QString& programFolder, const QString& teamFolder,
                                                FileOps& ops) {
    using namespace teamDelete;
    const QString program = QDir::cleanPath(programFolder);
    const QString folder = QDir::cleanPath(teamFolder);
    ChangeRecord record;
    record.kind = Kind::TeamDelete;
    record.team = QFileInfo(folder).fileName();
    record.committed = true;
    Deleted deleted;
    // A record the start could not read back would leave a half team for good.
    QString why;
    if (!ChangeRecord::parse(record.bytes(), Kind::TeamDelete, &why)) {
        deleted.begun = FileResult{
            QStringLiteral(
                "Puckbook cannot keep the name of its folder %1 in the record that finishes the delete "
                "when Puckbook is stopped midway. Rename the folder and try again.")
                .arg(shown(folder))};
        return deleted;
    }
    deleted.begun = record.write(recordOf(folder));
    if (!deleted.begun) {
        deleted.begun.error += u'.';
        return deleted;
    }
    const Done done = finish(program, folder, ops);
    deleted.failed = done.failed;
    deleted.cleared = done.cleared;
    return deleted;
}

TeamDeleteChange::Settled TeamDeleteChange::settle(const QString& programFolder, const QString& teamFolder,
                                                   FileOps& ops) {
    using namespace teamDelete;
    const QString program = QDir::cleanPath(programFolder);
    const QString folder = QDir::cleanPath(teamFolder);
    const QFileInfo info(folder);
    const QString team = info.fileName();
    // Only a team folder as the start finds one.
    if (info.isSymLink() || !info.isDir() || QDir::cleanPath(info.path()) != program ||
        team.startsWith(u'.') || team == TeamFolder::BackupFolder || !isThere(recordOf(folder)))
        return {};
    QString why;
    const std::optional<ChangeRecord> record = ChangeRecord::read(recordOf(folder), Kind::TeamDelete, &why);
    if (record && record->team != team)
        why = QStringLiteral("it belongs to the folder of another team");
    else if (record && (!record->committed || !record->files.isEmpty()))
        why = QStringLiteral("it is damaged");
    if (record && why.isEmpty()) {
        const Done done = finish(program, folder, ops);
        return {done.failed.isEmpty() ? Settled::How::Finished : Settled::How::Waiting, {toldOf(team, done)}};
    }
    // What the delete had done when it was cut off cannot be told from a record that cannot
    // be read: the team stays as it is.
    const QString aside = ChangeRecord::setAside(recordOf(folder), ops);
    return {Settled::How::SetAside,
            {ChangeTexts::cannotBeUsed(QStringLiteral("Deleting the team %1").arg(team), folder,
                                       ChangeTexts::recordState(why),
                                       QStringLiteral("what the delete had done")) +
             u' ' + ChangeTexts::recordSetAside(!aside.isEmpty()) +
             QStringLiteral(" The team may have lost some of its files. To delete it, choose Teams > Delete "
                            "again; if it is not listed there, add the team %1 with Teams > Add first.")
                 .arg(team)}};
}
