#pragma once

#include <QtGlobal>

#include <ctime>

// CPU time of the calling thread, for tests that bound the work at the largest sizes the
// record files allow: unlike the wall clock it does not grow when the machine is busy.
inline qint64 threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
inline qint64 threadCpuMs() {
    return threadCpuUs() / 1000;
}

// An address or thread sanitizer slows every memory access and holds freed memory back,
// so bounds on time ratios and on the resident size hold for ordinary builds only.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool SanitizedBuild = true;
#else
inline constexpr bool SanitizedBuild = false;
#endif

// The CPU time a pass over the largest team may take: work that grows faster than the
// games would take many seconds there. A sanitizer's slower memory accesses get three
// times the room.
inline constexpr qint64 LargestTeamPassMs = SanitizedBuild ? 1500 : 500;
