# Keeps the direction inside src/ui: the controls (widgets/, with the data grid) sit below
# the page framework (framework/), which sits below the pages (pages/), which sit below the
# shell (shell/, pc/). A file may include its own folder and the folders below it, never one
# above. A class that several layers need moves down; a lower layer that must reach an
# upper one does so through an interface below and an implementation above, wired at
# start-up. Run by the test command:  cmake -DSRC=<repo>/src -P check_ui_layers.cmake
if(NOT DEFINED SRC)
  message(FATAL_ERROR "check_ui_layers: pass -DSRC=<the src folder>")
endif()

set(_broken "")
# check(<folder under src/ui> <folders above it>...)
macro(check layer)
  file(GLOB_RECURSE _files "${SRC}/ui/${layer}/*.h" "${SRC}/ui/${layer}/*.cpp")
  foreach(_f ${_files})
    file(STRINGS "${_f}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]ui/")
    foreach(_inc ${_includes})
      foreach(_above ${ARGN})
        if(_inc MATCHES "[\"<]ui/${_above}/")
          file(RELATIVE_PATH _rel "${SRC}" "${_f}")
          string(STRIP "${_inc}" _inc)
          list(APPEND _broken "src/${_rel}: ${_inc}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endmacro()

check(widgets framework pages shell pc)
check(framework pages shell pc)
check(pages shell pc)

if(_broken)
  list(JOIN _broken "\n  " _text)
  message(FATAL_ERROR "A lower folder of src/ui includes a higher one:\n  ${_text}")
endif()
message(STATUS "src/ui includes point downwards only")
