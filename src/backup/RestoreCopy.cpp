#include "backup/RestoreCopy.h"

#include "backup/BackupCopy.h"
#include "backup/MoveLog.h"
#include "backup/TeamList.h"
#include "common/RecordFields.h"
#include "common/TeamFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

bool isDataFile(const QString& name) {
    return name.endsWith(QStringLiteral(".dah"), Qt::CaseInsensitive);
}

// A folder name not yet taken: base, base-2, base-3 ...
QString freeName(const QString& base) {
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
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
    if (m_madeStaging) m_ops.removeFolder(m_staging);
    if (m_madeBackup) m_ops.removeFolder(m_backup); // only when it is empty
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

RestoreCopy::Outcome RestoreCopy::restoreTeam(const QString& name) {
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

    // Copy into a staging folder beside the program's teams and check every copy.
    FileOpResult r;
    const bool hadBackup = QFileInfo::exists(m_backup);
    if (!ensureFolder(m_backup, &r)) return notRestored(copyFailure(m_backup, r));
    m_madeBackup = m_madeBackup || !hadBackup;
    if (!m_madeStaging) {
        if (!ensureFolder(m_staging, &r)) return notRestored(copyFailure(m_staging, r));
        m_madeStaging = true;
    }
    const QString staged = m_staging + u'/' + name;
    if (r = m_ops.makeFolder(staged); !r) return notRestored(copyFailure(staged, r));
    QStringList stagedFiles;
    const auto dropStaged = [&] {
        for (const QString& f : stagedFiles)
            m_ops.remove(f);
        m_ops.removeFolder(staged);
    };
    for (const QString& lower : order) {
        const QString to = staged + u'/' + lower;
        stagedFiles.append(to);
        const QFileInfo from(incoming.value(lower));
        if (r = m_ops.copy(from.filePath(), to); !r) {
            dropStaged();
            return notRestored(copyFailure(from.fileName(), r));
        }
        if (const qint64 n = QFileInfo(to).size(); n != from.size()) {
            dropStaged();
            return notRestored(QStringLiteral("%1: the copy holds %2 of its %3 bytes")
                                   .arg(from.fileName())
                                   .arg(n)
                                   .arg(from.size()));
        }
    }

    // Some volumes tell a full disk only when the data is written out: before anything moves.
    if (r = m_ops.flush(staged); !r) {
        dropStaged();
        return notRestored(copyFailure(staged, r));
    }

    // The team's files that the new set replaces (in any letter case) go to the safety
    // folder, the new set takes their place; its other files stay where they are.
    const bool teamExisted = teamInfo.exists();
    QStringList old;
    if (teamExisted)
        for (const QFileInfo& f : QDir(team).entryInfoList(
                 QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            if (incoming.contains(f.fileName().toLower())) old.append(f.fileName());

    MoveLog log(m_ops);
    const bool madeSafety = !m_madeSafety && !old.isEmpty();
    const QString keep = m_safety + u'/' + name;
    bool madeTeam = false;
    const auto putBack = [&](const QString& why) {
        const bool whole = log.undo();
        // Only empty folders go: what could not be moved back stays where it is.
        if (!old.isEmpty()) m_ops.removeFolder(keep);
        if (madeSafety) {
            m_ops.removeFolder(m_safety);
            m_madeSafety = false;
        }
        if (madeTeam) m_ops.removeFolder(team);
        dropStaged();
        if (whole) return notRestored(why);
        QString reason = why + QStringLiteral("; the team could not be put back as it was");
        if (QFileInfo::exists(keep))
            reason += QStringLiteral(": its earlier files left behind are in ") + keep;
        return notRestored(reason);
    };
    if (!old.isEmpty()) {
        if (!ensureFolder(m_safety, &r)) return putBack(copyFailure(m_safety, r));
        m_madeSafety = true;
        if (r = m_ops.makeFolder(keep); !r) return putBack(copyFailure(keep, r));
    }
    if (!teamExisted) {
        if (r = m_ops.makeFolder(team); !r) return putBack(copyFailure(team, r));
        madeTeam = true;
    }
    for (const QString& f : old)
        if (r = log.move(team + u'/' + f, keep + u'/' + f); !r) return putBack(copyFailure(f, r));
    for (const QString& f : order)
        if (r = log.move(staged + u'/' + f, team + u'/' + f); !r) return putBack(copyFailure(f, r));

    // The new names last through a power cut only once their folders are synced: the
    // team's, the one keeping the files it replaced, and each folder in which this run
    // made one of those. A folder that cannot be synced fails the team as a write would.
    QStringList changed{team};
    if (!old.isEmpty()) changed << keep << m_safety;
    if (madeSafety) changed << m_backup;
    if (madeTeam || (!old.isEmpty() && m_madeBackup)) changed << m_program;
    for (const QString& folder : std::as_const(changed))
        if (r = m_ops.syncFolder(folder); !r) return putBack(copyFailure(folder, r));
    m_ops.removeFolder(staged);

    const Outcome outcome{teamExisted ? Outcome::Restored : Outcome::Imported, QString(), !old.isEmpty()};
    m_safetyUsed = m_safetyUsed || outcome.replaced;
    return outcome;
}
