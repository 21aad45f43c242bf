# The flasher program: application, dialogs, operation log, update sequences
# and workers (paths relative to flasher/).
list(APPEND FLASHER_SOURCES
  CCriticalSectionWrapper.cpp
  CCriticalSectionLock.cpp
  OperationLog.cpp
  CTarrowindDlg.cpp
  CTarrowindDlgLog.cpp
  CTarrowindDlgFiles.cpp
  CTarrowindDlgUpdate.cpp
  CTarrowindDlgProgram.cpp
  CTarrowindDlgWorkers.cpp
  QMUpdateBothDlg.cpp
  CAboutDlg.cpp)

# The tests create the dialogs, so they carry the program's resources.
list(APPEND FLASHER_TESTS
  Pyrolet_D.rc
  tests/FlasherTestSupport.cpp
  tests/OperationLogTests.cpp
  tests/FrameLayoutTests.cpp
  tests/FlasherDialogFixture.cpp
  tests/UpdateSequenceTests.cpp
  tests/FileSelectionTests.cpp
  tests/UpdatePauseTests.cpp)
list(APPEND FLASHER_TEST_LIBS foundation board_simulator)

function(flasher_program)
  # The main dialog's log is the toolkit's themed list control.
  target_link_libraries(flasher_core PUBLIC foundation)
  project_program(Pyrolet_D SOURCES CTarrowindApp.cpp Pyrolet_D.rc LIBS flasher_core foundation commandbars)
  # The converter is started from the program's folder.
  add_dependencies(Pyrolet_D hex2000)
  # Loading saved bars finds every bar and control class of the command bars by
  # name, also those the program never names itself.
  add_test(NAME flasher_saved_classes
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DSYMBOLS=$<TARGET_FILE:Pyrolet_D>.debug
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/CheckSavedClasses.cmake)
  # The in-process tests reach the simulated board through the stand-in
  # DLLs, as the HID link's tests in the same executable (hid.cmake).
  flasher_end_to_end()
endfunction()

# The real program driven end to end against the simulated board.
function(flasher_end_to_end)
  project_test(flasher_e2e_tests
    SOURCES tests/EndToEndTests.cpp tests/FlasherTestSupport.cpp tests/PngShot.cpp
    LIBS board_simulator testing_driver fixtures z
    SHARDS 2)
  target_include_directories(flasher_e2e_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_dependencies(flasher_e2e_tests Pyrolet_D hex2000 hid_stand_ins)
  # Each test runs the program in a folder of its own (its log and converted
  # images lie beside it), so this and the picture run go side by side.
  # The programs' own waits make these the longest entries: starting them
  # first lets the other entries run during those waits (ctest orders by cost
  # once it has timed a run; a fresh tree has only these).
  project_test_properties(flasher_e2e_tests ENVIRONMENT "${HID_STAND_IN_ENVIRONMENT}" COST 50)
  # The same run on a private Xvfb display, for the picture of the window. It
  # takes the X11 prefix, which every picture run boots and stops.
  add_test(NAME flasher_e2e_picture
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-flasher.sh --xvfb --no-build)
  set_tests_properties(flasher_e2e_picture PROPERTIES
    ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR}" RESOURCE_LOCK x11_prefix TIMEOUT 600 COST 50)

  # One Update Both against a line paced at the bridge's baud rate (prints its figures).
  project_bench(flasher_update_bench
    SOURCES bench/UpdateBench.cpp Pyrolet_D.rc
    LIBS flasher_core foundation board_simulator)
  add_dependencies(flasher_update_bench hex2000 hid_stand_ins)

  # The main window made by the platform alone: the start-up benchmark's floor.
  add_executable(flasher_bare_dialog WIN32 bench/BareDialog.cpp Pyrolet_D.rc ${PROJECT_MANIFEST_RC})
  target_compile_options(flasher_bare_dialog PRIVATE ${PROJECT_WARNINGS})
  target_link_options(flasher_bare_dialog PRIVATE -municode)
  target_include_directories(flasher_bare_dialog PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(flasher_bare_dialog PRIVATE comctl32 hidlink)
  set_target_properties(flasher_bare_dialog PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

  # Start time and idle working set of the programs beside the demo dialog.
  project_bench(flasher_startup_bench SOURCES bench/StartupBench.cpp LIBS psapi)
  add_dependencies(flasher_startup_bench Pyrolet_D Merrowick Demo flasher_bare_dialog hid_stand_ins)
endfunction()
