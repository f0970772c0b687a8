// Backing up and restoring a full team (the six team files and a lineup file per game, at
// 300 and 4,096 games) beside what the system's own copy takes for the same files, in turn
// at every iteration (the median of each), in CPU time of the process and of `cp`: on the
// volume of the system's temporary folder, and again on a FUSE volume (bindfs) mounted over
// a folder of it. The ratio is what matters: the backup digests what each name holds,
// leaves an earlier copy that holds the file's bytes as it is, writes each other file under
// a temporary name with the digest of its bytes taken as they go, checks its size, writes
// its record and renames each copy over its name, then syncs; over a backup of the team as
// it is and over one of every file changed since, on a volume with hard links and on one
// without (FAT). The restore writes its record (the
// digest of every file it replaces, one read of each unless known), copies into a staging
// folder taking each copy's digest as it goes, keeps the old set by hard links and renames
// the new one in.
#include "BenchFloor.h"
#include "BenchPlain.h"
#include "backup/BackupCopy.h"
#include "backup/RestoreCopy.h"
#include "common/files/KnownDigests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct FullTeamFolder {
    QTemporaryDir dir;
    QString team, target, plain;
    QStringList files;
    int games = 0;

    // In a new folder under `under`, or in the system's temporary folder when it is empty.
    FullTeamFolder(int games, const QString& under)
        : dir(under.isEmpty() ? QDir::tempPath() + QStringLiteral("/puckbook_bench-XXXXXX")
                              : under + QStringLiteral("/team-XXXXXX")) {
        team = dir.filePath("program/Eagles");
        target = dir.filePath("Backups/Eagles");
        plain = dir.filePath("Plain");
        this->games = games;
        QDir().mkpath(target);
        QDir().mkpath(plain);
        files = writeTeam(team, 'a');
    }

    // The team as it is after a week of the coach's work that changed every file: the same
    // names and sizes, other bytes; written the first time it is asked for.
    const QString& changedTeam() {
        if (m_changed.isEmpty()) {
            m_changed = dir.filePath("changed/Eagles");
            writeTeam(m_changed, 'A');
        }
        return m_changed;
    }

private:
    QString m_changed;

    // The six team files and a lineup file per game, each of one byte from `first` on.
    QStringList writeTeam(const QString& folder, char first) const {
        QDir().mkpath(folder);
        QStringList names;
        const auto write = [&](const QString& name, qsizetype size) {
            QFile f(folder + u'/' + name);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(size, char(first + names.size() % 26)));
            names.append(name);
        };
        write("admin.dah", 810);
        write("teammem.dah", 25 * 708);
        write("playercnt.dah", 4);
        write("schedule.dah", games * 393);
        write("stats.dah", games * 4142);
        write("fields.dah", 50 * 50);
        for (int game = 1; game <= games; ++game)
            write(u' ' + QString::number(game) + QStringLiteral(".dah"), 6 * 3447);
        return names;
    }
};

enum class Volume { Local, Fuse };

// A volume of the benchmark's folders, with each number of games' team in a folder of its
// own: the volume of the system's temporary folder, or a FUSE volume that passes each call
// on to a folder of it (bindfs), mounted while the program runs.
class Place {
public:
    explicit Place(Volume volume) {
        if (volume == Volume::Local) return;
        if (!m_under.isValid()) {
            m_failure = "no temporary folder to mount a FUSE volume over";
            return;
        }
        m_mounted = m_under.filePath(QStringLiteral("mounted"));
        const QString from = m_under.filePath(QStringLiteral("under"));
        QDir().mkpath(from);
        QDir().mkpath(m_mounted);
        QProcess bindfs;
        bindfs.setProcessChannelMode(QProcess::MergedChannels);
        bindfs.start(QStringLiteral("bindfs"), {from, m_mounted});
        const bool ran = bindfs.waitForFinished(30000);
        if (!ran || bindfs.exitStatus() != QProcess::NormalExit || bindfs.exitCode() != 0) {
            const QByteArray said = bindfs.readAll().trimmed();
            m_failure = "no FUSE volume could be mounted, the items on one are skipped (bindfs: " +
                        (said.isEmpty() ? bindfs.errorString().toStdString() : said.toStdString()) +
                        "; install bindfs, and give the system /dev/fuse)";
            m_mounted.clear();
        }
    }
    ~Place() {
        m_folders.clear();
        if (!m_mounted.isEmpty())
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), m_mounted});
    }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    // Why the volume cannot be had; empty when it can.
    const std::string& failure() const { return m_failure; }

    FullTeamFolder& folder(int games) {
        std::unique_ptr<FullTeamFolder>& f = m_folders[games];
        if (!f) f = std::make_unique<FullTeamFolder>(games, m_mounted);
        return *f;
    }

private:
    QTemporaryDir m_under;
    QString m_mounted;
    std::string m_failure;
    std::map<int, std::unique_ptr<FullTeamFolder>> m_folders;
};

Place& place(Volume volume) {
    if (volume == Volume::Local) {
        static Place local(Volume::Local);
        return local;
    }
    static Place fuse(Volume::Fuse);
    return fuse;
}

// The team of the item's games on its volume; null, with the item skipped, where there is
// no such volume.
FullTeamFolder* folder(benchmark::State& s, Volume volume) {
    Place& p = place(volume);
    if (!p.failure().empty()) {
        s.SkipWithError(p.failure().c_str());
        return nullptr;
    }
    return &p.folder(int(s.range(0)));
}

// CPU time of the process and of its children ended so far, in nanoseconds.
qint64 withChildrenCpuNs() {
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto ns = [](const timeval& t) { return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000; };
    return processCpuNs() + ns(children.ru_utime) + ns(children.ru_stime);
}

bool syncfs(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::syncfs(fd) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

bool cp(const QString& from, const QString& to) {
    return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-rT"), from, to}) == 0;
}

// The floors: the team folder copied with `cp -r`, then one syncfs.
const char* const OverEarlierCopy = "cp -r over the earlier copy and syncfs";
const char* const IntoEmptyFolder = "cp -r into an empty folder and syncfs";

// `cp -r` of the team folder `from` over its earlier copy, made once outside the clock, as
// a backup replaces the earlier backup in its folder: cp writes over the earlier copy's
// files (truncating them, which frees their blocks in the same call). False when it failed.
bool cpOverEarlierCopy(const FullTeamFolder& f, const QString& from, qint64& spentNs) {
    const QString copy = f.plain + QStringLiteral("/Eagles");
    if (!QFileInfo::exists(copy) && !cp(from, copy)) return false;
    const qint64 start = withChildrenCpuNs();
    const bool ok = cp(from, copy) && syncfs(f.plain);
    spentNs += withChildrenCpuNs() - start;
    return ok;
}

// `cp -r` of the team folder into an empty folder, as a restore's plain job is a copy of
// the backup into a new folder: the restore frees nothing while it runs (it keeps what it
// replaces by hard links), so its floor frees nothing either. The earlier copy goes, and
// what its removal left is written out, outside the clock. False when it failed.
bool cpIntoEmptyFolder(const FullTeamFolder& f, const QString& from, qint64& spentNs) {
    const QString copy = f.plain + QStringLiteral("/Restored");
    if (!QDir(copy).removeRecursively() || !QDir().mkpath(copy) || !syncfs(f.plain)) return false;
    const qint64 start = withChildrenCpuNs();
    const bool ok = cp(from, copy) && syncfs(f.plain);
    spentNs += withChildrenCpuNs() - start;
    return ok;
}

using FloorJob = bool (*)(const FullTeamFolder&, const QString& from, qint64&);

// Runs the floor after the item's run of this iteration, outside the benchmark's clock, on
// the team folder the item copied (the team's own when none is given): each meets the
// volume as the other left it (the files the turn before freed, the pages it wrote).
// False, with the item stopped, when the floor failed.
bool floorInTurn(benchmark::State& s, InTurn& turns, FloorJob job, const FullTeamFolder& f,
                 const QString& from = QString()) {
    s.PauseTiming();
    qint64 floorNs = 0;
    const bool ok = job(f, from.isEmpty() ? f.team : from, floorNs);
    if (ok)
        turns.floorTook(double(floorNs));
    else
        s.SkipWithError("cp -r or syncfs failed");
    s.ResumeTiming();
    return ok;
}

// The file operations of a volume without hard links or lasting inodes (a FAT stick).
class WithoutHardLinks : public SystemFileOps {
public:
    FileOpResult link(const QString&, const QString&) override {
        FileOpResult r = FileOpResult::failure(QStringLiteral("Operation not permitted"));
        r.unsupported = true;
        return r;
    }
};

// As a coach backs up again and again into one folder: every timed backup replaces an
// earlier one, made here outside the clock when there is none yet. The first backup of a
// run reads the earlier backup's files to tell what they hold; a later one knows them from
// the backup before it (KnownDigests), unless `firstInRun` has them forgotten first. The
// team is as the earlier backup holds it, so that only its files are read; with
// `changed`, every file of it has changed since, and every copy is written (the team
// backed up in turn as it is and as it is changed).
void backUpFullTeam(benchmark::State& s, Volume volume, FileOps& ops, bool firstInRun, bool changed = false) {
    FullTeamFolder* f = folder(s, volume);
    if (!f) return;
    const QString records = f->dir.filePath("program/BACKUP");
    const QString teams[2] = {f->team, changed ? f->changedTeam() : f->team};
    BackupCopy::copyTeam(ops, teams[1], f->target, records);
    InTurn turns;
    for (int turn = 0; auto _ : s) {
        const QString& team = teams[turn++ % 2];
        if (firstInRun) KnownDigests::forgetAll();
        const qint64 start = processCpuNs();
        const BackupCopy::Result r = BackupCopy::copyTeam(ops, team, f->target, records);
        turns.itemTook(double(processCpuNs() - start));
        if (!r.ok) s.SkipWithError(qPrintable(r.reason));
        if (!r.ok || !floorInTurn(s, turns, cpOverEarlierCopy, *f, team)) break;
    }
    turns.report(s, OverEarlierCopy);
    s.counters["files"] = double(f->files.size());
}

void BM_BackupFullTeam(benchmark::State& s, Volume volume) {
    backUpFullTeam(s, volume, SystemFileOps::instance(), false);
}

void BM_BackupFullTeamFirstInRun(benchmark::State& s, Volume volume) {
    backUpFullTeam(s, volume, SystemFileOps::instance(), true);
}

void BM_BackupChangedTeam(benchmark::State& s, Volume volume) {
    backUpFullTeam(s, volume, SystemFileOps::instance(), false, true);
}

void BM_BackupChangedTeamFirstInRun(benchmark::State& s, Volume volume) {
    backUpFullTeam(s, volume, SystemFileOps::instance(), true, true);
}

void BM_BackupFullTeamWithoutHardLinks(benchmark::State& s, Volume volume) {
    WithoutHardLinks ops;
    backUpFullTeam(s, volume, ops, false);
}

void BM_BackupFullTeamWithoutHardLinksFirstInRun(benchmark::State& s, Volume volume) {
    WithoutHardLinks ops;
    backUpFullTeam(s, volume, ops, true);
}

// As a coach restores the team again: every timed restore replaces the team's files, which
// the restore before put there. It reads them to tell what they hold unless it knows them
// from the restore before (KnownDigests); with `firstInRun`, as the first restore of a run,
// it does not.
void restoreFullTeam(benchmark::State& s, Volume volume, bool firstInRun) {
    FullTeamFolder* f = folder(s, volume);
    if (!f) return;
    BackupCopy::copyTeam(SystemFileOps::instance(), f->team, f->target, f->dir.filePath("program/BACKUP"));
    const QString program = f->dir.filePath("program");
    const QString backups = f->dir.filePath("Backups");
    const QDateTime at(QDate(2026, 3, 15), QTime(10, 30));
    InTurn turns;
    for (auto _ : s) {
        if (firstInRun) KnownDigests::forgetAll();
        const qint64 start = processCpuNs();
        bool restored = false;
        {
            RestoreCopy run(SystemFileOps::instance(), program, backups, at);
            const RestoreCopy::Outcome o = run.restoreTeam(QStringLiteral("Eagles"));
            restored = o.kind == RestoreCopy::Outcome::Restored;
            if (!restored) s.SkipWithError(qPrintable(o.reason));
        }
        turns.itemTook(double(processCpuNs() - start));
        // The safety copies would pile up; clearing them, and writing that out, is not part
        // of a restore. The floor's copy goes as well before its turn.
        s.PauseTiming();
        QDir(program + QStringLiteral("/BACKUP")).removeRecursively();
        syncfs(program);
        s.ResumeTiming();
        if (!restored || !floorInTurn(s, turns, cpIntoEmptyFolder, *f)) break;
    }
    turns.report(s, IntoEmptyFolder);
    s.counters["files"] = double(f->files.size());
}

void BM_RestoreFullTeam(benchmark::State& s, Volume volume) {
    restoreFullTeam(s, volume, false);
}

void BM_RestoreFullTeamFirstInRun(benchmark::State& s, Volume volume) {
    restoreFullTeam(s, volume, true);
}

// A floor as an item of its own, for its figures.
void floorItem(benchmark::State& s, Volume volume, FloorJob job) {
    FullTeamFolder* f = folder(s, volume);
    if (!f) return;
    qint64 spent = 0;
    for (auto _ : s)
        if (!job(*f, f->team, spent)) s.SkipWithError("cp -r or syncfs failed");
    s.counters["cpu_ms"] =
        double(spent) / double(std::max<benchmark::IterationCount>(1, s.iterations())) / 1e6;
    s.counters["files"] = double(f->files.size());
}

void BM_CpOverEarlierCopyFullTeam(benchmark::State& s, Volume volume) {
    floorItem(s, volume, cpOverEarlierCopy);
}

void BM_CpIntoEmptyFolderFullTeam(benchmark::State& s, Volume volume) {
    floorItem(s, volume, cpIntoEmptyFolder);
}

// Each item on both volumes, those on the FUSE volume named so.
const bool registered = [] {
    explainFloor(OverEarlierCopy, "a backup replaces the earlier backup in its folder, as cp writes over the "
                                  "earlier copy's files");
    explainFloor(IntoEmptyFolder,
                 "a restore is a copy of the backup into the team's folder; it frees nothing "
                 "while it runs (what it replaces it keeps by hard links), as a copy into a "
                 "new folder frees nothing");
    using Item = void (*)(benchmark::State&, Volume);
    const std::pair<const char*, Item> items[] = {
        {"BM_BackupFullTeam", BM_BackupFullTeam},
        {"BM_BackupFullTeamFirstInRun", BM_BackupFullTeamFirstInRun},
        {"BM_BackupChangedTeam", BM_BackupChangedTeam},
        {"BM_BackupChangedTeamFirstInRun", BM_BackupChangedTeamFirstInRun},
        {"BM_BackupFullTeamWithoutHardLinks", BM_BackupFullTeamWithoutHardLinks},
        {"BM_BackupFullTeamWithoutHardLinksFirstInRun", BM_BackupFullTeamWithoutHardLinksFirstInRun},
        {"BM_RestoreFullTeam", BM_RestoreFullTeam},
        {"BM_RestoreFullTeamFirstInRun", BM_RestoreFullTeamFirstInRun},
        {"BM_CpOverEarlierCopyFullTeam", BM_CpOverEarlierCopyFullTeam},
        {"BM_CpIntoEmptyFolderFullTeam", BM_CpIntoEmptyFolderFullTeam},
    };
    for (const Volume volume : {Volume::Local, Volume::Fuse})
        for (const auto& [name, item] : items)
            benchmark::RegisterBenchmark(
                (std::string(name) + (volume == Volume::Fuse ? "OnFuse" : "")).c_str(), item, volume)
                ->Arg(300)
                ->Arg(4096)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
