# Compile-only tests: a test passes when the compiler accepts a file (or refuses it with
# the expected message). They run the compiler at test time, so the Qt headers they
# include are read from a header precompiled once at build time, with the tests' own
# flags; the project's headers under test are always read from the source. Without the
# precompiled header (or with one the compiler rejects) the same checks only take longer.
set(PUCKBOOK_CHECK_DIR ${CMAKE_BINARY_DIR}/compile_checks)
set(PUCKBOOK_CHECK_FLAGS
    -std=c++20 -fPIC
    "-I$<JOIN:$<TARGET_PROPERTY:puckbook_core,INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>"
    "-I$<JOIN:$<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>"
    "-I$<JOIN:$<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>"
    "-I$<JOIN:$<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>")
set(PUCKBOOK_CHECK_PCH)
# GCC's precompiled header; another compiler reads the headers as they are.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
  file(CONFIGURE OUTPUT ${PUCKBOOK_CHECK_DIR}/qt.h CONTENT
       "#include <QByteArray>\n#include <QHash>\n#include <QList>\n#include <QMdiArea>\n#include <QMetaType>\n\
#include <QObject>\n#include <QPointer>\n#include <QString>\n#include <QStringView>\n#include <QTimer>\n\
#include <QWidget>\n#include <functional>\n#include <string_view>\n")
  add_custom_command(OUTPUT ${PUCKBOOK_CHECK_DIR}/qt.h.gch
                     COMMAND ${CMAKE_CXX_COMPILER} ${PUCKBOOK_CHECK_FLAGS} -x c++-header ${PUCKBOOK_CHECK_DIR}/qt.h
                             -o ${PUCKBOOK_CHECK_DIR}/qt.h.gch
                     DEPENDS ${PUCKBOOK_CHECK_DIR}/qt.h
                     IMPLICIT_DEPENDS CXX ${PUCKBOOK_CHECK_DIR}/qt.h
                     COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(puckbook_compile_checks_pch ALL DEPENDS ${PUCKBOOK_CHECK_DIR}/qt.h.gch)
  set(PUCKBOOK_CHECK_PCH -Winvalid-pch -include ${PUCKBOOK_CHECK_DIR}/qt.h)
endif()

# A test that compiles `source` (under tests/) with the extra flags given after it.
function(puckbook_compile_check name source)
  add_test(NAME ${name}
           COMMAND ${CMAKE_CXX_COMPILER} ${PUCKBOOK_CHECK_FLAGS} -fsyntax-only ${PUCKBOOK_CHECK_PCH}
                   ${ARGN} ${CMAKE_CURRENT_SOURCE_DIR}/tests/${source}
           COMMAND_EXPAND_LISTS)
endfunction()
