puckbook_test(common win1252)
puckbook_test(common records)
puckbook_test(common recordfile)
puckbook_test(common inifile)
puckbook_test(common windowhelpers)
puckbook_test(common printsurface)
puckbook_test(common pageframe)
puckbook_test(common qprintersurface)
puckbook_test(common printtab)
puckbook_test(common gamedatecaption)
puckbook_test(common qtdesktop)

# [[nodiscard]] on the file results: the compiler refuses a dropped one, and only that
# (gcc names the result's type; clang 14 names only the attribute).
function(puckbook_dropped_results_test name)
  puckbook_compile_check(${name} common/dropped_results.cpp -Werror=unused-result ${ARGN})
endfunction()
puckbook_dropped_results_test(dropped_results_kept)
foreach(type FILE_RESULT FILE_OP_RESULT)
  puckbook_dropped_results_test(dropped_results_${type} -DDROP_${type})
  set_tests_properties(dropped_results_${type} PROPERTIES PASS_REGULAR_EXPRESSION
                        "FileO?p?Result.*nodiscard;ignoring return value of function declared with .nodiscard.")
endforeach()
puckbook_test(common tablesaves)
