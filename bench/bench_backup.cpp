// Backing up and restoring a full team (the six team files and 300 lineup files) beside
// what the system's own copy takes for the same files: `cp -r` of the team folder and one
// syncfs, in the same run. The ratio is what matters: the backup writes each file under a
// temporary name, checks its size and renames it, then syncs once; the restore copies
// into a staging folder, checks, moves the old set aside and the new one in.
#include "backup/BackupCopy.h"
#include "backup/RestoreCopy.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct FullTeamFolder {
    QTemporaryDir dir;
    QString team, target, plain;
    QStringList files;

    FullTeamFolder() {
        team = dir.filePath("program/Eagles");
        target = dir.filePath("Backups/Eagles");
        plain = dir.filePath("Plain/Eagles");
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
        write("schedule.dah", 300 * 393);
        write("stats.dah", 300 * 4142);
        write("fields.dah", 50 * 50);
        for (int game = 1; game <= 300; ++game)
            write(u' ' + QString::number(game) + QStringLiteral(".dah"), 6 * 3447);
    }
};

FullTeamFolder& folder() {
    static FullTeamFolder f;
    return f;
}

void BM_BackupFullTeam(benchmark::State& s) {
    FullTeamFolder& f = folder();
    for (auto _ : s) {
        const BackupCopy::Result r = BackupCopy::copyTeam(SystemFileOps::instance(), f.team, f.target);
        if (!r.ok) s.SkipWithError(qPrintable(r.reason));
    }
    s.counters["files"] = double(f.files.size());
}

void BM_RestoreFullTeam(benchmark::State& s) {
    FullTeamFolder& f = folder();
    BackupCopy::copyTeam(SystemFileOps::instance(), f.team, f.target);
    const QString program = f.dir.filePath("program");
    const QString backups = f.dir.filePath("Backups");
    const QDateTime at(QDate(2026, 3, 15), QTime(10, 30));
    for (auto _ : s) {
        {
            RestoreCopy run(SystemFileOps::instance(), program, backups, at);
            const RestoreCopy::Outcome o = run.restoreTeam(QStringLiteral("Eagles"));
            if (o.kind != RestoreCopy::Outcome::Restored) s.SkipWithError(qPrintable(o.reason));
        }
        // The safety copies would pile up; clearing them is not part of a restore.
        s.PauseTiming();
        QDir(program + QStringLiteral("/BACKUP")).removeRecursively();
        s.ResumeTiming();
    }
    s.counters["files"] = double(f.files.size());
}

void BM_CpAndSyncfsFullTeam(benchmark::State& s) {
    FullTeamFolder& f = folder();
    const QString& copy = f.plain;
    for (auto _ : s) {
        // cp -r copies into an existing folder's subfolder: the old copy goes first, as the
        // backup replaces its files.
        s.PauseTiming();
        QDir(copy).removeRecursively();
        s.ResumeTiming();
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), f.team, copy}) != 0)
            s.SkipWithError("cp -r failed");
        const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || ::syncfs(fd) != 0) s.SkipWithError("syncfs failed");
        if (fd >= 0) ::close(fd);
    }
    s.counters["files"] = double(f.files.size());
}

} // namespace

BENCHMARK(BM_BackupFullTeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreFullTeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpAndSyncfsFullTeam)->Unit(benchmark::kMillisecond);
