#include "backup/BackupFolderSet.h"

#include "common/files/RecordFile.h"
#include "common/files/TeamFiles.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/ChangeRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {
namespace backupFolderSet {

// What keeps a ".dah" of the set from being read, as the coach reads it; empty when none.
QString unread(const QFileInfo& f) {
    if (f.isSymLink()) return f.fileName() + QStringLiteral(" (a link)");
    if (f.isDir()) return f.fileName() + QStringLiteral(" (a folder)");
    if (!f.isFile()) return f.fileName() + QStringLiteral(" (not a plain file)");
    return QString();
}

// True when the folder holds a backup's new copy of a ".dah" file: ".admin.dah.part".
bool hasCopies(const QString& folder) {
    const QStringList names = QDir(folder).entryList({QStringLiteral(".*.dah.part")},
                                                     QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return !names.isEmpty();
}

QString cutOff(const QString& folder) {
    return QStringLiteral("its backup in %1 had not been finished, and ").arg(FileResult::shownPath(folder));
}

// How the coach keeps a folder that cannot be read as one backup: a backup into it now
// could replace the only good copy of the team with a bad one.
QString keepIt() {
    return QStringLiteral(
        ". To keep them as they are, copy the folder elsewhere before any backup goes into it");
}

// Why a cut-off backup whose record cannot be used (`record` says how) is refused: what
// the folder holds, and how to keep it.
QString unreadRecord(const QString& folder, const QString& record) {
    qsizetype count = 0;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (TeamFiles::isData(f.fileName())) ++count;
    return cutOff(folder) + QStringLiteral("the record of that backup there ") + record +
           QStringLiteral(": the folder holds %1 .dah %2, each from that backup or from the one before it, "
                          "which cannot be told apart")
               .arg(count)
               .arg(count == 1 ? QStringLiteral("file") : QStringLiteral("files")) +
           keepIt();
}

// Why a cut-off backup is refused for one of its files, in what that file holds.
QString refusedFile(const QString& folder, const QString& holds) {
    return cutOff(folder) + holds +
           QStringLiteral(
               ", and each of the folder's other files is from that backup or from the one before it") +
           keepIt();
}

} // namespace backupFolderSet
} // namespace

QString BackupFolderSet::unfinishable(const QString& folder, const QString& name) {
    return backupFolderSet::refusedFile(folder, BackupChange::neitherOldNorNew(name, true));
}

QString BackupFolderSet::told(bool imported) const {
    if (cut == Cut::None) return QString();
    const QString how = imported ? QStringLiteral("imported") : QStringLiteral("restored");
    const QString where = FileResult::shownPath(folder);
    const QString team = QFileInfo(folder).fileName();
    return cut == Cut::WhileReplacing
               ? QStringLiteral(
                     "%1 was %2 from %3, where a backup had not been finished: its files were taken "
                     "as that backup leaves them once finished, and the folder was left as it was.")
                     .arg(team, how, where)
               : QStringLiteral(
                     "%1 was %2 from %3, where a backup had not been finished: it had not replaced "
                     "any file there yet, so the earlier backup there was taken, and the folder was "
                     "left as it was.")
                     .arg(team, how, where);
}

BackupFolderSet BackupFolderSet::read(const QString& folder) {
    using namespace backupFolderSet;
    BackupFolderSet set;
    set.folder = folder;
    const QString recordPath = BackupChange::recordIn(folder);
    const QFileInfo recordInfo(recordPath);
    std::optional<ChangeRecord> record;
    // Anything in the record's place but a folder (a link, a pipe) is a record that cannot
    // be read: the copies beside it may hold two backups.
    if (recordInfo.isSymLink() || (recordInfo.exists() && !recordInfo.isDir())) {
        ChangeRecord::Unusable why;
        record = ChangeRecord::read(recordPath, ChangeRecord::Kind::Backup, &why);
        if (!record) {
            set.refusal = unreadRecord(folder, why.versionOrDamaged());
            return set;
        }
        if (record->team != QFileInfo(folder).fileName()) {
            set.refusal = unreadRecord(folder, QStringLiteral("belongs to another team"));
            return set;
        }
        set.cut = record->committed ? Cut::WhileReplacing : Cut::BeforeReplacing;
        if (!record->committed) record.reset();
    } else if (recordInfo.exists() && hasCopies(folder)) {
        // The program never makes anything but a file there: beside the backup's copies it
        // is a backup cut off whose record is damaged, and its files may be of two backups.
        set.refusal = unreadRecord(folder, QStringLiteral("is not a file"));
        return set;
    }

    // The set: the team's ".dah" files (TeamFiles), under lower-case names; a hidden name
    // (a Mac's "._admin.dah", the backup's own copies) is none of them. A set with one that is
    // not read (a link, a folder, anything but a plain file) is not restored at all: half
    // a team would pass for a whole one.
    QHash<QString, qsizetype> byName; // lower-case name -> index in files
    QStringList notRead;
    const auto add = [&](const File& file) {
        if (byName.contains(file.name)) {
            set.refusal = QStringLiteral("it holds two files named %1").arg(file.name);
            return false;
        }
        byName.insert(file.name, set.files.size());
        set.files.append(file);
        return true;
    };
    QHash<QString, const ChangeRecord::File*> named; // by the name in the folder
    if (record)
        for (const ChangeRecord::File& f : record->files)
            if (TeamFiles::isData(f.name)) named.insert(f.name, &f);

    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : entries) {
        if (!TeamFiles::isData(f.fileName()) || named.contains(f.fileName())) continue;
        if (const QString why = unread(f); !why.isEmpty()) {
            notRead << why;
            continue;
        }
        if (!add({f.fileName().toLower(), f.fileName(), f.filePath(), std::nullopt})) return set;
    }
    // The files the backup puts in place, judged as the backup judges them: from its new
    // copy while the name holds what it held before, from the name once it holds the copy.
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const ChangeRecord::File& f = *it.value();
        QString neither;
        const ChangeRecord::File::State state = BackupChange::stateOf(folder, f, &neither);
        if (state == ChangeRecord::File::State::Neither) {
            set.refusal = refusedFile(
                folder, BackupChange::neitherOldNorNew(f.name, neither != folder + u'/' + f.name));
            return set;
        }
        const QString from = state == ChangeRecord::File::State::Old ? BackupChange::partIn(folder, f.name)
                                                                     : folder + u'/' + f.name;
        if (!add({f.name.toLower(), f.name, from, f.after})) return set;
    }
    std::sort(set.files.begin(), set.files.end(),
              [](const File& a, const File& b) { return a.name < b.name; });
    if (!notRead.isEmpty()) {
        set.refusal =
            QStringLiteral("its backup holds files that are not read: ") + notRead.join(QStringLiteral(", "));
        return set;
    }
    if (set.files.isEmpty()) set.refusal = QStringLiteral("its folder holds no .dah files");
    return set;
}
