#!/usr/bin/env bash
# Fails when an include breaks the direction of the folders under src/:
# - a feature folder (every folder but common, shell and app) includes src/app;
# - src/shell includes anything but src/common;
# - src/common includes anything but itself;
# - folders include each other, directly or round a longer circle;
# - a file directly under src/ includes, or is included: it is in none of the folders,
#   so no rule could judge what reaches through it.
# The includes are the compiler's own: every file under src/ that holds a directive
# (whatever its name: a .hpp, an .inl or a file without an extension is read as a .h is;
# a file the system takes for binary is passed over) is preprocessed as a translation
# unit of its own, with src/ and Qt's headers on the include path, and the compiler
# reports each include it follows (-dI), where it stands and the file it opened. So an
# include in a comment, a raw string or a block the preprocessor skips is not one, and an
# include named by a macro, continued with "\", with a comment before "include" or
# spelled "%:include" is. An include of a file already included (its #pragma once or
# guard skips it) lands where the compiler's search finds it: "header" in the including
# file's folder, then in src/; <header> in src/. A file outside src/ is none of its
# folders. A header found nowhere (a generated one, or one of a made-up tree) is read by
# its name: "header" from the including folder when it starts from there (a "." or ".."
# in it, or no folder named), else from src/; <header> from src/ when its first folder
# is a folder of src/ (the others are system and library headers). The work is done on a
# copy of src/, where such a header is made empty, so that the compiler goes on past it.
# Usage: check-includes.sh [--graph] [SRC_DIR]   (default: the repository's src)
# --graph prints the include counts per folder pair as well.
set -euo pipefail

graph=0
if [[ "${1:-}" == "--graph" ]]; then
    graph=1
    shift
fi
src="${1:-$(dirname "$0")/../src}"
srcRoot=$(cd -P "$src" && pwd)
srcFolders=$(cd "$srcRoot" && find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | tr '\n' ' ')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
work=$(cd -P "$work" && pwd)
# The copy keeps the folder's name and lies deep enough that a ".." out of it stays in
# the work folder: "../../src/app/A.h" from src/stats lands in the copy as in src/.
copy="$work/a/b/c/d/e/f/g/h/$(basename "$srcRoot")"
mkdir -p "$(dirname "$copy")" "$work/library"
cp -a "$srcRoot" "$copy"

qtHeaders=$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null ||
    pkg-config --variable=includedir Qt6Core 2>/dev/null || true)
# The Qt modules the build links, as CMakeLists.txt names them.
qtModules=$(sed -n 's/^find_package(Qt6 .*COMPONENTS \([^)]*\)).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
includePath=(-I .)
if [[ -n "$qtHeaders" && -d "$qtHeaders" ]]; then
    includePath+=(-I "$qtHeaders")
    for module in $qtModules; do includePath+=(-I "$qtHeaders/Qt$module"); done
fi
includePath+=(-I "$work/library")

# The includes the compiler follows in one unit, one a line, tab-separated: the file
# that includes (as the compiler named it), the line, the form (" or <), the header as
# named, and the file opened (empty when the compiler did not enter it again).
# shellcheck disable=SC2016,SC2089 # the quotes and dollars are the awk program's own
followed='
    function unescape(s) { gsub(/\\\\/, "\001", s); gsub(/\\"/, "\"", s); gsub(/\001/, "\\", s); return s }
    function ours(f) { return f !~ /^</ && (f !~ /^\// || index(f, copy "/") == 1) }
    function settle(opened) { if (pending != "") print pending "\t" opened; pending = "" }
    # Follows the literals of a line of our text, so that a line inside a raw string
    # literal is not taken for a directive: raw holds the end of the one left open.
    function literals(s,    token, i) {
        while (s != "") {
            if (raw != "") {
                i = index(s, raw)
                if (i == 0) return
                s = substr(s, i + length(raw))
                raw = ""
            }
            if (!match(s, "R\"[^()\\\\ \t\"]*\\(|[\"\047]")) return
            token = substr(s, RSTART, RLENGTH)
            s = substr(s, RSTART + RLENGTH)
            if (length(token) > 1) {
                raw = ")" substr(token, 3, length(token) - 3) "\""
            } else if (match(s, "^([^" token "\\\\]|\\\\.)*" token)) {
                s = substr(s, RLENGTH + 1)
            } else {
                return
            }
        }
    }
    /^# [0-9]+ "/ {
        n = $2 + 0
        rest = substr($0, index($0, "\"") + 1)
        f = rest
        sub(/"[^"]*$/, "", f)
        flags = substr(rest, length(f) + 2)
        f = unescape(f)
        if (flags ~ /(^| )1( |$)/) settle(f)
        else if (!(f == file && n == directiveLine && flags == "")) settle("")
        file = f
        line = n
        raw = ""
        next
    }
    raw != "" && ours(file) { settle(""); literals($0); line++; next }
    /^#(include|include_next|import) [<"]/ {
        settle("")
        text = substr($0, index($0, " ") + 1)
        form = substr(text, 1, 1)
        name = substr(text, 2)
        name = substr(name, 1, index(name, form == "<" ? ">" : "\"") - 1)
        if (ours(file)) pending = file "\t" line "\t" form "\t" name
        directiveLine = line
        line++
        next
    }
    {
        settle("")
        if (ours(file)) literals($0)
        line++
    }
    END { settle("") }'

# The file "header" or <header> in `folder` lands on when the compiler does not say:
# first the folder for the quoted form, then src/; empty for a file outside src/.
searched() {
    local folder=$1 form=$2 name=$3
    if [[ $form == '"' && -f "$folder/$name" ]]; then
        printf '%s' "$folder/$name"
    elif [[ -f "./$name" ]]; then
        printf '%s' "./$name"
    fi
}

# Where a header found nowhere is read by its name (see above); empty when it is left
# alone as a system or library header.
byName() {
    local folder=$1 form=$2 name=$3
    if [[ $form == '"' ]]; then
        if [[ $name =~ (^|/)\.\.?(/|$) || $name != */* ]]; then
            printf '%s' "$folder/$name"
        else
            printf '%s' "./$name"
        fi
    elif [[ " $srcFolders " == *" ${name%%/*} "* && $name == */* ]]; then
        printf '%s' "./$name"
    else
        printf '%s' "$work/library/$name"
    fi
}

# One unit: its includes, each with the file it lands on. A header that cannot be found
# is made empty where it is read by its name, and the unit is read again.
unit() {
    local file=$1 out="$work/out.$BASHPID" err="$work/err.$BASHPID" made=$'\n' last stub
    while :; do
        "${CXX:-c++}" -std=c++20 -E -dI -w -fPIC -x c++ "${includePath[@]}" "$file" 2>"$err" |
            awk -v copy="$copy" "$followed" >"$out"
        [[ ${PIPESTATUS[0]} == 0 ]] && break
        last=$(tail -n 1 "$out")
        local including lineNo form name opened
        IFS=$'\t' read -r including lineNo form name opened <<<"$last" || true
        if [[ -z "$last" || -n "$opened" ]] || ! grep -qF -- "$name" <(grep 'fatal error' "$err"); then
            break # an error of another kind: what was read so far stands
        fi
        local folder=.
        [[ $including == */* ]] && folder=${including%/*}
        stub=$(byName "$folder" "$form" "$name")
        # Made once: a header the compiler still cannot open there is lost (another unit
        # may have made it meanwhile, as it makes it the same).
        if [[ $made == *$'\n'"$stub"$'\n'* || $(realpath -m -- "$stub") != "$work"/* ]] ||
            ! { [[ -f "$stub" ]] || { mkdir -p -- "$(dirname -- "$stub")" && : >>"$stub"; }; } 2>/dev/null; then
            printf 'lost\t%s\t%s\t%s\t%s\n' "$including" "$lineNo" "$form" "$name"
            rm -f "$out" "$err"
            return
        fi
        made+="$stub"$'\n'
    done
    local including lineNo form name opened folder
    while IFS=$'\t' read -r including lineNo form name opened; do
        if [[ -z "$opened" ]]; then
            folder=.
            [[ $including == */* ]] && folder=${including%/*}
            opened=$(searched "$folder" "$form" "$name")
        fi
        printf 'include\t%s\t%s\t%s\t%s\t%s\n' "$including" "$lineNo" "$form" "$name" "$opened"
    done <"$out"
    rm -f "$out" "$err"
}
units() {
    for file; do unit "$file"; done
}
# shellcheck disable=SC2090
export copy work srcFolders followed
export -f unit units searched byName

cd "$copy"
# The arrays go to the workers through a file of their own: bash exports no array.
declare -p includePath >"$work/includePath"
# Reads the units listed (NUL-separated) in $1, adding their includes to $work/includes.
readUnits() {
    # shellcheck disable=SC2016 # expanded by the worker
    xargs -0 -r -n 2 -P "$(nproc)" bash -c 'source "$work/includePath"; units "$@"' _ <"$1" >>"$work/includes"
}
# Every file named in $work/includes as the system finds it, "name<TAB>real path", in
# $work/named (a link is judged by the file it leads to).
# shellcheck disable=SC2094 # names is read, named written
findNamed() {
    cut -f 2,6 "$work/includes" | tr '\t' '\n' | grep -v '^$' | sort -u >"$work/names" || true
    tr '\n' '\0' <"$work/names" | xargs -0 -r realpath -m -- | paste "$work/names" - >"$work/named"
}

# (grep ends with 1 in a batch of files without a directive: that is no failure.)
find . -xtype f -printf '%P\0' | sort -z |
    { xargs -0 -r grep -lIZ -e '#' -e '%:' -- || [[ $? == 123 ]]; } >"$work/units"
: >"$work/includes"
# First the translation units; then every other file that none of them reached, as a
# unit of its own (a header no source includes, a file of another name).
tr '\0' '\n' <"$work/units" | grep -E '\.(c|cc|cpp|cxx|c\+\+)$' | tr '\n' '\0' >"$work/sources" || true
readUnits "$work/sources"
findNamed
tr '\0' '\n' <"$work/units" >"$work/unitNames"
xargs -d '\n' -r realpath -m -- <"$work/unitNames" >"$work/unitReals"
paste "$work/unitNames" "$work/unitReals" | awk -F '\t' '
    FILENAME == ARGV[1] { reached[$2] = 1; next }
    !($2 in reached) && $1 !~ /\.(c|cc|cpp|cxx|c\+\+)$/ { printf "%s%c", $1, 0 }' "$work/named" - >"$work/others"
readUnits "$work/others"
# Each include once, in the order of its file and line.
sort -u "$work/includes" | sort -t $'\t' -s -k2,2 -k3,3n >"$work/sorted"
mv "$work/sorted" "$work/includes"
findNamed

awk -v graph="$graph" -v srcFolders="$srcFolders" -v srcRoot="$srcRoot" -v copy="$copy" -F '\t' '
    BEGIN {
        failed = 0
        n = split(srcFolders, list, " ")
        for (i = 1; i <= n; i++) isSrcFolder[list[i]] = 1
    }
    FILENAME == ARGV[1] {
        # Its path under src/, or "" outside it.
        real = $2
        if (index(real, copy "/") == 1) real = substr(real, length(copy) + 2)
        else if (index(real, srcRoot "/") == 1) real = substr(real, length(srcRoot) + 2)
        else real = ""
        underSrc[$1] = real
        next
    }
    function fail(msg) { print msg > "/dev/stderr"; failed = 1 }
    {
        file = underSrc[$2]
        if (file == "") next # a file outside src/
        line = $3
        header = $5
        shown = $4 == "<" ? "<" header ">" : "\"" header "\""
        if ($1 == "lost") {
            fail(file ":" line ": includes " shown ", which the compiler cannot open even as an empty file: what follows it is not checked")
            next
        }
        if (seen[file, line, shown]++) next
        path = $6 == "" ? "" : underSrc[$6]
        if (path == "") next # outside src/

        where = file ":" line ": includes " shown (path != header ? " (src/" path ")" : "") ": "
        if (index(file, "/") == 0 || index(path, "/") == 0) {
            fail(where "a file directly under src/ is in none of its folders; move it into the folder whose rules it keeps")
            next
        }
        split(file, a, "/"); from = a[1]
        split(path, b, "/"); to = b[1]
        folders[from] = 1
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
    }' "$work/named" "$work/includes"
