# Window names are typed: the compiler refuses a misspelt name, a string and a name made
# on the spot, and accepts the header's constants. Each refusal is expected in gcc's words
# or in clang's.
function(puckbook_window_names_test name)
  puckbook_compile_check(${name} shell/window_names.cpp ${ARGN})
endfunction()
puckbook_window_names_test(window_names_kept)
puckbook_window_names_test(window_names_misspelt -DMISSPELT)
set_tests_properties(window_names_misspelt PROPERTIES PASS_REGULAR_EXPRESSION
                      "frmTeem.+is not a member of.+WindowName;no member named .frmTeem. in .WindowName.")
puckbook_window_names_test(window_names_string -DSTRING)
set_tests_properties(window_names_string PROPERTIES PASS_REGULAR_EXPRESSION
                      "cannot convert.+to.+WindowName;no viable conversion from.+to .WindowName.")
puckbook_window_names_test(window_names_made_up -DMADE_UP)
set_tests_properties(window_names_made_up PROPERTIES PASS_REGULAR_EXPRESSION
                      "WindowName::WindowName.+is private;calling a private constructor of class .WindowName.")
