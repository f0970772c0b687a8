#include "common/ScheduleRecord.h"

namespace {
constexpr int kSum = 2 + 2 + 40 + 2 + 40 + 2 + 2 + 10 + 10 + 40 + 2 + 2 + 200 + 2 + 2 + 25 + 2 + 2 + 6;
static_assert(kSum == ScheduleRecord::Length);
} // namespace
