#include "backup/RestoreCopy.h"

#include "backup/BackupCopy.h"
#include "backup/BackupFolderSet.h"
#include "backup/TeamList.h"
#include "common/files/KnownDigests.h"
#include "common/files/TeamFolder.h"
#include "common/records/RecordFields.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/BackupRunRecord.h"
#include "common/recovery/RestoreChange.h"
#include "common/recovery/TeamChanges.h"
#include "common/recovery/UnfinishedChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include <sys/stat.h>

namespace {

// True when both names open one file (a volume that ignores letter case).
bool sameFile(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return ::lstat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::lstat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

QString copyFailure(const QString& file, const FileOpResult& r) {
    return r.diskFull ? QStringLiteral("the disk is full (%1: %2)").arg(file, r.reason)
                      : QStringLiteral("%1: %2").arg(file, r.reason);
}

// Makes the folder `path` unless it is a real one already.
FileOpResult ensureFolder(FileOps& ops, const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) return {};
    if (info.exists() || info.isSymLink())
        return FileOpResult::failure(QStringLiteral("%1 is not a folder of its own.").arg(path));
    return ops.makeFolder(path);
}

} // namespace

RestoreCopy::RestoreCopy(FileOps& ops, QString programFolder, QString sourceFolder,
                         const QDateTime& startedAt)
    : m_ops(ops), m_program(QDir::cleanPath(programFolder)), m_source(QDir::cleanPath(sourceFolder)) {
    m_backup = m_program + u'/' + TeamList::BackupFolder;
    // One stamp names both folders of the run, free in both places: a record names its
    // run by it alone.
    const QString base = startedAt.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    m_stamp = base;
    for (int n = 2; isThere(m_backup + u'/' + RestoreChange::stagingName(m_stamp)) ||
                    isThere(m_backup + u'/' + RestoreChange::safetyName(m_stamp));
         ++n)
        m_stamp = base + u'-' + QString::number(n);
}

RestoreCopy::~RestoreCopy() {
    m_ops.removeFolder(m_backup + u'/' + RestoreChange::stagingName(m_stamp)); // only when empty
    if (m_madeBackup) m_ops.removeFolder(m_backup);                            // the same
}

QString RestoreCopy::safetyFolder() const {
    return m_safetyUsed ? m_backup + u'/' + RestoreChange::safetyName(m_stamp) : QString();
}

bool RestoreCopy::readsProgramFolder(const QString& source, const QString& programFolder,
                                     const QStringList& names) {
    if (BackupCopy::sameFolder(source, programFolder)) return true;
    for (const QString& name : names)
        if (BackupCopy::sameFolder(source + u'/' + name, programFolder + u'/' + name)) return true;
    return false;
}

RestoreCopy::Outcome RestoreCopy::notRestored(const QString& reason) const {
    return {Outcome::NotRestored, reason, false};
}

QString RestoreCopy::nextRecordPath() {
    QString path;
    do
        path = m_backup + u'/' + RestoreChange::recordName(m_stamp, ++m_records);
    while (isThere(path));
    return path;
}

RestoreCopy::Outcome RestoreCopy::abandon(const RestoreChange& change, const QString& record,
                                          const QStringList& movedAside, const QString& reason) {
    for (auto name = movedAside.crbegin(); name != movedAside.crend(); ++name)
        (void)m_ops.move(change.kept(*name), change.inTeam(*name));
    if (!movedAside.isEmpty()) {
        (void)m_ops.syncFolder(change.teamFolder());
        m_ops.removeFolder(change.keptFolder());
        m_ops.removeFolder(change.safetyFolder());
    }
    change.dropCopies(m_ops);
    // A record that cannot be removed is settled at the next start: it changed nothing.
    (void)ChangeRecord::remove(record, m_ops);
    return notRestored(reason);
}

RestoreCopy::Outcome RestoreCopy::putBack(const RestoreChange& change, const QString& record,
                                          const QStringList& movedAside, const QList<int>& keptCopies,
                                          const QList<int>& replaced, bool madeTeam, const QString& why) {
    const QList<ChangeRecord::File>& files = change.record().files;
    // Last first, each file back to its old bytes in one rename, its new copy given its
    // staged name again first: the record, still committed, finds every file old with its
    // copy staged, or new, and a kill meanwhile is finished by the next start.
    QString stuck;
    for (auto i = replaced.crbegin(); i != replaced.crend() && stuck.isEmpty(); ++i) {
        const ChangeRecord::File& f = files[*i];
        const QString target = change.inTeam(f.name);
        if (f.after.present)
            if (const FileOpResult r = m_ops.keep(target, change.staged(f.name)); !r) {
                stuck = QStringLiteral("%1 could not be kept in %2 (%3)")
                            .arg(FileResult::shownName(f.name), FileResult::shownPath(change.stagedFolder()),
                                 r.reason);
                break;
            }
        if (f.before.present) {
            if (const FileOpResult r = m_ops.move(change.kept(f.name), target); !r)
                stuck = QStringLiteral("%1 could not be replaced (%2)")
                            .arg(FileResult::shownName(f.name), r.reason);
        } else if (!m_ops.remove(target) && isThere(target)) {
            stuck = QStringLiteral("%1 could not be removed").arg(FileResult::shownName(f.name));
        }
    }
    for (const QString& folder : {change.teamFolder(), change.stagedFolder()})
        if (const FileOpResult r = m_ops.syncFolder(folder);
            !r && stuck.isEmpty() && QFileInfo(folder).isDir())
            stuck = QStringLiteral("the folder %1 could not be written to the disk (%2)")
                        .arg(FileResult::shownPath(folder), r.reason);
    if (!stuck.isEmpty()) {
        m_safetyUsed = true;
        return notRestored(why + QStringLiteral("; the team could not be put back as it was (%1): the next "
                                                "start of the program finishes the restore, and the files it "
                                                "replaces are kept in %2")
                                     .arg(stuck, FileResult::shownPath(change.keptFolder())));
    }
    // The old bytes of the files not replaced are still in the team: their kept copies go
    // (a kill now has the next start keep them again and finish).
    for (const int i : keptCopies)
        if (!replaced.contains(i)) m_ops.remove(change.kept(files[i].name));
    // Every file is old again: from here a kill undoes the change, as one never committed.
    ChangeRecord undone = change.record();
    undone.committed = false;
    (void)undone.write(record);
    const Outcome outcome = abandon(change, record, movedAside, why);
    if (movedAside.isEmpty()) {
        m_ops.removeFolder(change.keptFolder());
        m_ops.removeFolder(change.safetyFolder());
    }
    if (madeTeam && m_ops.removeFolder(change.teamFolder())) (void)m_ops.syncFolder(m_program);
    return outcome;
}

RestoreCopy::Outcome RestoreCopy::restoreTeam(const QString& name) {
    QStringList settled;
    Outcome outcome = restoreOne(name, &settled);
    outcome.settled = settled;
    return outcome;
}

RestoreCopy::Outcome RestoreCopy::restoreOne(const QString& name, QStringList* settled) {
    // The name comes from the backup medium: it must be one plain folder name.
    if (!TeamFolder::isValidName(name) || RecordText::trimBlanks(name) != name ||
        name == TeamList::BackupFolder)
        return notRestored(QStringLiteral("the name cannot be a team's folder name"));

    const QString source = m_source + u'/' + name;
    const QFileInfo sourceInfo(source);
    if (sourceInfo.isSymLink()) return notRestored(TeamList::LinkedFolderReason);
    if (!sourceInfo.exists()) return notRestored(QStringLiteral("its folder is missing"));
    if (const QString problem = folderProblem(source); !problem.isEmpty())
        return notRestored(QStringLiteral("its folder cannot be read: ") + problem);

    const QString team = m_program + u'/' + name;
    const QFileInfo teamInfo(team);
    if (teamInfo.isSymLink() || (teamInfo.exists() && !teamInfo.isDir()))
        return notRestored(QStringLiteral("%1 is not a folder of its own").arg(team));
    if (teamInfo.exists() &&
        QFileInfo(teamInfo.canonicalFilePath()).path() != QFileInfo(m_program).canonicalFilePath())
        return notRestored(QStringLiteral("%1 lies outside the program folder").arg(team));

    // A change of the team that waits is finished or undone before the restore runs over
    // it: one that still waits would later be carried out over the restored files.
    const TeamChanges::TeamSettled earlier = TeamChanges::settleTeam(m_program, team, m_ops);
    *settled << earlier.told;
    if (!earlier.waiting.isEmpty()) return notRestored(UnfinishedChanges::refusal(earlier.waiting));
    // A backup of the team cut off earlier, whose folder is still to finish, is told again;
    // the folder restored from is told as the team's own line (BackupFolderSet::told).
    BackupChange::CutOff here;
    *settled << BackupRunRecord::settleTeam(m_program, name, m_ops, false, QString(), source, &here);

    // The backup's set, as it is once a backup cut off there is finished: nothing is
    // written there.
    BackupFolderSet set = BackupFolderSet::read(source);
    if (!set.refusal.isEmpty()) return notRestored(set.refusal);
    // A run's record names a backup cut off there before its folder's record was written:
    // the earlier backup is what was taken, and the team's line says so.
    if (set.cut == BackupFolderSet::Cut::None && !here.told.isEmpty())
        set.cut = BackupFolderSet::Cut::BeforeReplacing;

    // The folder of the records: a new one must last through a power cut before a record
    // in it counts.
    FileOpResult r;
    const bool hadBackup = QFileInfo::exists(m_backup);
    if (r = ensureFolder(m_ops, m_backup); !r) return notRestored(copyFailure(m_backup, r));
    if (!hadBackup) {
        m_madeBackup = true;
        if (r = m_ops.syncFolder(m_program); !r) return notRestored(copyFailure(m_program, r));
    }

    // Each new file takes the name that a load opens: its lower-case name, or the team's
    // own file under it in another letter case on a volume that ignores case. Every team
    // file it replaces is kept in the safety folder first; the team's files of its name in
    // another letter case are kept too, then go. The team's other files stay. What no
    // load reads in a file's place (a folder, a link, a pipe) is moved aside whole first.
    const bool teamExisted = teamInfo.exists();
    QHash<QString, QStringList> present; // lower-case name -> the team's files of that name
    if (teamExisted)
        for (const QString& f : QDir(team).entryList(
                 QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            present[f.toLower()].append(f);
    ChangeRecord record;
    record.kind = ChangeRecord::Kind::Restore;
    record.team = name;
    QStringList extra, movedAside;
    const auto replacing = [&](const QString& file) {
        // What the name holds now: one read of it.
        const std::optional<Digest> before = Digest::ofFile(team + u'/' + file);
        if (before) return *before;
        movedAside.append(file);
        return Digest::none();
    };
    for (const BackupFolderSet::File& incoming : set.files) {
        QString into = incoming.name;
        for (const QString& f : present.value(incoming.name))
            if (f == incoming.name || sameFile(team + u'/' + f, team + u'/' + incoming.name))
                into = f;
            else
                extra.append(f);
        record.files.append({into, replacing(into), Digest::none()});
    }
    for (const QString& f : std::as_const(extra))
        record.files.append({f, replacing(f), Digest::none()});

    // The record names the copies before they are made, so that a run cut off while it
    // copies leaves nothing behind after the next start.
    const QString path = nextRecordPath();
    if (const FileResult begun = record.write(path); !begun) return notRestored(begun.error);
    RestoreChange change(m_program, m_stamp, record);
    QList<ChangeRecord::File>& files = change.record().files;

    // Copy into a staging folder beside the program's teams, each copy's digest taken as
    // it is written and checked.
    if (r = ensureFolder(m_ops, change.stagingFolder()); !r)
        return abandon(change, path, {}, copyFailure(change.stagingFolder(), r));
    if (r = m_ops.makeFolder(change.stagedFolder()); !r)
        return abandon(change, path, {}, copyFailure(change.stagedFolder(), r));
    for (qsizetype i = 0; i < set.files.size(); ++i) {
        const BackupFolderSet::File& incoming = set.files[i];
        const QString to = change.staged(files[i].name);
        Digest copied;
        const QString& from = incoming.from;
        // The source's size once read is asked only where no digest checks the copy.
        qint64 size = -1;
        if (r = m_ops.copy(from, to, &copied, incoming.expected ? nullptr : &size); !r)
            return abandon(change, path, {}, copyFailure(QFileInfo(from).fileName(), r));
        if (incoming.expected && copied != *incoming.expected)
            return abandon(change, path, {}, BackupFolderSet::unfinishable(source, incoming.named));
        if (!incoming.expected && copied.size != std::max<qint64>(size, 0))
            return abandon(change, path, {},
                           QStringLiteral("%1: the copy holds %2 of its %3 bytes")
                               .arg(QFileInfo(from).fileName())
                               .arg(copied.size)
                               .arg(std::max<qint64>(size, 0)));
        files[i].after = copied;
    }
    // Some volumes tell a full disk only when the data is written out: before anything moves.
    if (r = m_ops.flush(change.stagedFolder()); !r)
        return abandon(change, path, {}, copyFailure(change.stagedFolder(), r));

    QStringList aside;
    if (!movedAside.isEmpty()) {
        for (const QString& folder : {change.safetyFolder(), change.keptFolder()})
            if (r = ensureFolder(m_ops, folder); !r)
                return abandon(change, path, aside, copyFailure(folder, r));
        for (const QString& f : std::as_const(movedAside)) {
            if (r = m_ops.move(change.inTeam(f), change.kept(f)); !r)
                return abandon(
                    change, path, aside,
                    QStringLiteral("%1 could not be moved to %2 (%3)")
                        .arg(FileResult::shownName(f), FileResult::shownPath(change.keptFolder()), r.reason));
            aside.append(f);
        }
    }

    change.record().committed = true;
    if (const FileResult committed = change.record().write(path); !committed)
        return abandon(change, path, aside, committed.error);

    // From here the next start finishes the restore. A failure now puts the team back.
    const RestoreChange::Progress done = change.carryOut(m_ops, QList<bool>(files.size(), true));
    if (!done.failure.isEmpty())
        return putBack(change, path, aside, done.keptCopies, done.replaced, !teamExisted, done.failure);
    // A later restore over the team in this run knows what each file holds.
    for (const ChangeRecord::File& f : std::as_const(files))
        if (f.after.present) KnownDigests::remember(QFile::encodeName(change.inTeam(f.name)), f.after);
    change.dropCopies(m_ops);
    // The team is restored; a record left behind finds every file new at the next start.
    (void)ChangeRecord::remove(path, m_ops);

    const bool replaced =
        !aside.isEmpty() || std::any_of(files.cbegin(), files.cend(),
                                        [](const ChangeRecord::File& f) { return f.before.present; });
    const Outcome outcome{
        teamExisted ? Outcome::Restored : Outcome::Imported, QString(), replaced, {}, set.told(!teamExisted)};
    m_safetyUsed = m_safetyUsed || outcome.replaced;
    return outcome;
}
