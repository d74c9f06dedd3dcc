# Which of platform/'s sources a build takes (platform/README.md lists the
# concepts). The source of a concept for the platform being built is
# platform/<concept>_<platform>.cpp, or platform/<concept>_desktop.cpp where
# POSIX and Windows share one; a concept with neither has nothing to do on
# this platform. A concept with no file at all is refused, since a misspelt
# name would otherwise build nothing, and so is a desktop file beside a posix
# or windows one, which would leave it unclear which is meant.
if(EMSCRIPTEN)
  set(BRACKETS_PLATFORM web)
elseif(WIN32)
  set(BRACKETS_PLATFORM windows)
else()
  set(BRACKETS_PLATFORM posix)
endif()
set(PLATFORM_DIR ${CMAKE_CURRENT_LIST_DIR})

# platform_sources(VARIABLE CONCEPT...): sets VARIABLE to the sources of the
# concepts for this platform, as absolute paths.
function(platform_sources variable)
  set(sources)
  foreach(concept IN LISTS ARGN)
    set(given)
    foreach(platform IN ITEMS posix windows web desktop)
      if(EXISTS ${PLATFORM_DIR}/${concept}_${platform}.cpp)
        list(APPEND given ${platform})
      endif()
    endforeach()
    if(NOT given)
      message(FATAL_ERROR "platform/ has no source of \"${concept}\" (${concept}_posix.cpp, _windows.cpp, _web.cpp or _desktop.cpp)")
    endif()
    if(desktop IN_LIST given AND (posix IN_LIST given OR windows IN_LIST given))
      message(FATAL_ERROR "platform/${concept}_desktop.cpp stands for posix and windows both: "
                          "no ${concept}_posix.cpp or ${concept}_windows.cpp may be beside it")
    endif()
    if(BRACKETS_PLATFORM IN_LIST given)
      list(APPEND sources ${PLATFORM_DIR}/${concept}_${BRACKETS_PLATFORM}.cpp)
    elseif(desktop IN_LIST given AND NOT BRACKETS_PLATFORM STREQUAL "web")
      list(APPEND sources ${PLATFORM_DIR}/${concept}_desktop.cpp)
    endif()
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()
