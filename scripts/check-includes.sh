#!/usr/bin/env bash
# Fails when an include that a build followed breaks the direction of the folders under
# src/ (scripts/include-order.txt: what each folder may include besides itself):
# - a folder includes one that its row does not name;
# - folders include each other, directly or round a longer circle;
# - a file directly under src/ includes, or is included: it is in none of the folders,
#   so no rule could judge what reaches through it.
# The includes are the build's own: each compile of the build ran through
# scripts/record-includes.sh, which kept beside the object every file the compiler
# opened, as deep as it was included (-H). A file opened at one depth more than the file
# above it is included by that file. A file outside src/ (a generated header, one of
# another folder, a library header) is no folder's: what it includes of src/ counts as
# included by the file of src/ that reached it. So what the check judges is what the
# compiler followed with the build's own definitions, including the other files of a
# unity batch; what no compile reads is not judged.
# Usage: check-includes.sh [--graph] [--order FILE] BUILD_DIR [SRC_DIR]
# (SRC_DIR: the src/ of the sources the build was configured from.)
# --graph prints the include counts per folder pair as well.
set -euo pipefail

graph=0
here=${BASH_SOURCE[0]%/*}
[[ $here == "${BASH_SOURCE[0]}" ]] && here=.
order=$here/include-order.txt
while [[ "${1:-}" == --* ]]; do
    case $1 in
    --graph) graph=1 ;;
    --order)
        order=$2
        shift
        ;;
    *)
        echo "unknown option $1" >&2
        exit 2
        ;;
    esac
    shift
done
build=${1:?usage: check-includes.sh [--graph] [--order FILE] BUILD_DIR [SRC_DIR]}
src=${2:-$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null)/src}
srcRoot=$(cd -P "$src" && pwd)
commands="$build/compile_commands.json"
if [[ ! -f "$order" ]]; then
    echo "the folders' order $order is missing" >&2
    exit 1
fi
if [[ ! -f "$commands" ]]; then
    echo "$commands is missing: configure and build $build first" >&2
    exit 1
fi

# The objects of the build's compiles that exist, each with the file it force-includes
# (-include) when it names one: "object<TAB>force-included". The check starts as few
# processes as it can (the include cases run it some sixty times): bash reads the list.
objects=
while IFS= read -r line; do
    if [[ $line =~ ^\ *\"directory\":\ \"(.*)\",?$ ]]; then
        directory=${BASH_REMATCH[1]//\\\"/\"}
        directory=${directory//\\\\/\\}
    elif [[ $line =~ ^\ *\"command\":\ \"(.*)\",?$ ]]; then
        command=${BASH_REMATCH[1]//\\\"/\"}
        command=${command//\\\\/\\}
        read -ra word <<<"$command"
        object='' forced=''
        for ((i = 0; i + 1 < ${#word[@]}; i++)); do
            case ${word[i]} in
            -o) object=${word[i + 1]} ;;
            -include | -imacros)
                # -include FILE, or -Xclang -include -Xclang FILE as clang is given it; the
                # precompiled header holds Qt and standard headers only (BuildSpeed.cmake).
                name=${word[i + 1]}
                [[ $name == -Xclang ]] && name=${word[i + 2]:-}
                [[ $name =~ (^|/)cmake_pch\.hxx$ ]] || forced=$name
                ;;
            esac
        done
        [[ -n $object ]] || continue
        [[ $object == /* ]] || object=$directory/$object
        objects+=$object$'\t'$forced$'\n'
    fi
done <"$commands"

failed=0
records=()
while IFS=$'\t' read -r object forced; do
    [[ -e "$object" ]] || continue # not built by this build (another target set)
    if [[ -n "$forced" ]]; then
        # The compiler names nothing of a file given with -include, nor what it includes.
        echo "$object is compiled with -include $forced, whose includes no record shows" >&2
        failed=1
    fi
    if [[ ! -f "$object.includes" || "$object.includes" -ot "$object" ]]; then
        echo "$object has no record of its includes: build $build again (its compiles run through scripts/record-includes.sh)" >&2
        failed=1
        continue
    fi
    records+=("$object.includes")
done <<<"${objects%$'\n'}"
if ((${#records[@]} == 0)); then
    echo "no compile of $build has been recorded: build it first" >&2
    exit 1
fi

# Every path the records name, and each resolved as the system finds it (a link is
# judged by the file it leads to), in the same order.
declare -A seen=()
names=()
for record in "${records[@]}"; do
    mapfile -t lines <"$record"
    for line in "${lines[@]}"; do
        name=${line#* }
        [[ -n ${seen[$name]+named} ]] && continue
        seen[$name]=1
        names+=("$name")
    done
done
mapfile -t reals < <(realpath -m -- "${names[@]}")

awk -v graph="$graph" -v srcRoot="$srcRoot" -v buildRoot="$(cd -P "$build" && pwd)" -v order="$order" '
    BEGIN {
        failed = 0
        while ((getline row < order) > 0) {
            sub(/#.*/, "", row)
            n = split(row, cells, /[ \t]+/)
            first = cells[1] == "" ? 2 : 1
            if (first > n) continue
            name = cells[first]
            rows[name] = 1
            allowed[name] = ""
            for (i = first + 1; i <= n; i++) if (cells[i] != "") allowed[name] = allowed[name] " " cells[i]
        }
        close(order)
    }
    FILENAME == ARGV[1] { listed[FNR] = $0; next }
    FILENAME == ARGV[2] {
        # The file as the system finds it, and its path under src/ ("" outside it).
        real[listed[FNR]] = $0
        if (index($0, srcRoot "/") == 1) underSrc[listed[FNR]] = substr($0, length(srcRoot) + 2)
        next
    }
    # The folder a file under src/ belongs to: the longest row that holds it, else its
    # first folder (a feature).
    function folderOf(path,    folder) {
        folder = path
        while (sub(/\/[^\/]*$/, "", folder)) if (folder in rows && folder != "features") return folder
        split(path, parts, "/")
        return parts[1]
    }
    function rowOf(folder) { return (folder in rows && folder != "features") ? folder : "features" }
    function may(from, to,    list, n, i, e) {
        if (index(to, from "/") == 1) return 1 # a room of its own
        n = split(allowed[rowOf(from)], list, " ")
        for (i = 1; i <= n; i++) {
            e = list[i]
            if (e == "everything" || e == to || index(to, e "/") == 1) return 1
            if (e == "features" && rowOf(to) == "features") return 1
        }
        return 0
    }
    function rule(from,    list, n, i, said) {
        n = split(allowed[rowOf(from)], list, " ")
        for (i = 1; i <= n; i++)
            said = said (i == 1 ? "" : i == n ? " and " : ", ") (list[i] == "features" ? "the other feature folders" : "src/" list[i])
        return (rowOf(from) == "features" ? "a feature folder" : "src/" from) " includes only " (said == "" ? "itself" : said)
    }
    function fail(msg) { print msg > "/dev/stderr"; failed = 1 }
    # An include from one file of src/ to another, once for each pair.
    function judge(file, header, through,    where, from, to) {
        if (seen[file, header]++) return
        where = file " includes " header (through != "" ? " through " through : "") " (compiled in " unit "): "
        if (index(file, "/") == 0 || index(header, "/") == 0) {
            fail(where "a file directly under src/ is in none of its folders; move it into the folder whose rules it keeps")
            return
        }
        from = folderOf(file)
        to = folderOf(header)
        folders[from] = 1
        folders[to] = 1
        if (from == to) return
        count[from " -> " to]++
        edge[from, to] = 1
        if (!may(from, to)) fail(where rule(from))
    }
    # Each record holds one unit or more, each from a line at depth 0, "0 path" (the
    # file of the unit), and then a line "depth path" for each file the unit opened.
    {
        d = substr($0, 1, index($0, " ") - 1) + 0
        if (d == 0) unitStarts = 1
        path = underSrc[substr($0, index($0, " ") + 1)]
        if (unitStarts) {
            # The unit by its path under src/ or the build folder (a unity batch).
            unit = substr($0, index($0, " ") + 1)
            if (path != "") unit = "src/" path
            else if (index(unit, buildRoot "/") == 1) unit = substr(unit, length(buildRoot) + 2)
            unitStarts = 0
        }
        # reaching[d]: the file of src/ nearest above, itself included, at depth d;
        # through[d]: the first file outside src/ on the way down from it.
        name = substr($0, index($0, " ") + 1)
        above = d > 0 ? reaching[d - 1] : ""
        if (path != "" && above != "") judge(above, path, through[d - 1])
        reaching[d] = path != "" ? path : above
        through[d] = path != "" ? "" : d > 0 && through[d - 1] != "" ? through[d - 1] : real[name]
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
    }' <(printf '%s\n' "${names[@]}") <(printf '%s\n' "${reals[@]}") "${records[@]}" || failed=1
exit "$failed"
