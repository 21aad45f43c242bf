# Fails when a toolkit folder stands on a folder above it: when one of its
# files (tests included) includes a header of a higher folder, or when a target
# the folder defines links the library of a higher folder, compiles one of its
# files or looks for headers in it.
#
#   cmake -DTOOLKIT_DIR=<toolkit> -DLAYERS=<a,b,...> [-DTARGETS=<file>]
#         -P CheckToolkitLayers.cmake
#
# LAYERS names the toolkit's folders from the bottom up. An include is found
# first beside the including file, else by its file name among the headers of
# the folders (bare names are how the toolkit includes its own headers); an
# include found in neither (the framework's, the platform's) is not the
# toolkit's. TARGETS is a script the configuration writes: for each target of a
# folder (in the list targets) its folder (layer_<target>), the folders whose
# libraries it links directly or through other libraries (links_<target>), its
# source files (files_<target>) and its include directories (includes_<target>).
# A folder's tests may compile and include the test support of folders below.

cmake_minimum_required(VERSION 3.20)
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

# The folder of the toolkit a path lies in, or nothing.
function(toolkit_folder_of path var)
  string(REGEX REPLACE "^\\$<[^:>]*:(.*)>$" "\\1" path "${path}")
  set(folder "")
  string(LENGTH "${TOOLKIT_DIR}/" length)
  string(FIND "${path}" "${TOOLKIT_DIR}/" at)
  if(at EQUAL 0)
    string(SUBSTRING "${path}" ${length} -1 rest)
    string(REGEX MATCH "^[^/]+" folder "${rest}")
  endif()
  set(${var} "${folder}" PARENT_SCOPE)
endfunction()

if(TARGETS)
  set(targets)
  include("${TARGETS}")
  foreach(target IN LISTS targets)
    set(layer "${layer_${target}}")
    list(FIND layers "${layer}" own_rank)
    if(own_rank LESS 0)
      list(APPEND failures "${target} is not a target of a toolkit folder")
      continue()
    endif()
    foreach(other IN LISTS links_${target})
      list(FIND layers "${other}" other_rank)
      if(other_rank GREATER own_rank)
        list(APPEND failures "${target} links ${other}, which stands above ${layer}")
      endif()
    endforeach()
    foreach(kind files includes)
      foreach(path IN LISTS ${kind}_${target})
        toolkit_folder_of("${path}" other)
        list(FIND layers "${other}" other_rank)
        if(other_rank GREATER own_rank)
          file(RELATIVE_PATH shown "${TOOLKIT_DIR}" "${path}")
          if(kind STREQUAL "files")
            list(APPEND failures "${target} compiles ${shown} of ${other}, which stands above ${layer}")
          else()
            list(APPEND failures "${target} looks for headers in ${shown} of ${other}, which stands above ${layer}")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
endif()

if(failures)
  list(JOIN failures "\n  " shown)
  message(FATAL_ERROR "The toolkit's folders stand in the order ${LAYERS}, each only on those before it:\n  ${shown}")
endif()
message(STATUS "${checked} files of the toolkit include no header of a folder above their own")
