#!/usr/bin/env bash
# Runs a compile and keeps the includes it followed, for scripts/check-includes.sh.
#   record-includes.sh OBJECT SOURCE COMPILER ARGS...
# The compiler is run with -H, which makes it print to its error output every file it
# opens, as deep in dots as it is included. Those lines go to OBJECT.includes, each path
# made absolute, after a first line naming SOURCE (the unit's own file, which -H leaves
# out); everything else the compiler says goes on to the error output as it came. The
# record is written only for a compile that succeeded, so one beside an object is that
# object's.
#
# A unit that includes other sources (a unity batch) opens a header once: a later file of
# the batch that includes a header an earlier one opened brings in nothing, and -H does
# not name it. So each of its sources but the first is also preprocessed on its own, with
# the same flags, and its list follows in the record, after a line naming it at depth 0.
# Only the preprocessor runs for it, the precompiled header used as the compile uses it:
# about a tenth of a second of CPU each. (gcc's -fdirectives-only would save a little
# but refuses __COUNTER__ in an #if, which Google Benchmark's header has.)
set -uo pipefail
object=$1 source=$2
shift 2
record=$object.includes
[[ -e $record ]] && rm -f "$record"

# The -H lines of one run (its error output, given) after "0 UNIT", each path made
# absolute, appended to the record; the rest goes to the error output. The sources the
# unit opened itself, one level down, go to `sources`, but for one opened first: nothing
# came before it, so the unit shows all it includes. Bash alone reads the lines: one
# more process for each compile costs more than the reading (the include cases make
# some 150 compiles).
# A precompiled header read in place of its text is named with "!" (or "x" when the
# compiler passes over it): it holds Qt and standard headers only (BuildSpeed.cmake).
# gcc ends its -H list with the files that could use an include guard, one a line, after
# every diagnostic: that tail is no include.
keep() {
    local unit=$1 said=$2 line path kept rest='' opened=0 guards=0
    [[ $unit == /* ]] || unit=$PWD/$unit
    kept="0 $unit"$'\n'
    sources=()
    if [[ -n $said ]]; then
        while IFS= read -r line; do
            if [[ $line =~ ^(\.+)\ (.*)$ ]]; then
                path=${BASH_REMATCH[2]}
                [[ $path == /* ]] || path=$PWD/$path
                kept+="${#BASH_REMATCH[1]} $path"$'\n'
                if ((${#BASH_REMATCH[1]} == 1 && opened)) && [[ $path =~ \.(cpp|cxx|cc|c\+\+|C)$ ]]; then
                    sources+=("$path")
                fi
                opened=1
            elif [[ $line =~ ^\.*[!x]\  ]]; then
                continue
            elif [[ $line == "Multiple include guards may be useful for:" ]]; then
                guards=1
            elif ((!guards)) || [[ $line == *": "* ]]; then
                rest+=$line$'\n'
            fi
        done <<<"$said"
    fi
    printf '%s' "$kept" >>"$record"
    printf '%s' "$rest" >&2
}

# The compile, its error output kept; what it writes to its standard output goes on.
{ said=$("$@" -H 2>&1 1>&3 3>&-); } 3>&1
status=$?
if [[ $status != 0 ]]; then
    # Its diagnostics as they came, and no record.
    record=/dev/null keep "$source" "$said"
    exit "$status"
fi
keep "$source" "$said"
((${#sources[@]} > 0)) || exit 0
members=("${sources[@]}")

# The same compiler and flags, preprocessing only, without the object, the dependency
# file or the unit.
alone=()
while (($#)); do
    case $1 in
    -o | -MT | -MF | -MQ) shift ;;
    -c | -MD | -MMD | "$source") ;;
    *) alone+=("$1") ;;
    esac
    shift
done
[[ ${alone[0]##*/} == *clang* ]] || alone+=(-fpch-preprocess)
for file in "${members[@]}"; do
    if ! said=$("${alone[@]}" -E -H -o /dev/null "$file" 2>&1); then
        echo "$file of $source does not preprocess on its own, so its includes are not recorded:" >&2
        rm -f "$record"
        record=/dev/null keep "$file" "$said"
        exit 1
    fi
    keep "$file" "$said" 2>/dev/null
done
