# Each folder under src/ is one static library whose sources are every .cpp/.h below
# it, so adding a file needs no CMake edit (CONFIGURE_DEPENDS re-globs on build).
function(q582_library name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One GoogleTest binary per folder under tests/; every test case is registered with
# ctest so that `ctest -j` spreads them over the cores.
function(q582_test name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE q582_testsupport ${ARGN})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;Q582_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
