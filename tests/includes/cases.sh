#!/usr/bin/env bash
# shellcheck disable=SC2317 # the groups of cases are called by name at the end
# The include check on small made-up trees, each compiled the way the build compiles
# (every compile through scripts/record-includes.sh, listed in a compile_commands.json):
# it passes a tree that keeps the direction and refuses each kind of wrong include the
# compiles followed, naming the files. Each case starts few processes: the compiler stops
# at the syntax (its include list needs no code), and the recorder and the check run in
# a subshell of this one, as they would run in a shell of their own.
set -euo pipefail
shopt -s globstar nullglob
scripts="$(cd "$(dirname "$0")/../.." && pwd)/scripts"
check=$scripts/check-includes.sh
# Each tree in a folder of its own under trees, which goes at the end.
trees=$(mktemp -d)
trap 'rm -rf "$trees"' EXIT
made=0
root=$trees/0
failures=0
cxx=${CXX:-c++}

# Writes a tree: each argument is "path:header,header,..." (headers may be empty). A
# header (.h) starts with #pragma once, as every header of the program does, and each
# file names itself: gcc takes two files under #pragma once with the same bytes for one.
tree() {
    made=$((made + 1))
    root=$trees/$made
    local file path headers h folders=("$root/src" "$root/build/obj")
    for file in "$@"; do
        path=${file%%:*}
        [[ $path == */* ]] && folders+=("$root/src/${path%/*}")
    done
    mkdir -p "${folders[@]}"
    for file in "$@"; do
        path=${file%%:*}
        headers=${file#*:}
        : >"$root/src/$path"
        [[ $path == *.h ]] && echo '#pragma once' >>"$root/src/$path"
        echo "// $path" >>"$root/src/$path"
        IFS=, read -ra list <<<"$headers"
        for h in "${list[@]}"; do
            echo "#include \"$h\"" >>"$root/src/$path"
        done
    done
}

# What the next check compiles: the flags and compiler beside the usual ones, and the
# units (by default every .cpp of the tree, each on its own).
flags=()
compiler=$cxx
units=()
order=()

# Compiles the units into $root/build as the build does, each through the recorder. The
# list of compiles names each object as the build's does; the compiler stops at the
# syntax, and the object is made empty before the record, which the check wants no older.
build() {
    # The objects of an earlier build of the same tree are written over or left unlisted.
    [[ -d $root/build/obj ]] || mkdir -p "$root/build/obj"
    local list=("${units[@]}") n=0 unit object common said separator=
    ((${#list[@]})) || list=("$root"/src/**/*.cpp)
    echo '[' >"$root/build/compile_commands.json"
    for unit in "${list[@]}"; do
        object=$root/build/obj/$n.o
        common=("$compiler" -std=c++20 -I "$root/src" "${flags[@]}")
        : >"$object"
        if ! said=$(
            set +e
            # shellcheck source=scripts/record-includes.sh
            cd "$root/build" && source "$scripts/record-includes.sh" "$object" "$unit" "${common[@]}" -fsyntax-only "$unit" 2>&1
        ); then
            echo "FAIL: the made-up tree does not compile: $said"
            failures=$((failures + 1))
        fi
        printf '%s{\n  "directory": "%s",\n  "command": "%s",\n  "file": "%s"\n}' "$separator" \
            "$root/build" "${common[*]} -o $object -c $unit" "$unit" >>"$root/build/compile_commands.json"
        separator=,
        n=$((n + 1))
    done
    echo ']' >>"$root/build/compile_commands.json"
}

# The check on the tree compiled as set above; the settings go back to the usual.
run_check() {
    build
    local status=0
    out=$(
        set +e
        # shellcheck source=scripts/check-includes.sh
        source "$check" "${order[@]}" "$root/build" "$root/src" 2>&1
    ) || status=$?
    flags=()
    compiler=$cxx
    units=()
    order=()
    return $status
}

# The tree as it should be: everything below keeps the rules.
good_tree() {
    tree "common/RecordFields.h:" "common/TeamState.h:common/RecordFields.h,common/PlayerRecord.h" \
        "common/PlayerRecord.h:common/RecordFields.h" "common/TeamState.cpp:common/TeamState.h" \
        "shell/AppContext.h:common/TeamState.h" "shell/AppContext.cpp:shell/AppContext.h" \
        "roster/FrmTeam.cpp:roster/FrmTeam.h,shell/AppContext.h,common/TeamState.h" "roster/FrmTeam.h:" \
        "roster/Ages.h:" "schedule/FrmCal.cpp:schedule/FrmCal.h,roster/FrmTeam.h,shell/AppContext.h" \
        "schedule/FrmCal.h:" "app/FormCatalog.h:" \
        "app/FormCatalog.cpp:app/FormCatalog.h,roster/FrmTeam.h,schedule/FrmCal.h,shell/AppContext.h"
}

passes() {
    local what=$1
    if ! run_check; then
        echo "FAIL: $what was refused: $out"
        failures=$((failures + 1))
    fi
}

# The check must fail and say `expected`.
refuses() {
    local what=$1 expected=$2
    if run_check; then
        echo "FAIL: $what passed"
        failures=$((failures + 1))
    elif [[ $out != *"$expected"* ]]; then
        echo "FAIL: $what: expected \"$expected\" in: $out"
        failures=$((failures + 1))
    fi
}

# A tree where a feature's source includes nothing yet, for a wrong include to be added.
bad_includes() {
    tree "common/RecordFields.h:" "common/RecordFields.cpp:common/RecordFields.h" "app/MDIForm1.h:" "stats/StatsFile.h:" \
        "stats/FrmBatStats.cpp:"
}

# The cases come in groups, each a function, so that ctest runs them side by side
# (tests/includes/includes.cmake); with no argument every group runs.

# Which folder may include which.
folders() {
    good_tree
    passes "a tree that keeps the direction"

    good_tree
    echo '#include "app/FormCatalog.h"' >>"$root/src/schedule/FrmCal.cpp"
    refuses "a feature including src/app" \
        'schedule/FrmCal.cpp includes app/FormCatalog.h (compiled in src/schedule/FrmCal.cpp): a feature folder includes only the other feature folders, src/shell and src/common'

    good_tree
    echo '#include "roster/FrmTeam.h"' >>"$root/src/shell/AppContext.h"
    refuses "src/shell including a feature" 'shell/AppContext.h includes roster/FrmTeam.h (compiled in src/shell/AppContext.cpp): src/shell includes only src/common'

    good_tree
    echo '#include "app/FormCatalog.h"' >>"$root/src/shell/AppContext.h"
    refuses "src/shell including src/app" 'shell/AppContext.h includes app/FormCatalog.h (compiled in src/roster/FrmTeam.cpp): src/shell includes only src/common'

    good_tree
    echo '#include "roster/Ages.h"' >>"$root/src/common/TeamState.h"
    refuses "src/common including a feature header" 'common/TeamState.h includes roster/Ages.h (compiled in src/app/FormCatalog.cpp): src/common includes only itself'

    # A record header in a feature folder is a feature header like any other.
    tree "common/RecordFields.h:" "common/TeamState.h:common/RecordFields.h,stats/GameStatsRecord.h" \
        "common/TeamState.cpp:common/TeamState.h" "stats/GameStatsRecord.h:common/RecordFields.h" \
        "stats/GameStatsRecord.cpp:stats/GameStatsRecord.h"
    refuses "src/common including a record header of a feature" 'common/TeamState.h includes stats/GameStatsRecord.h (compiled in src/common/TeamState.cpp): src/common includes only itself'
    refuses "src/common and a feature including each other" 'round a circle: common stats'

    good_tree
    echo '#include "shell/AppContext.h"' >>"$root/src/common/TeamState.h"
    refuses "src/common including src/shell" 'common/TeamState.h includes shell/AppContext.h (compiled in src/common/TeamState.cpp): src/common includes only itself'

    good_tree
    echo '#include "schedule/FrmCal.h"' >>"$root/src/roster/FrmTeam.h"
    refuses "two features including each other" 'include each other, directly or round a circle: roster schedule'

    tree "common/A.h:" "roster/A.h:schedule/A.h" "schedule/A.h:stats/A.h" "stats/A.h:roster/A.h" "lineup/A.h:roster/A.h" \
        "lineup/A.cpp:lineup/A.h" "roster/A.cpp:roster/A.h" "schedule/A.cpp:schedule/A.h" "stats/A.cpp:stats/A.h"
    refuses "a circle of three features" 'round a circle: roster schedule stats'

    # The angle form and paths through "." and "..": each is judged by the file the
    # compiler opened.
    good_tree
    echo '#include <app/FormCatalog.h>' >>"$root/src/schedule/FrmCal.cpp"
    refuses "a feature including src/app in angle brackets" 'schedule/FrmCal.cpp includes app/FormCatalog.h (compiled in src/schedule/FrmCal.cpp): a feature folder'

    good_tree
    echo '#include "../app/FormCatalog.h"' >>"$root/src/schedule/FrmCal.cpp"
    refuses "a feature including src/app through .." 'schedule/FrmCal.cpp includes app/FormCatalog.h (compiled in src/schedule/FrmCal.cpp): a feature folder'

    good_tree
    echo '#include "./../shell/../app/FormCatalog.h"' >>"$root/src/roster/FrmTeam.h"
    refuses "a feature including src/app round another folder" 'roster/FrmTeam.h includes app/FormCatalog.h (compiled in src/roster/FrmTeam.cpp): a feature folder'

    tree "common/RecordFields.h:" "common/TeamState.h:common/RecordFields.h" "common/TeamState.cpp:common/TeamState.h" \
        "stats/GameStatsRecord.h:"
    echo '#include <stats/GameStatsRecord.h>' >>"$root/src/common/TeamState.h"
    refuses "src/common including a feature in angle brackets" 'common/TeamState.h includes stats/GameStatsRecord.h (compiled in src/common/TeamState.cpp): src/common includes only'

    good_tree
    echo '#include "../roster/FrmTeam.h"' >>"$root/src/shell/AppContext.h"
    refuses "src/shell including a feature through .." 'shell/AppContext.h includes roster/FrmTeam.h (compiled in src/shell/AppContext.cpp): src/shell includes only'

    good_tree
    echo '#include <schedule/FrmCal.h>' >>"$root/src/roster/FrmTeam.h"
    refuses "two features including each other, one in angle brackets" 'round a circle: roster schedule'
}

# Each include by the file the compiler opened, whatever its path or name.
paths() {
    # Each include is read as the compiler found it: the file that the including folder and
    # then src/ lead to, the system taking ".." from the folder reached so far.
    bad_includes
    echo '#include "stats/../app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app through a folder missing beside it" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    bad_includes
    echo '#include "app/./MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app through ." 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    bad_includes
    echo '#include "../../src/app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app from outside src/" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    bad_includes
    echo '#include <../src/app/MDIForm1.h>' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app in angle brackets from outside src/" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    bad_includes
    echo '#include "../../src/stats/StatsFile.h"' >>"$root/src/common/RecordFields.h"
    refuses "src/common including a feature from outside src/" 'common/RecordFields.h includes stats/StatsFile.h (compiled in src/common/RecordFields.cpp): src/common includes only'

    # A folder that has the header's name is no header: the search goes on to src/.
    bad_includes
    mkdir -p "$root/src/stats/app/MDIForm1.h"
    echo '#include "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app past a folder of the header's name" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    # A link is judged by the file it leads to.
    bad_includes
    ln -s ../app "$root/src/stats/shell"
    echo '#include "shell/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app through a link" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    # The same paths where they land in the including folder pass.
    bad_includes
    mkdir -p "$root/src/stats/stats"
    mkdir -p "$root/src/stats/app"
    : >"$root/src/stats/app/MDIForm1.h"
    printf '%s\n' '#include "stats/../app/MDIForm1.h"' '#include "app/./MDIForm1.h"' '#include "app/MDIForm1.h"' \
        '#include "../../src/stats/StatsFile.h"' >>"$root/src/stats/FrmBatStats.cpp"
    passes "paths that land in the including folder"

    # Every file the compiler includes is judged, whatever its name.
    tree "common/RecordFields.h:" "app/MDIForm1.h:" "stats/StatsFile.h:" "stats/FrmBatStats.cpp:stats/Bridge.hpp" \
        "stats/Bridge.hpp:app/MDIForm1.h"
    refuses "a feature including src/app in a .hpp file" 'stats/Bridge.hpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    tree "common/RecordFields.h:common/Fields.inl" "common/RecordFields.cpp:common/RecordFields.h" \
        "common/Fields.inl:stats/StatsFile.h" "stats/StatsFile.h:"
    refuses "src/common including a feature in an .inl file" 'common/Fields.inl includes stats/StatsFile.h (compiled in src/common/RecordFields.cpp): src/common includes only'

    tree "common/RecordFields.h:" "roster/FrmTeam.cpp:roster/Players" "roster/Players:app/MDIForm1.h" "app/MDIForm1.h:"
    refuses "a feature including src/app in a file without an extension" 'roster/Players includes app/MDIForm1.h (compiled in src/roster/FrmTeam.cpp): a feature folder'

    # A file directly under src/ is in none of its folders: what reaches through it, to
    # src/app or from src/common to a feature, would pass unjudged.
    tree "common/RecordFields.h:Bridge.h" "common/RecordFields.cpp:common/RecordFields.h" "Bridge.h:stats/StatsFile.h" \
        "stats/StatsFile.h:"
    refuses "src/common including a feature through a header directly under src/" \
        'common/RecordFields.h includes Bridge.h (compiled in src/common/RecordFields.cpp): a file directly under src/ is in none of its folders'
    refuses "a header directly under src/ including a feature" \
        'Bridge.h includes stats/StatsFile.h (compiled in src/common/RecordFields.cpp): a file directly under src/ is in none of its folders'

    tree "app/MDIForm1.h:" "stats/FrmBatStats.cpp:Bridge.h" "Bridge.h:app/MDIForm1.h"
    refuses "a feature including src/app through a header directly under src/" \
        'stats/FrmBatStats.cpp includes Bridge.h (compiled in src/stats/FrmBatStats.cpp): a file directly under src/ is in none of its folders'

    # What no compile reads holds no include: a picture, an example in a README, a CMake
    # comment, a stray copy of a source, a header no unit includes.
    good_tree
    printf '\0\1#include "app/FormCatalog.h"\n' >"$root/src/roster/logo.png"
    printf '%s\n' 'A screen never includes the main window:' '' '    #include "app/FormCatalog.h"' >"$root/src/roster/README.md"
    printf '%s\n' '# #include "app/FormCatalog.h" is refused here' >"$root/src/roster/sources.cmake"
    {
        cat "$root/src/roster/FrmTeam.cpp"
        echo '#include "app/FormCatalog.h"'
    } >"$root/src/roster/FrmTeam.cpp.orig"
    printf '%s\n' '#pragma once' '#include "app/FormCatalog.h"' >"$root/src/roster/Unused.h"
    passes "files that no compile reads"
}

# The includes the compiler followed, however they are spelled.
spelling() {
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
    refuses "a feature including src/app through a macro" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    bad_includes
    # shellcheck disable=SC1003 # the backslash ends the line
    printf '%s\n' '#include "stats/StatsFile.h"' '#include \' '"app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app on a continued line" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    bad_includes
    printf '%s\n' '# /* the main window */ include "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app with a comment before include" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    bad_includes
    printf '%s\n' '%:include "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app as %:include" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    # An include after a #line that names a file of src/app is still the including file's.
    bad_includes
    printf '%s\n' '#line 1 "app/MDIForm1.cpp"' '#include "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app after a #line naming src/app" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'

    # A header included twice (its #pragma once skips the second) is refused at the first.
    bad_includes
    printf '%s\n' '#pragma once' '#include "common/RecordFields.h"' >"$root/src/stats/StatsFile.h"
    printf '%s\n' '#include "stats/StatsFile.h"' '#include "common/RecordFields.h"' '#include "app/MDIForm1.h"' \
        '#include "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app twice" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'
}

# The definitions of the compile that followed an include.
definitions() {
    # An include is judged with the definitions of the compile that followed it: the build's
    # own (a release build's NDEBUG and __OPTIMIZE__, the widgets library's QT_WIDGETS_LIB,
    # the sanitizers' __SANITIZE_ADDRESS__, clang's __clang__, a test's own definition).
    guarded() {
        bad_includes
        printf '%s\n' "#ifdef $1" '#include "app/MDIForm1.h"' '#endif' >>"$root/src/stats/FrmBatStats.cpp"
    }
    guarded NDEBUG
    passes "an include under NDEBUG in a build without it"
    guarded NDEBUG
    flags=(-O2 -DNDEBUG)
    refuses "a feature including src/app under NDEBUG" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'
    guarded __OPTIMIZE__
    flags=(-O2)
    refuses "a feature including src/app under __OPTIMIZE__" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'
    guarded QT_WIDGETS_LIB
    flags=(-DQT_WIDGETS_LIB)
    refuses "a feature including src/app under QT_WIDGETS_LIB" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'
    guarded __SANITIZE_ADDRESS__
    flags=(-fsanitize=address)
    refuses "a feature including src/app under __SANITIZE_ADDRESS__" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'
    if command -v clang++ >/dev/null; then
        guarded __clang__
        compiler=clang++
        refuses "a feature including src/app under __clang__" 'stats/FrmBatStats.cpp includes app/MDIForm1.h (compiled in src/stats/FrmBatStats.cpp): a feature folder'
    else
        echo "(no clang++ here: the case of __clang__ is not run)"
    fi
}

# Units outside src/, unity batches, rooms and the records themselves.
units() {
    # A header of src/ that only a test compiles is judged in the test's unit.
    bad_includes
    printf '%s\n' '#pragma once' '#ifdef PUCKBOOK_TESTING' '#include "app/MDIForm1.h"' '#endif' >"$root/src/stats/StatsFile.h"
    mkdir -p "$root/tests"
    echo '#include "stats/StatsFile.h"' >"$root/tests/tst_stats.cpp"
    units=("$root/tests/tst_stats.cpp")
    flags=(-DPUCKBOOK_TESTING)
    refuses "a header including src/app under a test's definition" 'stats/StatsFile.h includes app/MDIForm1.h (compiled in '

    # A header outside src/ is no folder's: what it includes of src/ is included by the file
    # of src/ that reached it, whether made at build time or in another folder.
    bad_includes
    mkdir -p "$root/build/generated"
    echo '#include "app/MDIForm1.h"' >"$root/build/generated/Screens.h"
    echo '#include "Screens.h"' >>"$root/src/stats/FrmBatStats.cpp"
    flags=(-I "$root/build/generated")
    refuses "a feature including src/app through a header made at build time" \
        "stats/FrmBatStats.cpp includes app/MDIForm1.h through $(realpath "$root")/build/generated/Screens.h (compiled in src/stats/FrmBatStats.cpp): a feature folder"

    bad_includes
    mkdir -p "$root/other"
    printf '%s\n' '#pragma once' '#include <vector>' '#include "app/MDIForm1.h"' >"$root/other/Shared.h"
    echo '#include "../../other/Shared.h"' >>"$root/src/stats/FrmBatStats.cpp"
    refuses "a feature including src/app through a header of another folder" \
        "stats/FrmBatStats.cpp includes app/MDIForm1.h through $(realpath "$root")/other/Shared.h (compiled in src/stats/FrmBatStats.cpp): a feature folder"

    # A unity batch compiles its files as one: a macro one of them defines reaches the next.
    unity_tree() {
        bad_includes
        printf '%s\n' '#define SCREEN "app/MDIForm1.h"' >>"$root/src/stats/FrmBatStats.cpp"
        printf '%s\n' '#ifdef SCREEN' '#include SCREEN' '#endif' >"$root/src/stats/StatsPage.cpp"
    }
    unity_tree
    passes "a macro of another file when each file is a unit of its own"
    unity_tree
    mkdir -p "$root/build/Unity"
    printf '#include "%s"\n' "$root/src/stats/FrmBatStats.cpp" "$root/src/stats/StatsPage.cpp" >"$root/build/Unity/unity_0_cxx.cxx"
    units=("$root/build/Unity/unity_0_cxx.cxx")
    refuses "a feature including src/app through a macro of another file of its unity batch" \
        'stats/StatsPage.cpp includes app/MDIForm1.h (compiled in Unity/unity_0_cxx.cxx): a feature folder'

    # The folders' order is a table; a folder split into rooms keeps the order of its rows.
    rooms() {
        tree "common/text/Win1252.h:" "common/records/PlayerRecord.h:common/text/Win1252.h" \
            "common/files/RecordFile.h:common/records/PlayerRecord.h" "common/files/RecordFile.cpp:common/files/RecordFile.h" \
            "common/records/PlayerRecord.cpp:common/records/PlayerRecord.h" \
            "common/Paths.h:common/files/RecordFile.h" "common/Paths.cpp:common/Paths.h" \
            "roster/FrmTeam.cpp:common/files/RecordFile.h,common/text/Win1252.h,common/Paths.h"
        printf '%s\n' 'app everything' 'features features shell common' 'shell common' 'common/files common/records common/text' \
            'common/records common/text' 'common/text' 'common' >"$root/order"
        order=(--order "$root/order")
    }
    rooms
    passes "rooms that keep their order"
    rooms
    echo '#include "common/files/RecordFile.h"' >>"$root/src/common/records/PlayerRecord.h"
    order=(--order "$root/order")
    refuses "a room including a room above it" \
        'common/records/PlayerRecord.h includes common/files/RecordFile.h (compiled in src/common/records/PlayerRecord.cpp): src/common/records includes only src/common/text'
    rooms
    echo '#include "common/Paths.h"' >>"$root/src/common/records/PlayerRecord.h"
    order=(--order "$root/order")
    refuses "a room including the files of its folder above the rooms" \
        'common/records/PlayerRecord.h includes common/Paths.h (compiled in src/common/files/RecordFile.cpp): src/common/records includes only src/common/text'

    # A unity batch opens a header once: the second file of a batch including a header the
    # first opened brings in nothing, and is judged on its own all the same.
    batch() {
        rooms
        echo '#include "common/files/RecordFile.h"' >>"$root/src/common/records/PlayerRecord.cpp"
        mkdir -p "$root/build/Unity"
        printf '#include "%s"\n' "$root/src/common/files/RecordFile.cpp" "$root/src/common/records/PlayerRecord.cpp" \
            >"$root/build/Unity/unity_0_cxx.cxx"
        units=("$root/build/Unity/unity_0_cxx.cxx")
        order=(--order "$root/order")
    }
    batch
    refuses "a room including a room above it in the second file of a unity batch" \
        'common/records/PlayerRecord.cpp includes common/files/RecordFile.h (compiled in src/common/records/PlayerRecord.cpp): src/common/records includes only src/common/text'
    batch
    echo '#include "common/text/Win1252.h"' >>"$root/src/common/records/PlayerRecord.cpp"
    sed -i '/RecordFile.h/d' "$root/src/common/records/PlayerRecord.cpp"
    passes "the second file of a unity batch including what it may, opened by the first"

    # The check stands on the records: a compile without one, or one whose force-included
    # file no record shows, is refused rather than passed unread.
    good_tree
    build
    rm "$root/build/obj/0.o.includes"
    # shellcheck source=scripts/check-includes.sh
    if out=$(source "$check" "$root/build" "$root/src" 2>&1) || [[ $out != *"obj/0.o has no record of its includes"* ]]; then
        echo "FAIL: a compile without its record: $out"
        failures=$((failures + 1))
    fi
    good_tree
    printf '%s\n' '#pragma once' '#include "app/FormCatalog.h"' >"$root/src/roster/Forced.h"
    flags=(-include "$root/src/roster/Forced.h")
    refuses "a compile that force-includes a file" "is compiled with -include $root/src/roster/Forced.h"
}

groups=("$@")
((${#groups[@]})) || groups=(folders paths spelling definitions units)
for group in "${groups[@]}"; do
    "$group" # a function above
done

exit $((failures > 0))
