/*
 * Checks at compile time that the field widths add up to the record length.
 */
#include "common/TeamInfoRecord.h"

namespace {
constexpr int kSum = 2 + 50 * 5 + 14 + 50 + 14 + 50 + 14 + 50 + 14 + 2 + 50 * 3 + 50 * 4;
static_assert(kSum == TeamInfoRecord::Length);
} // namespace
