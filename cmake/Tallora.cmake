# Sources are collected per layer so that a new file needs no CMake edit.
function(tallora_collect_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${dir}/*.cpp ${dir}/*.h ${dir}/*.hpp ${dir}/*.qrc)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# One of the client's or the stand-in's libraries: static, or shared in a sanitizer build,
# where each test binary would otherwise carry its own instrumented copy of the whole client
# (about 1 GB apiece). No export macro: the compile commands stay those of the static build.
function(tallora_add_library name)
  if(TALLORA_SANITIZE)
    add_library(${name} SHARED ${ARGN})
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  else()
    add_library(${name} STATIC ${ARGN})
  endif()
endfunction()

# The environment every test runs in (with the sanitizers' options in a sanitizer build).
function(tallora_test_environment test)
  set(_env TZ=Asia/Shanghai QT_QPA_PLATFORM=offscreen TALLORA_TEST=1 LANG=C.UTF-8 ${TALLORA_SANITIZER_ENV})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${_env}")
endfunction()

# One test binary per leaf folder of tests/ that holds *_test.cpp files.
# LINK names what the binary links (the layer under test plus support); EXCLUDE names folders
# (relative to root) whose tests are not built.
function(tallora_add_test_dirs root prefix)
  cmake_parse_arguments(A "" "MAIN;PCH" "LINK;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${root}/*_test.cpp)
  foreach(x ${A_EXCLUDE})
    list(FILTER _tests EXCLUDE REGEX "^${root}/${x}/")
  endforeach()
  set(_dirs "")
  foreach(t ${_tests})
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND _dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  foreach(d ${_dirs})
    file(RELATIVE_PATH rel ${root} ${d})
    string(REPLACE "/" "_" name "${rel}")
    if(name STREQUAL "")
      set(name "main")
    endif()
    set(target test_${prefix}_${name})
    file(GLOB _srcs CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h)
    add_executable(${target} ${_srcs} ${A_MAIN})
    target_link_libraries(${target} PRIVATE ${A_LINK} GTest::gmock GTest::gtest)
    target_include_directories(${target} PRIVATE ${d})
    if(A_PCH)
      target_precompile_headers(${target} REUSE_FROM ${A_PCH})
    endif()
    add_test(NAME ${prefix}/${rel} COMMAND ${target})
    tallora_test_environment(${prefix}/${rel})
    set_tests_properties(${prefix}/${rel} PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()

# Moc does not notice a header added to an existing build tree on its own: when the
# target's source list changed since the last configure, drop autogen's output so it reruns.
function(tallora_autogen_tracks_sources target)
  get_target_property(_srcs ${target} SOURCES)
  list(SORT _srcs)
  string(REPLACE ";" "\n" _text "${_srcs}")
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(_old "")
  if(EXISTS ${_file})
    file(READ ${_file} _old)
  endif()
  if(NOT _old STREQUAL _text)
    file(WRITE ${_file} "${_text}")
    file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_autogen.dir/ParseCache.txt)
  endif()
endfunction()
