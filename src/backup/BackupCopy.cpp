#include "backup/BackupCopy.h"

#include "common/FileJournal.h"
#include "common/TeamJournals.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString partName(const QString& target, const QString& name) {
    return target + QStringLiteral("/.") + name + QStringLiteral(".part");
}

QString asideName(const QString& target, const QString& name) {
    return target + QStringLiteral("/.") + name + QStringLiteral(".old");
}

// The hidden copies a backup makes beside a file: ".admin.dah.part", ".admin.dah.old".
bool isOwnLeftover(const QFileInfo& f) {
    static const QRegularExpression pattern(QStringLiteral("^\\.[^.].*\\.(part|old)$"));
    return f.isFile() && !f.isSymLink() && pattern.match(f.fileName()).hasMatch();
}

QString listed(const QStringList& names) {
    return names.join(QStringLiteral(", "));
}

BackupCopy::Result failed(const QString& file, const QString& reason, bool diskFull = false) {
    return {false, diskFull, file, reason};
}

// Makes the folder of the journals when it is missing, and syncs its own folder so that
// it lasts; the failure otherwise.
FileOpResult ensureJournalFolder(FileOps& ops, const QString& folder) {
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

// The copies before `failed` took their names, that one could not: each goes back, last
// first (an earlier copy by a rename over the new one, a file the earlier backup lacked by
// its removal), and the hidden copies go. Empty when the target is as it was, else what it
// now holds.
QString putBack(FileOps& ops, const QString& target, const QFileInfoList& files, const QList<bool>& earlier,
                bool linked, qsizetype failed, const QStringList& parts, const QStringList& olds) {
    QStringList fresh, kept; // this backup's copies that stay; their earlier copies kept aside
    for (qsizetype j = failed - 1; j >= 0; --j) {
        const QString name = files[j].fileName();
        const QString final = target + u'/' + name;
        const bool undone = !earlier[j] ? ops.remove(final)
                            : linked    ? bool(ops.move(asideName(target, name), final))
                                        : false;
        if (undone) continue;
        fresh.prepend(name);
        if (earlier[j] && linked) kept.prepend(name);
    }
    for (const QString& p : parts)
        ops.remove(p);
    for (const QString& o : olds)
        if (!kept.contains(QFileInfo(o).fileName().mid(1).chopped(4))) ops.remove(o);
    if (fresh.isEmpty()) return QString();

    QStringList back, absent;
    for (qsizetype j = 0; j < files.size(); ++j)
        if (!fresh.contains(files[j].fileName())) (earlier[j] ? back : absent).append(files[j].fileName());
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

BackupCopy::Run::Run(FileOps& ops, QString journalFolder) : m_ops(ops), m_folder(std::move(journalFolder)) {}

BackupCopy::Run::~Run() {
    // What a failure of this removal leaves is told at the next start as it stands.
    if (m_record) (void)m_record->remove(m_ops);
}

BackupCopy::Result BackupCopy::Run::begin(const QList<Planned>& teams) {
    m_teams = teams;
    if (FileOpResult r = ensureJournalFolder(m_ops, m_folder); !r)
        return failed(m_folder, r.reason, r.diskFull);
    BackupRecord record(BackupRecord::newPath(m_folder), BackupRecord::newToken());
    for (const Planned& p : teams)
        record.teams.append(
            {QFileInfo(p.source).fileName(), QDir::cleanPath(p.target), BackupRecord::State::Waiting, {}});
    if (const FileResult written = record.write(); !written) return failed(m_folder, written.error);
    m_record = record;
    return {};
}

void BackupCopy::Run::note(qsizetype k, BackupRecord::State state) {
    BackupRecord::Team& team = m_record->teams[k];
    team.state = state;
    if (state != BackupRecord::State::Committed) team.renames.clear();
    // A record that cannot be written now is behind what happened: the next start goes
    // by the backup folder's own journal where there is one, and a team found whole in
    // its folder is told as backed up.
    (void)m_record->write();
}

BackupCopy::Result BackupCopy::Run::copy(qsizetype k) {
    // A change of the team that waits would have its files copied half done.
    const QString program = QFileInfo(m_folder).path();
    const TeamJournals::Settled earlier = TeamJournals::settleTeam(program, m_teams[k].source, m_ops);
    Result result;
    if (!earlier.waiting.isEmpty())
        result = failed(QFileInfo(m_teams[k].source).fileName(),
                        QStringLiteral("An earlier change of the team is not finished: %1")
                            .arg(earlier.waiting.join(u' ')));
    else
        result = copyFiles(k);
    result.settled = earlier.told;
    result.changed = earlier.changed;
    // A team backed up is noted with the next team's commit, or goes with the record: as
    // it stands, its folder holds the copies the record names, and so it is told. A team
    // that failed is noted now: its failure has been told.
    if (result.ok) {
        m_record->teams[k].state = BackupRecord::State::Done;
        m_record->teams[k].renames.clear();
    } else
        note(k, BackupRecord::State::Stopped);
    return result;
}

BackupCopy::Result BackupCopy::Run::copyFiles(qsizetype k) {
    const QString& source = m_teams[k].source;
    const QString target = QDir::cleanPath(m_teams[k].target);
    FileOps& ops = m_ops;
    if (const QString problem = folderProblem(source); !problem.isEmpty()) return failed(source, problem);
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);

    const QFileInfo targetInfo(target);
    const bool made = !targetInfo.exists() && !targetInfo.isSymLink();
    if (made) {
        if (FileOpResult r = ops.makeFolder(target); !r) return failed(target, r.reason, r.diskFull);
    } else if (!targetInfo.isDir()) {
        return failed(target, QStringLiteral("It is not a folder."));
    } else {
        // A backup cut off there is finished first, so that a failure of this one leaves a
        // whole set; one that cannot be finished is replaced by this one.
        if (isThere(BackupRecord::journalIn(target)))
            (void)FileJournal::settle(BackupRecord::journalIn(target), FileJournal::Kind::Backup, ops);
        // What a backup cut off by a kill or a pulled stick left: only our own hidden names.
        for (const QFileInfo& f : QDir(target).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (isOwnLeftover(f)) ops.remove(f.filePath());
    }
    const QString team = QFileInfo(source).fileName();

    // The journal in the folder names every hidden file the run may make before it makes
    // one, so that a run cut off leaves none of them once it is settled, here or by a
    // restore from the folder elsewhere; and a folder the run made goes with them.
    FileJournal journal(FileJournal::Kind::Backup, BackupRecord::journalIn(target),
                        QStringLiteral("Backing up %1 to %2").arg(team, QDir::toNativeSeparators(target)));
    journal.team = team;
    journal.token = m_record->token();
    for (const QFileInfo& f : files)
        journal.temporaries << partName(target, f.fileName()) << asideName(target, f.fileName());
    if (made) journal.temporaries << target;
    if (const FileResult begun = journal.begin(); !begun) {
        if (made) ops.removeFolder(target);
        return failed(target, begun.error);
    }

    QStringList parts, olds;
    const auto removeParts = [&] {
        for (const QString& p : std::as_const(parts))
            ops.remove(p);
        for (const QString& o : std::as_const(olds))
            ops.remove(o);
        // A journal that cannot be removed is settled at the next start: nothing changed.
        (void)journal.end(ops);
    };

    for (const QFileInfo& f : files) {
        const QString part = partName(target, f.fileName());
        parts.append(part);
        if (FileOpResult r = ops.copy(f.filePath(), part); !r) {
            removeParts();
            return failed(f.fileName(), r.reason, r.diskFull);
        }
        const qint64 copied = QFileInfo(part).size();
        if (copied != f.size()) {
            removeParts();
            return failed(f.fileName(),
                          QStringLiteral("The copy holds %1 of its %2 bytes.").arg(copied).arg(f.size()));
        }
    }

    // On the medium before they replace anything: a stick may be pulled once we are done.
    if (FileOpResult r = ops.flush(target); !r) {
        removeParts();
        return failed(target, r.reason, r.diskFull);
    }

    // The earlier copies that the new ones replace keep a second name (a hard link: no byte
    // is written) until every new copy has its name, so that a failure can put the earlier
    // backup back. A volume without hard links (FAT) keeps none.
    QList<bool> earlier; // per file: the target holds an earlier copy
    bool linked = true;
    for (const QFileInfo& f : files) {
        const QFileInfo existing(target + u'/' + f.fileName());
        if (existing.isDir() && !existing.isSymLink()) {
            removeParts();
            return failed(f.fileName(), QStringLiteral("A folder of the backup has its name."));
        }
        earlier.append(existing.exists() || existing.isSymLink());
        if (!earlier.last() || !linked) continue;
        const QString old = asideName(target, f.fileName());
        if (FileOpResult r = ops.link(existing.filePath(), old); r) {
            olds.append(old);
        } else if (r.unsupported) {
            linked = false;
        } else {
            removeParts();
            return failed(f.fileName(), r.reason, r.diskFull);
        }
    }
    if (!linked) {
        for (const QString& o : std::as_const(olds))
            ops.remove(o);
        olds.clear();
    }

    // Each copy and the earlier file it replaces, as the journal names them: by inode where
    // the volume keeps them, else the copy by its bytes and the earlier file not at all (a
    // stick's FAT makes its numbers up at each mount).
    const bool lasting = ops.lastingInodes(target);
    for (const QFileInfo& f : files) {
        const QString final = target + u'/' + f.fileName();
        journal.steps.append({FileJournal::Op::Rename, partName(target, f.fileName()), final, false,
                              FileIdentity::of(partName(target, f.fileName()), !lasting),
                              lasting ? FileIdentity::of(final, false) : FileIdentity{}});
    }

    // From here a run cut off is finished, by the next start or by a restore from the
    // folder: every copy takes its name. The journal in the folder says so.
    if (const FileResult committed = journal.commit(); !committed) {
        removeParts();
        return failed(target, committed.error);
    }
    m_record->teams[k].renames = journal.steps;
    note(k, BackupRecord::State::Committed);

    // Each copy takes its name in one rename over the earlier file: the name holds the
    // earlier copy or the new one at every moment, whatever cuts the run off.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString name = files[i].fileName();
        if (FileOpResult r = ops.move(partName(target, name), target + u'/' + name); !r) {
            // The run is put back now, not finished later: the record says so and the
            // journal goes first, so that a kill while the earlier copies go back leaves
            // each file whole, the next start says what the folder may hold, and the
            // next backup clears what is left.
            note(k, BackupRecord::State::Failed);
            (void)journal.end(ops);
            const QString told = putBack(ops, target, files, earlier, linked, i, parts, olds);
            if (made && told.isEmpty()) ops.removeFolder(target);
            return failed(name, r.reason + told, r.diskFull);
        }
    }
    for (const QString& o : std::as_const(olds))
        ops.remove(o);
    // The new names too; the files are in place, so a failure here can only be told.
    const FileOpResult flushed = ops.flush(target);
    // Every copy has its name and no hidden file is left: nothing is left to finish, and
    // the folder stays.
    journal.temporaries.removeAll(target);
    (void)journal.end(ops);
    // This backup takes the place of an unfinished one of the team in this folder: in the
    // records of earlier runs, and the notes of it that could not be used.
    BackupRecord::forget(m_folder, m_record->path(), team, target, ops);
    for (const QString& aside : FileJournal::setAsideAt(BackupRecord::journalIn(target)))
        ops.remove(aside);
    if (!flushed) return failed(target, flushed.reason, flushed.diskFull);
    return {};
}

BackupCopy::Result BackupCopy::copyTeam(FileOps& ops, const QString& source, const QString& target,
                                        const QString& journalFolder) {
    if (const QString problem = folderProblem(source); !problem.isEmpty()) return failed(source, problem);
    Run run(ops, journalFolder);
    if (Result begun = run.begin({{source, target}}); !begun.ok) return begun;
    return run.copy(0);
}
