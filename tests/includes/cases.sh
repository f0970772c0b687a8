#!/usr/bin/env bash
# The include check on small made-up trees: it passes a tree that keeps the direction
# and refuses each kind of wrong include, naming the file.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-includes.sh"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# Writes a tree: each argument is "path:header,header,..." (headers may be empty).
tree() {
    rm -rf "$root/src"
    local file path headers h
    for file in "$@"; do
        path=${file%%:*}
        headers=${file#*:}
        mkdir -p "$root/src/$(dirname "$path")"
        : >"$root/src/$path"
        IFS=, read -ra list <<<"$headers"
        for h in "${list[@]}"; do
            echo "#include \"$h\"" >>"$root/src/$path"
        done
    done
}

# The tree as it should be: everything below keeps the rules.
good_tree() {
    tree "common/RecordFields.h:" "common/TeamState.h:common/RecordFields.h,common/PlayerRecord.h" \
        "common/PlayerRecord.h:common/RecordFields.h" "shell/AppContext.h:common/TeamState.h" \
        "roster/FrmTeam.cpp:roster/FrmTeam.h,shell/AppContext.h,common/TeamState.h" "roster/FrmTeam.h:" \
        "schedule/FrmCal.cpp:roster/FrmTeam.h,shell/AppContext.h" \
        "app/FormCatalog.cpp:roster/FrmTeam.h,schedule/FrmCal.h,shell/AppContext.h"
}

passes() {
    local what=$1
    if ! out=$(bash "$check" "$root/src" 2>&1); then
        echo "FAIL: $what was refused: $out"
        failures=$((failures + 1))
    fi
}

# The check must fail and say `expected`.
refuses() {
    local what=$1 expected=$2
    if out=$(bash "$check" "$root/src" 2>&1); then
        echo "FAIL: $what passed"
        failures=$((failures + 1))
    elif ! grep -qF -- "$expected" <<<"$out"; then
        echo "FAIL: $what: expected \"$expected\" in: $out"
        failures=$((failures + 1))
    fi
}

good_tree
passes "a tree that keeps the direction"

good_tree
echo '#include "app/FormCatalog.h"' >>"$root/src/schedule/FrmCal.cpp"
refuses "a feature including src/app" 'schedule/FrmCal.cpp:3: includes "app/FormCatalog.h": a feature folder'

good_tree
echo '#include "roster/FrmTeam.h"' >>"$root/src/shell/AppContext.h"
refuses "src/shell including a feature" 'shell/AppContext.h:2: includes "roster/FrmTeam.h": src/shell includes only'

good_tree
echo '#include "app/FormCatalog.h"' >>"$root/src/shell/AppContext.h"
refuses "src/shell including src/app" 'shell/AppContext.h:2: includes "app/FormCatalog.h": src/shell includes only'

good_tree
echo '#include "roster/Ages.h"' >>"$root/src/common/TeamState.h"
refuses "src/common including a feature header" 'common/TeamState.h:3: includes "roster/Ages.h": src/common includes only'

# A record header in a feature folder is a feature header like any other.
tree "common/RecordFields.h:" "common/TeamState.h:common/RecordFields.h,stats/GameStatsRecord.h" \
    "stats/GameStatsRecord.h:common/RecordFields.h"
refuses "src/common including a record header of a feature" 'common/TeamState.h:2: includes "stats/GameStatsRecord.h": src/common includes only'
refuses "src/common and a feature including each other" 'round a circle: common stats'

good_tree
echo '#include "shell/AppContext.h"' >>"$root/src/common/TeamState.h"
refuses "src/common including src/shell" 'common/TeamState.h:3: includes "shell/AppContext.h": src/common includes only'

good_tree
echo '#include "schedule/FrmCal.h"' >>"$root/src/roster/FrmTeam.h"
refuses "two features including each other" 'include each other, directly or round a circle: roster schedule'

good_tree
tree "common/A.h:" "roster/A.h:schedule/A.h" "schedule/A.h:stats/A.h" "stats/A.h:roster/A.h" "lineup/A.h:roster/A.h"
refuses "a circle of three features" 'round a circle: roster schedule stats'

# The angle form and paths through "." and "..": the compiler finds them as it finds the
# quoted form, so the check reads them too.
good_tree
echo '#include <app/FormCatalog.h>' >>"$root/src/schedule/FrmCal.cpp"
refuses "a feature including src/app in angle brackets" 'schedule/FrmCal.cpp:3: includes <app/FormCatalog.h>: a feature folder'

good_tree
echo '#include "../app/FormCatalog.h"' >>"$root/src/schedule/FrmCal.cpp"
refuses "a feature including src/app through .." \
    'schedule/FrmCal.cpp:3: includes "../app/FormCatalog.h" (src/app/FormCatalog.h): a feature folder'

good_tree
echo '#include "./../shell/../app/FormCatalog.h"' >>"$root/src/roster/FrmTeam.h"
refuses "a feature including src/app round another folder" \
    'roster/FrmTeam.h:1: includes "./../shell/../app/FormCatalog.h" (src/app/FormCatalog.h): a feature folder'

tree "common/RecordFields.h:" "common/TeamState.h:common/RecordFields.h" "stats/GameStatsRecord.h:"
echo '#include <stats/GameStatsRecord.h>' >>"$root/src/common/TeamState.h"
refuses "src/common including a feature in angle brackets" 'common/TeamState.h:2: includes <stats/GameStatsRecord.h>: src/common includes only'

good_tree
echo '#include "../roster/FrmTeam.h"' >>"$root/src/shell/AppContext.h"
refuses "src/shell including a feature through .." \
    'shell/AppContext.h:2: includes "../roster/FrmTeam.h" (src/roster/FrmTeam.h): src/shell includes only'

good_tree
echo '#include <schedule/FrmCal.h>' >>"$root/src/roster/FrmTeam.h"
refuses "two features including each other, one in angle brackets" 'round a circle: roster schedule'

# Each include is read as the compiler finds it: the file that the including folder and
# then src/ lead to, the system taking ".." from the folder reached so far.
bad_includes() {
    tree "common/RecordFields.h:" "app/MDIForm1.h:" "stats/StatsFile.h:" "stats/FrmBatStats.cpp:"
}
bad_includes
echo '#include "stats/../app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app through a folder missing beside it" \
    'stats/FrmBatStats.cpp:1: includes "stats/../app/MDIForm1.h" (src/app/MDIForm1.h): a feature folder'

bad_includes
echo '#include "app/./MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app through ." \
    'stats/FrmBatStats.cpp:1: includes "app/./MDIForm1.h" (src/app/MDIForm1.h): a feature folder'

bad_includes
echo '#include "../../src/app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app from outside src/" \
    'stats/FrmBatStats.cpp:1: includes "../../src/app/MDIForm1.h" (src/app/MDIForm1.h): a feature folder'

bad_includes
echo '#include <../src/app/MDIForm1.h>' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app in angle brackets from outside src/" \
    'stats/FrmBatStats.cpp:1: includes <../src/app/MDIForm1.h> (src/app/MDIForm1.h): a feature folder'

bad_includes
echo '#include "../../src/stats/StatsFile.h"' >>"$root/src/common/RecordFields.h"
refuses "src/common including a feature from outside src/" \
    'common/RecordFields.h:1: includes "../../src/stats/StatsFile.h" (src/stats/StatsFile.h): src/common includes only'

# A folder that has the header's name is no header: the search goes on to src/.
bad_includes
mkdir -p "$root/src/stats/app/MDIForm1.h"
echo '#include "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app past a folder of the header's name" \
    'stats/FrmBatStats.cpp:1: includes "app/MDIForm1.h": a feature folder'

# A link is judged by the file it leads to.
bad_includes
ln -s ../app "$root/src/stats/shell"
echo '#include "shell/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app through a link" \
    'stats/FrmBatStats.cpp:1: includes "shell/MDIForm1.h" (src/app/MDIForm1.h): a feature folder'

# The same paths where they land in the including folder pass.
bad_includes
mkdir -p "$root/src/stats/stats"
mkdir -p "$root/src/stats/app"
: >"$root/src/stats/app/MDIForm1.h"
printf '%s\n' '#include "stats/../app/MDIForm1.h"' '#include "app/./MDIForm1.h"' '#include "app/MDIForm1.h"' \
    '#include "../../src/stats/StatsFile.h"' >>"$root/src/stats/FrmBatStats.cpp"
passes "paths that land in the including folder"

# Every file the compiler may include is read, whatever its name.
tree "common/RecordFields.h:" "app/MDIForm1.h:" "stats/StatsFile.h:" "stats/FrmBatStats.cpp:stats/Bridge.hpp" \
    "stats/Bridge.hpp:app/MDIForm1.h"
refuses "a feature including src/app in a .hpp file" 'stats/Bridge.hpp:1: includes "app/MDIForm1.h": a feature folder'

tree "common/RecordFields.h:common/Fields.inl" "common/Fields.inl:stats/StatsFile.h" "stats/StatsFile.h:"
refuses "src/common including a feature in an .inl file" \
    'common/Fields.inl:1: includes "stats/StatsFile.h": src/common includes only'

tree "common/RecordFields.h:" "roster/FrmTeam.h:roster/Players" "roster/Players:app/MDIForm1.h" "app/MDIForm1.h:"
refuses "a feature including src/app in a file without an extension" \
    'roster/Players:1: includes "app/MDIForm1.h": a feature folder'

# A file directly under src/ is in none of its folders: what reaches through it, to
# src/app or from src/common to a feature, would pass unjudged.
tree "common/RecordFields.h:Bridge.h" "Bridge.h:stats/StatsFile.h" "stats/StatsFile.h:"
refuses "src/common including a feature through a header directly under src/" \
    'common/RecordFields.h:1: includes "Bridge.h": a file directly under src/ is in none of its folders'
refuses "a header directly under src/ including a feature" \
    'Bridge.h:1: includes "stats/StatsFile.h": a file directly under src/ is in none of its folders'

tree "app/MDIForm1.h:" "stats/FrmBatStats.cpp:Bridge.h" "Bridge.h:app/MDIForm1.h"
refuses "a feature including src/app through a header directly under src/" \
    'stats/FrmBatStats.cpp:1: includes "Bridge.h": a file directly under src/ is in none of its folders'

# A picture or any other file that is not text holds no include.
good_tree
printf '\0\1#include "app/FormCatalog.h"\n' >"$root/src/roster/logo.png"
passes "a file that is not text"

# The includes are those the compiler follows: one it never sees (in a comment, in a
# block the preprocessor skips, in a raw string) is none ...
bad_includes
cat >>"$root/src/stats/FrmBatStats.cpp" <<'END'
/* The screen used to read
#include "app/MDIForm1.h"
   for its title. */
// #include "app/MDIForm1.h"
#if 0
#include "app/MDIForm1.h"
#endif
const char* help = R"(
#include "app/MDIForm1.h"
)";
END
passes "includes the compiler never follows"

# ... and one it follows is one, however it is spelled.
bad_includes
printf '%s\n' '#define SCREEN "app/MDIForm1.h"' '#include SCREEN' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app through a macro" \
    'stats/FrmBatStats.cpp:2: includes "app/MDIForm1.h": a feature folder'

bad_includes
# shellcheck disable=SC1003 # the backslash ends the line
printf '%s\n' '#include "stats/StatsFile.h"' '#include \' '"app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app on a continued line" \
    'stats/FrmBatStats.cpp:2: includes "app/MDIForm1.h": a feature folder'

bad_includes
printf '%s\n' '# /* the main window */ include "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app with a comment before include" \
    'stats/FrmBatStats.cpp:1: includes "app/MDIForm1.h": a feature folder'

bad_includes
printf '%s\n' '%:include "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app as %:include" \
    'stats/FrmBatStats.cpp:1: includes "app/MDIForm1.h": a feature folder'

# An include of a header already included (its #pragma once skips it) still counts.
bad_includes
printf '%s\n' '#pragma once' >"$root/src/app/MDIForm1.h"
printf '%s\n' '#pragma once' '#include "common/RecordFields.h"' >"$root/src/stats/StatsFile.h"
printf '%s\n' '#include "stats/StatsFile.h"' '#include "common/RecordFields.h"' '#include "app/MDIForm1.h"' \
    '#include "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
refuses "a feature including src/app a second time" \
    'stats/FrmBatStats.cpp:4: includes "app/MDIForm1.h": a feature folder'
refuses "a feature including src/app the first time" \
    'stats/FrmBatStats.cpp:3: includes "app/MDIForm1.h": a feature folder'

# A header that no source includes is read as a unit of its own.
bad_includes
printf '%s\n' '#pragma once' '#define SCREEN <app/MDIForm1.h>' '#include SCREEN' >"$root/src/stats/StatsFile.h"
refuses "a header no source includes" \
    'stats/StatsFile.h:3: includes <app/MDIForm1.h>: a feature folder'

# Library headers, a folder's own headers by any path, and the allowed directions in
# either form pass.
good_tree
printf '%s\n' '#include <QWidget>' '#include <sys/stat.h>' '#include <benchmark/benchmark.h>' \
    '#include <common/TeamState.h>' '#include "../shell/AppContext.h"' '#include "./FrmTeam.h"' \
    '#include "../app/../roster/FrmTeam.h"' >>"$root/src/roster/FrmTeam.cpp"
printf '%s\n' '#include "../common/TeamState.h"' '#include <common/RecordFields.h>' >>"$root/src/shell/AppContext.h"
echo '#include "../roster/FrmTeam.h"' >>"$root/src/app/FormCatalog.cpp"
passes "library headers and allowed includes in every form"

exit $((failures > 0))
