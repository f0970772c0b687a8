// Backing up and restoring a full team (the six team files and a lineup file per game, at
// 300 and 4,096 games) beside what the system's own copy takes for the same files: `cp -r`
// of the team folder and one syncfs, in the same run, in CPU time of the process and of
// `cp`. The ratio is what matters: the backup digests what each name holds, writes each
// file under a temporary name with the digest of its bytes taken as they go, checks its
// size, writes its record and renames each copy over its name, then syncs; on a volume
// with hard links and on one without (FAT). The restore writes its record (the
// digest of every file it replaces, one read of each), copies into a staging folder taking
// each copy's digest as it goes, keeps the old set by hard links and renames the new one in.
#include "BenchFloor.h"
#include "BenchPlain.h"
#include "backup/BackupCopy.h"
#include "backup/RestoreCopy.h"
#include "common/recovery/KnownDigests.h"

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

    explicit FullTeamFolder(int games) {
        team = dir.filePath("program/Eagles");
        target = dir.filePath("Backups/Eagles");
        plain = dir.filePath("Plain");
        QDir().mkpath(team);
        QDir().mkpath(target);
        QDir().mkpath(plain);
        const auto write = [&](const QString& name, qsizetype size) {
            QFile f(team + u'/' + name);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(size, char('a' + files.size() % 26)));
            files.append(name);
        };
        write("admin.dah", 810);
        write("teammem.dah", 25 * 708);
        write("playercnt.dah", 4);
        write("schedule.dah", games * 393);
        write("stats.dah", games * 4142);
        write("fields.dah", 50 * 50);
        for (int game = 1; game <= games; ++game)
            write(u' ' + QString::number(game) + QStringLiteral(".dah"), 6 * 3447);
    }
};

FullTeamFolder& folder(int games) {
    static std::map<int, std::unique_ptr<FullTeamFolder>> folders;
    std::unique_ptr<FullTeamFolder>& f = folders[games];
    if (!f) f = std::make_unique<FullTeamFolder>(games);
    return *f;
}

// CPU time of the process and of its children ended so far, in nanoseconds.
qint64 withChildrenCpuNs() {
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto ns = [](const timeval& t) { return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000; };
    return processCpuNs() + ns(children.ru_utime) + ns(children.ru_stime);
}

// The floor: `cp -r` of the team folder over its earlier copy, and one syncfs. As a
// backup into the team's backup folder replaces the earlier backup there, and a restore
// replaces the team's files, cp writes over the earlier copy's files (truncating them,
// which frees their blocks in the same call), so the floor does the same job plainly.
// False when it failed.
bool cpAndSyncfs(const FullTeamFolder& f, qint64& spentNs) {
    const QString copy = f.plain + QStringLiteral("/Eagles");
    const auto cp = [&] {
        return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-rT"), f.team, copy}) == 0;
    };
    // The earlier copy, made once outside the clock.
    if (!QFileInfo::exists(copy) && !cp()) return false;
    const qint64 start = withChildrenCpuNs();
    bool ok = cp();
    const int fd = ::open(QFile::encodeName(f.plain).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && fd >= 0 && ::syncfs(fd) == 0;
    if (fd >= 0) ::close(fd);
    spentNs += withChildrenCpuNs() - start;
    return ok;
}

// The floor run as many times as the item, reported beside its CPU time.
void besideCp(benchmark::State& s, const FullTeamFolder& f, qint64 itemNs) {
    qint64 floorNs = 0;
    for (benchmark::IterationCount i = 0; i < s.iterations(); ++i)
        if (!cpAndSyncfs(f, floorNs)) return s.SkipWithError("cp -r or syncfs failed");
    const double runs = double(std::max<benchmark::IterationCount>(1, s.iterations()));
    reportFloor(s, "cp -r and syncfs", double(itemNs) / runs, double(floorNs) / runs);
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
// the backup before it (KnownDigests), unless `firstInRun` has them forgotten first.
void backUpFullTeam(benchmark::State& s, FileOps& ops, bool firstInRun) {
    FullTeamFolder& f = folder(int(s.range(0)));
    if (!QFileInfo::exists(f.target + QStringLiteral("/stats.dah")))
        BackupCopy::copyTeam(ops, f.team, f.target, f.dir.filePath("program/BACKUP"));
    qint64 spent = 0;
    for (auto _ : s) {
        if (firstInRun) KnownDigests::forgetAll();
        const qint64 start = processCpuNs();
        const BackupCopy::Result r =
            BackupCopy::copyTeam(ops, f.team, f.target, f.dir.filePath("program/BACKUP"));
        spent += processCpuNs() - start;
        if (!r.ok) s.SkipWithError(qPrintable(r.reason));
    }
    besideCp(s, f, spent);
    s.counters["files"] = double(f.files.size());
}

void BM_BackupFullTeam(benchmark::State& s) {
    backUpFullTeam(s, SystemFileOps::instance(), false);
}

void BM_BackupFullTeamFirstInRun(benchmark::State& s) {
    backUpFullTeam(s, SystemFileOps::instance(), true);
}

void BM_BackupFullTeamWithoutHardLinks(benchmark::State& s) {
    WithoutHardLinks ops;
    backUpFullTeam(s, ops, false);
}

void BM_BackupFullTeamWithoutHardLinksFirstInRun(benchmark::State& s) {
    WithoutHardLinks ops;
    backUpFullTeam(s, ops, true);
}

void BM_RestoreFullTeam(benchmark::State& s) {
    FullTeamFolder& f = folder(int(s.range(0)));
    BackupCopy::copyTeam(SystemFileOps::instance(), f.team, f.target, f.dir.filePath("program/BACKUP"));
    const QString program = f.dir.filePath("program");
    const QString backups = f.dir.filePath("Backups");
    const QDateTime at(QDate(2026, 3, 15), QTime(10, 30));
    qint64 spent = 0;
    for (auto _ : s) {
        const qint64 start = processCpuNs();
        {
            RestoreCopy run(SystemFileOps::instance(), program, backups, at);
            const RestoreCopy::Outcome o = run.restoreTeam(QStringLiteral("Eagles"));
            if (o.kind != RestoreCopy::Outcome::Restored) s.SkipWithError(qPrintable(o.reason));
        }
        spent += processCpuNs() - start;
        // The safety copies would pile up; clearing them is not part of a restore.
        s.PauseTiming();
        QDir(program + QStringLiteral("/BACKUP")).removeRecursively();
        s.ResumeTiming();
    }
    besideCp(s, f, spent);
    s.counters["files"] = double(f.files.size());
}

void BM_CpAndSyncfsFullTeam(benchmark::State& s) {
    FullTeamFolder& f = folder(int(s.range(0)));
    qint64 spent = 0;
    for (auto _ : s)
        if (!cpAndSyncfs(f, spent)) s.SkipWithError("cp -r or syncfs failed");
    s.counters["cpu_ms"] =
        double(spent) / double(std::max<benchmark::IterationCount>(1, s.iterations())) / 1e6;
    s.counters["files"] = double(f.files.size());
}

} // namespace

BENCHMARK(BM_BackupFullTeam)->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupFullTeamFirstInRun)->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupFullTeamWithoutHardLinks)->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupFullTeamWithoutHardLinksFirstInRun)->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreFullTeam)->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpAndSyncfsFullTeam)->Arg(300)->Arg(4096)->Unit(benchmark::kMillisecond);
