# Keeps the pages from writing their own lifetime or their cells' keys again. A page's waits,
# dialogs and pushed pages end with it through the framework (page_wait.h, the dialog layer,
# the navigator), so a `QPointer<…> self(this)` guard or a `runDetached(` under src/ui/pages
# is a leftover. A page's cells are typed columns beside it (`column<T>`, list_columns.h), so
# a `ColumnEntity(` or a `keyColumn` under src/ui/pages, a `getTableColumns` under src/core
# and a row's `type` text set by a page for core to pick the page's texts by
# (`row.type = QStringLiteral("…")`; a WeChat menu button's type is the wire's and not one),
# with a record under src/core comparing a text with such a snake_case name, are leftovers too. Their figures are kept in one file; a change may lower them (then lower
# the file), never raise them. Run by the test command:
#   cmake -DSRC=<repo>/src -DFIGURES=<the figures file> -P check_page_lifetime_ratchet.cmake
if(NOT DEFINED SRC OR NOT DEFINED FIGURES)
  message(FATAL_ERROR "check_page_lifetime_ratchet: pass -DSRC=<the src folder> -DFIGURES=<file>")
endif()

set(_names self_guards run_detached column_entities key_columns table_columns type_tags)

# The file holds lines "<name> <figure>"; '#' starts a comment.
file(STRINGS "${FIGURES}" _lines REGEX "^[a-z_]+[ \t]+[0-9]+")
foreach(_line ${_lines})
  string(REGEX MATCH "^([a-z_]+)[ \t]+([0-9]+)" _m "${_line}")
  set(_kept_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
foreach(_name ${_names})
  if(NOT DEFINED _kept_${_name})
    message(FATAL_ERROR "${FIGURES} keeps no figure for ${_name}")
  endif()
  set(_count_${_name} 0)
endforeach()

macro(_ratchet_add _name _matches)
  list(LENGTH ${_matches} _n)
  math(EXPR _count_${_name} "${_count_${_name}} + ${_n}")
endmacro()

file(GLOB_RECURSE _files "${SRC}/ui/pages/*.h" "${SRC}/ui/pages/*.cpp")
foreach(_f ${_files})
  file(READ "${_f}" _text)
  # A template's own name inside the angle brackets (QPointer<Page<T>>) counts too.
  string(REGEX MATCHALL "QPointer<[A-Za-z0-9_:<>, ]*>[ \t]+self[ \t]*[({][ \t]*this[ \t]*[)}]"
         _guards "${_text}")
  string(REGEX MATCHALL "runDetached\\(" _detached "${_text}")
  string(REGEX MATCHALL "ColumnEntity\\(" _entities "${_text}")
  string(REGEX MATCHALL "keyColumn[<(]" _keyed "${_text}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\.type[ \t]*=[ \t]*QStringLiteral\\(" _tags_all "${_text}")
  set(_tags "")
  foreach(_tag ${_tags_all})
    if(NOT _tag MATCHES "^button\\.")
      list(APPEND _tags "${_tag}")
    endif()
  endforeach()
  _ratchet_add(self_guards _guards)
  _ratchet_add(run_detached _detached)
  _ratchet_add(column_entities _entities)
  _ratchet_add(key_columns _keyed)
  _ratchet_add(type_tags _tags)
endforeach()

file(GLOB_RECURSE _core_files "${SRC}/core/*.h" "${SRC}/core/*.cpp")
foreach(_f ${_core_files})
  file(READ "${_f}" _text)
  string(REGEX MATCHALL "getTableColumns" _own "${_text}")
  _ratchet_add(table_columns _own)
  # The record's side of a tag: a text compared with a page's snake_case name, however the
  # page handed the name over (a literal, or a presenter's argument stamped on each row).
  string(REGEX MATCHALL "[!=]=[ \t]*(QStringLiteral\\(|QLatin1String\\(|u)?\"[a-z][a-z0-9]*(_[a-z0-9]+)+\"" _read_tags "${_text}")
  _ratchet_add(type_tags _read_tags)
endforeach()

set(_raised "")
foreach(_name ${_names})
  if(_count_${_name} GREATER _kept_${_name})
    list(APPEND _raised "${_name}: ${_count_${_name}} (kept: ${_kept_${_name}})")
  elseif(_count_${_name} LESS _kept_${_name})
    message(STATUS "${_name} fell to ${_count_${_name}} (kept: ${_kept_${_name}}): lower ${FIGURES}")
  endif()
endforeach()
if(_raised)
  list(JOIN _raised "\n  " _text)
  message(FATAL_ERROR "src/ui/pages writes its own lifetime or its cells' keys more than before; end "
                      "the callback through the framework, give the page typed columns beside it "
                      "(list_columns.h):\n  ${_text}")
endif()
message(STATUS "src/ui/pages: ${_count_self_guards} self guards, ${_count_run_detached} runDetached, "
               "${_count_column_entities} ColumnEntity(, ${_count_key_columns} keyColumn, "
               "${_count_type_tags} type tags; src/core: ${_count_table_columns} getTableColumns")
