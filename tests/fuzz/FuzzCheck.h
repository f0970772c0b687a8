#pragma once

#include <QByteArray>

// The contract of a fuzz target: fuzzOne() takes any bytes and checks what must hold
// for them. A broken check aborts, so that libFuzzer keeps the input and the plain
// runner names it. The same target source builds against either runner.
void fuzzOne(const QByteArray& input);

[[noreturn]] void fuzzFailed(const char* check, const char* file, int line);

#define FUZZ_CHECK(condition) ((condition) ? void() : fuzzFailed(#condition, __FILE__, __LINE__))
