#include "backup/BackupCopy.h"

#include "backup/MoveLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString partName(const QString& target, const QString& name) {
    return target + QStringLiteral("/.") + name + QStringLiteral(".part");
}

QString asideName(const QString& target, const QString& name) {
    return target + QStringLiteral("/.") + name + QStringLiteral(".old");
}

BackupCopy::Result failed(const QString& file, const QString& reason, bool diskFull = false) {
    return {false, diskFull, file, reason};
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

BackupCopy::Result BackupCopy::copyTeam(FileOps& ops, const QString& source, const QString& target) {
    if (const QString problem = folderProblem(source); !problem.isEmpty()) return failed(source, problem);
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);

    const QFileInfo targetInfo(target);
    const bool made = !targetInfo.exists() && !targetInfo.isSymLink();
    if (made) {
        if (FileOpResult r = ops.makeFolder(target); !r) return failed(target, r.reason, r.diskFull);
    } else if (!targetInfo.isDir()) {
        return failed(target, QStringLiteral("It is not a folder."));
    }

    QStringList parts;
    const auto removeParts = [&] {
        for (const QString& p : parts)
            ops.remove(p);
        if (made) ops.removeFolder(target);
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

    // The copies take their names; files they replace stand aside until all are in.
    MoveLog log(ops);
    QStringList aside;
    for (const QFileInfo& f : files) {
        const QString final = target + u'/' + f.fileName();
        const QFileInfo existing(final);
        FileOpResult r;
        if (existing.exists() || existing.isSymLink()) {
            r = log.move(final, asideName(target, f.fileName()));
            if (r) aside.append(asideName(target, f.fileName()));
        }
        if (r) r = log.move(partName(target, f.fileName()), final);
        if (!r) {
            const bool whole = log.undo();
            removeParts();
            // A medium pulled mid-run may not even take the old names back.
            const QString reason = whole ? r.reason
                                         : r.reason + QStringLiteral("; the earlier backup in ") + target +
                                               QStringLiteral(" could not be put back as it was");
            return failed(f.fileName(), reason, r.diskFull);
        }
    }
    for (const QString& a : aside)
        ops.remove(a);
    // The new names too; the files are in place, so a failure here can only be told.
    if (FileOpResult r = ops.flush(target); !r) return failed(target, r.reason, r.diskFull);
    return {};
}
