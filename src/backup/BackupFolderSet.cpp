#include "backup/BackupFolderSet.h"

#include "common/RecordFile.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/ChangeRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {
namespace backupFolderSet {

bool isDataFile(const QString& name) {
    return name.endsWith(QStringLiteral(".dah"), Qt::CaseInsensitive);
}

QString partOf(const QString& folder, const QString& name) {
    return folder + QStringLiteral("/.") + name + QStringLiteral(".part");
}

bool isPlainFile(const QFileInfo& f) {
    return f.isFile() && !f.isSymLink();
}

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
    return QStringLiteral("its backup in %1 had not been finished, and ")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace backupFolderSet
} // namespace

QString BackupFolderSet::unfinishable(const QString& folder, const QString& name) {
    using namespace backupFolderSet;
    return cutOff(folder) +
           QStringLiteral(
               "neither %1 there nor the new copy the backup was making of it holds what the backup "
               "put there: make the backup again")
               .arg(FileResult::shownName(name));
}

BackupFolderSet BackupFolderSet::read(const QString& folder) {
    using namespace backupFolderSet;
    BackupFolderSet set;
    const QString recordPath = BackupChange::recordIn(folder);
    const QFileInfo recordInfo(recordPath);
    std::optional<ChangeRecord> record;
    if (recordInfo.isSymLink() || (recordInfo.exists() && !recordInfo.isDir())) {
        QString why;
        record = ChangeRecord::read(recordPath, ChangeRecord::Kind::Backup, &why);
        if (!record) {
            set.refusal = cutOff(folder) +
                          (why == QStringLiteral("it was written by an earlier version of Puckbook")
                               ? QStringLiteral("the record of that backup there was written by an earlier "
                                                "version of Puckbook: make the backup again")
                               : QStringLiteral("the record of that backup there is damaged: make the backup "
                                                "again"));
            return set;
        }
        if (record->team != QFileInfo(folder).fileName()) {
            set.refusal =
                cutOff(folder) + QStringLiteral("the record of that backup there belongs to another "
                                                "team: make the backup again");
            return set;
        }
        const QString where = QDir::toNativeSeparators(folder);
        set.told =
            record->committed
                ? QStringLiteral("The backup in %1 had not been finished; the restore took its files as "
                                 "the backup leaves them once finished, and the folder was left as it was.")
                      .arg(where)
                : QStringLiteral("The backup in %1 had not been finished, and it had not replaced any file "
                                 "there yet; the restore took the earlier backup there, as it was.")
                      .arg(where);
        if (!record->committed) record.reset();
    } else if (recordInfo.exists() && hasCopies(folder)) {
        // The program never makes anything but a file there: beside the backup's copies it
        // is a backup cut off whose record is damaged, and its files may be of two backups.
        set.refusal =
            cutOff(folder) + QStringLiteral("the record of that backup there is not a file, so which "
                                            "of its files are that backup's cannot be told; the "
                                            "folder was left as it was");
        return set;
    }

    // The set: the files ending in ".dah", under lower-case names. A set with one that is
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
            if (isDataFile(f.name)) named.insert(f.name, &f);

    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : entries) {
        if (!isDataFile(f.fileName()) || named.contains(f.fileName())) continue;
        if (const QString why = unread(f); !why.isEmpty()) {
            notRead << why;
            continue;
        }
        if (!add({f.fileName().toLower(), f.fileName(), f.filePath(), QString(), std::nullopt})) return set;
    }
    // The files the backup puts in place: from its new copy, or from the name once renamed.
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const ChangeRecord::File& f = *it.value();
        if (!f.after.present) continue; // the finished backup lacks it
        QStringList candidates;
        for (const QString& path : {partOf(folder, f.name), folder + u'/' + f.name}) {
            const QFileInfo info(path);
            if (isPlainFile(info) && info.size() == f.after.size) candidates << path;
        }
        if (candidates.isEmpty()) {
            set.refusal = unfinishable(folder, f.name);
            return set;
        }
        if (!add({f.name.toLower(), f.name, candidates.value(0), candidates.value(1), f.after})) return set;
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
