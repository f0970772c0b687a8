#include "common/recovery/BackupRunRecord.h"

#include "common/recovery/ChangeTexts.h"

#include "common/files/TeamFolder.h"
#include "common/recovery/BackupChange.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {
namespace backupRun {

const QString Prefix = QStringLiteral(".backup-");
const QString Suffix = QStringLiteral(".journal");

using State = ChangeRecord::RunTeam::State;

QString backupOf(const QString& programFolder) {
    return QDir::cleanPath(programFolder) + u'/' + TeamFolder::BackupFolder;
}

// The program folder's team of that name, where there is one.
bool isTeam(const QString& programFolder, const QString& team) {
    return QFileInfo(QDir::cleanPath(programFolder) + u'/' + team).isDir();
}

// A run's record as the program writes it: each team goes into a folder of its own name,
// never its own team folder.
bool isRunOfTeams(const QString& programFolder, const ChangeRecord& record) {
    const QString program = QDir::cleanPath(programFolder);
    return std::all_of(record.run.cbegin(), record.run.cend(), [&](const ChangeRecord::RunTeam& t) {
        const QString own = QFileInfo(program + u'/' + t.team).canonicalFilePath();
        return QFileInfo(t.folder).fileName() == t.team &&
               (own.isEmpty() || QFileInfo(t.folder).canonicalFilePath() != own);
    });
}

// A record that cannot be used: set aside, and the coach reads what to do. A folder at its
// name may hold files of the coach's: where it went is named.
QString unusableTold(const QString& path, const ChangeRecord::Unusable& why, FileOps& ops) {
    const bool folder = QFileInfo(path).isDir() && !QFileInfo(path).isSymLink();
    const QString aside = ChangeRecord::setAside(path, ops);
    const QString done = aside.isEmpty() ? QStringLiteral("It could not be set aside.")
                         : folder ? QStringLiteral("It was moved to %1.").arg(FileResult::shownPath(aside))
                                  : QStringLiteral("It was set aside.");
    return ChangeTexts::cannotBeUsed(QStringLiteral("A Backup"), QFileInfo(path).path(), why.state(),
                                     QStringLiteral("which teams it was backing up, and to which folders,")) +
           QStringLiteral(
               " %1 The folders it was backing up to were left as it left them: a backup into one "
               "finishes or replaces what it left there. Make the backup of the teams you were backing "
               "up again to be sure that each is whole.")
               .arg(done);
}

// A team's backup folder that a run left waiting (the team cut off, or superseded since),
// looked at again: its paragraph for the coach goes to `told`, and the team stays in `kept`
// while the folder still waits. A superseded one is not told while it cannot be found.
BackupChange::CutOff lookAgain(const ChangeRecord::RunTeam& t, const QString& teamFolder, FileOps& ops,
                               bool act, QList<ChangeRecord::RunTeam>* kept) {
    BackupChange::CutOff c = BackupChange::settleCutOff(t.folder, teamFolder, ops, act);
    if (t.state == State::Superseded && c.how == BackupChange::CutOff::How::NotFound) c.told.clear();
    if (c.waits()) kept->append(t);
    return c;
}

// What each team of a run cut off came to, in the coach's words, and the teams whose
// backup folder is looked at again later. The teams are backed up one after another in
// the record's order: the first one still begun was cut off, and those after it were
// never begun. A team the program folder no longer holds is not told.
QStringList settle(const QString& program, const ChangeRecord& record, FileOps& ops,
                   QList<ChangeRecord::RunTeam>* kept) {
    QStringList told;
    bool cut = false;
    for (const ChangeRecord::RunTeam& t : record.run) {
        const QString teamFolder = program + u'/' + t.team;
        const bool known = isTeam(program, t.team);
        if (t.state == State::Begun && cut) {
            if (known && !BackupChange::holdsTeam(t.folder, teamFolder))
                told << BackupRunRecord::notReached(t.team, t.folder);
        } else if (t.state == State::Begun || t.state == State::Superseded) {
            cut = cut || t.state == State::Begun;
            if (!known) continue;
            if (const QString c = lookAgain(t, teamFolder, ops, true, kept).told; !c.isEmpty()) told << c;
        } else if (t.state == State::Failed && known) {
            told << QStringLiteral(
                        "%1 was not backed up to %2: its backup failed. Make the backup of %1 again.")
                        .arg(t.team, BackupChange::shownPlace(t.folder));
        }
    }
    return told;
}

// True when both name one folder: the same path, or the same folder on disk.
bool sameFolder(const QString& a, const QString& b) {
    if (QDir::cleanPath(a) == QDir::cleanPath(b)) return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The record at `path` keeps the teams `run` alone, or goes when none is left. A failure
// leaves it as it was: told again at the next start.
void keepOnly(const QString& path, ChangeRecord record, const QList<ChangeRecord::RunTeam>& run,
              FileOps& ops) {
    if (run == record.run) return;
    record.run = run;
    if (run.isEmpty())
        (void)ChangeRecord::remove(path, ops);
    else
        (void)record.write(path);
}

QString tell(const QString& program, const QString& path, FileOps& ops) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return unusableTold(path, {ChangeRecord::Unusable::Is::Unread, {FileFault::Is::Folder, {}}}, ops);
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> record = ChangeRecord::read(path, ChangeRecord::Kind::BackupRun, &why);
    if (!record) return unusableTold(path, why, ops);
    if (!isRunOfTeams(program, *record))
        return unusableTold(path, {ChangeRecord::Unusable::Is::Damaged, {}}, ops);
    QList<ChangeRecord::RunTeam> kept;
    const QStringList told = settle(program, *record, ops, &kept);
    keepOnly(path, *record, kept, ops);
    return told.join(u'\n');
}

// Each readable record of a run in the program folder's BACKUP but `except`, with its path.
void forEachRecord(const QString& programFolder, const QString& except,
                   const std::function<void(const QString&, const ChangeRecord&)>& visit) {
    const QDir dir(backupOf(programFolder));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (!BackupRunRecord::isRecordName(name) || path == except) continue;
        ChangeRecord::Unusable why;
        // One that cannot be read is told and set aside at the next start.
        if (const std::optional<ChangeRecord> record =
                ChangeRecord::read(path, ChangeRecord::Kind::BackupRun, &why);
            record && isRunOfTeams(programFolder, *record))
            visit(path, *record);
    }
}

} // namespace backupRun
} // namespace

bool BackupRunRecord::isRecordName(const QString& fileName) {
    using namespace backupRun;
    if (!fileName.startsWith(Prefix) || !fileName.endsWith(Suffix)) return false;
    const QString number = fileName.mid(Prefix.size(), fileName.size() - Prefix.size() - Suffix.size());
    return !number.isEmpty() &&
           std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); });
}

QString BackupRunRecord::newPath(const QString& backupFolder) {
    using namespace backupRun;
    QString path;
    int n = 0;
    do
        path = backupFolder + u'/' + Prefix + QString::number(++n) + Suffix;
    while (isThere(path));
    return path;
}

QString BackupRunRecord::notReached(const QString& team, const QString& folder) {
    return QStringLiteral("%1 was not backed up to %2: the Backup had stopped before it came to %1. Make the "
                          "backup of %1 again.")
        .arg(team, BackupChange::shownPlace(folder));
}

QStringList BackupRunRecord::tellAll(const QString& backupFolder, FileOps& ops) {
    QStringList told;
    const QString program = QFileInfo(backupFolder).path();
    const QStringList names =
        QDir(backupFolder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (isRecordName(name))
            if (const QString t = backupRun::tell(program, backupFolder + u'/' + name, ops); !t.isEmpty())
                told.append(t);
    return told;
}

QStringList BackupRunRecord::settleTeam(const QString& programFolder, const QString& team, FileOps& ops,
                                        bool act, const QString& except, const QString& folder,
                                        BackupChange::CutOff* atFolder) {
    using namespace backupRun;
    QStringList told;
    const QString teamFolder = QDir::cleanPath(programFolder) + u'/' + team;
    forEachRecord(programFolder, except, [&](const QString& path, const ChangeRecord& record) {
        QList<ChangeRecord::RunTeam> kept;
        for (const ChangeRecord::RunTeam& t : record.run) {
            if (t.team != team || (t.state != State::Begun && t.state != State::Superseded)) {
                kept.append(t);
                continue;
            }
            const BackupChange::CutOff c = lookAgain(t, teamFolder, ops, act, &kept);
            if (atFolder && !folder.isEmpty() && sameFolder(t.folder, folder))
                *atFolder = c;
            else if (!c.told.isEmpty())
                told << c.told;
        }
        keepOnly(path, record, kept, ops);
    });
    return told;
}

void BackupRunRecord::backedUp(const QString& programFolder, const QString& team, const QString& folder,
                               FileOps& ops, const QString& except) {
    using namespace backupRun;
    forEachRecord(programFolder, except, [&](const QString& path, const ChangeRecord& record) {
        QList<ChangeRecord::RunTeam> kept;
        for (ChangeRecord::RunTeam t : record.run) {
            if (t.team == team) {
                // That folder now holds the new backup, whole; a folder still to finish elsewhere
                // is looked at while it cannot be found, without a word.
                if (sameFolder(t.folder, folder) || (t.state != State::Begun && t.state != State::Superseded))
                    continue;
                t.state = State::Superseded;
            }
            kept.append(t);
        }
        keepOnly(path, record, kept, ops);
    });
}

void BackupRunRecord::forgetTeam(const QString& programFolder, const QString& team, FileOps& ops) {
    using namespace backupRun;
    const QDir dir(backupOf(programFolder));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (!isRecordName(name)) continue;
        ChangeRecord::Unusable why;
        const std::optional<ChangeRecord> record =
            ChangeRecord::read(path, ChangeRecord::Kind::BackupRun, &why);
        // One that cannot be read is told and set aside at the next start.
        if (!record) continue;
        QList<ChangeRecord::RunTeam> kept = record->run;
        kept.removeIf([&](const ChangeRecord::RunTeam& t) { return t.team == team; });
        keepOnly(path, *record, kept, ops);
    }
}
