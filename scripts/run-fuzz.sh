#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a while each, starting from the
# committed corpus, and prints each target's run count. Inputs that break a check are
# kept in BUILD/fuzz-findings/; new inputs worth keeping grow BUILD/fuzz-corpus/ (the
# committed corpus under tests/fuzz/corpus/ is never written).
#   scripts/run-fuzz.sh BUILD SECONDS
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:-60}
# The targets fuzz.cmake lists, so that a new one is never left out here.
read -ra targets <<<"$(sed -n '/^set(PUCKBOOK_FUZZ_TARGETS/,/)/p' tests/fuzz/fuzz.cmake |
    sed 's/set(PUCKBOOK_FUZZ_TARGETS//; s/)//' | tr '\n' ' ')"

symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

mkdir -p "$build/fuzz-findings"
summary=()
failed=0
for t in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$t
  mkdir -p "$corpus"
  args=(-max_total_time="$seconds" -print_final_stats=1 -max_len=16384
        -artifact_prefix="$build/fuzz-findings/$t-")
  [ -f "tests/fuzz/dict/$t.dict" ] && args+=(-dict="tests/fuzz/dict/$t.dict")
  log=$build/fuzz-findings/$t.log
  echo "== fuzz_$t for ${seconds}s"
  "$build/fuzz_$t" "${args[@]}" "$corpus" "tests/fuzz/corpus/$t" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $status -ne 0 ]; then
    failed=1
    summary+=("fuzz_$t: FINDING after ${runs:-?} runs (see $log)")
    grep -m1 -E "ERROR|fuzz check failed|runtime error" "$log"
  else
    summary+=("fuzz_$t: ${runs:-?} runs in ${seconds}s, no finding")
  fi
done
echo
printf '%s\n' "${summary[@]}"
exit $failed
