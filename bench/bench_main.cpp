#include "BenchFloor.h"
#include "BenchTeam.h"
#include "FirstOpening.h"
#include "HandTimed.h"
#include "IdleCaret.h"

#include <QApplication>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <unistd.h>

namespace {

QtMessageHandler platformHandler = nullptr;

// The offscreen platform warns at every window raised or sized that it cannot, and each
// process started for a first opening warns of a session without a runtime folder; the
// output goes without those lines.
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    platformHandler(type, context, message);
}

// The outputs as the benchmark's own options ask for them: the display's format and the
// console's options, and the format of the file of --benchmark_out when one is asked for.
struct Outputs {
    std::string display = "console";
    benchmark::ConsoleReporter::OutputOptions options = benchmark::ConsoleReporter::OO_None;
    std::string file; // the file's format; empty without a file
};
Outputs outputsOf(int argc, char** argv) {
    Outputs outputs;
    bool color = isatty(STDOUT_FILENO), tabular = false, toFile = false;
    std::string fileFormat = "json";
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const QByteArray value = argument.mid(argument.indexOf('=') + 1);
        const bool yes = value == "true" || value == "yes" || value == "1" || value == "always";
        if (argument.startsWith("--benchmark_format=")) outputs.display = value.toStdString();
        if (argument.startsWith("--benchmark_color=")) color = yes || (value == "auto" && color);
        if (argument.startsWith("--benchmark_counters_tabular=")) tabular = yes;
        if (argument.startsWith("--benchmark_out=")) toFile = !value.isEmpty();
        if (argument.startsWith("--benchmark_out_format=")) fileFormat = value.toStdString();
    }
    int options = benchmark::ConsoleReporter::OO_None;
    if (color) options |= benchmark::ConsoleReporter::OO_Color;
    if (tabular) options |= benchmark::ConsoleReporter::OO_Tabular;
    outputs.options = benchmark::ConsoleReporter::OutputOptions(options);
    if (toFile) outputs.file = fileFormat;
    return outputs;
}

// The reporter of a format, the console's ending with the summary; none for a format the
// benchmark does not know (it says so itself).
std::unique_ptr<benchmark::BenchmarkReporter> reporterOf(const std::string& format,
                                                         benchmark::ConsoleReporter::OutputOptions options) {
    std::unique_ptr<benchmark::BenchmarkReporter> reporter;
    if (format == "console") reporter = std::make_unique<FloorSummary>(options);
    if (format == "json") reporter = std::make_unique<benchmark::JSONReporter>();
    if (format == "csv") {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        reporter = std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
    }
    if (!reporter) return nullptr;
    return std::make_unique<HandTimed>(std::move(reporter));
}

} // namespace

// One benchmark program for every subsystem. Some benchmarks paint, print or fill
// widgets, so a QApplication exists (offscreen unless a display is asked for).
//
// `puckbook_bench --write-team FOLDER GAMES [OPPONENTS]` writes the benchmarks' team of
// that many games (against 12 opponents, or as many as given) into FOLDER instead, for
// timing the real program on it by hand;
// `puckbook_bench --load-peak FOLDER` loads that team and prints the memory the load took
// at its peak, in bytes (the team load's benchmark starts it for a clean heap), and
// `--save-peak FOLDER` the memory its statistics save took at its peak, the loaded tables
// included, then what of it the save itself took; `--first-open SCREEN FOLDER [WIDGETS]`
// prints the CPU time of a first opening (FirstOpening.h).
// `puckbook_bench --idle-caret program|mdi|plain` sits idle with a blinking caret, in the
// program's Team Manager or in a bare QLineEdit (IdleCaret.h), until it is ended; start it
// with QT_QPA_PLATFORM=xcb to measure it on a display (scripts/idle-cpu.sh).
// The benchmarks' console output ends with every item beside its floor; the items timed
// by hand show their own CPU time in every format (HandTimed.h).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platformHandler = qInstallMessageHandler(withoutPlatformNotes);
    QApplication app(argc, argv);
    if ((argc == 4 || argc == 5) && qstrcmp(argv[1], "--write-team") == 0) {
        const int games = QByteArray(argv[3]).toInt();
        const int opponents = argc == 5 ? QByteArray(argv[4]).toInt() : BenchTeam::MostOpponents;
        if (games < 1 || games > 32767 || opponents < 1 || opponents > BenchTeam::MostOpponents) {
            QTextStream(stderr) << "GAMES must be 1 to 32767, OPPONENTS 1 to " << BenchTeam::MostOpponents
                                << '\n';
            return 2;
        }
        const qint64 bytes = BenchTeam::write(QString::fromLocal8Bit(argv[2]), games, true, opponents);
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
    if (argc >= 2 && qstrcmp(argv[1], "--first-open") == 0) {
        const QStringList arguments = QCoreApplication::arguments().mid(2);
        return FirstOpening::run(arguments);
    }
    if (argc == 3 && qstrcmp(argv[1], "--idle-caret") == 0)
        return IdleCaret::run(QString::fromLatin1(argv[2]));
    const Outputs outputs = outputsOf(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto display = reporterOf(outputs.display, outputs.options);
    const auto file =
        outputs.file.empty() ? nullptr : reporterOf(outputs.file, benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(display.get(), file.get());
    benchmark::Shutdown();
    return 0;
}
