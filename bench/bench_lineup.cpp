// The Lineup Manager with a full bench: choosing a game (its six records read, the board
// and the grid of 25 rows filled) and Save Line, beside a plain read and write of the
// same 20,682 bytes (one read call; one write and one sync, as Save Line syncs).
#include "BenchCheck.h"
#include "BenchFloor.h"
#include "BenchPlain.h"
#include "BenchProgram.h"
#include "app/ProgramContext.h"
#include "common/files/RecordFile.h"
#include "common/seams/Clock.h"
#include "common/seams/Prompter.h"
#include "lineup/FrmLineup.h"
#include "lineup/LineupFile.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct FullBench : BenchContext {
    FrmLineup* form = nullptr;
    QComboBox* games = nullptr;
    QString lineupPath;

    FullBench() {
        ctx.paths.ensureFolders();
        TeamState& s = ctx.state;
        s.dataFolder = dir.path() + u'/';
        for (int i = 0; i < 25; ++i) {
            PlayerRecord p;
            p.FirstName.set(QStringLiteral("First%1").arg(i));
            p.LastName.set(QStringLiteral("Last%1").arg(i, 2, 10, QChar(u'0')));
            p.SweaterNumber.set(QString::number(i + 1));
            p.PlayerId = qint16(i + 1);
            s.playerRecords.append(p);
        }
        ScheduleRecord g;
        g.GameId = 7;
        g.GameType = ScheduleRecord::Game;
        g.GameDate.setDate(QDate(2026, 1, 10));
        g.Opponent.set(QStringLiteral("Hawks"));
        s.scheduleRecords.append(g);
        // Six lines, every player placed somewhere on each.
        QList<LineRecord> lines;
        for (int n = 1; n <= 6; ++n) {
            LineRecord r;
            r.GameId = 7;
            r.LineNumber = qint16(n);
            for (int j = 1; j <= 25; ++j) {
                r.PlayerIds[j] = qint16(j);
                r.BenchPos[j].set(j <= 6 ? QStringList{"Ce", "RW", "LW", "RD", "LD", "Go"}[j - 1]
                                         : QString());
            }
            lines.append(r);
        }
        lineupPath = LineupFileName::path(s.dataFolder, 7);
        mustSucceed(LineupFile::write(lineupPath, lines));
        form = qobject_cast<FrmLineup*>(ctx.registry.open(WindowName::frmLineup));
        games = form->findChild<QComboBox*>(QStringLiteral("Combo1"));
        choose();
    }
    void choose() {
        games->setCurrentIndex(0);
        emit games->activated(0);
    }
};

FullBench& bench() {
    static std::unique_ptr<FullBench> b;
    if (!b) {
        b = std::make_unique<FullBench>();
        // The window goes before the application does.
        qAddPostRoutine([] { b.reset(); });
    }
    return *b;
}

void BM_LineupChooseGame(benchmark::State& s) {
    const qint64 start = processCpuNs();
    for (auto _ : s)
        bench().choose();
    reportFloorRun(s, "plain read", double(processCpuNs() - start),
                   [] { benchmark::DoNotOptimize(plainRead(bench().lineupPath)); });
}

void BM_LineupSaveLine(benchmark::State& s) {
    QPushButton* save = bench().form->findChild<QPushButton*>(QStringLiteral("Command2"));
    const QByteArray bytes = plainRead(bench().lineupPath);
    const QString plain = bench().lineupPath + QStringLiteral(".plain");
    plainWrite(plain, bytes); // the file the plain writes replace
    InTurn turns;
    for (auto _ : s) {
        turns.item(s, SaveRuns, [save] { save->click(); });
        turns.floor(s, SaveRuns, [&] { plainWrite(plain, bytes); });
    }
    turns.report(s, "plain write, lowest of 3");
}

void BM_LineupPlainRead(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(plainRead(bench().lineupPath));
}

void BM_LineupPlainWrite(benchmark::State& s) {
    const QByteArray bytes = plainRead(bench().lineupPath);
    const QString path = bench().lineupPath + QStringLiteral(".plain");
    plainWrite(path, bytes); // the file each write replaces
    for (auto _ : s)
        plainWrite(path, bytes);
}

} // namespace

BENCHMARK(BM_LineupChooseGame)->MeasureProcessCPUTime();
BENCHMARK(BM_LineupPlainRead)->MeasureProcessCPUTime();
BENCHMARK(BM_LineupSaveLine)->MeasureProcessCPUTime();
BENCHMARK(BM_LineupPlainWrite)->MeasureProcessCPUTime();
