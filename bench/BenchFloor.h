#pragma once

#include "BenchPlain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Every item of the benchmark program is timed beside its floor, the plain job on the same
// data, in the same run and in CPU time of the process. Each item reports "cpu_ms" (one
// run of the item), "floor_ms" (one run of the floor), "x_floor" (their ratio) and the
// floor's name as its label; the floors also run as items of their own, for their figures.
void reportFloor(benchmark::State& st, const char* floor, double itemNsPerRun, double floorNsPerRun);

// Why `floor` is the plain job of its items, told under the table of items beside their
// floors when one of them ran.
void explainFloor(const char* floor, const char* why);

// Reports the item, whose `itemNs` are the CPU time of the process over all the
// benchmark's iterations, beside its floor run as many times right after.
template <class Job>
void reportFloorRun(benchmark::State& st, const char* floor, double itemNs, const Job& job) {
    const double floorNs = cpuNsOf(st.iterations(), job);
    const double runs = double(std::max<benchmark::IterationCount>(1, st.iterations()));
    reportFloor(st, floor, itemNs / runs, floorNs / runs);
}

// An item and its floor run in turn at every iteration, each timed in CPU time of the
// process, the floor outside the benchmark's own clock; the median of each is reported.
// Jobs that swing with what the system does meanwhile (a write and its sync) are taken as
// the lowest of a few runs at each turn, the item and its floor alike; the benchmark's own
// clock keeps the item's first run only.
class InTurn {
public:
    template <class Job> void item(benchmark::State& st, const Job& job) { item(st, 1, job); }
    template <class Job> void floor(benchmark::State& st, const Job& job) { floor(st, 1, job); }
    // The lowest of `times` runs.
    template <class Job> void item(benchmark::State& st, int times, const Job& job) {
        double lowest = cpuNsOf(1, job);
        st.PauseTiming();
        for (int i = 1; i < times; ++i)
            lowest = std::min(lowest, cpuNsOf(1, job));
        m_item.push_back(lowest);
        st.ResumeTiming();
    }
    // The lowest of `times` runs of a job that changes what it runs on: `reset` puts it
    // back, outside the clock, before each run after the first.
    template <class Job, class Reset>
    void item(benchmark::State& st, int times, const Job& job, const Reset& reset) {
        double lowest = cpuNsOf(1, job);
        st.PauseTiming();
        for (int i = 1; i < times; ++i) {
            reset();
            lowest = std::min(lowest, cpuNsOf(1, job));
        }
        m_item.push_back(lowest);
        st.ResumeTiming();
    }
    template <class Job> void floor(benchmark::State& st, int times, const Job& job) {
        st.PauseTiming();
        double lowest = cpuNsOf(1, job);
        for (int i = 1; i < times; ++i)
            lowest = std::min(lowest, cpuNsOf(1, job));
        m_floor.push_back(lowest);
        st.ResumeTiming();
    }
    // A run timed by the caller, in nanoseconds (a floor that starts a process counts its time too).
    void itemTook(double ns) { m_item.push_back(ns); }
    void floorTook(double ns) { m_floor.push_back(ns); }
    void report(benchmark::State& st, const char* floor) const;

private:
    std::vector<double> m_item, m_floor;
};

// A save and its plain write, each the lowest of this many runs at every turn: one write
// alone swings with what the system does with its pages, and the save with it.
constexpr int SaveRuns = 3;

// The console output, then a table of every item beside its floor with the ratio: with
// repetitions, the median of each and the range of the ratio.
class FloorSummary : public benchmark::ConsoleReporter {
public:
    explicit FloorSummary(OutputOptions options) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Item {
        std::string floor;
        std::vector<double> itemMs, floorMs, ratio;
    };
    std::vector<std::string> m_order;
    std::map<std::string, Item> m_items;
};
