puckbook_test(stats statnumbers)
puckbook_test(stats statsrecord)
puckbook_test(stats gamelists)
puckbook_test(stats gameload)
puckbook_test(stats statgrid)
puckbook_test(stats statssave)
puckbook_test(stats frmbatstats)
puckbook_test(stats gamefilter)
puckbook_test(stats frmfilter)
puckbook_test(stats statspage)
puckbook_test(stats frmbatstatspage)
puckbook_test(stats frmbatstatscommands)
puckbook_test(stats statsmanagerrun)
puckbook_test(stats filtertotals)

# The values the Stats Manager shows are written by its window alone: a reader that found
# them can read them, connect to them and make the requests, and the compiler refuses
# each write below. Each refusal is expected in gcc's words or in clang's.
function(puckbook_stats_readers_test name)
  puckbook_compile_check(${name} stats/readers_write_nothing.cpp ${ARGN})
endfunction()
puckbook_stats_readers_test(stats_readers_read)
puckbook_stats_readers_test(stats_readers_editor -DEDITOR)
set_tests_properties(stats_readers_editor PROPERTIES PASS_REGULAR_EXPRESSION
                      "StatsManagerState&.+const StatsManagerState.+discards qualifiers;no matching constructor for initialization of .StatsManagerState::Editor.")
puckbook_stats_readers_test(stats_readers_grid -DGRID)
set_tests_properties(stats_readers_grid PROPERTIES PASS_REGULAR_EXPRESSION
                      "passing .+const StatGrid.+ as .+this.+ argument discards qualifiers;.this. argument to member function .setText. has type .const StatGrid., but function is not marked const")
puckbook_stats_readers_test(stats_readers_view -DVIEW)
set_tests_properties(stats_readers_view PROPERTIES PASS_REGULAR_EXPRESSION
                      "has no member named .+setView;no member named .setView. in .StatsManagerState.")
puckbook_stats_readers_test(stats_readers_forget -DFORGET)
set_tests_properties(stats_readers_forget PROPERTIES PASS_REGULAR_EXPRESSION
                      "passing .+const StatsManagerState.+ as .+this.+ argument discards qualifiers;.this. argument to member function .forgetTeam. has type .const StatsManagerState., but function is not marked const")
