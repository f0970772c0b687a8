/*
 * Prints the failed fuzz check with its file and line, then aborts.
 */
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

void fuzzFailed(const char* check, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", check, file, line);
    std::fflush(stderr);
    std::abort();
}
