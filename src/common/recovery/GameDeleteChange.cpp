#include "common/recovery/GameDeleteChange.h"

#include "common/GameStatsRecord.h"
#include "common/LineupFileName.h"
#include "common/ScheduleRecord.h"
#include "common/recovery/KnownDigests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <algorithm>

namespace {
namespace gameDelete {

using File = ChangeRecord::File;
using namespace GameDeleteChange;

QString fileIn(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}

QString teamOf(const QString& folder) {
    return QFileInfo(folder).fileName();
}

// The new file that takes the place of `name`; empty for a file that is only removed.
QString newFileOf(const QString& name) {
    if (name == StatsFile) return NewStatsFile;
    if (name == ScheduleFile) return NewScheduleFile;
    return QString();
}

// The files of the record in the order the change puts them in place: the statistics, the
// lineup, the schedule last, so that the entry stays listed until everything else is done.
QList<const File*> inOrder(const ChangeRecord& record) {
    QList<const File*> files;
    for (const QString& name : {StatsFile, LineupFileName::fileName(qint16(record.game)), ScheduleFile})
        if (const File* f = record.file(name)) files.append(f);
    return files;
}

// Why the record does not describe this change of this team, read from its names alone;
// empty when it does. Every file is one the delete of its game touches, the schedule among
// them once it is committed; the lineup is only ever removed; with the last entry every
// file goes.
QString problem(const ChangeRecord& record, const QString& folder) {
    const QString notOurs = QStringLiteral("does not match this team's files");
    const File* schedule = record.file(ScheduleFile);
    // A record begun names no file yet.
    if (record.team != teamOf(folder) || (record.committed && !schedule)) return notOurs;
    const QString lineup = LineupFileName::fileName(qint16(record.game));
    for (const File& f : record.files) {
        if (f.name == lineup && (!f.before.present || f.after.present)) return notOurs;
        if (f.name != lineup && f.name != StatsFile && f.name != ScheduleFile) return notOurs;
        if (schedule && !schedule->after.present && f.after.present) return notOurs;
    }
    return QString();
}

// The bytes of a plain file that holds exactly `digest`; nothing otherwise.
std::optional<QByteArray> bytesHolding(const QString& path, const Digest& digest) {
    // A plain file of the digest's size is read once, never through a link or from a pipe.
    const QFileInfo info(path);
    if (!digest.present || !info.isFile() || info.isSymLink() || info.size() != digest.size)
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = f.readAll();
    if (Digest::of(bytes) != digest) return std::nullopt;
    return bytes;
}

bool lists(const QByteArray& schedule, int game) {
    for (qsizetype at = 0; at + ScheduleRecord::Length <= schedule.size(); at += ScheduleRecord::Length)
        if (qFromLittleEndian<qint16>(schedule.constData() + at) == game) return true;
    return false;
}

// True when the schedule the change leaves (the new one, where it is now) still lists its
// game: a delete never removes what an entry still listed owns. A schedule the change
// leaves that is nowhere is found by the check of the files, which stops the change.
bool leavesItsGameListed(const ChangeRecord& record, const QString& folder) {
    const File* schedule = record.file(ScheduleFile);
    if (!schedule) return false;
    if (!schedule->after.present) {
        // The last entry's delete: the schedule it removes lists that game alone.
        const std::optional<QByteArray> before = bytesHolding(fileIn(folder, ScheduleFile), schedule->before);
        return before && (before->size() / ScheduleRecord::Length != 1 || !lists(*before, record.game));
    }
    for (const QString& name : {ScheduleFile, NewScheduleFile})
        if (const std::optional<QByteArray> bytes = bytesHolding(fileIn(folder, name), schedule->after))
            return lists(*bytes, record.game);
    return false;
}

// Where a file of the change stands now.
enum class State { Done, ToDo, Neither };
struct Found {
    State state = State::Done;
    QString name; // Neither: the file whose bytes are neither
};
Found stateOf(const File& f, const QString& folder) {
    const QString at = fileIn(folder, f.name);
    if (f.after.isAt(at)) return {State::Done, {}};
    if (!f.before.isAt(at)) return {State::Neither, f.name};
    if (!f.after.present) return {State::ToDo, {}};
    const QString made = newFileOf(f.name);
    return f.after.isAt(fileIn(folder, made)) ? Found{State::ToDo, {}} : Found{State::Neither, made};
}

// The entries of a schedule file; nothing when it is not a plain file or ends inside a record.
std::optional<QList<ScheduleRecord>> entriesOf(const QString& path) {
    const QFileInfo info(path);
    QFile f(path);
    if (!info.isFile() || info.isSymLink() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (bytes.size() % ScheduleRecord::Length != 0) return std::nullopt;
    return RecordFile::decodeAll<ScheduleRecord>(RecordFile::splitRecords(bytes, ScheduleRecord::Length));
}

// The statistics records of a game in stats.dah, by their game numbers alone; none when the
// file is missing, nothing when it cannot be read.
std::optional<qsizetype> statsRecordsOf(const QString& path, int game) {
    if (!isThere(path)) return 0;
    const QFileInfo info(path);
    QFile f(path);
    if (!info.isFile() || info.isSymLink() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    qsizetype count = 0;
    QByteArray record(GameStatsRecord::Length, Qt::Uninitialized);
    while (f.read(record.data(), record.size()) == record.size())
        if (qFromLittleEndian<qint16>(record.constData()) == game) ++count;
    return count;
}

// What the team's files hold of the entry `entry` (game `game`), and what the coach can do.
QString holdingOf(const QString& folder, const QList<ScheduleRecord>& listed, int game,
                  const QString& entry) {
    const std::optional<qsizetype> stats = statsRecordsOf(fileIn(folder, StatsFile), game);
    if (!stats) return QString();
    const bool isListed = std::any_of(listed.cbegin(), listed.cend(),
                                      [game](const ScheduleRecord& r) { return r.GameId == game; });
    const QString parts = (*stats > 0 ? QStringLiteral("its statistics are still there")
                                      : QStringLiteral("it has no statistics now")) +
                          QStringLiteral(", and ") +
                          (isThere(LineupFileName::path(folder + u'/', qint16(game)))
                               ? QStringLiteral("its lineup is still there")
                               : QStringLiteral("it has no lineup now"));
    if (isListed)
        return QStringLiteral("The schedule still lists %1; %2. Delete it again if it should go.")
            .arg(entry, parts);
    return QStringLiteral("The schedule no longer lists %1; %2.").arg(entry, parts);
}

// What the team's files hold of the entry being deleted, as the coach reads it. A record
// that can be trusted names the game; else it is found as the one entry of schedule.dah
// that the new schedule.dap lacks. When neither tells it, what to check.
QString describe(const QString& folder, const ChangeRecord* record) {
    const std::optional<QList<ScheduleRecord>> listed = entriesOf(fileIn(folder, ScheduleFile));
    QString told;
    if (listed && record) {
        told = holdingOf(folder, *listed, record->game, record->entry);
    } else if (const std::optional<QList<ScheduleRecord>> after = entriesOf(fileIn(folder, NewScheduleFile));
               listed && after && after->size() + 1 == listed->size()) {
        QSet<qint16> kept;
        for (const ScheduleRecord& r : *after)
            kept.insert(r.GameId);
        QList<const ScheduleRecord*> missing;
        for (const ScheduleRecord& r : *listed)
            if (!kept.contains(r.GameId)) missing.append(&r);
        if (missing.size() == 1)
            told = holdingOf(folder, *listed, missing.front()->GameId, entryDescription(*missing.front()));
    }
    if (told.isEmpty())
        told = QStringLiteral(
            "Each of the team's files is whole, but the entry being deleted may still be listed with its "
            "statistics or its lineup gone: look at the schedule, and delete the entry again if it should "
            "go.");
    return told;
}

// Removes the record of a change undone or finished; what the coach is told when it stays.
QString removed(const QString& path, FileOps& ops) {
    if (ChangeRecord::remove(path, ops)) return QString();
    return QStringLiteral(" Its record in %1 could not be removed; Puckbook removes it at the next start.")
        .arg(FileResult::shownPath(QFileInfo(path).path()));
}

// Moves the record out of the way, the team's files left as they are, the delete's new
// files among them; what the coach is told of it.
QString setAside(const QString& path, FileOps& ops) {
    const QString folder = QFileInfo(path).path();
    QStringList made;
    for (const QString& name : {NewStatsFile, NewScheduleFile})
        if (isThere(fileIn(folder, name))) made.append(name);
    const QString aside = ChangeRecord::setAside(path, ops);
    QString told =
        aside.isEmpty()
            ? QStringLiteral("The record could not be set aside, and the team's files were left as "
                             "they are.")
            : QStringLiteral("The record was set aside, and the team's files were left as "
                             "they are.");
    if (made.size() == 1)
        told += QStringLiteral(" The delete's new file %1 is kept there.").arg(made.front());
    else if (!made.isEmpty())
        told += QStringLiteral(" The delete's new files %1 are kept there.")
                    .arg(made.join(QStringLiteral(" and ")));
    return told;
}

// The state of a record that cannot be read, after "its record in <folder>".
QString recordState(const QString& why) {
    // "it is damaged" as "is damaged"; a reason of the system as it is.
    return why.startsWith(QStringLiteral("it ")) ? why.mid(3) : QStringLiteral("cannot be read: ") + why;
}

} // namespace gameDelete
} // namespace

QString GameDeleteChange::recordPath(const QString& teamFolder) {
    return gameDelete::fileIn(QDir::cleanPath(teamFolder), RecordName);
}

QString GameDeleteChange::what(const ChangeRecord& record) {
    return QStringLiteral("Deleting %1 from the schedule of %2").arg(record.entry, record.team);
}

ChangeRecord GameDeleteChange::begun(const QString& teamFolder, qint16 game, const QString& entry) {
    ChangeRecord record;
    record.kind = ChangeRecord::Kind::GameDelete;
    record.team = gameDelete::teamOf(QDir::cleanPath(teamFolder));
    record.game = game;
    record.entry = entry;
    return record;
}

FileResult GameDeleteChange::write(const ChangeRecord& record, const QString& teamFolder) {
    return record.write(recordPath(teamFolder));
}

GameDeleteChange::Outcome GameDeleteChange::carryOut(const ChangeRecord& record, const QString& teamFolder,
                                                     FileOps& ops, const QStringList& skip) {
    using namespace gameDelete;
    const QString folder = QDir::cleanPath(teamFolder);
    Outcome out;
    bool changed = false;
    for (const File* f : inOrder(record)) {
        if (skip.contains(f->name)) continue;
        const QString at = fileIn(folder, f->name);
        if (f->after.present) {
            if (const FileOpResult r = ops.move(fileIn(folder, newFileOf(f->name)), at); !r) {
                out.failure =
                    QStringLiteral("%1 could not be replaced (%2)").arg(FileResult::shownName(at), r.reason);
                break;
            }
            // The next change of the file (the next delete) knows what it holds.
            KnownDigests::remember(QFile::encodeName(at), f->after);
        } else if (!ops.remove(at) && isThere(at)) {
            out.failure = QStringLiteral("%1 could not be removed").arg(FileResult::shownName(at));
            break;
        }
        changed = true;
        out.done.append(f->name);
    }
    // The new names last through a power cut only once the folder is synced.
    if (changed)
        if (const FileOpResult r = ops.syncFolder(folder); !r && out.whole())
            out.failure = QStringLiteral("the folder %1 could not be written to the disk (%2)")
                              .arg(FileResult::shownPath(folder), r.reason);
    return out;
}

FileResult GameDeleteChange::keepToDo(ChangeRecord& record, const QStringList& done,
                                      const QString& teamFolder) {
    record.files.removeIf(
        [&done](const ChangeRecord::File& f) { return f.name != ScheduleFile && done.contains(f.name); });
    return write(record, teamFolder);
}

QString GameDeleteChange::firstToDo(const ChangeRecord& record, const QString& teamFolder) {
    using namespace gameDelete;
    const QString folder = QDir::cleanPath(teamFolder);
    for (const File* f : inOrder(record))
        if (!f->after.isAt(fileIn(folder, f->name))) return f->name;
    return QString();
}

void GameDeleteChange::undo(const ChangeRecord& record, const QString& teamFolder, FileOps& ops) {
    using namespace gameDelete;
    const QString folder = QDir::cleanPath(teamFolder);
    const QString path = recordPath(folder);
    // A committed record left behind would have the next start finish the change over new
    // files that are gone.
    if (record.committed) {
        ChangeRecord notYet = record;
        notYet.committed = false;
        if (!write(notYet, folder)) (void)ChangeRecord::remove(path, ops);
    }
    for (const QString& name : {NewStatsFile, NewScheduleFile})
        (void)ops.remove(fileIn(folder, name));
    (void)ChangeRecord::remove(path, ops);
}

FileResult GameDeleteChange::end(const QString& teamFolder, FileOps& ops) {
    using namespace gameDelete;
    const QString folder = QDir::cleanPath(teamFolder);
    const QString path = recordPath(folder);
    if (!ops.remove(path) && isThere(path))
        return FileResult{
            QStringLiteral("its record in %1 could not be removed").arg(FileResult::shownPath(folder))};
    if (const FileOpResult r = ops.syncFolder(folder); !r)
        return FileResult{QStringLiteral("the folder %1 could not be written to the disk (%2)")
                              .arg(FileResult::shownPath(folder), r.reason)};
    return {};
}

GameDeleteChange::Settled GameDeleteChange::settle(const QString& teamFolder, FileOps& ops) {
    using namespace gameDelete;
    const QString folder = QDir::cleanPath(teamFolder);
    const QString path = recordPath(folder);
    Settled settled;
    if (!isThere(path)) return settled;
    settled.how = Settled::How::SetAside;
    const QString unusable =
        QStringLiteral("A delete in the schedule of %1 had not been finished, but its record in %2 %3, so "
                       "what the delete had done cannot be told from it. %4 %5")
            .arg(teamOf(folder), FileResult::shownPath(folder));
    QString why;
    const std::optional<ChangeRecord> record = ChangeRecord::read(path, ChangeRecord::Kind::GameDelete, &why);
    if (!record) {
        settled.told = unusable.arg(recordState(why), setAside(path, ops), describe(folder, nullptr));
        return settled;
    }
    const QString shape = problem(*record, folder);
    if (!shape.isEmpty()) {
        settled.told = unusable.arg(shape, setAside(path, ops), describe(folder, nullptr));
        return settled;
    }
    if (!record->committed) {
        // Nothing of the team was changed yet: only the new files were made.
        for (const QString& name : {NewStatsFile, NewScheduleFile})
            (void)ops.remove(fileIn(folder, name));
        settled.how = Settled::How::Undone;
        settled.told =
            QStringLiteral("%1 had not changed any of the team's files yet; it was undone, and they are as "
                           "they were before.")
                .arg(what(*record));
        settled.told += removed(path, ops);
        return settled;
    }
    if (leavesItsGameListed(*record, folder)) {
        settled.told = unusable.arg(QStringLiteral("does not match this team's files"), setAside(path, ops),
                                    describe(folder, &*record));
        return settled;
    }
    QStringList done;
    for (const File* f : inOrder(*record)) {
        const Found found = stateOf(*f, folder);
        if (found.state == State::Done) done.append(f->name);
        if (found.state != State::Neither) continue;
        const QString holding = describe(folder, &*record);
        settled.told =
            QStringLiteral("%1 had not been finished, and it cannot be finished: %2 in %3 holds neither what "
                           "it held before nor what the delete put there. %4 %5")
                .arg(what(*record), FileResult::shownName(found.name), FileResult::shownPath(folder),
                     setAside(path, ops), holding);
        return settled;
    }
    const Outcome outcome = carryOut(*record, folder, ops, done);
    if (!outcome.whole()) {
        settled.how = Settled::How::Waiting;
        ChangeRecord left = *record;
        (void)keepToDo(left, done + outcome.done, folder);
        settled.told =
            QStringLiteral("%1 could not be finished now: %2. Close any program that may be using the "
                           "team's files and make sure the disk is not full: Puckbook tries again before "
                           "the team's schedule, statistics or lineups are next saved, and at the next "
                           "start.")
                .arg(what(*record), outcome.failure);
        return settled;
    }
    settled.how = Settled::How::Finished;
    settled.told = QStringLiteral("%1 has now been finished.").arg(what(*record));
    settled.told += removed(path, ops);
    return settled;
}

std::optional<ChangeRecord> GameDeleteChange::waiting(const QString& teamFolder) {
    using namespace gameDelete;
    const QString folder = QDir::cleanPath(teamFolder);
    const QString path = recordPath(folder);
    if (!isThere(path)) return std::nullopt;
    QString why;
    std::optional<ChangeRecord> record = ChangeRecord::read(path, ChangeRecord::Kind::GameDelete, &why);
    if (!record || !record->committed || !problem(*record, folder).isEmpty() ||
        leavesItsGameListed(*record, folder))
        return std::nullopt;
    for (const File* f : inOrder(*record))
        if (stateOf(*f, folder).state == State::Neither) return std::nullopt;
    return record;
}
