#include "backup/BackupCopy.h"

#include "common/files/KnownDigests.h"
#include "common/files/TeamFiles.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/BackupRunRecord.h"
#include "common/recovery/TeamChanges.h"
#include "common/recovery/UnfinishedChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <sys/stat.h>

namespace {

// The hidden copies a backup makes beside a file: ".admin.dah.part", ".admin.dah.old". A
// link or a pipe of such a name goes too (its removal never touches what it names): a copy
// written there would go where the link points, or wait on the pipe.
bool isOwnLeftover(const QFileInfo& f) {
    static const QRegularExpression pattern(QStringLiteral("^\\.[^.].*\\.(part|old)$"));
    return (!f.isDir() || f.isSymLink()) && pattern.match(f.fileName()).hasMatch();
}

QString listed(const QStringList& names) {
    return names.join(QStringLiteral(", "));
}

BackupCopy::Result failed(const QString& file, const QString& reason, bool diskFull = false) {
    return {false, diskFull, file, reason};
}

// Makes the folder of the records when it is missing, and syncs its own folder so that
// it lasts; the failure otherwise.
FileOpResult ensureRecordFolder(FileOps& ops, const QString& folder) {
    if (!isThere(folder)) {
        if (FileOpResult r = ops.makeFolder(folder); !r) return r;
        return ops.syncFolder(QFileInfo(folder).path());
    }
    if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
        return FileOpResult::failure(QStringLiteral("It is not a folder."));
    return {};
}

} // namespace

QString BackupCopy::baseFolder(const QString& destination, const QString& driveRoot,
                               const QStringList& teamNames) {
    const QString dest = QDir::cleanPath(destination);
    if (dest == QDir::cleanPath(driveRoot) || dest == u"/") return dest;
    const QFileInfo info(dest);
    return teamNames.contains(info.fileName(), Qt::CaseSensitive) ? info.path() : dest;
}

QString BackupCopy::teamTarget(const QString& base, const QString& team) {
    return base.endsWith(u'/') ? base + team : base + u'/' + team;
}

bool BackupCopy::sameFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

namespace {

// An earlier copy that holds the team file's bytes already stays as it is: the record
// names it with the same bytes before and after.
bool leftAsItIs(const ChangeRecord::File& copy) {
    return copy.after == copy.before;
}

// The copies before `failed` took their names, that one could not: each goes back, last
// first (an earlier copy by a rename over the new one, a file the earlier backup lacked by
// its removal; an earlier copy left as it is stays), and the hidden copies go. Empty when
// the target is as it was, else what it now holds.
QString putBack(FileOps& ops, const QString& target, const QList<ChangeRecord::File>& copies, bool linked,
                qsizetype failed, const QStringList& parts, const QStringList& olds) {
    QStringList fresh, kept; // this backup's copies that stay; their earlier copies kept aside
    for (qsizetype j = failed - 1; j >= 0; --j) {
        if (leftAsItIs(copies[j])) continue;
        const QString& name = copies[j].name;
        const bool earlier = copies[j].before.present;
        const QString final = target + u'/' + name;
        const bool undone = !earlier ? ops.remove(final)
                            : linked ? bool(ops.move(BackupChange::oldIn(target, name), final))
                                     : false;
        if (undone) continue;
        fresh.prepend(name);
        if (earlier && linked) kept.prepend(name);
    }
    for (const QString& p : parts)
        ops.remove(p);
    for (const QString& o : olds)
        if (!kept.contains(QFileInfo(o).fileName().mid(1).chopped(4))) ops.remove(o);
    if (fresh.isEmpty()) return QString();

    QStringList back, absent;
    for (const ChangeRecord::File& c : copies)
        if (!fresh.contains(c.name)) (c.before.present ? back : absent).append(c.name);
    QString told = QStringLiteral("; the earlier backup in %1 could not be put back as it was: it now holds "
                                  "this backup's copies of %2")
                       .arg(target, listed(fresh));
    if (!back.isEmpty()) told += QStringLiteral(", the earlier backup's copies of %1").arg(listed(back));
    if (!absent.isEmpty()) told += QStringLiteral(" and no copy of %1").arg(listed(absent));
    if (!kept.isEmpty())
        told += QStringLiteral(" (the earlier copies of %1 are kept there as hidden files named .<name>.old)")
                    .arg(listed(kept));
    else if (!linked)
        told += QStringLiteral(" (its volume has no hard links by which to keep the earlier copies)");
    return told;
}

} // namespace

BackupCopy::Run::Run(FileOps& ops, QString recordFolder) : m_ops(ops), m_folder(std::move(recordFolder)) {
    m_record.kind = ChangeRecord::Kind::BackupRun;
}

BackupCopy::Run::~Run() {
    // What a failure of this removal leaves is told at the next start as it stands.
    if (!m_path.isEmpty()) (void)ChangeRecord::remove(m_path, m_ops);
}

BackupCopy::Result BackupCopy::Run::begin(const QList<Planned>& teams) {
    m_teams = teams;
    if (FileOpResult r = ensureRecordFolder(m_ops, m_folder); !r)
        return failed(m_folder, r.reason, r.diskFull);
    for (const Planned& p : teams)
        m_record.run.append(
            {QFileInfo(p.source).fileName(), QDir::cleanPath(p.target), ChangeRecord::RunTeam::State::Begun});
    const QString path = BackupRunRecord::newPath(m_folder);
    if (const FileResult written = m_record.write(path); !written) return failed(m_folder, written.error);
    m_path = path;
    return {};
}

void BackupCopy::Run::note(qsizetype k, ChangeRecord::RunTeam::State state) {
    m_record.run[k].state = state;
    if (m_path.isEmpty()) return;
    // A record that cannot be written now is behind what happened: the next start tells
    // the team as cut off, and its backup folder holds a whole set either way.
    (void)m_record.write(m_path);
}

BackupCopy::Result BackupCopy::Run::copy(qsizetype k) {
    // A change of the team that waits would have its files copied half done.
    const QString program = QFileInfo(m_folder).path();
    const TeamChanges::TeamSettled earlier = TeamChanges::settleTeam(program, m_teams[k].source, m_ops);
    Result result;
    const QString team = QFileInfo(m_teams[k].source).fileName();
    QStringList told = earlier.told;
    if (!earlier.waiting.isEmpty()) {
        result = failed(team, UnfinishedChanges::refusal(earlier.waiting));
    } else {
        // A backup of the team cut off earlier is finished where its folder is found now; one
        // in the folder this backup goes to that cannot be finished now refuses the team in
        // its own words.
        const QString target = QDir::cleanPath(m_teams[k].target);
        BackupChange::CutOff here;
        told << BackupRunRecord::settleTeam(program, team, m_ops, true, m_path, target, &here);
        if (here.how == BackupChange::CutOff::How::NotNow) {
            result = failed(target, here.told);
        } else {
            if (!here.told.isEmpty()) told << here.told;
            result = copyFiles(k);
        }
        if (result.ok) BackupRunRecord::backedUp(program, team, target, m_ops, m_path);
    }
    result.settled = told;
    result.changed = earlier.changed;
    note(k, result.ok ? ChangeRecord::RunTeam::State::Done : ChangeRecord::RunTeam::State::Failed);
    return result;
}

QStringList BackupCopy::Run::notReached(qsizetype k) const {
    QStringList told;
    for (const Planned& p : m_teams.mid(k + 1))
        if (!BackupChange::holdsTeam(p.target, p.source))
            told << BackupRunRecord::notReached(QFileInfo(p.source).fileName(), QDir::cleanPath(p.target));
    return told;
}

BackupCopy::Result BackupCopy::Run::copyFiles(qsizetype k) {
    const QString& source = m_teams[k].source;
    const QString target = QDir::cleanPath(m_teams[k].target);
    FileOps& ops = m_ops;
    if (const QString problem = folderProblem(source); !problem.isEmpty()) return failed(source, problem);
    const QFileInfoList files = TeamFiles::listed(source);
    const QString team = QFileInfo(source).fileName();

    const QFileInfo targetInfo(target);
    const bool made = !targetInfo.exists() && !targetInfo.isSymLink();
    if (made) {
        if (FileOpResult r = ops.makeFolder(target); !r) return failed(target, r.reason, r.diskFull);
    } else if (!targetInfo.isDir()) {
        return failed(target, QStringLiteral("It is not a folder."));
    } else {
        // A backup cut off there is finished first, so that a failure of this one leaves a
        // whole set; anything else there is replaced by this one.
        if (const QString refused = BackupChange::clearEarlier(target, team, ops); !refused.isEmpty())
            return failed(target, refused);
        // What a backup cut off by a kill or a pulled stick left: only our own hidden names.
        for (const QFileInfo& f : QDir(target).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                             QDir::NoDotAndDotDot))
            if (isOwnLeftover(f)) ops.remove(f.filePath());
    }
    const auto removeMade = [&] {
        if (made) ops.removeFolder(target);
    };

    // What each name holds before this backup, as the record keeps it: the earlier copy,
    // or nothing. Anything but a plain file there is no copy of a backup's, and stays.
    ChangeRecord record;
    record.kind = ChangeRecord::Kind::Backup;
    record.team = team;
    record.committed = true;
    QList<bool> earlier; // per file: the target holds an earlier copy
    for (const QFileInfo& f : files) {
        FileFault why;
        const std::optional<Digest> before =
            made ? Digest::none() : Digest::ofFile(target + u'/' + f.fileName(), &why);
        if (!before)
            return failed(f.fileName(),
                          why.is == FileFault::Is::Folder
                              ? QStringLiteral("A folder of the backup has its name.")
                              : QStringLiteral("Its name in the backup folder is taken, but not "
                                               "by a copy of a file: %1.")
                                    .arg(why.said()));
        record.files.append({f.fileName(), *before, Digest::none()});
        earlier.append(before->present);
    }

    // An earlier copy that already holds the team file's bytes stays as it is (leftAsItIs):
    // its folder does not change for it (each change of a folder is a round trip on a FUSE
    // or network volume), and but for a large file no byte is written.
    QStringList parts, olds;
    const auto removeParts = [&] {
        for (const QString& p : std::as_const(parts))
            ops.remove(p);
        for (const QString& o : std::as_const(olds))
            ops.remove(o);
        removeMade();
    };

    for (qsizetype i = 0; i < files.size(); ++i) {
        const QFileInfo& f = files[i];
        ChangeRecord::File& file = record.files[i];
        // Known unchanged since this run read or wrote it: nothing to read.
        struct stat source {};
        const std::optional<Digest> known = KnownDigests::knownAt(QFile::encodeName(f.filePath()), &source);
        if (earlier[i] && known == file.before) {
            file.after = file.before;
            continue;
        }
        const QString part = BackupChange::partIn(target, f.fileName());
        parts.append(part);
        const ChangedCopy copied = ops.copyIfChanged(f.filePath(), part, source, file.before);
        if (copied.is == ChangedCopy::Is::Failed) {
            removeParts();
            return failed(f.fileName(), copied.failure.reason, copied.failure.diskFull);
        }
        file.after = copied.source;
        if (copied.is == ChangedCopy::Is::Unchanged) {
            parts.removeLast();
            continue;
        }
        // The digest counts what was written, as it was written.
        if (const qint64 size = std::max<qint64>(copied.sizeAtEnd, 0); copied.source.size != size) {
            removeParts();
            return failed(
                f.fileName(),
                QStringLiteral("The copy holds %1 of its %2 bytes.").arg(copied.source.size).arg(size));
        }
    }
    // The earlier backup holds the team as it is now: nothing of it changes.
    if (parts.isEmpty() && !made) return {};

    // On the medium before they replace anything: a stick may be pulled once we are done.
    if (FileOpResult r = ops.flush(target); !r) {
        removeParts();
        return failed(target, r.reason, r.diskFull);
    }

    // The earlier copies that the new ones replace keep a second name (a hard link: no byte
    // is written) until every new copy has its name, so that a failure can put the earlier
    // backup back. A volume without hard links (FAT) keeps none.
    bool linked = true;
    for (qsizetype i = 0; i < files.size() && linked; ++i) {
        if (!earlier[i] || leftAsItIs(record.files[i])) continue;
        const QString name = files[i].fileName();
        const QString old = BackupChange::oldIn(target, name);
        if (FileOpResult r = ops.link(target + u'/' + name, old); r) {
            olds.append(old);
        } else if (r.unsupported) {
            linked = false;
        } else {
            removeParts();
            return failed(name, r.reason, r.diskFull);
        }
    }
    if (!linked) {
        for (const QString& o : std::as_const(olds))
            ops.remove(o);
        olds.clear();
    }

    // From here a run cut off is finished, by the next backup into the folder, or read
    // through by a restore from it: every copy takes its name. The record in the folder
    // says so.
    const QString recordPath = BackupChange::recordIn(target);
    if (const FileResult committed = record.write(recordPath); !committed) {
        removeParts();
        return failed(target, committed.error);
    }

    // Each copy takes its name in one rename over the earlier file: the name holds the
    // earlier copy or the new one at every moment, whatever cuts the run off.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (leftAsItIs(record.files[i])) continue;
        const QString name = files[i].fileName();
        const QString copy = target + u'/' + name;
        if (FileOpResult r = ops.move(BackupChange::partIn(target, name), copy); !r) {
            // The run is put back now, not finished later: the record goes first, so that
            // a kill while the earlier copies go back leaves each file whole and the next
            // backup clears what is left.
            (void)ChangeRecord::remove(recordPath, ops);
            const QString told = putBack(ops, target, record.files, linked, i, parts, olds);
            if (told.isEmpty()) removeMade();
            return failed(name, r.reason + told, r.diskFull);
        }
        // The next backup into the folder in this run knows what the copy holds.
        KnownDigests::remember(QFile::encodeName(copy), record.files[i].after);
    }
    for (const QString& o : std::as_const(olds))
        ops.remove(o);
    // The new names too; the files are in place, so a failure here can only be told.
    const FileOpResult flushed = ops.flush(target);
    // Every copy has its name and no hidden file is left: nothing is left to finish.
    (void)ChangeRecord::remove(recordPath, ops);
    if (!flushed) return failed(target, flushed.reason, flushed.diskFull);
    return {};
}

BackupCopy::Result BackupCopy::copyTeam(FileOps& ops, const QString& source, const QString& target,
                                        const QString& recordFolder) {
    if (const QString problem = folderProblem(source); !problem.isEmpty()) return failed(source, problem);
    Run run(ops, recordFolder);
    if (Result begun = run.begin({{source, target}}); !begun.ok) return begun;
    return run.copy(0);
}
