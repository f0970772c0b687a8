#include "backup/BackupCopy.h"

#include "common/FileJournal.h"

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

// A name not yet taken in `folder` for the journal of a backup of `team`, the folder made
// (and its own folder synced) when it is missing; empty with `why` when it cannot be.
QString journalPath(FileOps& ops, const QString& folder, const QString& team, FileOpResult* why) {
    if (!isThere(folder)) {
        if (*why = ops.makeFolder(folder); !*why) return QString();
        if (*why = ops.syncFolder(QFileInfo(folder).path()); !*why) return QString();
    } else if (!QFileInfo(folder).isDir()) {
        *why = FileOpResult::failure(QStringLiteral("It is not a folder."));
        return QString();
    }
    QString path;
    int n = 0;
    do
        path = QStringLiteral("%1/.backup-%2-%3.journal").arg(folder, team).arg(++n);
    while (isThere(path));
    return path;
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

BackupCopy::Result BackupCopy::copyTeam(FileOps& ops, const QString& source, const QString& target,
                                        const QString& journalFolder) {
    if (const QString problem = folderProblem(source); !problem.isEmpty()) return failed(source, problem);
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);

    const QFileInfo targetInfo(target);
    const bool made = !targetInfo.exists() && !targetInfo.isSymLink();
    if (made) {
        if (FileOpResult r = ops.makeFolder(target); !r) return failed(target, r.reason, r.diskFull);
    } else if (!targetInfo.isDir()) {
        return failed(target, QStringLiteral("It is not a folder."));
    } else {
        // What a backup cut off by a kill or a pulled stick left: only our own hidden names.
        for (const QFileInfo& f : QDir(target).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (isOwnLeftover(f)) ops.remove(f.filePath());
    }

    // The journal names every hidden file the run may make before it makes one, so that a
    // run cut off leaves none of them after the next start.
    const QString team = QFileInfo(source).fileName();
    FileOpResult madeJournalFolder;
    FileJournal journal(journalPath(ops, journalFolder, team, &madeJournalFolder),
                        QStringLiteral("Backing up %1 to %2").arg(team, QDir::toNativeSeparators(target)));
    if (journal.path().isEmpty()) {
        if (made) ops.removeFolder(target);
        return failed(journalFolder, madeJournalFolder.reason, madeJournalFolder.diskFull);
    }
    for (const QFileInfo& f : files)
        journal.temporaries << partName(target, f.fileName()) << asideName(target, f.fileName());
    if (made) journal.temporaries << target;
    if (const FileResult begun = journal.begin(); !begun) {
        if (made) ops.removeFolder(target);
        return failed(journal.path(), begun.error);
    }

    QStringList parts, olds;
    const auto removeParts = [&] {
        for (const QString& p : std::as_const(parts))
            ops.remove(p);
        for (const QString& o : std::as_const(olds))
            ops.remove(o);
        if (made) ops.removeFolder(target);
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

    // From here a run cut off is finished at the next start: every copy takes its name.
    for (const QFileInfo& f : files)
        journal.steps.append(
            {FileJournal::Op::Rename, partName(target, f.fileName()), target + u'/' + f.fileName()});
    if (const FileResult committed = journal.commit(); !committed) {
        removeParts();
        return failed(journal.path(), committed.error);
    }

    // Each copy takes its name in one rename over the earlier file: the name holds the
    // earlier copy or the new one at every moment, whatever cuts the run off.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString name = files[i].fileName();
        if (FileOpResult r = ops.move(partName(target, name), target + u'/' + name); !r) {
            // The run is put back now, not finished later: the journal goes first, so that
            // a kill while the earlier copies go back leaves each file whole and the next
            // backup clears what is left.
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
    // Every copy has its name and no hidden file is left: nothing is left to finish.
    (void)journal.end(ops);
    if (!flushed) return failed(target, flushed.reason, flushed.diskFull);
    return {};
}
