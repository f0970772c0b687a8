#!/usr/bin/env bash
# Fails when an include breaks the direction of the folders under src/:
# - a feature folder (every folder but common, shell and app) includes src/app;
# - src/shell includes anything but src/common;
# - src/common includes anything but itself;
# - folders include each other, directly or round a longer circle.
# Usage: check-includes.sh [--graph] [SRC_DIR]   (default: the repository's src)
# --graph prints the include counts per folder pair as well.
set -euo pipefail

graph=0
if [[ "${1:-}" == "--graph" ]]; then
    graph=1
    shift
fi
src="${1:-$(dirname "$0")/../src}"
cd "$src"

# One line per include of another folder: file, line, from-folder, to-folder, header.
find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | xargs grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    sed -E 's|^([^:]+):([0-9]+):[^"]*"([^"]+)".*$|\1 \2 \3|' |
    awk -v graph="$graph" '
    BEGIN { failed = 0 }
    function fail(msg) { print msg > "/dev/stderr"; failed = 1 }
    {
        file = $1; line = $2; header = $3
        split(file, a, "/"); from = a[1]
        if (index(header, "/") == 0) next # a header of the same folder
        split(header, b, "/"); to = b[1]
        folders[from] = 1
        where = file ":" line ": includes \"" header "\": "
        if (from == to) next
        count[from " -> " to]++
        feature = from != "common" && from != "shell" && from != "app"
        if (feature && to == "app") fail(where "a feature folder includes nothing of src/app")
        if (from == "shell" && to != "common") fail(where "src/shell includes only src/common")
        if (from == "common") fail(where "src/common includes only src/common")
        edge[from, to] = 1
        folders[to] = 1
    }
    END {
        if (graph)
            for (pair in count) printf "%5d  %s\n", count[pair], pair | "sort -k2"
        close("sort -k2")
        # Every folder a folder reaches; a folder that reaches itself is on a circle.
        for (k in folders) for (i in folders) if ((i, k) in edge)
            for (j in folders) if ((k, j) in edge) edge[i, j] = 1
        # Named in alphabetical order, so that the message is the same on every run.
        n = 0
        for (f in folders) if ((f, f) in edge) {
            for (i = n; i > 0 && names[i] > f; i--) names[i + 1] = names[i]
            names[i + 1] = f
            n++
        }
        for (i = 1; i <= n; i++) circle = circle " " names[i]
        if (circle != "") fail("folders that include each other, directly or round a circle:" circle)
        exit failed
    }'
