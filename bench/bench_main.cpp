#include "BenchTeam.h"
#include "IdleCaret.h"

#include <QApplication>
#include <QTextStream>

#include <benchmark/benchmark.h>

// One benchmark program for every subsystem. Some benchmarks paint, print or fill
// widgets, so a QApplication exists (offscreen unless a display is asked for).
//
// `puckbook_bench --write-team FOLDER GAMES` writes the benchmarks' team of that many
// games into FOLDER instead, for timing the real program on it by hand;
// `puckbook_bench --load-peak FOLDER` loads that team and prints the memory the load took
// at its peak, in bytes (the team load's benchmark starts it for a clean heap), and
// `--save-peak FOLDER` the memory its statistics save took at its peak, the loaded tables
// included, then what of it the save itself took.
// `puckbook_bench --idle-caret program|mdi|plain` sits idle with a blinking caret, in the
// program's Team Manager or in a bare QLineEdit (IdleCaret.h), until it is ended; start it
// with QT_QPA_PLATFORM=xcb to measure it on a display (scripts/idle-cpu.sh).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--write-team") == 0) {
        const int games = QByteArray(argv[3]).toInt();
        if (games < 1 || games > 32767) {
            QTextStream(stderr) << "GAMES must be 1 to 32767\n";
            return 2;
        }
        const qint64 bytes = BenchTeam::write(QString::fromLocal8Bit(argv[2]), games);
        QTextStream(stdout) << games << " games, " << bytes << " bytes of team files\n";
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--load-peak") == 0) {
        const qint64 peak = BenchTeam::loadPeakBytes(QString::fromLocal8Bit(argv[2]));
        QTextStream(stdout) << peak << '\n';
        return peak < 0 ? 1 : 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--save-peak") == 0) {
        const BenchTeam::SavePeak peak = BenchTeam::savePeakBytes(QString::fromLocal8Bit(argv[2]));
        QTextStream(stdout) << peak.withTables << ' ' << peak.ownBytes << '\n';
        return peak.withTables < 0 ? 1 : 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--idle-caret") == 0)
        return IdleCaret::run(QString::fromLatin1(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
