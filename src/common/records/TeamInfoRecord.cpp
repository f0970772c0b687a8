/*
 * Checks at compile time that the field widths sum to 810.
 */
#include "common/records/TeamInfoRecord.h"

static_assert(2 + 50 * 5 + 14 + 50 + 14 + 50 + 14 + 50 + 14 + 2 + 50 * 3 + 50 * 4 == TeamInfoRecord::Length);
