# platform_sources against a folder of empty sources: the file each platform
# takes for a concept, and the concepts it refuses.
#   cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -DCASE=choices|unknown|ambiguous -P platform_sources_test.cmake
cmake_minimum_required(VERSION 3.16)
include(${SOURCE_DIR}/platform/platform_sources.cmake)
set(PLATFORM_DIR ${WORK_DIR})
file(REMOVE_RECURSE ${PLATFORM_DIR})
file(MAKE_DIRECTORY ${PLATFORM_DIR})
foreach(file IN ITEMS own_posix own_windows own_web shared_desktop shared_web desktop_only_desktop
                      windows_only_windows ambiguous_desktop ambiguous_windows)
  file(WRITE ${PLATFORM_DIR}/${file}.cpp "")
endforeach()

if(CASE STREQUAL "choices")
  # platform concept chosen (- for none)
  set(cases
    "posix own own_posix" "windows own own_windows" "web own own_web"
    "posix shared shared_desktop" "windows shared shared_desktop" "web shared shared_web"
    "posix desktop_only desktop_only_desktop" "windows desktop_only desktop_only_desktop" "web desktop_only -"
    "posix windows_only -" "windows windows_only windows_only_windows" "web windows_only -")
  foreach(case IN LISTS cases)
    string(REPLACE " " ";" case ${case})
    list(GET case 0 BRACKETS_PLATFORM)
    list(GET case 1 concept)
    list(GET case 2 expected)
    if(expected STREQUAL "-")
      set(expected "")
    else()
      set(expected ${PLATFORM_DIR}/${expected}.cpp)
    endif()
    platform_sources(chosen ${concept})
    if(NOT "${chosen}" STREQUAL "${expected}")
      message(FATAL_ERROR "${BRACKETS_PLATFORM} ${concept}: chose \"${chosen}\", not \"${expected}\"")
    endif()
  endforeach()
  # Several concepts at once, in the order asked for.
  set(BRACKETS_PLATFORM windows)
  platform_sources(chosen shared own windows_only)
  set(expected ${PLATFORM_DIR}/shared_desktop.cpp ${PLATFORM_DIR}/own_windows.cpp ${PLATFORM_DIR}/windows_only_windows.cpp)
  if(NOT "${chosen}" STREQUAL "${expected}")
    message(FATAL_ERROR "windows shared own windows_only: chose \"${chosen}\"")
  endif()
  message(STATUS "every choice as expected")
elseif(CASE STREQUAL "unknown")
  set(BRACKETS_PLATFORM posix)
  platform_sources(chosen own_typo)
elseif(CASE STREQUAL "ambiguous")
  # Refused on every platform, not only where the two would meet.
  set(BRACKETS_PLATFORM web)
  platform_sources(chosen ambiguous)
else()
  message(FATAL_ERROR "CASE must be choices, unknown or ambiguous")
endif()
