# Helpers shared by every folder's CMakeLists.txt.

set(PROJECT_MANIFEST_RC ${CMAKE_CURRENT_LIST_DIR}/manifest.rc)
# Every test executable runs on a desktop of its own (testing/main), under a
# watchdog that makes a hung test name itself, and may drive input with
# CTestInput and play it inside modal loops with CInputScript.
set(PROJECT_TEST_MAIN_DIR ${CMAKE_CURRENT_LIST_DIR}/../testing/main)
set(PROJECT_TEST_MAIN ${PROJECT_TEST_MAIN_DIR}/TestMain.cpp ${PROJECT_TEST_MAIN_DIR}/CTestDesktop.cpp
  ${PROJECT_TEST_MAIN_DIR}/CTestWatchdog.cpp)
set(PROJECT_TEST_INPUT ${PROJECT_TEST_MAIN_DIR}/CTestInput.cpp ${PROJECT_TEST_MAIN_DIR}/CInputScript.cpp)
# The watchdog holds each test, and each step of the program outside its tests
# (from its first static object on, and the start of its tests' process on
# their desktop), to its limit (150 s), so ctest's time-out of an entry that
# runs the test main is only a far backstop: for a program that hangs where
# its watchdog cannot see (in the system's start of the program before its
# first static object, or held by the system after its end). An entry of many
# tests that each end in time, however slowly, never meets it.
set(PROJECT_TEST_BACKSTOP_SECONDS 3600)

# A shipped program keeps its debug information in <program>.debug beside it,
# linked by name and checksum: the program itself stays small to load, and
# addr2line and gdb find the lines through the link.
function(project_split_debug name)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${name}> $<TARGET_FILE_NAME:${name}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE_NAME:${name}>.debug
            $<TARGET_FILE_NAME:${name}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}>
    VERBATIM)
endfunction()

# A Windows GUI program with the common-controls manifest.
function(project_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} WIN32 ${P_SOURCES} ${PROJECT_MANIFEST_RC})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  # The entry point lives in the framework's library beside the application
  # class; the start-up code asks for it only after the libraries are searched.
  target_link_options(${name} PRIVATE -municode -Wl,--undefined=wWinMain)
  # Sections start on page boundaries in the file as in memory, so the loader
  # can map the program's pages from the file as they are needed instead of
  # reading the whole image into fresh memory at every start.
  target_link_options(${name} PRIVATE -Wl,--file-alignment=4096)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  project_split_debug(${name})
endfunction()

# A console program (tools, simulators, generators).
function(project_console name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES} ${PROJECT_MANIFEST_RC})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  target_link_options(${name} PRIVATE -municode)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# A benchmark: a console program that prints its figures, with the shared
# clock and helpers of testing/main/BenchSupport.h.
function(project_bench name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  project_console(${name} SOURCES ${P_SOURCES} LIBS ${P_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_TEST_MAIN_DIR})
endfunction()

# One test executable per area, run under Wine by ctest (OWN_MAIN: the test
# brings its own main instead of GoogleTest's). It runs in bin/ so
# that it finds the programs and DLLs it drives beside it. SHARDS n splits its
# tests, one by one in turn, into n ctest entries <name>_<i>of<n> that run side
# by side; each takes a Wine prefix of its own (scripts/wine-env.sh). TIMEOUT
# sets ctest's limit of each entry: by default the far backstop, or 300 s for
# a program with its own main, which has no watchdog.
function(project_test name)
  cmake_parse_arguments(P "OWN_MAIN" "TIMEOUT;SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES} ${PROJECT_MANIFEST_RC})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  target_link_libraries(${name} PRIVATE ${P_LIBS} GTest::gmock GTest::gtest)
  target_sources(${name} PRIVATE ${PROJECT_TEST_INPUT})
  target_include_directories(${name} PRIVATE ${PROJECT_TEST_MAIN_DIR})
  if(NOT P_OWN_MAIN)
    target_sources(${name} PRIVATE ${PROJECT_TEST_MAIN})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(NOT P_TIMEOUT AND P_OWN_MAIN)
    set(P_TIMEOUT 300)
  elseif(NOT P_TIMEOUT)
    set(P_TIMEOUT ${PROJECT_TEST_BACKSTOP_SECONDS})
  endif()
  if(NOT P_SHARDS OR P_SHARDS EQUAL 1)
    set(tests ${name})
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  else()
    set(tests)
    foreach(i RANGE 1 ${P_SHARDS})
      set(test ${name}_${i}of${P_SHARDS})
      math(EXPR index "${i} - 1")
      add_test(NAME ${test} COMMAND ${name} --gtest_color=no WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
      set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${P_SHARDS};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${test})
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY PROJECT_TESTS_OF_${name} ${tests})
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${P_TIMEOUT} FIXTURES_REQUIRED wine_server
    RESOURCE_GROUPS wineprefix:1)
endfunction()

# project_registrations(<library> <symbol>...): members of a static library
# that register themselves as the program starts (theme numbers with the paint
# manager's factory, say) while nothing else names them, so a linker would
# leave them out. Each names itself by an extern "C" symbol, listed here, and
# every program that links the library keeps them: the programs of this build
# through the library target's link options, a program built elsewhere through
# lib<library>.a, the file it names on its link line (-l<library> or the path):
# a short linker script that keeps the symbols and reads the library's archive,
# lib<library>_members.a beside it.
function(project_registrations library)
  set_target_properties(${library} PROPERTIES OUTPUT_NAME ${library}_members)
  string(CONCAT script "/* The ${library} library: its archive, and the members that register themselves\n"
                       "   as the program starts, which nothing else names. */\n")
  foreach(symbol ${ARGN})
    target_link_options(${library} INTERFACE -Wl,--undefined=${symbol})
    string(APPEND script "EXTERN(${symbol})\n")
  endforeach()
  string(APPEND script "INPUT($<TARGET_FILE_NAME:${library}>)\n")
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:${library}>/lib${library}.a CONTENT "${script}")
endfunction()

# project_test_properties(<test program> [<property> <value>]...): properties
# of every ctest entry of a project_test, in pairs; ENVIRONMENT <vars> adds to
# the variables an entry has.
function(project_test_properties name)
  get_property(tests GLOBAL PROPERTY PROJECT_TESTS_OF_${name})
  # Read a pair at a time, each value quoted: a value keeps its own escaped
  # semicolons (WINEDLLOVERRIDES has them), and a property after ENVIRONMENT
  # is not taken for one more variable.
  set(i 1)
  while(i LESS ARGC)
    math(EXPR j "${i} + 1")
    if(NOT j LESS ARGC)
      message(FATAL_ERROR "project_test_properties(${name}): ${ARGV${i}} has no value")
    endif()
    if(ARGV${i} STREQUAL "ENVIRONMENT")
      set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "${ARGV${j}}")
    else()
      set_tests_properties(${tests} PROPERTIES ${ARGV${i}} "${ARGV${j}}")
    endif()
    math(EXPR i "${i} + 2")
  endwhile()
endfunction()

# project_delay_import(<target> <dll>): an imported library <target> that
# binds every export of the system's <dll> on first call instead of at load:
# the DLL (and whatever it pulls in) is loaded only by a process that uses it.
# The exports are those of the toolchain's own import library for <dll>.
function(project_delay_import target dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${dll}.a
    OUTPUT_VARIABLE import_lib OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_NM} ${import_lib} OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_failed)
  string(REGEX MATCHALL " I __imp_[A-Za-z0-9_]+" imports "${symbols}")
  list(TRANSFORM imports REPLACE " I __imp_" "")
  list(REMOVE_DUPLICATES imports)
  if(nm_failed OR NOT imports)
    message(FATAL_ERROR "no exports of ${dll}.dll found in ${import_lib}")
  endif()
  list(SORT imports)
  list(JOIN imports "\n" exports)
  set(dir ${CMAKE_BINARY_DIR}/delayimp)
  file(WRITE ${dir}/${dll}.def "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
  execute_process(COMMAND ${CMAKE_DLLTOOL} -d ${dir}/${dll}.def -D ${dll}.dll -y ${dir}/lib${dll}_delay.a
    RESULT_VARIABLE dlltool_failed)
  if(dlltool_failed)
    message(FATAL_ERROR "dlltool could not make the delay-import library of ${dll}.dll")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${dir}/lib${dll}_delay.a)
endfunction()

# project_linked_targets(<target> <var>): the targets <target> links, directly
# or through the libraries it links, in <var>. A target named inside a
# generator expression, or by the path of the library file it builds, counts
# as linked; link items that are no target (system libraries, options) are
# left out.
function(project_linked_targets target var)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo item)
    if(item MATCHES "^\\$<" OR item MATCHES ">$")
      # $<LINK_ONLY:x>, $<1:x>, $<$<CONFIG:Debug>:x>, or the last piece of a
      # list inside one: what follows the last colon, without the closing >.
      string(REGEX REPLACE "^.*:" "" item "${item}")
      string(REGEX REPLACE ">+$" "" item "${item}")
    elseif(item MATCHES "(^|/|^-l)(lib)?([A-Za-z0-9_]+)(\\.a)?$")
      # A library file's path or a -l option: the target that builds it.
      if(TARGET ${CMAKE_MATCH_3})
        set(item ${CMAKE_MATCH_3})
      endif()
    endif()
    if(NOT TARGET ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(type ${item} TYPE)
    get_target_property(imported ${item} IMPORTED)
    if(type STREQUAL "INTERFACE_LIBRARY" OR imported)
      get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(libs ${item} LINK_LIBRARIES)
    endif()
    if(libs)
      list(APPEND todo ${libs})
    endif()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${var} ${seen} PARENT_SCOPE)
endfunction()
