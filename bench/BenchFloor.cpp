/*
 * Turns timings into Google Benchmark counters and prints a summary table after the console
 * output. reportFloor sets cpu_ms, floor_ms, x_floor and the floor label on a benchmark's state;
 * InTurn::report passes it the medians of its per-iteration samples. FloorSummary gathers every
 * plain iteration run that carries x_floor, grouped by run name in first-seen order. On Finalize
 * it prints each item's median times, median ratio and, with repetitions, the ratio's range, then
 * the reasons registered through explainFloor for the floors that appeared.
 */
#include "BenchFloor.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

// Nanoseconds per run become milliseconds: an item at 3e6 ns and a floor at 1.5e6 ns give cpu_ms
// 3, floor_ms 1.5 and x_floor 2.
void reportFloor(benchmark::State& st, const char* floor, double itemNsPerRun, double floorNsPerRun) {
    st.counters["cpu_ms"] = itemNsPerRun / 1e6;
    st.counters["floor_ms"] = floorNsPerRun / 1e6;
    // A floor that took no measurable time gives a ratio of 0 rather than a division by zero.
    st.counters["x_floor"] = floorNsPerRun > 0 ? itemNsPerRun / floorNsPerRun : 0;
    st.SetLabel(std::string("floor: ") + floor);
}

namespace {

std::map<std::string, std::string>& floorReasons() {
    // A function-local static is built on first use, so explainFloor works whenever it is called,
    // even before main.
    static std::map<std::string, std::string> reasons;
    return reasons;
}

} // namespace

void explainFloor(const char* floor, const char* why) {
    // A second explanation for the same floor replaces the first.
    floorReasons()[floor] = why;
}

namespace {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    // An odd count takes the middle value and an even count averages the two middle values:
    // {1,3,5,7} gives mid 2 and (3+5)/2 = 4.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

void InTurn::report(benchmark::State& st, const char* floor) const {
    reportFloor(st, floor, median(m_item), median(m_floor));
}

namespace {

// A time in milliseconds with three significant digits or more.
std::string ms(double value) {
    // The precision falls as the value grows: 123.4 prints "123", 12.34 "12.3", 1.234 "1.23",
    // 0.01234 "0.0123".
    char text[32];
    std::snprintf(text, sizeof text,
                  value >= 100  ? "%.0f"
                  : value >= 10 ? "%.1f"
                  : value >= 1  ? "%.2f"
                                : "%.4f",
                  value);
    return text;
}

std::string ratio(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

void FloorSummary::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Only single iterations count, not the aggregate rows of repetitions or failed runs. Runs
        // without x_floor, such as floors run as items of their own, are left out.
        if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
        const auto x = run.counters.find("x_floor");
        if (x == run.counters.end()) continue;
        const std::string name = run.run_name.str();
        // A name is added to m_order only the first time it appears, so repetitions collect under
        // one entry and the table keeps the run order.
        auto [it, added] = m_items.try_emplace(name);
        if (added) m_order.push_back(name);
        Item& item = it->second;
        // The label is stripped of the "floor: " prefix that reportFloor adds (sizeof counts the
        // terminating NUL, hence the minus one); min keeps substr in range for a shorter label.
        item.floor = run.report_label.substr(std::min(run.report_label.size(), sizeof("floor: ") - 1));
        item.itemMs.push_back(run.counters.at("cpu_ms"));
        item.floorMs.push_back(run.counters.at("floor_ms"));
        item.ratio.push_back(x->second);
    }
}

void FloorSummary::Finalize() {
    ConsoleReporter::Finalize();
    if (m_order.empty()) return;
    std::ostream& out = GetOutputStream();
    // The starting widths are those of the headings "item" and "floor".
    size_t nameWidth = 4, floorWidth = 5;
    for (const std::string& name : m_order) {
        nameWidth = std::max(nameWidth, name.size());
        floorWidth = std::max(floorWidth, m_items[name].floor.size());
    }
    const auto pad = [](std::string text, size_t width) {
        // Pads on the right and never shortens a longer text.
        text.resize(std::max(width, text.size()), ' ');
        return text;
    };
    const auto left = [](const std::string& text, size_t width) {
        // Aligns to the right and never shortens a longer text.
        return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    out << "\nEach item beside its floor (with repetitions, the median of each column over them):\n"
           "  ms     CPU time of one run of the item or the floor, in the benchmark's process (a first\n"
           "         opening's in the fresh process it was timed in); the cpu_ms and floor_ms above\n"
           "  ratio  the item's ms over its floor's (x_floor above)\n"
           "  range  the lowest and the highest ratio of the repetitions\n"
           "Above, Time is the wall time of an iteration and CPU the CPU time of the benchmark's\n"
           "process or thread; a first opening (manual_time) shows the fresh process's CPU time in\n"
           "both.\n";
    out << pad("item", nameWidth) << "  " << left("ms", 10) << "  " << pad("floor", floorWidth) << "  "
        << left("ms", 10) << "  " << left("ratio", 7) << "  range\n";
    for (const std::string& name : m_order) {
        const Item& item = m_items[name];
        // ratio is never empty here, because an entry always gets a value in the same call that
        // adds it.
        const auto [low, high] = std::minmax_element(item.ratio.begin(), item.ratio.end());
        out << pad(name, nameWidth) << "  " << left(ms(median(item.itemMs)), 10) << "  "
            << pad(item.floor, floorWidth) << "  " << left(ms(median(item.floorMs)), 10) << "  "
            << left(ratio(median(item.ratio)), 7) << "  "
            << (item.ratio.size() > 1 ? ratio(*low) + "-" + ratio(*high) : std::string()) << '\n';
    }
    // The map drops a floor shared by several items and sorts the reasons by floor name.
    std::map<std::string, std::string> told;
    for (const std::string& name : m_order)
        if (const auto why = floorReasons().find(m_items[name].floor); why != floorReasons().end())
            told.insert(*why);
    if (told.empty()) return;
    out << "Why each floor is the plain job of its items:\n";
    for (const auto& [floor, why] : told)
        out << "  " << floor << ": " << why << '\n';
}
