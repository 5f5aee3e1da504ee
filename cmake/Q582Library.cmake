# The .cpp/.h files of `dir` into `out`: RECURSE takes its subfolders too, FLAT only its
# own files. CONFIGURE_DEPENDS re-globs on build, so adding a file needs no CMake edit.
function(q582_fontes out dir mode)
  if(mode STREQUAL "RECURSE")
    file(GLOB_RECURSE _fontes CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  else()
    file(GLOB _fontes CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  endif()
  set(${out} ${_fontes} PARENT_SCOPE)
endfunction()

# A library is every .cpp/.h of one folder (RECURSE: and below it).
function(q582_library name dir mode)
  q582_fontes(_src "${dir}" ${mode})
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One GoogleTest binary per test folder: FLAT takes the folder's own files (its subfolders
# are binaries of their own), RECURSE also every subfolder, so that a subsystem with one
# folder per annex stays one binary (each binary builds its own cached installation).
# Every test case is registered with ctest so that `ctest -j` spreads them over the cores.
function(q582_test name dir mode)
  q582_fontes(_src "${dir}" ${mode})
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE q582_testsupport ${ARGN})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
