#include "backup/RestoreCopy.h"

#include "backup/BackupCopy.h"
#include "backup/TeamList.h"
#include "common/RecordFields.h"
#include "common/RecordFile.h"
#include "common/TeamFolder.h"
#include "common/TeamJournals.h"
#include "common/recovery/BackupChange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sys/stat.h>

namespace {

bool isDataFile(const QString& name) {
    return name.endsWith(QStringLiteral(".dah"), Qt::CaseInsensitive);
}

// A folder name not yet taken: base, base-2, base-3 ...
QString freeName(const QString& base) {
    QString name = base;
    for (int n = 2; isThere(name); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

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

} // namespace

RestoreCopy::RestoreCopy(FileOps& ops, QString programFolder, QString sourceFolder,
                         const QDateTime& startedAt)
    : m_ops(ops), m_program(QDir::cleanPath(programFolder)), m_source(QDir::cleanPath(sourceFolder)) {
    m_backup = m_program + u'/' + TeamList::BackupFolder;
    const QString stamp = startedAt.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    m_staging = freeName(m_backup + QStringLiteral("/staging-") + stamp);
    m_safety = freeName(m_backup + QStringLiteral("/restore-") + stamp);
}

RestoreCopy::~RestoreCopy() {
    m_ops.removeFolder(m_staging);                  // only when it is empty
    if (m_madeBackup) m_ops.removeFolder(m_backup); // the same
}

bool RestoreCopy::readsProgramFolder(const QString& source, const QString& programFolder,
                                     const QStringList& names) {
    if (BackupCopy::sameFolder(source, programFolder)) return true;
    for (const QString& name : names)
        if (BackupCopy::sameFolder(source + u'/' + name, programFolder + u'/' + name)) return true;
    return false;
}

bool RestoreCopy::ensureFolder(const QString& path, FileOpResult* why) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) return true;
    if (info.exists() || info.isSymLink()) {
        *why = FileOpResult::failure(QStringLiteral("%1 is not a folder of its own.").arg(path));
        return false;
    }
    *why = m_ops.makeFolder(path);
    return bool(*why);
}

RestoreCopy::Outcome RestoreCopy::notRestored(const QString& reason) const {
    return {Outcome::NotRestored, reason, false};
}

// BACKUP/.restore-<stamp>-<n>.journal: the team's name may not make a file name.
QString RestoreCopy::journalPath() {
    QString path;
    do
        path = QStringLiteral("%1/.%2-%3.journal")
                   .arg(m_backup, QFileInfo(m_safety).fileName())
                   .arg(++m_journals);
    while (isThere(path));
    return path;
}

RestoreCopy::Outcome RestoreCopy::abandon(const FileJournal& journal, const QString& reason) {
    journal.dropTemporaries(m_ops);
    // A journal that cannot be removed is settled at the next start: it changed nothing.
    (void)journal.end(m_ops);
    return notRestored(reason);
}

RestoreCopy::Outcome RestoreCopy::putBack(const FileJournal& journal, int done, const QString& team,
                                          bool madeTeam, const QString& keep, const QString& why) {
    using Op = FileJournal::Op;
    const QList<FileJournal::Step> ran = journal.steps.mid(0, done);
    QHash<QString, const FileJournal::Step*> keptCopy; // a team file -> the step that kept it
    QSet<QString> replaced;                            // team files renamed over or removed
    for (const FileJournal::Step& s : ran)
        if (s.op == Op::Keep)
            keptCopy.insert(s.from, &s);
        else if (s.op == Op::Rename || s.op == Op::Remove)
            replaced.insert(s.to);
    // Last first: each file that took its new name, or went, gets its kept copy back (a
    // rename over it: old or new at every moment); a new file that had none goes; a kept
    // copy of a file that was not touched yet goes; a folder moved aside comes back. Each
    // names the file it moves and the one it replaces, as the restore's own steps did.
    FileJournal undo(FileJournal::Kind::Restore, journal.path(),
                     QStringLiteral("Undoing the failed restore of %1 from %2")
                         .arg(QFileInfo(team).fileName(), QDir::toNativeSeparators(m_source)));
    undo.team = journal.team;
    undo.staging = journal.staging;
    undo.safety = journal.safety;
    // What a name holds once the step ran: the new file, or nothing after a removal.
    const auto after = [](const FileJournal::Step& s) {
        return s.op == Op::Remove ? FileIdentity::missing() : s.moved;
    };
    for (auto s = ran.crbegin(); s != ran.crend(); ++s) {
        if (s->op == Op::Rename && QFileInfo(s->from).path() == team) {
            // a folder that was moved aside
            undo.steps.append({Op::Rename, s->to, s->from, false, s->moved, FileIdentity::missing()});
        } else if (s->op == Op::Rename || s->op == Op::Remove) {
            if (const FileJournal::Step* kept = keptCopy.value(s->to))
                undo.steps.append({Op::Rename, kept->to, s->to, false, kept->moved, after(*s)});
            else if (s->op == Op::Rename)
                undo.steps.append({Op::Remove, QString(), s->to, false, {}, s->moved});
        } else if (s->op == Op::Keep && !replaced.contains(s->from)) {
            undo.steps.append({Op::Remove, QString(), s->to, false, {}, s->moved});
        }
    }
    // Folders only when empty: the safety folder may hold the teams restored before.
    undo.temporaries = journal.temporaries;
    undo.temporaries << keep << m_safety;
    if (madeTeam) undo.temporaries << team;
    if (const FileResult written = undo.commit(); !written)
        return notRestored(why + QStringLiteral("; the team could not be put back as it was (%1): the "
                                                "next start of the program finishes the restore")
                                     .arg(written.error));
    const FileJournal::Outcome back = undo.carryOut(m_ops);
    if (!back.whole()) {
        (void)undo.keepFrom(back.done); // the next start tries the steps left
        QString reason =
            why + QStringLiteral("; the team could not be put back as it was (%1)").arg(back.failure);
        if (QFileInfo::exists(keep))
            reason += QStringLiteral(": its earlier files left behind are in ") + keep;
        return notRestored(reason + QStringLiteral(", and the next start of the program tries again"));
    }
    return abandon(undo, why);
}

RestoreCopy::Outcome RestoreCopy::restoreTeam(const QString& name) {
    QStringList settled;
    Outcome outcome = restoreOne(name, &settled);
    outcome.settled = settled;
    return outcome;
}

QString RestoreCopy::finishBackup(const QString& source, QStringList* told) {
    const QString path = BackupChange::recordIn(source);
    // What a write of that journal cut off left: a name only the program makes.
    m_ops.remove(RecordFile::temporaryName(path));
    const bool unfinished = isThere(path);
    if (!unfinished && FileJournal::setAsideAt(path).isEmpty()) return QString();
    const QString where = QDir::toNativeSeparators(source);
    if (!unfinished)
        return QStringLiteral(
                   "its backup in %1 was cut off before it was finished, and it cannot be finished: "
                   "make the backup again")
            .arg(where);
    QString why;
    const std::optional<FileJournal> journal = FileJournal::read(path, FileJournal::Kind::Backup, &why);
    if (!journal)
        return QStringLiteral(
                   "its backup in %1 was cut off before it was finished, and its note there cannot "
                   "be used (%2): make the backup again")
            .arg(where, why);
    if (const QString changed = journal->conflict(); !changed.isEmpty())
        return QStringLiteral(
                   "its backup in %1 was cut off before it was finished, and it cannot be finished: "
                   "%2")
            .arg(where, changed);
    // The backup's own steps: its copies take their names in the backup folder.
    const FileJournal::Outcome done = journal->carryOut(m_ops);
    if (!done.whole())
        return QStringLiteral("its backup in %1 was cut off before it was finished, and it could not be "
                              "finished there: %2")
            .arg(where, done.failure);
    journal->dropTemporaries(m_ops);
    (void)journal->end(m_ops);
    told->append(
        journal->committed()
            ? QStringLiteral("The backup in %1 had been cut off; it was finished before the restore.")
                  .arg(where)
            : QStringLiteral("The backup in %1 had been cut off before it changed anything; the copies "
                             "it had begun were removed before the restore.")
                  .arg(where));
    return QString();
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
    const TeamJournals::Settled earlier = TeamJournals::settleTeam(m_program, team, m_ops);
    *settled << earlier.told;
    if (!earlier.waiting.isEmpty())
        return notRestored(
            QStringLiteral("an earlier change of it is not finished (%1)").arg(earlier.waiting.join(u' ')));
    // A backup cut off in the folder restored from is finished there first: its set is
    // whole only then.
    if (const QString unfinished = finishBackup(source, settled); !unfinished.isEmpty())
        return notRestored(unfinished);

    // The new set: the files ending in ".dah", under lower-case names. A set with one that
    // is not read (a link, a folder, anything but a plain file) is not restored at all:
    // half a team would pass for a whole one.
    QHash<QString, QString> incoming; // lower-case name -> file in the backup
    QStringList order, unread;
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : entries) {
        if (!isDataFile(f.fileName())) continue;
        if (f.isSymLink())
            unread << f.fileName() + QStringLiteral(" (a link)");
        else if (f.isDir())
            unread << f.fileName() + QStringLiteral(" (a folder)");
        else if (!f.isFile())
            unread << f.fileName() + QStringLiteral(" (not a plain file)");
        if (f.isSymLink() || !f.isFile()) continue;
        const QString lower = f.fileName().toLower();
        if (incoming.contains(lower))
            return notRestored(QStringLiteral("it holds two files named %1").arg(lower));
        incoming.insert(lower, f.filePath());
        order.append(lower);
    }
    if (!unread.isEmpty())
        return notRestored(QStringLiteral("its backup holds files that are not read: ") +
                           unread.join(QStringLiteral(", ")));
    if (order.isEmpty()) return notRestored(QStringLiteral("its folder holds no .dah files"));

    // The folder of the journals: a new one must last through a power cut before a
    // journal in it counts.
    FileOpResult r;
    const bool hadBackup = QFileInfo::exists(m_backup);
    if (!ensureFolder(m_backup, &r)) return notRestored(copyFailure(m_backup, r));
    if (!hadBackup) {
        m_madeBackup = true;
        if (r = m_ops.syncFolder(m_program); !r) return notRestored(copyFailure(m_program, r));
    }

    // The journal names the copies before they are made, so that a run cut off while it
    // copies leaves nothing behind after the next start.
    const QString staged = m_staging + u'/' + name;
    const bool teamExisted = teamInfo.exists();
    FileJournal journal(FileJournal::Kind::Restore, journalPath(),
                        QStringLiteral("%1 %2 from %3")
                            .arg(teamExisted ? QStringLiteral("Restoring") : QStringLiteral("Importing"),
                                 name, QDir::toNativeSeparators(m_source)));
    journal.team = name;
    journal.staging = QFileInfo(m_staging).fileName();
    journal.safety = QFileInfo(m_safety).fileName();
    for (const QString& lower : order)
        journal.temporaries.append(staged + u'/' + lower);
    journal.temporaries << staged << m_staging;
    if (const FileResult begun = journal.begin(); !begun) return notRestored(begun.error);

    // Copy into a staging folder beside the program's teams and check every copy.
    if (!ensureFolder(m_staging, &r)) return abandon(journal, copyFailure(m_staging, r));
    if (r = m_ops.makeFolder(staged); !r) return abandon(journal, copyFailure(staged, r));
    for (const QString& lower : order) {
        const QString to = staged + u'/' + lower;
        const QFileInfo from(incoming.value(lower));
        if (r = m_ops.copy(from.filePath(), to); !r) return abandon(journal, copyFailure(from.fileName(), r));
        if (const qint64 n = QFileInfo(to).size(); n != from.size())
            return abandon(journal, QStringLiteral("%1: the copy holds %2 of its %3 bytes")
                                        .arg(from.fileName())
                                        .arg(n)
                                        .arg(from.size()));
    }
    // Some volumes tell a full disk only when the data is written out: before anything moves.
    if (r = m_ops.flush(staged); !r) return abandon(journal, copyFailure(staged, r));

    // Each new file takes the name that a load opens: its lower-case name, or the team's
    // own file under it in another letter case on a volume that ignores case. Every team
    // file it replaces is kept in the safety folder first; the team's files of its name in
    // another letter case are kept too, then go. The team's other files stay.
    QHash<QString, QStringList> present; // lower-case name -> the team's files of that name
    if (teamExisted)
        for (const QString& f : QDir(team).entryList(
                 QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            if (const QString lower = f.toLower(); incoming.contains(lower)) present[lower].append(f);
    QStringList kept, extra, target;
    for (const QString& lower : order) {
        QString into = lower;
        for (const QString& f : present.value(lower)) {
            kept.append(f);
            if (f == lower || sameFile(team + u'/' + f, team + u'/' + lower))
                into = f;
            else
                extra.append(f);
        }
        target.append(into);
    }
    const QString keep = m_safety + u'/' + name;
    using Op = FileJournal::Op;
    using Id = FileIdentity;
    // Each step names the file it moves and the one it replaces, so that a later start
    // finishes it only over the files this restore found and made.
    const bool byContent = !m_ops.lastingInodes(m_program);
    // A team file kept and then replaced is looked at once.
    QHash<QString, Id> seen;
    const auto identity = [byContent, &seen](const QString& path) {
        const auto known = seen.constFind(path);
        return known != seen.cend() ? *known : *seen.insert(path, Id::of(path, byContent));
    };
    if (!kept.isEmpty())
        journal.steps << FileJournal::Step{Op::MakeFolder, QString(), m_safety}
                      << FileJournal::Step{Op::MakeFolder, QString(), keep};
    if (!teamExisted) journal.steps << FileJournal::Step{Op::MakeFolder, QString(), team};
    for (const QString& f : std::as_const(kept)) {
        // A folder in a file's place holds no team file: it is moved aside whole.
        const QFileInfo info(team + u'/' + f);
        const bool folder = info.isDir() && !info.isSymLink();
        const Id id = identity(info.filePath());
        journal.steps << FileJournal::Step{
            folder ? Op::Rename : Op::Keep, info.filePath(), keep + u'/' + f, false, id,
            folder ? Id::missing() : Id{}};
    }
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QString from = staged + u'/' + order[i], to = team + u'/' + target[i];
        // A file moved aside as a folder leaves its name free.
        const QFileInfo there(to);
        const Id replaced = there.isDir() && !there.isSymLink() ? Id::missing() : identity(to);
        journal.steps << FileJournal::Step{Op::Rename, from, to, false, identity(from), replaced};
    }
    for (const QString& f : std::as_const(extra))
        journal.steps << FileJournal::Step{Op::Remove, QString(), team + u'/' + f,
                                           false,      {},        identity(team + u'/' + f)};
    if (const FileResult committed = journal.commit(); !committed) return abandon(journal, committed.error);

    // From here the next start finishes the restore. A failure now puts the team back.
    const FileJournal::Outcome done = journal.carryOut(m_ops);
    if (!done.whole()) return putBack(journal, done.done, team, !teamExisted, keep, done.failure);
    journal.dropTemporaries(m_ops);
    // The team is restored; a journal left behind is finished again, to no effect, at the
    // next start.
    (void)journal.end(m_ops);

    const Outcome outcome{teamExisted ? Outcome::Restored : Outcome::Imported, QString(), !kept.isEmpty()};
    m_safetyUsed = m_safetyUsed || outcome.replaced;
    return outcome;
}
