#include "common/recovery/GameDeleteChange.h"

#include "common/files/KnownDigests.h"
#include "common/files/LineupFileName.h"
#include "common/records/GameStatsRecord.h"
#include "common/records/ScheduleRecord.h"
#include "common/recovery/ChangeTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtEndian>

#include <algorithm>

#include <sys/stat.h>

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

// What is said of a record of this team whose files no delete of its game leaves, after
// "but it".
const QString NotOurs = QStringLiteral("does not match this team's files");

// Why the record does not describe this change of this team, read from its names alone;
// empty when it does. Every file is one the delete of its game touches, the schedule among
// them once it is committed; the lineup is only ever removed; with the last entry every
// file goes.
QString problem(const ChangeRecord& record, const QString& folder) {
    const File* schedule = record.file(ScheduleFile);
    // A record begun names no file yet.
    if (record.team != teamOf(folder) || (record.committed && !schedule)) return NotOurs;
    const QString lineup = LineupFileName::fileName(qint16(record.game));
    for (const File& f : record.files) {
        if (f.name == lineup && (!f.before.present || f.after.present)) return NotOurs;
        if (f.name != lineup && f.name != StatsFile && f.name != ScheduleFile) return NotOurs;
        if (schedule && !schedule->after.present && f.after.present) return NotOurs;
        // The statistics go whole only with the last entry.
        if (f.name == StatsFile && !f.after.present && schedule && schedule->after.present) return NotOurs;
    }
    return QString();
}

// The bytes of the plain file at `path`, read once, never through a link or from a pipe;
// their digest is known afterwards (KnownDigests), so that the file's state is told without
// reading it again. Nothing when it is not a plain file or cannot be read.
std::optional<QByteArray> readOnce(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink()) return std::nullopt;
    QFile f(path);
    struct stat before {};
    if (!f.open(QIODevice::ReadOnly) || ::fstat(f.handle(), &before) != 0 || !S_ISREG(before.st_mode))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    KnownDigests::rememberRead(f.handle(), before, Digest::of(bytes));
    return bytes;
}

QList<QByteArray> recordsOf(const QByteArray& schedule) {
    return RecordFile::splitRecords(schedule, ScheduleRecord::Length);
}

qint16 gameOf(const QByteArray& record) {
    return qFromLittleEndian<qint16>(record.constData());
}

// True when `after` holds the entries of `before` less the one entry of `game`, in any
// order (the delete sorts what is left), and ends at a whole entry. A torn end of `before`
// is no entry: the delete kept it aside and leaves it out.
bool scheduleLess(const QByteArray& before, const QByteArray& after, int game) {
    if (after.size() % ScheduleRecord::Length != 0) return false;
    QList<QByteArray> kept;
    int dropped = 0;
    for (const QByteArray& r : recordsOf(before))
        (gameOf(r) == game ? ++dropped : (kept.append(r), 0));
    QList<QByteArray> left = recordsOf(after);
    std::sort(kept.begin(), kept.end());
    std::sort(left.begin(), left.end());
    return dropped == 1 && kept == left;
}

// True when the file at `afterPath` holds the statistics records of `beforePath` less every
// record of `game`, in the order the delete leaves them: each record of the game that goes
// takes, in turn, the last record that stays, so a record before the new end keeps its
// place unless it was the game's. Both files are read once, side by side; their digests
// are known afterwards.
bool statsLess(const QString& beforePath, const QString& afterPath, int game) {
    constexpr int L = GameStatsRecord::Length;
    QFile in(beforePath);
    QFile out(afterPath);
    for (const QString& path : {beforePath, afterPath})
        if (const QFileInfo info(path); !info.isFile() || info.isSymLink()) return false;
    struct stat inStat {
    }, outStat{};
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::ReadOnly) ||
        ::fstat(in.handle(), &inStat) != 0 || ::fstat(out.handle(), &outStat) != 0 ||
        !S_ISREG(inStat.st_mode) || !S_ISREG(outStat.st_mode))
        return false;
    const qint64 n = inStat.st_size / L;
    const qint64 m = outStat.st_size / L;
    if (outStat.st_size % L != 0 || m > n) return false;
    DigestBuilder inDigest;
    DigestBuilder outDigest;
    QList<QByteArray> taken; // the new file's records in the places of the game's, in order
    QList<QByteArray> moved; // the records past the new end that stay, in order
    qint64 games = 0;
    QByteArray a(L, Qt::Uninitialized);
    QByteArray b(L, Qt::Uninitialized);
    for (qint64 i = 0; i < n; ++i) {
        if (in.read(a.data(), L) != L) return false;
        inDigest.add(a);
        const bool ofGame = gameOf(a) == game;
        games += ofGame ? 1 : 0;
        if (i >= m) {
            if (!ofGame) moved.append(a);
            continue;
        }
        if (out.read(b.data(), L) != L) return false;
        outDigest.add(b);
        if (ofGame)
            taken.append(b);
        else if (a != b)
            return false;
    }
    // A torn end of the old file is no record: the delete leaves it out.
    inDigest.add(in.readAll());
    if (games != n - m || taken.size() != moved.size()) return false;
    for (qsizetype j = 0; j < taken.size(); ++j)
        if (taken.at(j) != moved.at(moved.size() - 1 - j)) return false;
    KnownDigests::rememberRead(in.handle(), inStat, inDigest.result());
    KnownDigests::rememberRead(out.handle(), outStat, outDigest.result());
    return true;
}

// The records this run wrote itself, or found to be a delete's own by reading every file
// they name: what their new files hold was made from their old files, and is not read
// again to know it. Kept in memory for the run by their bytes' digest, never written down.
struct KnownOwn {
    QMutex lock;
    QSet<QByteArray> records;
};
KnownOwn& knownOwn() {
    static KnownOwn known;
    return known;
}
bool isKnownOwn(const ChangeRecord& record) {
    KnownOwn& k = knownOwn();
    const QMutexLocker locked(&k.lock);
    return k.records.contains(Digest::of(record.bytes()).hash);
}
void knowOwn(const ChangeRecord& record) {
    KnownOwn& k = knownOwn();
    const QMutexLocker locked(&k.lock);
    k.records.insert(Digest::of(record.bytes()).hash);
}

// What stopped the last try of each team folder's delete in this run, for the coach.
struct Stops {
    QMutex lock;
    QHash<QString, Outcome> byFolder;
};
Stops& stops() {
    static Stops s;
    return s;
}
void rememberStop(const QString& folder, const Outcome& out) {
    Stops& s = stops();
    const QMutexLocker locked(&s.lock);
    if (out.whole())
        s.byFolder.remove(folder);
    else
        s.byFolder.insert(folder, out);
}

using State = File::State;

// What the files of a committed record hold, against what a delete of its game does.
struct Checked {
    enum class Is {
        Fit,     // every file as it was or as the delete leaves it, the new ones made from the old
        NotOurs, // no delete of a game the schedule lists leaves these files
        Neither, // `file` holds neither what it held nor what the delete put there
    } is = Is::Fit;
    QString file;
    QString entry;       // the game's entry as the schedule lists it; empty once it lists it no more
    QList<State> states; // each file's, in the change's order (Fit)
};

// Checks a committed record against the team's files: a delete is finished only while the
// schedule it began from lists its game and its new files are the old ones less that
// game's entry, statistics and lineup. The schedule is read once; the statistics only when
// they are still to be replaced by a record this run did not make or check before.
Checked check(const ChangeRecord& record, const QString& folder) {
    Checked out;
    const bool own = isKnownOwn(record);
    const File& schedule = *record.file(ScheduleFile);
    const File* stats = record.file(StatsFile);
    const QString statsAt = fileIn(folder, StatsFile);
    const QString newStatsAt = fileIn(folder, NewStatsFile);
    // Read before the states are told, which then know their digests.
    const std::optional<QByteArray> listed = readOnce(fileIn(folder, ScheduleFile));
    std::optional<QByteArray> left;
    if (schedule.after.present && !own && !(listed && Digest::of(*listed) == schedule.after))
        left = readOnce(fileIn(folder, NewScheduleFile));
    // The statistics still to be replaced: the old and the new read side by side.
    bool statsFit = true;
    if (stats && stats->after.present && !own && QFileInfo(statsAt).size() == stats->before.size &&
        QFileInfo(newStatsAt).size() == stats->after.size)
        statsFit = stats->before.size != stats->after.size && statsLess(statsAt, newStatsAt, record.game);

    const QList<ScheduleRecord> entries =
        RecordFile::decodeAll<ScheduleRecord>(recordsOf(listed.value_or(QByteArray())));
    const auto at = std::find_if(entries.cbegin(), entries.cend(),
                                 [&record](const ScheduleRecord& r) { return r.GameId == record.game; });
    if (at != entries.cend()) out.entry = entryDescription(*at);

    bool toDo = false;
    for (const File* f : inOrder(record)) {
        QString neither;
        const State state = f->stateAt(fileIn(folder, f->name), fileIn(folder, newFileOf(f->name)), &neither);
        if (state == State::Neither) {
            out.is = Checked::Is::Neither;
            out.file = QFileInfo(neither).fileName();
            return out;
        }
        toDo = toDo || state == State::Old;
        out.states.append(state);
    }
    const bool scheduleDone = schedule.after.isAt(fileIn(folder, ScheduleFile));
    const bool fits =
        scheduleDone
            // The schedule goes in place last: once it has, so has every other file, and
            // the schedule it leaves lists the game no more.
            ? !toDo && at == entries.cend()
            // The schedule it began from lists the game; what it leaves is the rest (none
            // with the last entry), and so are the statistics.
            : at != entries.cend() && statsFit &&
                  (!schedule.after.present ? entries.size() == 1
                                           : own || (left && scheduleLess(*listed, *left, record.game)));
    if (!fits) {
        out.is = Checked::Is::NotOurs;
        return out;
    }
    if (!scheduleDone) knowOwn(record);
    return out;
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

// The entry of game `game` as schedule.dah lists it; empty when it does not.
QString listedEntry(const QString& folder, int game) {
    for (const ScheduleRecord& r : entriesOf(fileIn(folder, ScheduleFile)).value_or(QList<ScheduleRecord>()))
        if (r.GameId == game) return entryDescription(r);
    return QString();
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

// What the team's files hold of game `game`, the entry as the schedule lists it, and, where
// a delete of it is known to have begun (`begun`), what the coach can do.
QString holdingOf(const QString& folder, const QList<ScheduleRecord>& listed, int game, bool begun) {
    const std::optional<qsizetype> stats = statsRecordsOf(fileIn(folder, StatsFile), game);
    if (!stats) return QString();
    const auto entry = std::find_if(listed.cbegin(), listed.cend(),
                                    [game](const ScheduleRecord& r) { return r.GameId == game; });
    const QString parts = (*stats > 0 ? QStringLiteral("its statistics are still there")
                                      : QStringLiteral("it has no statistics now")) +
                          QStringLiteral(", and ") +
                          (isThere(LineupFileName::path(folder + u'/', qint16(game)))
                               ? QStringLiteral("its lineup is still there")
                               : QStringLiteral("it has no lineup now"));
    if (entry != listed.cend())
        return QStringLiteral("The schedule still lists %1; %2.").arg(entryDescription(*entry), parts) +
               (begun ? QStringLiteral(" Delete it again if it should go.") : QString());
    return QStringLiteral("The schedule does not list the game the record names; %1.").arg(parts);
}

// What the team's files hold of the entry being deleted, as the coach reads it in the
// schedule. A record names the game (`game`, 0 when it cannot be read), which `begun` tells
// is a delete's own; else the entry is found as the one entry of schedule.dah that the new
// schedule.dap lacks, which only a delete of it makes. When neither tells it, only that the
// files are whole: no delete is known, so none is to be made again.
QString describe(const QString& folder, int game, bool begun) {
    const std::optional<QList<ScheduleRecord>> listed = entriesOf(fileIn(folder, ScheduleFile));
    QString told;
    if (listed && game != 0) {
        told = holdingOf(folder, *listed, game, begun);
    } else if (const std::optional<QList<ScheduleRecord>> after = entriesOf(fileIn(folder, NewScheduleFile));
               listed && after && after->size() + 1 == listed->size()) {
        QSet<qint16> kept;
        for (const ScheduleRecord& r : *after)
            kept.insert(r.GameId);
        QList<const ScheduleRecord*> missing;
        for (const ScheduleRecord& r : *listed)
            if (!kept.contains(r.GameId)) missing.append(&r);
        if (missing.size() == 1) told = holdingOf(folder, *listed, missing.front()->GameId, true);
    }
    if (told.isEmpty()) told = QStringLiteral("Each of the team's files is whole.");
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
QString asideTold(const QString& path, FileOps& ops) {
    const QString folder = QFileInfo(path).path();
    QStringList made;
    for (const QString& name : {NewStatsFile, NewScheduleFile})
        if (isThere(fileIn(folder, name))) made.append(name);
    const QString aside = ChangeRecord::setAside(path, ops);
    QString told = ChangeTexts::recordSetAside(!aside.isEmpty());
    if (made.size() == 1)
        told += QStringLiteral(" The delete's new file %1 is kept there.").arg(made.front());
    else if (!made.isEmpty())
        told += QStringLiteral(" The delete's new files %1 are kept there.")
                    .arg(made.join(QStringLiteral(" and ")));
    return told;
}

} // namespace gameDelete
} // namespace

QString GameDeleteChange::recordPath(const QString& teamFolder) {
    return gameDelete::fileIn(QDir::cleanPath(teamFolder), RecordName);
}

QString GameDeleteChange::what(const QString& team, const QString& entry) {
    return QStringLiteral("Deleting %1 from the schedule of %2")
        .arg(entry.isEmpty() ? QStringLiteral("a game") : entry, team);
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
    // Its new files were made here from the old ones: they need not be read to know it.
    if (record.committed) gameDelete::knowOwn(record);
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
                out.file = f->name;
                out.could = QStringLiteral("replaced");
                out.reason = r.reason;
                break;
            }
            // The next change of the file (the next delete) knows what it holds.
            KnownDigests::remember(QFile::encodeName(at), f->after);
        } else if (!ops.remove(at) && isThere(at)) {
            out.failure = QStringLiteral("%1 could not be removed").arg(FileResult::shownName(at));
            out.file = f->name;
            out.could = QStringLiteral("removed");
            break;
        }
        changed = true;
        out.done.append(f->name);
    }
    // The new names last through a power cut only once the folder is synced.
    if (changed)
        if (const FileOpResult r = ops.syncFolder(folder); !r && out.whole()) {
            out.failure = QStringLiteral("the folder %1 could not be written to the disk (%2)")
                              .arg(FileResult::shownPath(folder), r.reason);
            out.reason = r.reason;
        }
    rememberStop(folder, out);
    return out;
}

std::optional<GameDeleteChange::Outcome> GameDeleteChange::lastStop(const QString& teamFolder) {
    using namespace gameDelete;
    Stops& s = stops();
    const QMutexLocker locked(&s.lock);
    const auto at = s.byFolder.constFind(QDir::cleanPath(teamFolder));
    if (at == s.byFolder.cend()) return std::nullopt;
    return *at;
}

QString GameDeleteChange::waitingText(const QString& deleting, const QString& teamFolder,
                                      const Outcome& stop) {
    return ChangeTexts::deleteWaiting(deleting, teamFolder, stop.file, stop.could, stop.reason);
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
            QStringLiteral("Its record in %1 could not be removed; Puckbook removes it at the next start.")
                .arg(FileResult::shownPath(folder))};
    if (const FileOpResult r = ops.syncFolder(folder); !r)
        return FileResult{QStringLiteral("The folder %1 could not be written to the disk (%2).")
                              .arg(FileResult::shownPath(folder), r.reason)};
    return {};
}

SettledChange GameDeleteChange::settle(const QString& teamFolder, FileOps& ops) {
    using namespace gameDelete;
    const QString folder = QDir::cleanPath(teamFolder);
    const QString path = recordPath(folder);
    SettledChange settled;
    if (!isThere(path)) return settled;
    settled.how = SettledChange::How::SetAside;
    // A record that cannot be used tells of no delete: it was found, not used, and set aside.
    const auto unusable = [&](const QString& state, const QString& aside, const QString& holding) {
        return ChangeTexts::recordNotUsed(
                   QStringLiteral("deleting a game from the schedule of %1").arg(teamOf(folder)), folder,
                   state, QStringLiteral("nothing was deleted for it")) +
               u' ' + aside + u' ' + holding;
    };
    ChangeRecord::Unusable why;
    std::optional<ChangeRecord> record = ChangeRecord::read(path, ChangeRecord::Kind::GameDelete, &why);
    // A record moved in from another team's folder: said as such, not as one of this team.
    if (record && record->team != teamOf(folder)) {
        why = {ChangeRecord::Unusable::Is::OtherTeam, {}};
        record.reset();
    }
    if (const QString shape = record ? problem(*record, folder) : why.state(); !shape.isEmpty()) {
        settled.told = unusable(shape, asideTold(path, ops), describe(folder, 0, false));
        return settled;
    }
    if (!record->committed) {
        // Nothing of the team was changed yet: only the new files were made.
        for (const QString& name : {NewStatsFile, NewScheduleFile})
            (void)ops.remove(fileIn(folder, name));
        settled.how = SettledChange::How::Undone;
        settled.told =
            QStringLiteral("%1 had not changed any of the team's files yet; it was undone, and they are as "
                           "they were before.")
                .arg(what(record->team, listedEntry(folder, record->game)));
        settled.told += removed(path, ops);
        return settled;
    }
    const Checked checked = check(*record, folder);
    const QString deleting = what(record->team, checked.entry);
    if (checked.is == Checked::Is::NotOurs) {
        settled.told = unusable(NotOurs, asideTold(path, ops), describe(folder, record->game, false));
        return settled;
    }
    if (checked.is == Checked::Is::Neither) {
        const QString holding = describe(folder, record->game, true);
        settled.told =
            QStringLiteral("%1 had not been finished, and it cannot be finished: %2 in %3 holds neither what "
                           "it held before nor what the delete put there. %4 %5")
                .arg(deleting, FileResult::shownName(checked.file), FileResult::shownPath(folder),
                     asideTold(path, ops), holding);
        return settled;
    }
    QStringList done;
    const QList<const File*> files = inOrder(*record);
    for (qsizetype i = 0; i < files.size(); ++i)
        if (checked.states.at(i) == State::New) done.append(files.at(i)->name);
    const Outcome outcome = carryOut(*record, folder, ops, done);
    if (!outcome.whole()) {
        settled.how = SettledChange::How::Waiting;
        ChangeRecord left = *record;
        (void)keepToDo(left, done + outcome.done, folder);
        settled.told = waitingText(deleting, folder, outcome);
        return settled;
    }
    settled.how = SettledChange::How::Finished;
    settled.told = QStringLiteral("%1 has now been finished.").arg(deleting);
    settled.told += removed(path, ops);
    return settled;
}

std::optional<ChangeRecord> GameDeleteChange::waiting(const QString& teamFolder) {
    using namespace gameDelete;
    const QString folder = QDir::cleanPath(teamFolder);
    const QString path = recordPath(folder);
    if (!isThere(path)) return std::nullopt;
    ChangeRecord::Unusable why;
    std::optional<ChangeRecord> record = ChangeRecord::read(path, ChangeRecord::Kind::GameDelete, &why);
    if (!record || !record->committed || !problem(*record, folder).isEmpty()) return std::nullopt;
    const Checked checked = check(*record, folder);
    if (checked.is != Checked::Is::Fit) return std::nullopt;
    record->entry = checked.entry;
    return record;
}
