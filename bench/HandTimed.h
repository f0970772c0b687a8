#pragma once

#include <benchmark/benchmark.h>

#include <memory>

// The items timed by hand (UseManualTime) are the first openings, whose work runs in a
// fresh process: the time each iteration sets is that process's CPU time, while the
// benchmark's own CPU clock would show the parent waiting for it. This reporter hands the
// runs on to another with the CPU time of such an item (and of its aggregates) set to the
// time it set by hand, so that its "Time" and "CPU" columns both show the item's own CPU
// time.
class HandTimed : public benchmark::BenchmarkReporter {
public:
    explicit HandTimed(std::unique_ptr<benchmark::BenchmarkReporter> reporter)
        : m_reporter(std::move(reporter)) {}
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override { m_reporter->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_reporter;
};
