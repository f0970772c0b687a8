#!/usr/bin/env bash
# Runs a compile and keeps the includes it followed, for scripts/check-includes.sh.
#   record-includes.sh OBJECT SOURCE COMPILER ARGS...
# The compiler is run with -H, which makes it print to its error output every file it
# opens, as deep in dots as it is included. Those lines go to OBJECT.includes, each path
# made absolute, after a first line naming SOURCE (the unit's own file, which -H leaves
# out); everything else the compiler says goes on to the error output as it came. The
# record is written only for a compile that succeeded, so one beside an object is that
# object's.
set -uo pipefail
object=$1 source=$2
shift 2
record=$object.includes
said=$(mktemp "$object.said.XXXXXX") || exit 1
trap 'rm -f "$said" "$record.tmp"' EXIT
rm -f "$record"
"$@" -H 2>"$said"
status=$?
# A precompiled header read in place of its text is named with "!" (or "x" when the
# compiler passes over it): it holds Qt and standard headers only (BuildSpeed.cmake).
# gcc ends its -H list with the files that could use an include guard, one a line, after
# every diagnostic: that tail is no include.
awk -v record="$record.tmp" -v cwd="$PWD" -v source="$source" '
    function absolute(path) { return path ~ /^\// ? path : cwd "/" path }
    BEGIN { print "0 " absolute(source) > record }
    /^\.+ / {
        depth = index($0, " ") - 1
        print depth " " absolute(substr($0, depth + 2)) > record
        next
    }
    /^\.*[!x] / { next }
    $0 == "Multiple include guards may be useful for:" { guards = 1; next }
    guards && index($0, ": ") == 0 { next }
    { print > "/dev/stderr" }' "$said"
[[ $status == 0 ]] && mv "$record.tmp" "$record"
exit "$status"
