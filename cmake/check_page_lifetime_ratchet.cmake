# Keeps the pages from writing their own lifetime again: a page's waits, dialogs and pushed
# pages end with it through the framework (page_wait.h, the dialog layer, the navigator), so
# a `QPointer<…> self(this)` guard or a `runDetached(` under src/ui/pages is a leftover. Their
# figures are kept in one file; a change may lower them (then lower the file), never raise
# them. Run by the test command:
#   cmake -DSRC=<repo>/src -DFIGURES=<the figures file> -P check_page_lifetime_ratchet.cmake
if(NOT DEFINED SRC OR NOT DEFINED FIGURES)
  message(FATAL_ERROR "check_page_lifetime_ratchet: pass -DSRC=<the src folder> -DFIGURES=<file>")
endif()

# The file holds lines "<name> <figure>"; '#' starts a comment.
file(STRINGS "${FIGURES}" _lines REGEX "^[a-z_]+[ \t]+[0-9]+")
foreach(_line ${_lines})
  string(REGEX MATCH "^([a-z_]+)[ \t]+([0-9]+)" _m "${_line}")
  set(_kept_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
foreach(_name self_guards run_detached)
  if(NOT DEFINED _kept_${_name})
    message(FATAL_ERROR "${FIGURES} keeps no figure for ${_name}")
  endif()
  set(_count_${_name} 0)
endforeach()

file(GLOB_RECURSE _files "${SRC}/ui/pages/*.h" "${SRC}/ui/pages/*.cpp")
foreach(_f ${_files})
  file(READ "${_f}" _text)
  # A template's own name inside the angle brackets (QPointer<Page<T>>) counts too.
  string(REGEX MATCHALL "QPointer<[A-Za-z0-9_:<>, ]*>[ \t]+self[ \t]*[({][ \t]*this[ \t]*[)}]"
         _guards "${_text}")
  string(REGEX MATCHALL "runDetached\\(" _detached "${_text}")
  list(LENGTH _guards _g)
  list(LENGTH _detached _d)
  math(EXPR _count_self_guards "${_count_self_guards} + ${_g}")
  math(EXPR _count_run_detached "${_count_run_detached} + ${_d}")
endforeach()

set(_raised "")
foreach(_name self_guards run_detached)
  if(_count_${_name} GREATER _kept_${_name})
    list(APPEND _raised "${_name}: ${_count_${_name}} (kept: ${_kept_${_name}})")
  elseif(_count_${_name} LESS _kept_${_name})
    message(STATUS "${_name} fell to ${_count_${_name}} (kept: ${_kept_${_name}}): lower ${FIGURES}")
  endif()
endforeach()
if(_raised)
  list(JOIN _raised "\n  " _text)
  message(FATAL_ERROR "src/ui/pages writes its own lifetime more than before; end the callback "
                      "through the framework instead:\n  ${_text}")
endif()
message(STATUS "src/ui/pages: ${_count_self_guards} self guards, ${_count_run_detached} runDetached")
