#include "common/TeamJournals.h"

#include "common/BackupRecord.h"
#include "common/DeleteLeftovers.h"
#include "common/JournalShape.h"
#include "common/RecordFile.h"
#include "common/ScheduleRecord.h"
#include "common/TeamFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString RestorePrefix = QStringLiteral(".restore-");

QString teamShown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString cleanFolder(const QString& folder) {
    return QDir::cleanPath(folder);
}

bool isRestoreJournal(const QString& name) {
    return name.startsWith(RestorePrefix) && FileJournal::isJournalName(name);
}

// The program folder's BACKUP, when it is a folder of its own.
QString backupFolderOf(const QString& programFolder) {
    const QString folder = cleanFolder(programFolder) + u'/' + TeamFolder::BackupFolder;
    const QFileInfo info(folder);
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

QString settleRestore(const QString& path, FileOps& ops, bool* waits) {
    const FileJournal::Settled settled = FileJournal::settle(path, FileJournal::Kind::Restore, ops);
    *waits = settled.how == FileJournal::Settled::How::Waiting;
    if (settled.how != FileJournal::Settled::How::SetAside || settled.journal) return settled.told;
    return QStringLiteral(
               "A restore was cut off, but its note in %1 cannot be used (%2): nothing more was done "
               "with it, and it was set aside. The team it was restoring may hold some of the "
               "backup's files and some of its own: restore it again to be sure.")
        .arg(teamShown(QFileInfo(path).path()), settled.told);
}

// The restore journals in BACKUP that name the team `name` (those that can be read).
QStringList restoresOf(const QString& backup, const QString& name) {
    QStringList found;
    if (backup.isEmpty()) return found;
    for (const QString& file : filesIn(backup)) {
        if (!isRestoreJournal(file)) continue;
        QString why;
        const std::optional<FileJournal> j =
            FileJournal::read(backup + u'/' + file, FileJournal::Kind::Restore, &why);
        if (j && j->team == name) found.append(j->path());
    }
    return found;
}

// The delete journal of the team when it waits: committed, and every step done or still to
// do.
std::optional<FileJournal> waitingJournal(const QString& teamFolder) {
    const QString path = cleanFolder(teamFolder) + u'/' + FileJournal::DeleteName;
    if (!isThere(path)) return std::nullopt;
    QString why;
    std::optional<FileJournal> journal = FileJournal::read(path, FileJournal::Kind::Delete, &why);
    if (!journal || !journal->committed() || !journal->conflict().isEmpty()) return std::nullopt;
    return journal;
}

// The game of a waiting delete: the one the schedule still lists and its new copy does not
// (the delete puts the new copy in place last; the last entry's delete makes no new file
// and removes the schedule, and its one entry, last). 0 when that cannot be told: every
// step done, or the new copy gone.
int deletedGame(const FileJournal& journal, const QString& teamFolder) {
    if (journal.steps.isEmpty()) return 0;
    const QString folder = cleanFolder(teamFolder) + u'/';
    QSet<qint16> kept;
    if (!journal.temporaries.isEmpty()) {
        const QString newer = folder + JournalShape::NewScheduleFile;
        if (!isThere(newer)) return 0;
        for (const ScheduleRecord& r : RecordFile::loadToEnd<ScheduleRecord>(newer))
            kept.insert(r.GameId);
    }
    for (const ScheduleRecord& r : RecordFile::loadToEnd<ScheduleRecord>(folder + JournalShape::ScheduleFile))
        if (!kept.contains(r.GameId)) return r.GameId;
    return 0;
}

} // namespace

FileJournal::Settled TeamJournals::settleDelete(const QString& teamFolder, FileOps& ops) {
    const QString folder = cleanFolder(teamFolder);
    const QString path = folder + u'/' + FileJournal::DeleteName;
    if (!isThere(path)) return {};
    FileJournal::Settled settled = FileJournal::settle(path, FileJournal::Kind::Delete, ops);
    if (settled.how != FileJournal::Settled::How::SetAside) return settled;
    // Nothing will finish it now: the coach reads what the team's files hold.
    if (!settled.journal)
        settled.told =
            QStringLiteral("A delete in the schedule of %1 was cut off, but its note cannot be used "
                           "(%2): nothing more was done, and the schedule can be changed again.")
                .arg(QFileInfo(folder).fileName(), settled.told);
    settled.told += u' ' + DeleteLeftovers::describeAndClear(folder, ops);
    return settled;
}

QStringList TeamJournals::settleAll(const QString& programFolder, FileOps& ops) {
    QStringList told;
    const QString program = cleanFolder(programFolder);
    const QFileInfoList folders = QDir(program).entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : folders) {
        if (f.isSymLink() || !f.isDir() || f.fileName().startsWith(u'.') ||
            f.fileName() == TeamFolder::BackupFolder)
            continue;
        removeWriteLeftovers(f.filePath(), ops);
        if (const FileJournal::Settled s = settleDelete(f.filePath(), ops); !s.told.isEmpty())
            told.append(s.told);
    }
    const QString backup = backupFolderOf(program);
    if (backup.isEmpty()) return told;
    removeWriteLeftovers(backup, ops);
    for (const QString& name : filesIn(backup)) {
        bool waits = false;
        if (isRestoreJournal(name))
            told.append(settleRestore(backup + u'/' + name, ops, &waits));
        else if (BackupRecord::isRecordName(name))
            told.append(BackupRecord::settle(backup + u'/' + name, ops));
    }
    return told;
}

TeamJournals::Settled TeamJournals::settleTeam(const QString& programFolder, const QString& teamFolder,
                                               FileOps& ops) {
    Settled out;
    const QString folder = cleanFolder(teamFolder);
    if (const FileJournal::Settled s = settleDelete(folder, ops); !s.told.isEmpty()) {
        const bool waits = s.how == FileJournal::Settled::How::Waiting;
        (waits ? out.waiting : out.told).append(s.told);
        out.changed = out.changed || !waits;
    }
    for (const QString& path : restoresOf(backupFolderOf(programFolder), QFileInfo(folder).fileName())) {
        bool waits = false;
        const QString told = settleRestore(path, ops, &waits);
        (waits ? out.waiting : out.told).append(told);
        out.changed = out.changed || !waits;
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
    for (const QString& path : restoresOf(backupFolderOf(programFolder), QFileInfo(folder).fileName())) {
        QString why;
        const std::optional<FileJournal> j = FileJournal::read(path, FileJournal::Kind::Restore, &why);
        if (!j) continue;
        // Through a folder that is a link its staged copies would be removed where it points.
        if (!JournalShape::linkOnTheWay(*j).isEmpty()) {
            (void)FileJournal::setAside(path, ops);
            continue;
        }
        j->dropTemporaries(ops);
        (void)j->end(ops);
    }
}

FileResult TeamJournals::waitingDelete(const QString& teamFolder) {
    const std::optional<FileJournal> journal = waitingJournal(teamFolder);
    if (!journal) return {};
    // The schedule is replaced (or, with the last entry, removed) last: a delete of this run
    // waits only at that step, or at the sync after it.
    const QFileInfo file(cleanFolder(teamFolder) + u'/' + JournalShape::ScheduleFile);
    const QString done = !journal->steps.isEmpty() && journal->steps.last().op == FileJournal::Op::Remove
                             ? QStringLiteral("removed")
                             : QStringLiteral("replaced");
    return FileResult{
        QStringLiteral("%1 could not be finished: \"%2\" in %3 could not be %4. Close any program that "
                       "may be using that file and make sure the disk is not full, then try again; the "
                       "delete is finished first. Until then the schedule cannot be changed, and the "
                       "statistics and lineup of that game cannot be saved. The other games' statistics "
                       "and lineups can be saved meanwhile.")
            .arg(journal->what(), file.fileName(), QDir::toNativeSeparators(file.path()), done)};
}

int TeamJournals::waitingDeleteGame(const QString& teamFolder) {
    const std::optional<FileJournal> journal = waitingJournal(teamFolder);
    return journal ? deletedGame(*journal, teamFolder) : 0;
}

FileResult TeamJournals::waitingDeleteOf(const QString& teamFolder, int game) {
    const std::optional<FileJournal> journal = waitingJournal(teamFolder);
    // With every step done its game is no longer listed: nothing of a game's conflicts.
    if (!journal || journal->steps.isEmpty()) return {};
    if (const int waiting = deletedGame(*journal, teamFolder); waiting != 0 && waiting != game) return {};
    return waitingDelete(teamFolder);
}
