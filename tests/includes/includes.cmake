# The direction of the includes between the folders of src/ (scripts/check-includes.sh),
# and the check itself on small made-up trees, so that it refuses what it must.
add_test(NAME include_rules COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check-includes.sh
                                    ${CMAKE_CURRENT_SOURCE_DIR}/src)
add_test(NAME include_rules_cases COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/includes/cases.sh)
