# Fails when the flasher lacks the record of a saved bar or control class of
# the command bars: each record links itself into the class list as the program
# starts, from its class's file, so a record in the program's symbols is a
# class that loading saved bars finds by name; a record left out of the link is
# a "Class" key the program cannot load.
#
#   cmake -DNM=<nm> -DSYMBOLS=<program or its .debug file> -P CheckSavedClasses.cmake

cmake_minimum_required(VERSION 3.20)
set(records
  CZMRCommandBar CZMRPopupBar CZMRPopupToolBar CZMRControl CZMRToolBar CZMRControlProgress
  CZMRControlGallery CZMRControlComboBoxGalleryPopupBar CZMRControlEdit CZMRControlComboBox
  CZMRControlComboBoxPopupBar CZMRControlComboBoxList CZMRMenuBar CZMRControlWindowList
  CZMRControlToolbars CZMRControlOleItems CZMRControlRecentFileList CZMRControlSelector
  CZMRControlWorkspaceActions CZMRControlLabel CZMRControlCheckBox CZMRControlRadioButton
  CZMRControlMarkupLabel CZMRControlBitmap CZMRControlHyperlink CZMRControlPopup CZMRControlButton
  CZMRControlCustom CZMRDialogBar)
execute_process(COMMAND ${NM} --defined-only "${SYMBOLS}" OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT symbols)
  message(FATAL_ERROR "CheckSavedClasses: cannot read the symbols of ${SYMBOLS}")
endif()
set(missing)
foreach(record IN LISTS records)
  # The record is the class's static member class<name>: _ZN<len><name><len+5>class<name>E.
  string(LENGTH ${record} length)
  math(EXPR member_length "${length} + 5")
  if(NOT symbols MATCHES " _ZN${length}${record}${member_length}class${record}E\n")
    list(APPEND missing ${record})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "${SYMBOLS} cannot load saved bars or controls of the classes ${missing}")
endif()
