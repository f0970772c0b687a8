#include <QApplication>

#include <benchmark/benchmark.h>

// One benchmark program for every subsystem. Some benchmarks paint, print or fill
// widgets, so a QApplication exists (offscreen unless a display is asked for).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
