/*
 * Finishes or clears what interrupted changes left behind: a delete journal inside each team
 * folder, and restore and backup records inside the program folder's BACKUP. settleAll walks every
 * team folder and then BACKUP, gathering the messages to show. settleTeam does the same for one
 * team, keeping messages about changes still waiting apart from the rest. dropTeam removes a
 * team's journals and restore records instead of carrying them out, and waitingDelete reports a
 * delete that is committed but not yet finished. Every file change goes through the FileOps it is
 * given.
 */
#include "common/TeamJournals.h"

#include "common/BackupRecord.h"
#include "common/DeleteLeftovers.h"
#include "common/JournalShape.h"
#include "common/RecordFile.h"
#include "common/TeamFolder.h"
#include "common/recovery/RestoreChange.h"

#include <QDir>
#include <QFileInfo>

namespace {

// cleanPath drops a trailing '/' and doubled separators, so "/p/Eagles/" becomes "/p/Eagles" and
// each join with '/' below gives exactly one separator.
QString cleanFolder(const QString& folder) {
    return QDir::cleanPath(folder);
}

// The program folder's BACKUP, when it is a folder of its own.
QString backupFolderOf(const QString& programFolder) {
    const QString folder = cleanFolder(programFolder) + u'/' + TeamFolder::BackupFolder;
    const QFileInfo info(folder);
    // A missing BACKUP, or a link in its place, gives an empty path, which the callers take to
    // mean that there are no records to look at.
    return info.isDir() && !info.isSymLink() ? folder : QString();
}

// The files of a folder, hidden ones too, by name; links are listed as they are.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// What a journal's own write cut off by a kill left beside it.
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

FileJournal::Settled TeamJournals::settleDelete(const QString& teamFolder, FileOps& ops) {
    const QString folder = cleanFolder(teamFolder);
    const QString path = folder + u'/' + FileJournal::DeleteName;
    // Without a journal there is nothing to settle, and the empty result says nothing.
    if (!isThere(path)) return {};
    FileJournal::Settled settled = FileJournal::settle(path, FileJournal::Kind::Delete, ops);
    // Only a journal that was set aside gets more words; a finished or waiting one is returned as
    // settle reported it.
    if (settled.how != FileJournal::Settled::How::SetAside) return settled;
    // Nothing will finish it now: the coach reads what the team's files hold.
    if (!settled.journal)
        settled.told =
            QStringLiteral("A delete in the schedule of %1 was cut off, but its note cannot be used "
                           "(%2): nothing more was done, and the schedule can be changed again.")
                .arg(QFileInfo(folder).fileName(), settled.told);
    // In either case, whatever the cut-off delete left among the team's files is described and
    // cleared.
    settled.told += u' ' + DeleteLeftovers::describeAndClear(folder, ops);
    return settled;
}

QStringList TeamJournals::settleAll(const QString& programFolder, FileOps& ops) {
    QStringList told;
    const QString program = cleanFolder(programFolder);
    const QFileInfoList folders = QDir(program).entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : folders) {
        // Links, hidden folders and BACKUP itself are skipped, so no journal is settled through a
        // link.
        if (f.isSymLink() || !f.isDir() || f.fileName().startsWith(u'.') ||
            f.fileName() == TeamFolder::BackupFolder)
            continue;
        // Half-written journal copies are removed before the team's delete journal is settled.
        removeWriteLeftovers(f.filePath(), ops);
        if (const FileJournal::Settled s = settleDelete(f.filePath(), ops); !s.told.isEmpty())
            told.append(s.told);
    }
    const QString backup = backupFolderOf(program);
    // With no BACKUP of its own, there are no restore or backup records to settle.
    if (backup.isEmpty()) return told;
    removeWriteLeftovers(backup, ops);
    for (const QString& name : filesIn(backup)) {
        if (RestoreChange::isRecordName(name))
            told.append(RestoreChange::settle(program, backup + u'/' + name, ops).told);
        else if (BackupRecord::isRecordName(name))
            told.append(BackupRecord::settle(backup + u'/' + name, ops));
    }
    return told;
}

TeamJournals::Settled TeamJournals::settleTeam(const QString& programFolder, const QString& teamFolder,
                                               FileOps& ops) {
    Settled out;
    const QString folder = cleanFolder(teamFolder);
    if (const FileJournal::Settled s = settleDelete(folder, ops); !s.told.isEmpty())
        (s.how == FileJournal::Settled::How::Waiting ? out.waiting : out.told).append(s.told);
    // Restore records are matched on the last part of the team folder's path, for example "Eagles"
    // for "/p/Eagles".
    for (const QString& path : restoresOf(backupFolderOf(programFolder), QFileInfo(folder).fileName())) {
        const RestoreChange::Settled s = RestoreChange::settle(programFolder, path, ops);
        (s.waiting ? out.waiting : out.told).append(s.told);
    }
    return out;
}

void TeamJournals::dropTeam(const QString& programFolder, const QString& teamFolder, FileOps& ops) {
    const QString folder = cleanFolder(teamFolder);
    for (const QString& name : filesIn(folder))
        if (name.startsWith(FileJournal::DeleteName) || name == JournalShape::NewStatsFile ||
            name == JournalShape::NewScheduleFile)
            ops.remove(folder + u'/' + name);
    // A folder in the journal's place is the team's too.
    ops.removeFolder(folder + u'/' + FileJournal::DeleteName);
    // Each restore record that names this team is then dropped rather than carried out.
    for (const QString& path : restoresOf(backupFolderOf(programFolder), QFileInfo(folder).fileName()))
        RestoreChange::drop(programFolder, path, ops);
}

FileResult TeamJournals::waitingDelete(const QString& teamFolder) {
    const QString path = cleanFolder(teamFolder) + u'/' + FileJournal::DeleteName;
    if (!isThere(path)) return {};
    QString why;
    const std::optional<FileJournal> journal = FileJournal::read(path, FileJournal::Kind::Delete, &why);
    // Only a journal that is readable, committed and without conflict counts as waiting; an
    // unreadable or uncommitted one gives no message here.
    if (!journal || !journal->committed() || !journal->conflict().isEmpty()) return {};
    return FileResult{QStringLiteral("%1 was not finished; Puckbook finishes it when it is started again.")
                          .arg(journal->what())};
}
