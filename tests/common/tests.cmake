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

# [[nodiscard]] on the file results: the compiler refuses a dropped one, and only that.
function(puckbook_dropped_results_test name)
  add_test(NAME ${name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Werror=unused-result -fPIC ${ARGN}
                   "-I$<JOIN:$<TARGET_PROPERTY:puckbook_core,INCLUDE_DIRECTORIES>,;-I>"
                   "-I$<JOIN:$<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>,;-I>"
                   ${CMAKE_CURRENT_SOURCE_DIR}/tests/common/dropped_results.cpp
           COMMAND_EXPAND_LISTS)
endfunction()
puckbook_dropped_results_test(dropped_results_kept)
foreach(type FILE_RESULT FILE_OP_RESULT)
  puckbook_dropped_results_test(dropped_results_${type} -DDROP_${type})
  set_tests_properties(dropped_results_${type} PROPERTIES PASS_REGULAR_EXPRESSION "FileO?p?Result.*nodiscard")
endforeach()
