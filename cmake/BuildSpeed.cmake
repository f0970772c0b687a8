# What keeps a fresh build of every target short.
#
# Precompiled headers: the Qt and standard headers most files include are parsed once for
# each kind of target instead of once for each file. Three headers, one per kind, since a
# precompiled header serves only compilations with its own definitions: puckbook_core's
# (Qt Core), puckbook_ui's (Widgets) and the test support's (Widgets and Qt Test). Every
# other target reuses the one of its kind: the program and the benchmark puckbook_ui's,
# each test the support library's, each fuzz target puckbook_core's.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.
#
# What loading one costs: gcc maps the header (110 to 250 MB, nearly all of it Qt's
# headers: <QString> alone makes 106 MB) privately and writes to most of its pages as it
# compiles, each first write a copy-on-write fault paid in system time (on a virtual
# machine a costly one: a compilation of a test spends as much system time as user time).
# It still costs less than parsing those headers, but only where it replaces parsing:
# so no empty file is compiled with one (see puckbook_reuse_precompiled), the libraries
# and the benchmark compile in batches, and the tests' header is kept smaller
# (puckbook_test_code).

set(PUCKBOOK_PCH_CORE
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale>
    <QString> <QStringList> <algorithm> <array> <cmath> <functional> <memory> <optional>)
set(PUCKBOOK_PCH_UI
    ${PUCKBOOK_PCH_CORE}
    <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog> <QFrame> <QKeyEvent> <QLabel>
    <QLineEdit> <QListWidget> <QMdiSubWindow> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton>
    <QRadioButton> <QTimer> <QWidget>)
set(PUCKBOOK_PCH_TEST ${PUCKBOOK_PCH_UI} <QAction> <QTemporaryDir> <QTest> <QTextBrowser>)

# The target that owns a precompiled header of the given kind (core, ui or test).
function(puckbook_precompile target kind)
  string(TOUPPER ${kind} kind)
  target_precompile_headers(${target} PRIVATE ${PUCKBOOK_PCH_${kind}})
endfunction()

# A target that compiles with the same definitions as `owner` and reuses its header.
# Its own sources include their moc output, so the moc file AUTOMOC adds to the target is
# empty: it is not compiled at all.
function(puckbook_reuse_precompiled target owner)
  target_precompile_headers(${target} REUSE_FROM ${owner})
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                              PROPERTIES HEADER_FILE_ONLY ON)
endfunction()

# ccache caches compilations that use a precompiled header only when told that the
# header's definitions and time stamps may be trusted.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# lld links each of the 80-odd programs in about a third of the default linker's time.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld PUCKBOOK_HAVE_LLD)
if(PUCKBOOK_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Unity builds: the libraries and the benchmark compile a few files at a time as one, so
# the Qt templates and inline functions they share are instantiated and optimised once
# per batch instead of once per file.
# PUCKBOOK_UNITY=OFF (with CMAKE_DISABLE_PRECOMPILE_HEADERS=ON) compiles every file on
# its own includes, to find one that does not include what it uses.
option(PUCKBOOK_UNITY "Compile the libraries in batches of files" ON)
function(puckbook_unity target)
  if(PUCKBOOK_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# Files whose file-local names (a screen's client size, a printout's layout) are also
# defined by a file they could share a batch with: each compiles on its own.
set_source_files_properties(
  src/app/MDIForm1.cpp
  src/lineup/FrmLSummaryControls.cpp
  src/lineup/LineBoard.cpp
  src/schedule/SchedulePrintouts.cpp
  src/statsheets/StatSheet.cpp
  src/statsheets/Worksheet.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# Debug information of ordinary builds stays in a .dwo file beside each object: the
# compiler writes less and the linker no longer copies it into each of the 80-odd
# programs. gdb finds it there. The checking builds keep it whole, so that the tools that
# name a finding's lines read it in the program itself.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT PUCKBOOK_SANITIZE AND NOT PUCKBOOK_LIBFUZZER)
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
endif()

# The tests' own code (their support library and each test) compiles at -Og: a third less
# compiler time than -O2 over some 65 test programs, and easier to step through. Its
# debug information is line tables only (-g1): full debug information makes the tests'
# precompiled header a fifth larger and has each compilation write to half as many pages
# of it again (see above), so a test compiles in about a quarter less time, user and
# system. Backtraces and stepping keep their lines; the test's own locals are not shown
# (a failed QCOMPARE prints both values). The code they test is the program's, -O2 with
# full debug information as it ships. The checking builds compile the tests as the
# program is compiled, since optimisation is what turns undefined behaviour into a fault.
function(puckbook_test_code target)
  if(NOT PUCKBOOK_SANITIZE AND NOT PUCKBOOK_LIBFUZZER)
    target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-Og;-g1>")
  endif()
endfunction()
