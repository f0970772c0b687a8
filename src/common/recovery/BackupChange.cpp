#include "common/recovery/BackupChange.h"

#include "common/RecordFile.h"

#include <QDir>
#include <QFileInfo>

const QString BackupChange::RecordName = QStringLiteral(".puckbook-backup.journal");

QString BackupChange::recordIn(const QString& folder) {
    return folder + u'/' + RecordName;
}

QString BackupChange::partIn(const QString& folder, const QString& name) {
    return folder + QStringLiteral("/.") + name + QStringLiteral(".part");
}

BackupChange::FileState BackupChange::stateOf(const QString& folder, const ChangeRecord::File& file) {
    // A backup only puts copies in place: a record that would remove a file is no backup's.
    if (!file.after.present) return FileState::Neither;
    const QString path = folder + u'/' + file.name;
    if (file.after.isAt(path)) return FileState::New;
    if (file.before.isAt(path) && file.after.isAt(partIn(folder, file.name))) return FileState::Old;
    return FileState::Neither;
}

namespace {
namespace backupChange {

// An earlier backup's record finished: every copy still waiting takes its name. Nothing
// happens unless it is whole, committed, of this team, and every file is old or new.
// Empty, or what could not take its name.
QString finishEarlier(const QString& folder, const QString& team, FileOps& ops) {
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> record =
        ChangeRecord::read(BackupChange::recordIn(folder), ChangeRecord::Kind::Backup, &why);
    if (!record || !record->committed || record->team != team) return QString();
    QList<const ChangeRecord::File*> waiting;
    for (const ChangeRecord::File& f : record->files) {
        const BackupChange::FileState state = BackupChange::stateOf(folder, f);
        if (state == BackupChange::FileState::Neither) return QString();
        if (state == BackupChange::FileState::Old) waiting.append(&f);
    }
    for (const ChangeRecord::File* f : std::as_const(waiting))
        if (const FileOpResult r = ops.move(BackupChange::partIn(folder, f->name), folder + u'/' + f->name);
            !r)
            return QStringLiteral("The earlier backup there had not been finished, and it could not be "
                                  "finished now: %1: %2.")
                .arg(f->name, r.reason);
    (void)ops.syncFolder(folder);
    return QString();
}

} // namespace backupChange
} // namespace

QString BackupChange::clearEarlier(const QString& folder, const QString& team, FileOps& ops) {
    using namespace backupChange;
    const QString path = recordIn(folder);
    // What a write of the record cut off left: a name only the program makes.
    ops.remove(RecordFile::temporaryName(path));
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) {
        if (!ops.removeFolder(path))
            return QStringLiteral("It holds a folder named %1 with files in it, where Puckbook keeps the "
                                  "record of a backup under way. Move that folder out of it, then make the "
                                  "backup again.")
                .arg(RecordName);
    } else if (info.exists() || info.isSymLink()) {
        if (const QString failed = finishEarlier(folder, team, ops); !failed.isEmpty()) return failed;
        // Finished, or of no use: this backup writes every file anew.
        if (!ChangeRecord::remove(path, ops))
            return QStringLiteral("The record of an earlier backup there could not be removed.");
    }
    // What earlier versions set aside there: names of their own, never a team's file.
    const QString setAside = RecordName + QStringLiteral(".set-aside");
    const QFileInfoList entries =
        QDir(folder).entryInfoList({setAside + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        const QString rest = e.fileName().mid(setAside.size());
        if (!rest.isEmpty() && !rest.startsWith(u'-')) continue;
        if (e.isDir() && !e.isSymLink())
            ops.removeFolder(e.filePath());
        else
            ops.remove(e.filePath());
    }
    return QString();
}
