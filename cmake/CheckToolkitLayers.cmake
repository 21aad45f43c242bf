# Fails when a toolkit folder stands on a folder above it: when one of its
# files (tests included) includes a header of a higher folder, or when its
# library or its test program links the library of a higher folder.
#
#   cmake -DTOOLKIT_DIR=<toolkit> -DLAYERS=<a,b,...> [-DREACHED=<target:a+b|...>]
#         -P CheckToolkitLayers.cmake
#
# LAYERS names the toolkit's folders from the bottom up. An include is found
# first beside the including file, else by its file name among the headers of
# the folders (bare names are how the toolkit includes its own headers); an
# include found in neither (the framework's, the platform's) is not the
# toolkit's. REACHED gives, for each library and test program of a folder
# (named <folder> and <folder>_tests), the folders whose libraries it links,
# directly or through other libraries.

string(REPLACE "," ";" layers "${LAYERS}")
if(NOT IS_DIRECTORY "${TOOLKIT_DIR}" OR NOT layers)
  message(FATAL_ERROR "CheckToolkitLayers: TOOLKIT_DIR and LAYERS are needed")
endif()

# Every header of the toolkit by file name, with the folder that holds it.
set(names)
foreach(layer IN LISTS layers)
  if(NOT IS_DIRECTORY "${TOOLKIT_DIR}/${layer}")
    message(FATAL_ERROR "CheckToolkitLayers: no folder ${TOOLKIT_DIR}/${layer}")
  endif()
  file(GLOB_RECURSE headers "${TOOLKIT_DIR}/${layer}/*.h")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    if(DEFINED "owner_${name}" AND NOT "${owner_${name}}" STREQUAL "${layer}")
      # Two folders with a header of one name: a bare include of it says
      # nothing about the folder it means.
      list(APPEND failures "${name} is a header of both ${owner_${name}} and ${layer}")
    endif()
    set("owner_${name}" "${layer}")
  endforeach()
endforeach()

set(rank 0)
set(checked 0)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${TOOLKIT_DIR}/${layer}/*.h" "${TOOLKIT_DIR}/${layer}/*.cpp" "${TOOLKIT_DIR}/${layer}/*.rc")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    get_filename_component(dir "${file}" DIRECTORY)
    file(RELATIVE_PATH shown "${TOOLKIT_DIR}" "${file}")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
      set(target_layer "")
      get_filename_component(beside "${dir}/${included}" ABSOLUTE)
      if(EXISTS "${beside}" AND NOT IS_DIRECTORY "${beside}")
        file(RELATIVE_PATH relative "${TOOLKIT_DIR}" "${beside}")
        string(REGEX MATCH "^[^/]+" target_layer "${relative}")
      else()
        get_filename_component(name "${included}" NAME)
        if(DEFINED "owner_${name}")
          set(target_layer "${owner_${name}}")
        endif()
      endif()
      if(target_layer STREQUAL "")
        continue()
      endif()
      list(FIND layers "${target_layer}" target_rank)
      if(target_rank GREATER rank)
        list(APPEND failures "${shown} includes ${included} of ${target_layer}, which stands above ${layer}")
      endif()
    endforeach()
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# Links: REACHED is target:layer+layer|target:...
if(REACHED)
  string(REPLACE "|" ";" entries "${REACHED}")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([^:]+):(.*)$")
      message(FATAL_ERROR "CheckToolkitLayers: ${entry} is no target:layers")
    endif()
    set(target "${CMAKE_MATCH_1}")
    set(reached "${CMAKE_MATCH_2}")
    string(REGEX REPLACE "_tests$" "" layer "${target}")
    list(FIND layers "${layer}" own_rank)
    if(own_rank LESS 0)
      list(APPEND failures "${target} is not the library or the tests of a toolkit folder")
      continue()
    endif()
    string(REPLACE "+" ";" reached "${reached}")
    foreach(other IN LISTS reached)
      list(FIND layers "${other}" other_rank)
      if(other_rank GREATER own_rank)
        list(APPEND failures "${target} links ${other}, which stands above ${layer}")
      endif()
    endforeach()
  endforeach()
endif()

if(failures)
  list(JOIN failures "\n  " shown)
  message(FATAL_ERROR "The toolkit's folders stand in the order ${LAYERS}, each only on those before it:\n  ${shown}")
endif()
message(STATUS "${checked} files of the toolkit include no header of a folder above their own")
