#include "common/recovery/RestoreChange.h"

#include "common/recovery/ChangeTexts.h"

#include "common/files/RecordFile.h"
#include "common/files/TeamFiles.h"
#include "common/files/TeamFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
namespace restoreChange {

const QString RecordPrefix = QStringLiteral(".restore-");
const QString RecordSuffix = QStringLiteral(".journal");
const QString StagingPrefix = QStringLiteral("staging-");
const QString SafetyPrefix = QStringLiteral("restore-");

// A file as the coach reads it: its name, quoted when a blank stands at either end.
QString named(const QString& name) {
    return FileResult::shownName(name);
}

// Why `path` cannot be one of the change's folders (a link, or not a folder); empty when
// it is a real folder or nothing has the name.
QString notAFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) return QStringLiteral("the folder %1 is a link").arg(FileResult::shownPath(path));
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 is not a folder").arg(FileResult::shownPath(path));
    return QString();
}

// Makes `path` unless it is a real folder already; why not, else empty.
QString ensureFolder(FileOps& ops, const QString& path) {
    if (const QString problem = notAFolder(path); !problem.isEmpty()) return problem;
    if (QFileInfo(path).isDir()) return QString();
    if (const FileOpResult r = ops.makeFolder(path); !r)
        return QStringLiteral("the folder %1 could not be made (%2)")
            .arg(FileResult::shownPath(path), r.reason);
    return QString();
}

// A folder holding anything at all.
bool holdsAnything(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && !info.isSymLink() &&
           !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Folders in the order first met, each once.
struct Touched {
    QStringList folders;
    void add(const QString& folder) {
        if (!folders.contains(folder)) folders.append(folder);
    }
};

} // namespace restoreChange
} // namespace

RestoreChange::RestoreChange(const QString& programFolder, const QString& stamp, ChangeRecord record)
    : m_record(std::move(record)), m_program(QDir::cleanPath(programFolder)), m_stamp(stamp) {
    m_backup = m_program + u'/' + TeamFolder::BackupFolder;
    m_team = m_program + u'/' + m_record.team;
    m_staged = stagingFolder() + u'/' + m_record.team;
    m_kept = safetyFolder() + u'/' + m_record.team;
}

QString RestoreChange::stagingFolder() const {
    return m_backup + u'/' + stagingName(m_stamp);
}

QString RestoreChange::safetyFolder() const {
    return m_backup + u'/' + safetyName(m_stamp);
}

QString RestoreChange::recordName(const QString& stamp, int n) {
    using namespace restoreChange;
    return RecordPrefix + stamp + u'-' + QString::number(n) + RecordSuffix;
}

std::optional<QString> RestoreChange::stampOf(const QString& recordName) {
    static const QRegularExpression shape(
        QStringLiteral("^\\.restore-(\\d{8}-\\d{6}(?:-[1-9]\\d{0,8})?)-[1-9]\\d{0,8}\\.journal$"));
    const QRegularExpressionMatch m = shape.match(recordName);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

bool RestoreChange::isRecordName(const QString& fileName) {
    using namespace restoreChange;
    return fileName.size() > RecordPrefix.size() + RecordSuffix.size() && fileName.startsWith(RecordPrefix) &&
           fileName.endsWith(RecordSuffix);
}

QString RestoreChange::stagingName(const QString& stamp) {
    return restoreChange::StagingPrefix + stamp;
}

QString RestoreChange::safetyName(const QString& stamp) {
    return restoreChange::SafetyPrefix + stamp;
}

QString RestoreChange::refusal() const {
    using namespace restoreChange;
    // The team's folder directly in the program folder, never a file or a link: the
    // record's team may be any name a folder can have, "Teams.ini" included.
    const QFileInfo team(m_team);
    if (team.isSymLink() || (team.exists() && !team.isDir()))
        return QStringLiteral("%1 is not a team's folder").arg(FileResult::shownPath(m_team));
    for (const QString& folder : {m_backup, stagingFolder(), m_staged, safetyFolder(), m_kept})
        if (const QString problem = notAFolder(folder); !problem.isEmpty()) return problem;
    for (const ChangeRecord::File& f : m_record.files)
        if (!TeamFiles::isData(f.name))
            return QStringLiteral("its record in %1 does not match the team's files")
                .arg(FileResult::shownPath(m_backup));
    return QString();
}

QString RestoreChange::conflict(QList<bool>* toDo) const {
    using namespace restoreChange;
    toDo->clear();
    for (const ChangeRecord::File& f : m_record.files) {
        const QString target = inTeam(f.name);
        QString neither;
        const ChangeRecord::File::State state = f.stateAt(target, staged(f.name), &neither);
        // A file the backup holds as it is reads as new before it is replaced: while its copy
        // waits it is still to do, so that it is kept as every file the restore replaces is.
        const bool unchangedWaits = state == ChangeRecord::File::State::New && f.after.present &&
                                    f.before == f.after && f.after.isAt(staged(f.name));
        if (state == ChangeRecord::File::State::New && !unchangedWaits) {
            toDo->append(false);
            continue;
        }
        if (state == ChangeRecord::File::State::Neither && neither == target)
            return QStringLiteral(
                       "%1 in %2 holds neither what it held before nor what the restore puts there")
                .arg(named(f.name), FileResult::shownPath(m_team));
        if (state == ChangeRecord::File::State::Neither)
            return QStringLiteral("the copy of %1 that the restore made in %2 is missing or was changed")
                .arg(named(f.name), FileResult::shownPath(m_staged));
        if (f.before.present && isThere(kept(f.name)) && !f.before.isAt(kept(f.name)))
            return QStringLiteral("%1 in %2 is not the file the restore kept there")
                .arg(named(f.name), FileResult::shownPath(m_kept));
        toDo->append(true);
    }
    return QString();
}

RestoreChange::Progress RestoreChange::carryOut(FileOps& ops, const QList<bool>& toDo) const {
    using namespace restoreChange;
    Progress p;
    Touched touched;
    const auto syncTouched = [&] {
        // The new names last through a power cut only once their folders are synced.
        for (const QString& folder : std::as_const(touched.folders))
            if (!QFileInfo(folder).isDir())
                continue;
            else if (FileOpResult r = ops.syncFolder(folder); !r && p.failure.isEmpty())
                p.failure = p.stop = ChangeTexts::stopped(folder, QString(), QString(), r.reason);
        return p;
    };
    const auto stop = [&](const QString& why, const QString& stopped = QString()) {
        p.failure = why;
        p.stop = stopped.isEmpty() ? why : stopped;
        return syncTouched();
    };
    // A file of the team that could not be `done`, quoted in the team's folder.
    const auto stopAt = [&](const QString& name, const QString& done, const QString& reason) {
        return ChangeTexts::stopped(m_team, name, done, reason);
    };
    const QList<ChangeRecord::File>& files = m_record.files;
    if (!toDo.contains(true)) return p;
    // An import makes the team's folder.
    if (!isThere(m_team)) {
        if (const QString why = ensureFolder(ops, m_team); !why.isEmpty()) return stop(why);
        touched.add(m_program);
    }
    bool keptFolders = false, hadKept = false;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!toDo[i] || !files[i].before.present) continue;
        if (!keptFolders) {
            keptFolders = true;
            const bool hadSafety = isThere(safetyFolder());
            hadKept = isThere(m_kept);
            if (const QString why = ensureFolder(ops, safetyFolder()); !why.isEmpty()) return stop(why);
            if (!hadSafety) touched.add(m_backup);
            if (const QString why = ensureFolder(ops, m_kept); !why.isEmpty()) return stop(why);
            if (!hadKept) touched.add(safetyFolder());
        }
        const QString name = files[i].name;
        // Kept before a kill: it holds the old bytes. A folder made now holds none.
        if (hadKept && isThere(kept(name))) continue;
        if (const FileOpResult r = ops.keep(inTeam(name), kept(name)); !r)
            return stop(
                QStringLiteral("%1 could not be kept in %2 (%3)")
                    .arg(named(name), FileResult::shownPath(m_kept), r.reason),
                stopAt(name, QStringLiteral("kept in %1").arg(FileResult::shownPath(m_kept)), r.reason));
        p.keptCopies.append(int(i));
        touched.add(m_kept);
    }
    // Each copy takes its name in one rename over the old file: old or new at every moment.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!toDo[i] || !files[i].after.present) continue;
        const QString name = files[i].name;
        if (const FileOpResult r = ops.move(staged(name), inTeam(name)); !r)
            return stop(QStringLiteral("%1 could not be replaced (%2)").arg(named(name), r.reason),
                        stopAt(name, QStringLiteral("replaced"), r.reason));
        p.replaced.append(int(i));
        touched.add(m_team);
        touched.add(m_staged);
    }
    // The team's files of a restored name in another letter case go, kept above.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!toDo[i] || files[i].after.present) continue;
        const QString name = files[i].name;
        if (const FileOpResult r = ops.removeFile(inTeam(name)); !r && isThere(inTeam(name)))
            return stop(QStringLiteral("%1 could not be removed").arg(named(name)),
                        stopAt(name, QStringLiteral("removed"), r.reason));
        p.replaced.append(int(i));
        touched.add(m_team);
    }
    return syncTouched();
}

void RestoreChange::dropCopies(FileOps& ops) const {
    using namespace restoreChange;
    if (!notAFolder(stagingFolder()).isEmpty() || !notAFolder(m_staged).isEmpty()) return;
    // Once every copy has taken its name, only the empty folders are left.
    if (isThere(m_staged) && !ops.removeFolder(m_staged)) {
        for (const ChangeRecord::File& f : m_record.files)
            ops.remove(staged(f.name));
        ops.removeFolder(m_staged);
    }
    ops.removeFolder(stagingFolder()); // only when it is empty: other teams of the run
}

namespace {
namespace restoreChange {

// What the change is, as the coach reads it.
QString whatOf(const RestoreChange& c) {
    const bool imports = std::none_of(c.record().files.cbegin(), c.record().files.cend(),
                                      [](const ChangeRecord::File& f) { return f.before.present; });
    return QStringLiteral("%1 %2 from a backup")
        .arg(imports ? QStringLiteral("Importing") : QStringLiteral("Restoring"), c.record().team);
}

// Where the files the change replaced are, when it kept any.
QString keptSentence(const RestoreChange& c) {
    if (!holdsAnything(c.keptFolder())) return QString();
    return QStringLiteral(" The files it replaced are kept in %1.")
        .arg(FileResult::shownPath(c.keptFolder()));
}

// The folders in `folder`, by name.
QStringList foldersIn(const QString& folder) {
    if (!holdsAnything(folder)) return {};
    return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A record that cannot be read: nothing of it is done. The run's folders are named from
// the record's own name, when it is one the program gives, and its team from the one
// team folder they hold.
QString unreadable(const QString& path, const std::optional<QString>& stamp,
                   const ChangeRecord::Unusable& why, const QString& aside) {
    const QString backup = QFileInfo(path).path();
    const QString safety = stamp ? backup + u'/' + RestoreChange::safetyName(*stamp) : QString();
    const QString staging = stamp ? backup + u'/' + RestoreChange::stagingName(*stamp) : QString();
    QStringList teams = foldersIn(safety) + foldersIn(staging);
    teams.removeDuplicates();
    const QString team = teams.size() == 1 ? teams.front() : QString();
    QString told = team.isEmpty() ? QStringLiteral("A restore from a backup")
                                  : QStringLiteral("Restoring %1 from a backup").arg(team);
    told = ChangeTexts::cannotBeUsed(told, backup, why.versionOrDamaged(),
                                     QStringLiteral("what the restore had done")) +
           u' ' + ChangeTexts::recordSetAside(!aside.isEmpty());
    told += team.isEmpty()
                ? QStringLiteral(" The team it was restoring may hold some of the backup's files and "
                                 "some of its own: restore it again to be sure.")
                : QStringLiteral(" %1 may hold some of the backup's files and some of its own: "
                                 "restore it again to be sure.")
                      .arg(team);
    if (const QString kept = safety + u'/' + team; !team.isEmpty() && holdsAnything(kept))
        told += QStringLiteral(" The files it replaced are kept in %1.").arg(FileResult::shownPath(kept));
    else if (holdsAnything(safety))
        told += QStringLiteral(" The files it replaced are kept in %1.").arg(FileResult::shownPath(safety));
    else
        told += QStringLiteral(" The files a restore replaces are kept in %1, in a folder named after the "
                               "restore's date and time.")
                    .arg(FileResult::shownPath(backup));
    if (holdsAnything(staging))
        told +=
            QStringLiteral(" The copies it had made of the backup are left in %1; once the team is restored "
                           "again they are not needed.")
                .arg(FileResult::shownPath(staging));
    return told;
}

std::optional<ChangeRecord> readRecord(const QString& path, const std::optional<QString>& stamp,
                                       ChangeRecord::Unusable* why) {
    // A name the program never gives: told as damaged.
    if (!stamp) {
        *why = {ChangeRecord::Unusable::Is::Damaged, {}};
        return std::nullopt;
    }
    return ChangeRecord::read(path, ChangeRecord::Kind::Restore, why);
}

} // namespace restoreChange
} // namespace

SettledChange RestoreChange::settle(const QString& programFolder, const QString& recordPath, FileOps& ops) {
    using namespace restoreChange;
    SettledChange settled{SettledChange::How::SetAside, {}};
    const std::optional<QString> stamp = stampOf(QFileInfo(recordPath).fileName());
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> record = readRecord(recordPath, stamp, &why);
    if (!record) {
        settled.told = unreadable(recordPath, stamp, why, ChangeRecord::setAside(recordPath, ops));
        return settled;
    }
    const RestoreChange change(programFolder, *stamp, *record);
    const QString what = whatOf(change);
    const auto refused = [&](const QString& state, const QString& problem) {
        const QString aside = ChangeRecord::setAside(recordPath, ops);
        settled.told =
            QStringLiteral("%1 had not been finished, and it cannot be %2: %3. ").arg(what, state, problem);
        settled.told += ChangeTexts::recordSetAside(!aside.isEmpty());
        settled.told += keptSentence(change);
        settled.told += QStringLiteral(" Restore the team again to be sure of its files.");
        return settled;
    };
    const QString finishedOrUndone =
        record->committed ? QStringLiteral("finished") : QStringLiteral("undone");
    if (const QString problem = change.refusal(); !problem.isEmpty())
        return refused(finishedOrUndone, problem);
    // What a synced copy cut off left (a volume without hard links): ours, never a file.
    for (const ChangeRecord::File& f : record->files)
        for (const QString& path : {change.kept(f.name), change.staged(f.name)})
            if (QFileInfo(QFileInfo(path).path()).isDir()) ops.remove(RecordFile::temporaryName(path));

    if (!record->committed) {
        change.dropCopies(ops);
        // The safety folders of a run put back before its record went, once empty.
        ops.removeFolder(change.keptFolder());
        ops.removeFolder(change.safetyFolder());
        (void)ChangeRecord::remove(recordPath, ops);
        settled.how = SettledChange::How::Undone;
        settled.told =
            QStringLiteral("%1 had not changed any of the team's files yet; it was undone, and they "
                           "are as they were before.")
                .arg(what);
        if (holdsAnything(change.keptFolder()))
            settled.told += QStringLiteral(" What it had moved out of the team's folder is kept in %1.")
                                .arg(FileResult::shownPath(change.keptFolder()));
        return settled;
    }
    QList<bool> toDo;
    if (const QString problem = change.conflict(&toDo); !problem.isEmpty())
        return refused(finishedOrUndone, problem);
    const Progress p = change.carryOut(ops, toDo);
    if (!p.failure.isEmpty()) {
        // Every file is still old or already new: the record stays for the next try.
        settled.how = SettledChange::How::Waiting;
        settled.told = ChangeTexts::waiting(
            what, p.stop,
            QStringLiteral("when the team is next opened, backed up or restored, and at the next start"));
        return settled;
    }
    change.dropCopies(ops);
    settled.how = SettledChange::How::Finished;
    settled.told = QStringLiteral("%1 has now been finished.").arg(what) + keptSentence(change);
    if (!ChangeRecord::remove(recordPath, ops))
        settled.told +=
            QStringLiteral(" Its record in %1 could not be removed; Puckbook removes it at the next start.")
                .arg(FileResult::shownPath(QFileInfo(recordPath).path()));
    return settled;
}

QString RestoreChange::teamOf(const QString& recordPath) {
    using namespace restoreChange;
    const std::optional<QString> stamp = stampOf(QFileInfo(recordPath).fileName());
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> record = readRecord(recordPath, stamp, &why);
    return record ? record->team : QString();
}

void RestoreChange::drop(const QString& programFolder, const QString& recordPath, FileOps& ops) {
    using namespace restoreChange;
    const std::optional<QString> stamp = stampOf(QFileInfo(recordPath).fileName());
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> record = readRecord(recordPath, stamp, &why);
    if (!record) return;
    const RestoreChange change(programFolder, *stamp, *record);
    // Through a folder that is a link its copies would be removed where the link points.
    if (!change.refusal().isEmpty()) {
        (void)ChangeRecord::setAside(recordPath, ops);
        return;
    }
    change.dropCopies(ops);
    (void)ChangeRecord::remove(recordPath, ops);
}
