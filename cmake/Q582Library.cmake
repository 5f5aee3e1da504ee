# A library is every .cpp/.h of one folder (RECURSE: and below it), so adding a file
# needs no CMake edit (CONFIGURE_DEPENDS re-globs on build).
function(q582_library name dir mode)
  if(mode STREQUAL "RECURSE")
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  else()
    file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One GoogleTest binary per test folder: FLAT takes the folder's own files (its subfolders
# are binaries of their own), RECURSE also every subfolder, so that a subsystem with one
# folder per annex stays one binary (each binary builds its own cached installation).
# Every test case is registered with ctest so that `ctest -j` spreads them over the cores.
function(q582_test name dir mode)
  if(mode STREQUAL "RECURSE")
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  else()
    file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  endif()
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE q582_testsupport ${ARGN})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
