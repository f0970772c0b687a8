#include "common/recovery/TeamDeleteChange.h"

#include "common/files/IniFile.h"
#include "common/files/RecordFile.h"
#include "common/files/TeamFiles.h"
#include "common/files/TeamFolder.h"
#include "common/recovery/ChangeRecord.h"
#include "common/recovery/ChangeTexts.h"
#include "common/recovery/TeamChanges.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
namespace teamDelete {

using Kind = ChangeRecord::Kind;

const QString KeptPrefix = QStringLiteral("delete-");

QString recordOf(const QString& folder) {
    return folder + u'/' + TeamDeleteChange::RecordName;
}

// A team folder as the start finds one: a real folder directly in the program folder, not
// hidden (a deleted team's folder on its way out is), not BACKUP.
bool isTeamFolder(const QString& program, const QFileInfo& folder) {
    const QString team = folder.fileName();
    return !folder.isSymLink() && folder.isDir() && QDir::cleanPath(folder.path()) == program &&
           !team.startsWith(u'.') && team != TeamFolder::BackupFolder;
}

QString teamsIniOf(const QString& program) {
    return program + QStringLiteral("/Teams.ini");
}

// True when Teams.ini names the team of the folder `name` as the start finds it: that
// name, else the folder whose name differs from it only in case.
bool namedForStart(const QString& program, const QString& name) {
    const QString stored =
        GetIniValue(teamsIniOf(program), QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"));
    return stored != kIniMissing && TeamFolder::match(TeamFolder::subfolders(program),
                                                      TeamFolder::nameFromStoredValue(stored)) == name;
}

// The team's files as a delete names them: the data files of the one set (TeamFiles). A
// link, a pipe or a hidden name is no file of the team's: it stays, and keeps the folder.
QFileInfoList filesADeleteNames(const QString& folder) {
    QFileInfoList files = TeamFiles::listed(folder);
    files.removeIf([](const QFileInfo& f) { return !TeamFiles::isData(f.fileName()); });
    return files;
}

// Where a delete finished by a later start keeps what it removes, in the program folder's
// BACKUP: "delete-<stamp>/<team>/", made for the first file it keeps.
class Keeper {
public:
    Keeper(const QString& program, const QString& team)
        : m_backup(program + u'/' + TeamFolder::BackupFolder), m_program(program), m_team(team) {}

    const QString& folder() const { return m_folder; }

    // Keeps `path` as `name` in the kept folder (a second name on the same volume, else a
    // copy written whole), before it is removed.
    FileOpResult keep(const QString& path, const QString& name, FileOps& ops) {
        if (const FileOpResult r = ready(ops); !r) return r;
        const QString kept = m_folder + u'/' + name;
        if (!isThere(kept)) {
            m_kept = true;
            if (const FileOpResult r = ops.keep(path, kept); !r) {
                (void)ops.remove(kept);
                return r;
            }
        }
        return {};
    }

    // Makes the new names last through a power cut.
    void sync(FileOps& ops) const {
        for (const QString& folder : m_made)
            (void)ops.syncFolder(folder);
        if (m_kept) (void)ops.syncFolder(m_folder);
    }

private:
    // The kept folder made once; a failure is the answer for every file after it.
    FileOpResult ready(FileOps& ops) {
        if (!m_folder.isEmpty()) return {};
        if (!m_failed.ok) return m_failed;
        m_failed = make(ops);
        return m_failed;
    }
    FileOpResult make(FileOps& ops) {
        const QFileInfo backup(m_backup);
        if (backup.isSymLink() || (backup.exists() && !backup.isDir()))
            return FileOpResult::failure(
                QStringLiteral("%1 is not a folder").arg(FileResult::shownPath(m_backup)));
        if (!backup.exists()) {
            if (const FileOpResult r = ops.makeFolder(m_backup); !r) return r;
            m_made.append(m_program);
        }
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString run = m_backup + u'/' + TeamDeleteChange::keptName(stamp);
        for (int k = 2; isThere(run); ++k)
            run = m_backup + u'/' + TeamDeleteChange::keptName(stamp + u'-' + QString::number(k));
        if (const FileOpResult r = ops.makeFolder(run); !r) return r;
        m_made.append(m_backup);
        if (const FileOpResult r = ops.makeFolder(run + u'/' + m_team); !r) return r;
        m_made.append(run);
        m_folder = run + u'/' + m_team;
        return {};
    }

    QString m_backup, m_program, m_team, m_folder;
    QStringList m_made;
    bool m_kept = false;
    FileOpResult m_failed;
};

struct Done {
    QStringList removed; // the files the record named that went now
    QStringList left;    // the team's files it leaves: not named, or holding other bytes
    QStringList failed;  // the files it named that could not go
    QString why;         // why they could not be kept first, when that was it
    QString reason;      // the system's reason why the first of them could not be removed
    FileResult cleared;
};

// What the delete does once its record is in place, the same whether Teams > Delete runs
// it or a later start finishes it (`keeper` then keeps what goes): each step may have been
// done already. A file goes only while it holds what the record names; Teams > Delete
// itself read them just now. The record goes once every file it names is gone for good;
// the team's other records go with it only when no file of the team is left.
Done finish(const QString& program, const QString& folder, const ChangeRecord& record, Keeper* keeper,
            FileOps& ops) {
    Done done;
    // What a later start meets may be another computer's team, or the coach's own under
    // the same names: only the bytes the record names go.
    QSet<QString> named;
    QList<bool> goes;
    for (const ChangeRecord::File& f : record.files) {
        named.insert(f.name);
        const QString path = folder + u'/' + f.name;
        const bool there = isThere(path);
        const bool same = there && (!keeper || f.before.isAt(path));
        if (there && !same) done.left.append(f.name);
        goes.append(same);
    }
    for (const QFileInfo& f : filesADeleteNames(folder))
        if (!named.contains(f.fileName())) done.left.append(f.fileName());
    done.left.sort();
    // A team left with files stays the one Teams.ini names.
    if (done.left.isEmpty() && namedForStart(program, QFileInfo(folder).fileName()))
        done.cleared =
            PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), QString(), teamsIniOf(program));
    for (qsizetype i = 0; i < record.files.size(); ++i) {
        if (!goes[i]) continue;
        const QString& name = record.files[i].name;
        const QString path = folder + u'/' + name;
        // A file that cannot go waits, kept or not.
        if (keeper)
            if (const FileOpResult r = keeper->keep(path, name, ops); !r) {
                if (done.why.isEmpty()) done.why = r.reason;
                done.failed.append(name);
                continue;
            }
        if (const FileOpResult r = ops.removeFile(path); !r && isThere(path)) {
            if (done.failed.isEmpty()) done.reason = r.reason;
            done.failed.append(name);
            continue;
        }
        done.removed.append(name);
    }
    if (done.left.isEmpty()) {
        // Records of earlier deletes of the team that could not be used go with it.
        const QDir dir(folder);
        const QString earlier = TeamDeleteChange::RecordName + u'.';
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (name.startsWith(earlier)) (void)ops.remove(dir.filePath(name));
        TeamChanges::dropTeam(program, folder, ops);
    }
    if (!done.failed.isEmpty()) return done;
    (void)ops.syncFolder(folder);
    if (keeper) keeper->sync(ops);
    // A file of the coach's keeps the folder. A folder holding the record alone first goes
    // out of the team's name in one rename, so that no kill leaves an empty team folder.
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QString gone = folder;
    if (QDir(folder).entryList(all) == QStringList{TeamDeleteChange::RecordName}) {
        QString hidden;
        for (int n = 1; hidden.isEmpty() || isThere(hidden); ++n)
            hidden = program + u'/' + TeamDeleteChange::GoneName + QString::number(n);
        if (ops.move(folder, hidden)) {
            (void)ops.syncFolder(program);
            gone = hidden;
        }
    }
    if (!ChangeRecord::remove(recordOf(gone), ops)) return done;
    if (ops.removeFolder(gone) && gone != folder) (void)ops.syncFolder(program);
    return done;
}

// What a delete that waits tells: what stopped it, and when Puckbook tries again.
QString waitsOn(const QString& team, const QString& stop, const QString& advice) {
    return ChangeTexts::waitingUntil(
        QStringLiteral("Deleting the team %1").arg(team), stop, advice,
        QStringLiteral("when the team is next opened or added, and at the next start"));
}

// A delete that waits on team files that could not be removed: the first with the system's
// reason, the others by name.
QString waits(const QString& team, const QString& folder, const Done& done) {
    QStringList others;
    for (const QString& name : done.failed.mid(1))
        others << QStringLiteral("\"%1\"").arg(name);
    return waitsOn(team,
                   ChangeTexts::stopped(folder, done.failed.first(), QStringLiteral("removed"), done.reason) +
                       (others.isEmpty()
                            ? QString()
                            : QStringLiteral(", nor could ") + others.join(QStringLiteral(", "))),
                   ChangeTexts::closePrograms(QStringLiteral("the team's files"), false));
}

// Where the files a later start removed are kept, and, once the delete is over, how the
// coach puts them back (while it waits, the next try would remove them again).
QString keptIn(const QString& folder, const QString& kept, bool over = true) {
    return QStringLiteral("are kept in %1").arg(FileResult::shownPath(kept)) +
           (over ? QStringLiteral("; to put them back, copy them into %1.").arg(FileResult::shownPath(folder))
                 : QStringLiteral("."));
}

// What a start tells of a record it carried out. A delete the coach chose, cut off, leaves
// each file it names holding the bytes it names, or gone, and no other file of the team: the
// record is told as that delete, the files it removed kept and how to put them back, as one
// handed in with the same files is the same to the start. Files it does not name, or that hold
// other bytes, are what no cut-off delete leaves: the record was brought in, and what it did
// is told without a delete.
QString toldOf(const QString& team, const QString& folder, const Done& done, const QString& kept) {
    QString told;
    if (!done.failed.isEmpty() && !done.why.isEmpty())
        told = waitsOn(
            team,
            QStringLiteral("these of its files could not be kept in %1 before they go (%2): %3")
                .arg(FileResult::shownPath(QFileInfo(folder).path() + u'/' + TeamFolder::BackupFolder),
                     done.why, done.failed.join(QStringLiteral(", "))),
            QStringLiteral("Make sure Puckbook may write there and the disk is not full"));
    else if (!done.failed.isEmpty())
        told = waits(team, folder, done) +
               (done.removed.isEmpty()
                    ? QString()
                    : QStringLiteral(" The files it deleted now ") + keptIn(folder, kept, false));
    else if (!done.left.isEmpty()) {
        const QString found =
            ChangeTexts::recordFound(QStringLiteral("deleting the team %1").arg(team), folder);
        const QString left =
            QStringLiteral(" These files of the team there were left as they are, as the record did not name "
                           "them or they hold other bytes than it names: %1.")
                .arg(done.left.join(QStringLiteral(", ")));
        told = done.removed.isEmpty()
                   ? found +
                         QStringLiteral(", but no file there held what it names, so nothing was deleted.") +
                         left + QStringLiteral(" The team %1 stays as it is.").arg(team)
                   : found + QStringLiteral(". The files there that held what it names were deleted, and ") +
                         keptIn(folder, kept) + left +
                         QStringLiteral(" Check the team %1 before you go on with it.").arg(team);
    } else
        told = QStringLiteral("Deleting the team %1 has now been finished.").arg(team) +
               (done.removed.isEmpty() ? QString()
                                       : QStringLiteral(" The files it deleted now ") + keptIn(folder, kept));
    if (!done.cleared)
        told +=
            QStringLiteral(" The active team could not be cleared in Teams.ini: %1.").arg(done.cleared.error);
    return told;
}

} // namespace teamDelete
} // namespace

QString TeamDeleteChange::keptName(const QString& stamp) {
    return teamDelete::KeptPrefix + stamp;
}

TeamDeleteChange::Deleted TeamDeleteChange::run(const QString& programFolder, const QString& teamFolder,
                                                FileOps& ops) {
    using namespace teamDelete;
    const QString program = QDir::cleanPath(programFolder);
    const QString folder = QDir::cleanPath(teamFolder);
    ChangeRecord record;
    record.kind = Kind::TeamDelete;
    record.team = QFileInfo(folder).fileName();
    record.committed = true;
    Deleted deleted;
    // `renamed` is "folder" or "file": what the coach renames.
    const auto refuse = [&deleted](const QString& what, const QString& renamed) {
        deleted.begun = FileResult{
            QStringLiteral("Puckbook cannot keep the name of %1 in the record that finishes the delete when "
                           "Puckbook is stopped midway. Rename the %2 and try again.")
                .arg(what, renamed)};
        return deleted;
    };
    // A record the start could not read back would leave a half team for good.
    ChangeRecord::Unusable why;
    if (!ChangeRecord::parse(record.bytes(), Kind::TeamDelete, &why))
        return refuse(QStringLiteral("its folder %1").arg(FileResult::shownPath(folder)),
                      QStringLiteral("folder"));
    for (const QFileInfo& f : filesADeleteNames(folder)) {
        FileFault unread;
        const std::optional<Digest> digest = Digest::ofFile(f.filePath(), &unread);
        if (!digest) {
            deleted.begun = FileResult{
                QStringLiteral("%1 in %2 could not be read (%3).")
                    .arg(FileResult::shownName(f.fileName()), FileResult::shownPath(folder), unread.said())};
            return deleted;
        }
        record.files.append({f.fileName(), *digest, Digest::none()});
    }
    // With no file of the team's there is nothing a kill could leave half deleted.
    if (!record.files.isEmpty()) {
        if (!ChangeRecord::parse(record.bytes(), Kind::TeamDelete, &why))
            return refuse(QStringLiteral("one of its files in %1").arg(FileResult::shownPath(folder)),
                          QStringLiteral("file"));
        deleted.begun = record.write(recordOf(folder));
        if (!deleted.begun) {
            deleted.begun.error += u'.';
            return deleted;
        }
    }
    const Done done = finish(program, folder, record, nullptr, ops);
    deleted.failed = done.failed;
    if (!done.failed.isEmpty()) deleted.waits = waits(record.team, folder, done);
    deleted.cleared = done.cleared;
    return deleted;
}

SettledChange TeamDeleteChange::settle(const QString& programFolder, const QString& teamFolder,
                                       FileOps& ops) {
    using namespace teamDelete;
    const QString program = QDir::cleanPath(programFolder);
    const QString folder = QDir::cleanPath(teamFolder);
    const QFileInfo info(folder);
    const QString team = info.fileName();
    if (!isTeamFolder(program, info) || !isThere(recordOf(folder))) return {};
    using Is = ChangeRecord::Unusable::Is;
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> record = ChangeRecord::read(recordOf(folder), Kind::TeamDelete, &why);
    const auto removes = [](const ChangeRecord::File& f) {
        return f.after.present || !TeamFiles::isData(f.name);
    };
    std::optional<Is> refused;
    if (record && record->team != team)
        refused = Is::OtherTeam;
    else if (record &&
             (!record->committed || std::any_of(record->files.cbegin(), record->files.cend(), removes)))
        refused = Is::Damaged;
    // The versions before named the team alone, and deleted whatever its folder held.
    else if (record && record->files.isEmpty())
        refused = Is::EarlierVersion;
    if (refused) why = {*refused, {}};
    if (record && !refused) {
        Keeper keeper(program, team);
        const Done done = finish(program, folder, *record, &keeper, ops);
        using How = SettledChange::How;
        const How how = !done.failed.isEmpty() ? How::Waiting
                        : !done.left.isEmpty() ? How::Left
                                               : How::Finished;
        return {how, toldOf(team, folder, done, keeper.folder())};
    }
    // A record that cannot be used tells of no delete to finish, nor to choose again: the team
    // stays as it is, and the record is set aside.
    const QString aside = ChangeRecord::setAside(recordOf(folder), ops);
    return {
        SettledChange::How::SetAside,
        ChangeTexts::recordNotUsed(QStringLiteral("deleting a team"), folder, why.state(),
                                   QStringLiteral("nothing of the team %1 was deleted for it").arg(team)) +
            u' ' + ChangeTexts::recordSetAside(!aside.isEmpty())};
}

bool TeamDeleteChange::waitsIn(const QString& programFolder, const QString& teamFolder) {
    const QString folder = QDir::cleanPath(teamFolder);
    const QFileInfo record(teamDelete::recordOf(folder));
    return teamDelete::isTeamFolder(QDir::cleanPath(programFolder), QFileInfo(folder)) && record.isFile() &&
           !record.isSymLink();
}

bool TeamDeleteChange::teamGone(const SettledChange& settled) {
    return settled.how == SettledChange::How::Finished || settled.how == SettledChange::How::Waiting;
}

bool TeamDeleteChange::changedTeam(const SettledChange& settled) {
    return teamGone(settled) || settled.how == SettledChange::How::Left;
}

void TeamDeleteChange::removeGone(const QString& programFolder, FileOps& ops) {
    const QString program = QDir::cleanPath(programFolder);
    const QFileInfoList folders = QDir(program).entryInfoList(
        {TeamDeleteChange::GoneName + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : folders) {
        if (f.isSymLink()) continue;
        // Only the record, and never what a link it may be names; anything else keeps it.
        const QString record = teamDelete::recordOf(f.filePath());
        if (QFileInfo(record).isFile() && !QFileInfo(record).isSymLink()) (void)ops.remove(record);
        if (ops.removeFolder(f.filePath())) (void)ops.syncFolder(program);
    }
}
