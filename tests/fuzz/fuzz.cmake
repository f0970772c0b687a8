# Fuzz targets: one source per record type or reader, holding its checks (fuzz_<name>.cpp).
# Normally each builds into a plain test that runs the committed corpus and 10,000
# seeded random inputs. With PUCKBOOK_LIBFUZZER (clang) they build for libFuzzer
# instead: `make fuzz`.
set(PUCKBOOK_FUZZ_TARGETS player teaminfo playercounter schedule gamestats line location
                          inifile statnumber filterdate changerecord)

# The checks and the runner (libFuzzer's entry or the plain one) build once for all targets.
if(PUCKBOOK_LIBFUZZER)
  set(runner tests/fuzz/LibFuzzerEntry.cpp)
else()
  set(runner tests/fuzz/PlainRunner.cpp)
endif()
add_library(puckbook_fuzzcheck OBJECT tests/fuzz/FuzzCheck.cpp ${runner})
# The fuzz targets hold no QObject: nothing to run moc on.
set_target_properties(puckbook_fuzzcheck PROPERTIES AUTOMOC OFF)
target_link_libraries(puckbook_fuzzcheck PUBLIC Qt6::Core)
puckbook_reuse_precompiled(puckbook_fuzzcheck puckbook_core)
add_custom_target(fuzz_targets)

foreach(name IN LISTS PUCKBOOK_FUZZ_TARGETS)
  set(target fuzz_${name})
  if(PUCKBOOK_LIBFUZZER)
    add_executable(${target} EXCLUDE_FROM_ALL tests/fuzz/${target}.cpp)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} tests/fuzz/${target}.cpp)
    set(dictionary ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/dict/${name}.dict)
    set(args ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/corpus/${name})
    if(EXISTS ${dictionary})
      list(APPEND args --dict ${dictionary})
    endif()
    add_test(NAME ${target} COMMAND ${target} ${args})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${PUCKBOOK_TEST_ENVIRONMENT}" TIMEOUT 300)
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_include_directories(${target} PRIVATE tests/fuzz)
  target_link_libraries(${target} PRIVATE puckbook_core puckbook_fuzzcheck)
  puckbook_reuse_precompiled(${target} puckbook_core)
  add_dependencies(fuzz_targets ${target})
endforeach()
