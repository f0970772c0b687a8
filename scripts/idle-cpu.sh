#!/usr/bin/env bash
# What an idle process with a blinking caret costs, side by side with its floors:
#
#   scripts/idle-cpu.sh [-s SECONDS] [-r ROUNDS] [-b BUILD] ITEM...
#
# An ITEM is VARIANT@DISPLAY, which starts `puckbook_bench --idle-caret VARIANT` on that X
# display (program: the Team Manager with the caret in Team Name; mdi: a bare QLineEdit in
# an MDI child; plain: a bare QLineEdit in a window), or NAME=PID, a process started by
# hand (the real program, the caret clicked into a box). Give each process an X display
# (an Xvfb) of its own: only the window that has the keyboard focus blinks its caret.
# After a settling pause, each of ROUNDS rounds of SECONDS seconds (3 of 60 by default)
# prints every process's CPU time (utime + stime of /proc/PID/stat) in ms per second,
# all read over the same seconds. The processes it started are ended at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60 rounds=3 build=build
while getopts s:r:b: opt; do
    case $opt in
    s) seconds=$OPTARG ;;
    r) rounds=$OPTARG ;;
    b) build=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ $# -gt 0 ]] || { sed -n '2,14s/^# \{0,1\}//p' "$0" >&2; exit 2; }

names=() pids=() started=()
cleanup() { for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
for item in "$@"; do
    if [[ $item == *@* ]]; then
        bench=$build/puckbook_bench
        [[ -x $bench ]] || { echo "$bench is missing: make build" >&2; exit 2; }
        DISPLAY=${item#*@} QT_QPA_PLATFORM=xcb "$bench" --idle-caret "${item%@*}" &
        started+=($!) names+=("${item%@*}") pids+=($!)
    elif [[ $item == *=* ]]; then
        names+=("${item%%=*}") pids+=("${item#*=}")
    else
        echo "$item: VARIANT@DISPLAY or NAME=PID" >&2
        exit 2
    fi
done
sleep 10 # the windows shown and painted, the team loaded

tick=$(getconf CLK_TCK)
cpuTicks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

printf '%-8s' round
printf '%12s' "${names[@]}"
printf '   (CPU ms per second over %s s)\n' "$seconds"
for ((round = 1; round <= rounds; ++round)); do
    before=()
    for pid in "${pids[@]}"; do before+=("$(cpuTicks "$pid")"); done
    sleep "$seconds"
    printf '%-8s' "$round"
    for i in "${!pids[@]}"; do
        after=$(cpuTicks "${pids[$i]}")
        printf '%12s' "$(awk -v d=$((after - before[i])) -v t="$tick" -v s="$seconds" \
            'BEGIN { printf "%.2f", d * 1000 / t / s }')"
    done
    printf '\n'
done
