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
# prints every process's CPU time in ms per second, all read over the same seconds: the
# run time of its threads (/proc/PID/task/*/schedstat, in nanoseconds). The last line is
# utime + stime of /proc/PID/stat over all the rounds (whole clock ticks: too coarse for
# one round). The processes it started are ended at the end.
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
[[ $# -gt 0 ]] || { sed -n '2,16s/^# \{0,1\}//p' "$0" >&2; exit 2; }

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

# Each thread's run time in ns, one "tid ns" line each.
threadTimes() {
    local stat
    for stat in /proc/"$1"/task/*/schedstat; do
        local tid=${stat%/schedstat}
        echo "${tid##*/} $(cut -d' ' -f1 "$stat" 2>/dev/null || echo 0)"
    done
}
# The run time between two threadTimes lists, in ns: a thread that ended in between
# counts nothing, one that started counts all of its time.
ranBetween() { awk 'NR == FNR { was[$1] = $2; next } { sum += $2 - ($1 in was ? was[$1] : 0) } END { printf "%.0f", sum }' "$1" "$2"; }
cpuTicks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# ms per second of `ns` nanoseconds over `s` seconds.
perSecond() { awk -v ns="$1" -v s="$2" 'BEGIN { printf "%.2f", ns / 1e6 / s }'; }

work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT
printf '%-8s' round
printf '%12s' "${names[@]}"
printf '   (CPU ms per second over %s s)\n' "$seconds"
firstTicks=()
for pid in "${pids[@]}"; do firstTicks+=("$(cpuTicks "$pid")"); done
for ((round = 1; round <= rounds; ++round)); do
    for i in "${!pids[@]}"; do threadTimes "${pids[$i]}" >"$work/before$i"; done
    sleep "$seconds"
    printf '%-8s' "$round"
    for i in "${!pids[@]}"; do
        threadTimes "${pids[$i]}" >"$work/after$i"
        printf '%12s' "$(perSecond "$(ranBetween "$work/before$i" "$work/after$i")" "$seconds")"
    done
    printf '\n'
done
printf '%-8s' ticks
tick=$(getconf CLK_TCK)
for i in "${!pids[@]}"; do
    ticks=$(($(cpuTicks "${pids[$i]}") - firstTicks[i]))
    printf '%12s' "$(perSecond "$((ticks * 1000000000 / tick))" "$((seconds * rounds))")"
done
printf '   (utime + stime over all %s rounds)\n' "$rounds"
