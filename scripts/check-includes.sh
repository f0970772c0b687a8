#!/usr/bin/env bash
# Fails when an include breaks the direction of the folders under src/:
# - a feature folder (every folder but common, shell and app) includes src/app;
# - src/shell includes anything but src/common;
# - src/common includes anything but itself;
# - folders include each other, directly or round a longer circle;
# - a file directly under src/ includes, or is included: it is in none of the folders,
#   so no rule could judge what reaches through it.
# Every file under src/ is read, whatever its name (a .hpp, an .inl or a file without an
# extension is included as a .h is); a file the system takes for binary is passed over.
# Each include is judged by the file it lands on, searched as the compiler searches
# (src/ is the include path): "header" in the including file's folder, then in src/;
# <header> in src/. A path is walked as the system walks it: a ".." leaves the folder
# reached so far, which must be there ("stats/../app/A.h" from src/stats needs a folder
# src/stats/stats), and a folder of the header's name is passed over; a path that leaves
# src/ on the way or meets a link is asked of the system (realpath). A file outside src/
# is none of its folders. A header found nowhere (a generated one, or one of a made-up
# tree) is read by its name: "header" from the including folder when it starts from
# there (a "." or ".." in it, or no folder named), else from src/; <header> from src/
# when its first folder is a folder of src/ (the others are system and library headers).
# Usage: check-includes.sh [--graph] [SRC_DIR]   (default: the repository's src)
# --graph prints the include counts per folder pair as well.
set -euo pipefail

graph=0
if [[ "${1:-}" == "--graph" ]]; then
    graph=1
    shift
fi
src="${1:-$(dirname "$0")/../src}"
cd -P "$src"
srcRoot=$(pwd -P)
srcFolders=$(find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | tr '\n' ' ')

# One line per include: file:line:text of the line. The awk reads first what is under
# src/, one entry a line: "d folder", "f file" or "l link".
# (grep ends with 1 in a batch of files without an include: that is no failure.)
find . -xtype f -printf '%P\0' | sort -z |
    { xargs -0 -r grep -HnI -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' -- || [[ $? == 123 ]]; } |
    awk -v graph="$graph" -v srcFolders="$srcFolders" -v srcRoot="$srcRoot" '
    BEGIN {
        failed = 0
        n = split(srcFolders, list, " ")
        for (i = 1; i <= n; i++) isSrcFolder[list[i]] = 1
    }
    FNR == NR {
        kind = substr($0, 1, 1)
        entry = substr($0, 3)
        if (kind == "d") isFolder[entry] = 1
        else if (kind == "f") isFile[entry] = 1
        else isLink[entry] = 1
        next
    }
    function fail(msg) { print msg > "/dev/stderr"; failed = 1 }
    # The path with its "." and ".." taken out; "" when it leaves src/.
    function normalised(path,    parts, kept, n, i, depth, out, k) {
        n = split(path, parts, "/")
        depth = 0
        for (i = 1; i <= n; i++) {
            if (parts[i] == "" || parts[i] == ".") continue
            if (parts[i] == "..") {
                if (depth == 0) return ""
                depth--
            } else {
                kept[++depth] = parts[i]
            }
        }
        out = ""
        for (k = 1; k <= depth; k++) out = out (k > 1 ? "/" : "") kept[k]
        return out
    }
    # The file the system opens for `path` (from src/), as the system asks for it: its
    # path under src/, "" for a file outside src/, "?" when no file is there.
    # (A path with a quote in it is no header of ours: it is not asked.)
    function asked(path,    cmd, out) {
        if (index(path, "\047")) return "?"
        cmd = "p=\047" path "\047; [ -f \"$p\" ] && realpath -e -- \"$p\""
        out = ""
        if ((cmd | getline out) <= 0) out = ""
        close(cmd)
        if (out == "") return "?"
        if (index(out, srcRoot "/") != 1) return ""
        return substr(out, length(srcRoot) + 2)
    }
    # The same, walked over what is under src/: each folder named before a ".." must be
    # there, and the last name must be a file.
    function opened(path,    parts, n, i, depth, kept, here, k) {
        n = split(path, parts, "/")
        if (parts[n] == "" || parts[n] == "." || parts[n] == "..") return "?"
        depth = 0
        here = ""
        for (i = 1; i <= n; i++) {
            if (parts[i] == "" || parts[i] == ".") continue
            if (parts[i] == "..") {
                if (depth == 0) return asked(path)
                depth--
                here = ""
                for (k = 1; k <= depth; k++) here = here (k > 1 ? "/" : "") kept[k]
                continue
            }
            kept[++depth] = parts[i]
            here = here (here == "" ? "" : "/") parts[i]
            if (here in isLink) return asked(path)
            if (i < n ? !(here in isFolder) : !(here in isFile)) return "?"
        }
        return here
    }
    {
        # file:line:text (no file name holds a colon)
        file = substr($0, 1, index($0, ":") - 1)
        rest = substr($0, length(file) + 2)
        line = substr(rest, 1, index(rest, ":") - 1)
        text = substr(rest, length(line) + 2)
        sub(/^[^<"]*/, "", text)
        quoted = substr(text, 1, 1) == "\""
        header = substr(text, 2)
        header = substr(header, 1, index(header, quoted ? "\"" : ">") - 1)
        if (header == "") next
        shown = quoted ? "\"" header "\"" : "<" header ">"

        folder = file
        if (!sub(/\/[^\/]*$/, "", folder)) folder = "."
        path = quoted ? opened(folder == "." ? header : folder "/" header) : "?"
        if (path == "?") path = opened(header)
        if (path == "?" && quoted) {
            relative = header ~ /(^|\/)\.\.?(\/|$)/ || index(header, "/") == 0
            path = relative ? normalised(folder "/" header) : normalised(header)
        } else if (path == "?") {
            split(header, first, "/")
            if (index(header, "/") == 0 || !(first[1] in isSrcFolder)) next
            path = normalised(header)
        }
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
    }' <(find . -mindepth 1 \( -type d -printf 'd %P\n' \) -o \( -type f -printf 'f %P\n' \) -o \
        \( -type l -printf 'l %P\n' \)) -
