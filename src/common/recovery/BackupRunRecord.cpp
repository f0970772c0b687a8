#include "common/recovery/BackupRunRecord.h"

#include "common/recovery/ChangeTexts.h"

#include "common/TeamFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
namespace backupRun {

const QString Prefix = QStringLiteral(".backup-");
const QString Suffix = QStringLiteral(".journal");

using State = ChangeRecord::RunTeam::State;

// A record that cannot be used: set aside, and the coach reads what to do. A folder at its
// name may hold files of the coach's: where it went is named.
QString setAside(const QString& path, const ChangeRecord::Unusable& why, FileOps& ops) {
    const bool folder = QFileInfo(path).isDir() && !QFileInfo(path).isSymLink();
    const QString aside = ChangeRecord::setAside(path, ops);
    const QString done = aside.isEmpty() ? QStringLiteral("It could not be set aside.")
                         : folder ? QStringLiteral("It was moved to %1.").arg(FileResult::shownPath(aside))
                                  : QStringLiteral("It was set aside.");
    return ChangeTexts::cannotBeUsed(QStringLiteral("A Backup"), QFileInfo(path).path(), why.state(),
                                     QStringLiteral("which teams it was backing up, and to which folders,")) +
           QStringLiteral(
               " %1 No backup folder was changed. Make the backup of the teams you were backing up "
               "again to be sure that each is whole.")
               .arg(done);
}

// What each team of a run cut off came to, in the coach's words. The teams are backed up
// one after another in the record's order: the first one still begun was cut off, and
// those after it were never begun.
QStringList undone(const ChangeRecord& record) {
    QStringList told;
    bool cut = false;
    for (const ChangeRecord::RunTeam& t : record.run) {
        const QString folder = FileResult::shownPath(t.folder);
        switch (t.state) {
        case State::Done:
            break;
        case State::Failed:
            told << QStringLiteral(
                        "%1 was not backed up to %2: its backup failed. Make the backup of %1 again.")
                        .arg(t.team, folder);
            break;
        case State::Begun:
            if (cut)
                told << QStringLiteral(
                            "%1 was not backed up to %2: the Backup had stopped before it came to %1. "
                            "Make the backup of %1 again.")
                            .arg(t.team, folder);
            else
                told << QStringLiteral(
                            "Backing up %1 to %2 had not been finished: that folder "
                            "holds the earlier backup of %1, or the new one not yet wholly in place, "
                            "which a restore from that folder reads whole. Make the backup of %1 "
                            "again to be sure that it is whole.")
                            .arg(t.team, folder);
            cut = true;
            break;
        }
    }
    return told;
}

QString tell(const QString& path, FileOps& ops) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return setAside(path, {ChangeRecord::Unusable::Is::Unread, {FileFault::Is::Folder, {}}}, ops);
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> record = ChangeRecord::read(path, ChangeRecord::Kind::BackupRun, &why);
    if (!record) return setAside(path, why, ops);
    const QStringList told = undone(*record);
    // Told once: a record that cannot be removed is told again at the next start.
    (void)ChangeRecord::remove(path, ops);
    return told.join(u'\n');
}

} // namespace backupRun
} // namespace

bool BackupRunRecord::isRecordName(const QString& fileName) {
    using namespace backupRun;
    if (!fileName.startsWith(Prefix) || !fileName.endsWith(Suffix)) return false;
    const QString number = fileName.mid(Prefix.size(), fileName.size() - Prefix.size() - Suffix.size());
    return !number.isEmpty() &&
           std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); });
}

QString BackupRunRecord::newPath(const QString& backupFolder) {
    using namespace backupRun;
    QString path;
    int n = 0;
    do
        path = backupFolder + u'/' + Prefix + QString::number(++n) + Suffix;
    while (isThere(path));
    return path;
}

QStringList BackupRunRecord::tellAll(const QString& backupFolder, FileOps& ops) {
    QStringList told;
    const QStringList names =
        QDir(backupFolder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (isRecordName(name))
            if (const QString t = backupRun::tell(backupFolder + u'/' + name, ops); !t.isEmpty())
                told.append(t);
    return told;
}

void BackupRunRecord::forgetTeam(const QString& programFolder, const QString& team, FileOps& ops) {
    const QString backup = QDir::cleanPath(programFolder) + u'/' + TeamFolder::BackupFolder;
    const QDir dir(backup);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!isRecordName(name)) continue;
        const QString path = dir.filePath(name);
        ChangeRecord::Unusable why;
        std::optional<ChangeRecord> record = ChangeRecord::read(path, ChangeRecord::Kind::BackupRun, &why);
        // One that cannot be read is told and set aside at the next start.
        if (!record) continue;
        if (record->run.removeIf([&](const ChangeRecord::RunTeam& t) { return t.team == team; }) == 0)
            continue;
        if (record->run.isEmpty())
            (void)ChangeRecord::remove(path, ops);
        else
            (void)record->write(path);
    }
}
