#include "common/recovery/BackupChange.h"

#include "common/files/RecordFile.h"
#include "common/files/TeamFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <sys/stat.h>

const QString BackupChange::RecordName = QStringLiteral(".puckbook-backup.journal");

QString BackupChange::recordIn(const QString& folder) {
    return folder + u'/' + RecordName;
}

QString BackupChange::partIn(const QString& folder, const QString& name) {
    return folder + QStringLiteral("/.") + name + QStringLiteral(".part");
}

QString BackupChange::oldIn(const QString& folder, const QString& name) {
    return folder + QStringLiteral("/.") + name + QStringLiteral(".old");
}

ChangeRecord::File::State BackupChange::stateOf(const QString& folder, const ChangeRecord::File& file,
                                                QString* neither) {
    // A backup only puts copies in place: a record that would remove a file is no backup's.
    if (!file.after.present) return ChangeRecord::File::State::Neither;
    return file.stateAt(folder + u'/' + file.name, partIn(folder, file.name), neither);
}

QString BackupChange::neitherOldNorNew(const QString& name, bool copy) {
    const QString shown = FileResult::shownName(name);
    return copy ? QStringLiteral(
                      "neither %1 there nor the new copy the backup was making of it holds what the "
                      "backup put there")
                      .arg(shown)
                : QStringLiteral(
                      "%1 there holds neither what it held before that backup nor the copy it made, "
                      "as when another computer has changed it")
                      .arg(shown);
}

namespace {
namespace cutOff {

using How = BackupChange::CutOff::How;

QString listed(const QStringList& names) {
    return names.join(QStringLiteral(", "));
}

// A regular file, not through a link: never a pipe waited on.
bool isPlainFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The team's files a backup copies: every ordinary file of its folder.
QStringList filesABackupCopies(const QString& teamFolder) {
    QStringList names;
    for (const QFileInfo& f : TeamFiles::listed(teamFolder))
        names << f.fileName();
    return names;
}

// True when the bytes of `part` are the first bytes of `file`: a copy of it, whole or cut
// off while it was written.
bool startsFile(const QString& part, const QString& file) {
    if (!isPlainFile(part) || !isPlainFile(file)) return false;
    QFile a(part), b(file);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() > b.size()) return false;
    constexpr qint64 Block = 1 << 16;
    for (qint64 left = a.size(); left > 0; left -= Block) {
        const QByteArray x = a.read(Block);
        if (x.isEmpty() || x != b.read(x.size())) return false;
    }
    return true;
}

// The names a backup's own hidden files take beside a file: ".admin.dah.part", ".admin.dah.old".
const QRegularExpression& ownHiddenName() {
    static const QRegularExpression pattern(QStringLiteral("^\\.([^.].*)\\.(part|old)$"));
    return pattern;
}

bool holdsBackupFiles(const QString& folder) {
    const QFileInfoList files = TeamFiles::listed(folder);
    return std::any_of(files.cbegin(), files.cend(),
                       [](const QFileInfo& f) { return TeamFiles::isData(f.fileName()); });
}

// What the folder holds of the team's backups, as a sentence names it ("the earlier backup
// of Eagles, as it was"); `close` fits it into the sentence.
QString earlierOrNone(const QString& folder, const QString& team, QLatin1StringView close = {}) {
    return holdsBackupFiles(folder) ? QStringLiteral("the earlier backup of %1, as it was%2").arg(team, close)
                                    : QStringLiteral("no backup of %1").arg(team);
}

QString lookedAtAgain(const QString& team) {
    return QStringLiteral("Puckbook looks at it again at the next start, and when %1 is next backed up or "
                          "restored, and finishes it there once it can.")
        .arg(team);
}

QString toKeepIt(const QString& team) {
    return QStringLiteral("To keep what it holds, copy that folder elsewhere before %1 is next backed up "
                          "into it, which replaces its files.")
        .arg(team);
}

// What a folder with a committed record holds: which files are the new backup's, which the
// earlier one's (its new copies hidden beside them), which are not there yet.
QString holding(const QString& folder, const ChangeRecord& record) {
    QStringList fresh, earlier, absent;
    for (const ChangeRecord::File& f : record.files)
        (BackupChange::stateOf(folder, f) == ChangeRecord::File::State::New ? fresh
         : f.before.present                                                 ? earlier
                                                                            : absent)
            .append(f.name);
    QStringList parts;
    if (!fresh.isEmpty()) parts << QStringLiteral("the new backup's copies of %1").arg(listed(fresh));
    if (!earlier.isEmpty()) parts << QStringLiteral("the earlier backup's copies of %1").arg(listed(earlier));
    if (!absent.isEmpty()) parts << QStringLiteral("no copy yet of %1").arg(listed(absent));
    const QString rest = earlier.isEmpty() && absent.isEmpty()
                             ? QString()
                             : QStringLiteral(", the new copies of the rest hidden beside them");
    return QStringLiteral("That folder holds %1%2; a restore from that folder reads the new backup whole.")
        .arg(parts.join(QStringLiteral(" and ")), rest);
}

struct Place {
    QString team, shown;
    QString cut() const {
        return QStringLiteral("Backing up %1 to %2 had not been finished").arg(team, shown);
    }
};

// How a record at the folder's record name that cannot be finished is told: in the words a
// restore from that folder uses too.
QString recordState(const std::optional<ChangeRecord>& read, const ChangeRecord::Unusable& why,
                    const QString& team) {
    if (!read) return why.versionOrDamaged();
    if (read->team != team) return QStringLiteral("belongs to another team");
    return QStringLiteral("cannot be used");
}

BackupChange::CutOff told(How how, const QString& text) {
    return {how, text};
}

BackupChange::CutOff unusable(const Place& p, const QString& why) {
    return told(How::Unusable, p.cut() +
                                   QStringLiteral(", and it cannot be finished: %1. Nothing there was "
                                                  "changed. ")
                                       .arg(why) +
                                   toKeepIt(p.team));
}

// A folder a backup cut off left unfinished, as the start, a Backup and a Restore tell it:
// `opening` says which backup, `stop` what kept it from being finished or cleared now (a
// read-only stick; empty where nothing was tried: a restore writes nothing there), `holds`
// what the folder holds; `watched`: a run's record keeps the folder, to be looked at again.
QString stillThere(const Place& p, const QString& opening, const QString& stop, const QString& holds,
                   bool watched = true) {
    if (stop.isEmpty()) return opening + QStringLiteral(". ") + holds + u' ' + lookedAtAgain(p.team);
    return opening + QStringLiteral(", and ") + stop + QStringLiteral(". ") + holds +
           QStringLiteral(" Make that folder writable again, or unlock its stick") +
           (watched ? QStringLiteral(": ") + lookedAtAgain(p.team) : QStringLiteral("."));
}

// What stopped a copy from taking its name: "it could not be finished now: admin.dah: <reason>".
QString notMoved(const QString& name, const QString& reason) {
    return QStringLiteral("it could not be finished now: %1: %2").arg(FileResult::shownName(name), reason);
}

// A committed record of the team, finished: each copy still waiting takes its name, then
// the second names of the earlier copies (each while it holds what its file held) and the
// copies of files whose name already held the same bytes go, and the record. Nothing is
// written unless every file it names is old or new. The one finish of a cut-off backup's
// folder, for the start, a Backup of the team and a Backup into that folder alike.
struct Finishing {
    enum class Is { Done, Neither, NotMoved, RecordStays } is = Is::Done;
    const ChangeRecord::File* file = nullptr; // the file that holds neither, or could not take its name
    QString reason;
    bool copy = false; // Neither: its copy holds other bytes, not its name
};
Finishing finishRecord(const QString& folder, const ChangeRecord& record, FileOps& ops, bool act) {
    QList<const ChangeRecord::File*> waiting;
    for (const ChangeRecord::File& f : record.files) {
        QString neither;
        const ChangeRecord::File::State state = BackupChange::stateOf(folder, f, &neither);
        if (state == ChangeRecord::File::State::Neither)
            return {Finishing::Is::Neither, &f, {}, neither != folder + u'/' + f.name};
        if (state == ChangeRecord::File::State::Old) waiting.append(&f);
    }
    if (!act) return {};
    for (const ChangeRecord::File* f : std::as_const(waiting))
        if (const FileOpResult r = ops.move(BackupChange::partIn(folder, f->name), folder + u'/' + f->name);
            !r)
            return {Finishing::Is::NotMoved, f, r.reason};
    for (const ChangeRecord::File& f : record.files) {
        if (const QString old = BackupChange::oldIn(folder, f.name); f.before.present && f.before.isAt(old))
            ops.remove(old);
        if (const QString part = BackupChange::partIn(folder, f.name); isThere(part) && f.after.isAt(part))
            ops.remove(part);
    }
    const QString path = BackupChange::recordIn(folder);
    ops.remove(RecordFile::temporaryName(path));
    (void)ops.syncFolder(folder);
    if (!ChangeRecord::remove(path, ops)) return {Finishing::Is::RecordStays, nullptr, {}};
    return {};
}

// With the folder's record, committed, of the team: every copy takes its name.
BackupChange::CutOff finish(const Place& p, const QString& folder, const ChangeRecord& record, FileOps& ops,
                            bool act) {
    const Finishing done = finishRecord(folder, record, ops, act);
    switch (done.is) {
    case Finishing::Is::Neither:
        return unusable(p, BackupChange::neitherOldNorNew(done.file->name, done.copy));
    case Finishing::Is::NotMoved:
        return told(How::NotNow,
                    stillThere(p, p.cut(), notMoved(done.file->name, done.reason), holding(folder, record)));
    case Finishing::Is::RecordStays:
        return told(How::NotNow, p.cut() +
                                     QStringLiteral(": its copies have all taken their names, but its "
                                                    "record there could not be removed. ") +
                                     lookedAtAgain(p.team));
    case Finishing::Is::Done:
        break;
    }
    if (!act) return told(How::NotNow, stillThere(p, p.cut(), QString(), holding(folder, record)));
    return told(How::Finished,
                p.cut() + QStringLiteral("; it has now been finished there from the copies it had made, each "
                                         "checked, and that folder holds the new backup of %1, whole.")
                              .arg(p.team));
}

// Without a record: cut off before every copy was made and checked, or before the first.
BackupChange::CutOff clear(const Place& p, const QString& folder, const QString& teamFolder, FileOps& ops,
                           bool act) {
    const QStringList team = filesABackupCopies(teamFolder);
    const QString temporary = RecordFile::temporaryName(BackupChange::recordIn(folder));
    QStringList leftovers;
    if (isThere(temporary)) {
        if (!isPlainFile(temporary)) return unusable(p, QStringLiteral("a hidden file there is not its own"));
        leftovers << temporary;
    }
    for (const QFileInfo& f :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = ownHiddenName().match(f.fileName());
        if (!m.hasMatch()) continue;
        const QString name = m.captured(1);
        // Beside a file of no such name the backup made nothing: a Mac's "._" file, say.
        if (!team.contains(name)) continue;
        const bool own = m.captured(2) == u"part"
                             ? startsFile(f.filePath(), teamFolder + u'/' + name)
                             : isPlainFile(f.filePath()) && isPlainFile(folder + u'/' + name) &&
                                   Digest::ofFile(f.filePath()) == Digest::ofFile(folder + u'/' + name);
        if (!own)
            return unusable(p, QStringLiteral("a hidden copy there holds other bytes than that backup wrote, "
                                              "as when another computer has changed it"));
        leftovers << f.filePath();
    }
    const bool empty =
        QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (leftovers.isEmpty() && !empty) {
        if (BackupChange::holdsTeam(folder, teamFolder)) return told(How::Whole, QString());
        // Nothing of that backup's is there: the folder is as it was before it, whichever
        // stick is plugged in at its place.
        return told(How::NoneThere,
                    p.cut() +
                        QStringLiteral(", and that folder holds none of the copies it was making, so "
                                       "nothing there was changed. Make the backup of %1 again. If that "
                                       "Backup went to another stick at that place, a backup of %1 "
                                       "into that one replaces what it left there.")
                            .arg(p.team));
    }
    const QString notBackedUp =
        QStringLiteral(
            "%1 was not backed up to %2: the Backup had stopped before all of its copies were made and "
            "checked")
            .arg(p.team, p.shown);
    const QString holds = QStringLiteral("That folder holds %1, with those copies hidden beside it.")
                              .arg(earlierOrNone(folder, p.team));
    if (!act) return told(How::NotNow, stillThere(p, notBackedUp, QString(), holds));
    bool removed = true;
    for (const QString& l : std::as_const(leftovers))
        removed = ops.remove(l) && removed;
    (void)ops.syncFolder(folder);
    if (!removed)
        return told(How::NotNow,
                    stillThere(p, notBackedUp,
                               QStringLiteral("they could not be removed from that folder now"), holds));
    // A folder the run had made, left empty.
    if (!holdsBackupFiles(folder) && ops.removeFolder(folder)) (void)ops.syncFolder(QFileInfo(folder).path());
    if (BackupChange::holdsTeam(folder, teamFolder)) return told(How::Whole, QString());
    return told(How::Cleared,
                notBackedUp + QStringLiteral(". They were removed, and %1 is there. Make the "
                                             "backup of %2 again.")
                                  .arg(earlierOrNone(folder, p.team, QLatin1StringView(",")), p.team));
}

} // namespace cutOff
} // namespace

QString BackupChange::clearEarlier(const QString& folder, const QString& team, FileOps& ops) {
    using namespace cutOff;
    const QString path = recordIn(folder);
    // What a write of the record cut off left: a name only the program makes.
    ops.remove(RecordFile::temporaryName(path));
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) {
        if (!ops.removeFolder(path))
            return QStringLiteral("It holds a folder named %1 with files in it, where Puckbook keeps the "
                                  "record of a backup under way. Move that folder out of it, then make the "
                                  "backup again.")
                .arg(RecordName);
    } else if (info.exists() || info.isSymLink()) {
        // Finished where it is whole, committed, of this team, and its files old or new.
        ChangeRecord::Unusable why;
        if (const std::optional<ChangeRecord> record =
                ChangeRecord::read(path, ChangeRecord::Kind::Backup, &why);
            record && record->committed && record->team == team)
            if (const Finishing done = finishRecord(folder, *record, ops, true);
                done.is == Finishing::Is::NotMoved) {
                const Place p{team, shownPlace(folder)};
                return stillThere(p, p.cut(), notMoved(done.file->name, done.reason),
                                  holding(folder, *record), false);
            }
        // Finished, or of no use: this backup writes every file anew.
        if (!ChangeRecord::remove(path, ops))
            return QStringLiteral("The record of an earlier backup there could not be removed.");
    }
    // What earlier versions set aside there: names of their own, never a team's file.
    const QFileInfoList entries =
        QDir(folder).entryInfoList({RecordName + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (!ChangeRecord::isSetAside(e.fileName(), RecordName)) continue;
        if (e.isDir() && !e.isSymLink())
            ops.removeFolder(e.filePath());
        else
            ops.remove(e.filePath());
    }
    return QString();
}

bool BackupChange::holdsTeam(const QString& folder, const QString& teamFolder) {
    using namespace cutOff;
    const QStringList team = filesABackupCopies(teamFolder);
    return std::all_of(team.cbegin(), team.cend(), [&](const QString& name) {
        const std::optional<Digest> mine = Digest::ofFile(teamFolder + u'/' + name);
        return mine && mine->present && mine->isAt(folder + u'/' + name);
    });
}

QString BackupChange::shownPlace(const QString& folder) {
    if (isThere(folder)) return FileResult::shownPath(folder);
    QString above = QFileInfo(folder).path();
    while (!isThere(above) && above != QFileInfo(above).path())
        above = QFileInfo(above).path();
    return QStringLiteral("a folder in %1").arg(FileResult::shownPath(above));
}

BackupChange::CutOff BackupChange::settleCutOff(const QString& folder, const QString& teamFolder,
                                                FileOps& ops, bool act) {
    using namespace cutOff;
    const Place p{QFileInfo(teamFolder).fileName(), shownPlace(folder)};
    const QFileInfo info(folder);
    if (!info.isDir())
        return told(How::NotFound,
                    p.cut() +
                        QStringLiteral(", and that folder cannot be found now: the stick or disk it is "
                                       "on may not be plugged in. It may hold some of the new copies "
                                       "beside the files it held before; a restore from that folder "
                                       "reads it whole. Plug it in: ") +
                        lookedAtAgain(p.team) +
                        QStringLiteral(" Once %1 has been backed up elsewhere, Puckbook no longer says so "
                                       "while that folder cannot be found.")
                            .arg(p.team));
    const QString path = recordIn(folder);
    const QFileInfo record(path);
    if (!isThere(path)) return clear(p, folder, teamFolder, ops, act);
    // Anything but a plain file at the record's name beside the backup's copies: its
    // record is damaged. Without copies beside it, it is nothing of a backup's.
    if (!isPlainFile(path)) {
        const QStringList team = filesABackupCopies(teamFolder);
        const bool copies = std::any_of(team.cbegin(), team.cend(),
                                        [&](const QString& name) { return isThere(partIn(folder, name)); });
        if (!copies && !record.isSymLink()) return clear(p, folder, teamFolder, ops, act);
        return unusable(p, QStringLiteral("its record there is not a file, so which files there are its own "
                                          "cannot be told"));
    }
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> read = ChangeRecord::read(path, ChangeRecord::Kind::Backup, &why);
    if (!read || !read->committed || read->team != p.team ||
        std::any_of(read->files.cbegin(), read->files.cend(),
                    [](const ChangeRecord::File& f) { return !f.after.present; }))
        return unusable(p,
                        QStringLiteral("its record there %1, so which files there are its own cannot be told")
                            .arg(recordState(read, why, p.team)));
    return finish(p, folder, *read, ops, act);
}
