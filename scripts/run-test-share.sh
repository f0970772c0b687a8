#!/usr/bin/env bash
# Runs one share of a Qt Test program, so that ctest runs the shares of a long program
# side by side (puckbook_test's SHARES in CMakeLists.txt).
#   run-test-share.sh PROGRAM SHARE SHARES [FUNCTION...]
# The program's cases (each function, each data row of it, as -datatags lists them) are
# dealt out in their order, one to each share in turn, so that the long campaigns that
# stand side by side in a file land in different shares. The FUNCTIONs named run whole in
# every share, with PUCKBOOK_TEST_SHARE=SHARE/SHARES: each checks its own part of its
# cases (tests/support/DamagedBytes.cpp). Together the shares run every case once.
set -euo pipefail
program=$1 share=$2 shares=$3
shift 3
inEvery=" $* "
# A program that cannot list its cases fails here rather than passing with none run.
listed=$("$program" -datatags) || {
    echo "$program -datatags failed: its cases cannot be shared out"
    exit 1
}
mapfile -t rows <<<"$listed"
cases=("$@")
n=0
for row in "${rows[@]}"; do
    read -r _ function tag <<<"$row"
    [[ $inEvery == *" $function "* ]] && continue
    if ((n % shares == share - 1)); then
        cases+=("$function${tag:+:$tag}")
    fi
    n=$((n + 1))
done
if ((${#cases[@]} == 0)); then
    echo "no case of $program falls to share $share of $shares"
    exit 0
fi
export PUCKBOOK_TEST_SHARE=$share/$shares
exec "$program" "${cases[@]}"
