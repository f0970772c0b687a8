# The direction of the includes between the folders of src/ (scripts/check-includes.sh),
# judged on what this build's compiles followed: each compile runs through
# scripts/record-includes.sh, which keeps the files it opened beside its object. The
# check reads them after the build; the cases run it on small made-up trees.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE
                               "bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/record-includes.sh <OBJECT> <SOURCE>")
endif()
add_test(NAME include_rules COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check-includes.sh ${CMAKE_BINARY_DIR})
# The cases in groups that run side by side.
foreach(group folders paths spelling definitions units)
  add_test(NAME include_rules_cases_${group} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/includes/cases.sh ${group})
endforeach()
