# Sources are collected per layer so that a new file needs no CMake edit.
function(tallora_collect_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${dir}/*.cpp ${dir}/*.h ${dir}/*.hpp ${dir}/*.qrc)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# One test binary per leaf folder of tests/ that holds *_test.cpp files.
# LINK names what the binary links (the layer under test plus support).
function(tallora_add_test_dirs root prefix)
  cmake_parse_arguments(A "" "MAIN;PCH" "LINK" ${ARGN})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${root}/*_test.cpp)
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
    set_tests_properties(${prefix}/${rel} PROPERTIES
      ENVIRONMENT "TZ=Asia/Shanghai;QT_QPA_PLATFORM=offscreen;TALLORA_TEST=1;LANG=C.UTF-8"
      TIMEOUT 300)
  endforeach()
endfunction()

# Moc does not notice a header added to an existing build tree on its own: hand the
# target's source list to autogen as a dependency, rewritten only when the list changes.
function(tallora_autogen_tracks_sources target)
  get_target_property(_srcs ${target} SOURCES)
  list(SORT _srcs)
  string(REPLACE ";" "\n" _text "${_srcs}")
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  file(CONFIGURE OUTPUT ${_file} CONTENT "${_text}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${_file})
endfunction()
