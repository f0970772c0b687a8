/*
 * Checks at compile time that the field widths add up to the record length.
 */
#include "common/ScheduleRecord.h"

static_assert(2 + 2 + 40 + 2 + 40 + 2 + 2 + 10 + 10 + 40 + 2 + 2 + 200 + 2 + 2 + 25 + 2 + 2 + 6 ==
              ScheduleRecord::Length);
