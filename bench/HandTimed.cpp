#include "HandTimed.h"

bool HandTimed::ReportContext(const Context& context) {
    // The streams the benchmark gave this reporter (a file with --benchmark_out).
    m_reporter->SetOutputStream(&GetOutputStream());
    m_reporter->SetErrorStream(&GetErrorStream());
    return m_reporter->ReportContext(context);
}

void HandTimed::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> own = runs;
    for (Run& run : own)
        // An aggregate's real time is its statistic over the times set by hand ("Time").
        if (run.run_name.time_type.ends_with("manual_time"))
            run.cpu_accumulated_time = run.real_accumulated_time;
    m_reporter->ReportRuns(own);
}
