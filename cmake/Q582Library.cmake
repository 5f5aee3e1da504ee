# Precompiled headers: the Qt, standard and GoogleTest headers most sources include, parsed
# once instead of once per source. With GCC one header serves every library and one every
# test binary (REUSE_FROM the first of each kind); clang, stricter about the macros a
# header was built with, builds one per target.
add_library(q582_pch INTERFACE)
target_precompile_headers(q582_pch INTERFACE
  <algorithm> <array> <functional> <map> <memory> <optional> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QRegularExpression> <QString> <QStringList> <QVariant>
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QHeaderView> <QLabel>
  <QLineEdit> <QPushButton> <QTableView> <QVBoxLayout> <QWidget>)
target_link_libraries(q582_pch INTERFACE Qt6::Widgets)
add_library(q582_pch_testes INTERFACE)
target_precompile_headers(q582_pch_testes INTERFACE <gtest/gtest.h> <QTemporaryDir>)
target_link_libraries(q582_pch_testes INTERFACE q582_pch)

# Gives `target` the precompiled header of its kind (q582_pch or q582_pch_testes).
function(q582_usa_pch target kind)
  get_property(_dono GLOBAL PROPERTY Q582_PCH_${kind})
  if(_dono AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} REUSE_FROM ${_dono})
  else()
    target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:${kind}>)
    if(NOT _dono)
      set_property(GLOBAL PROPERTY Q582_PCH_${kind} ${target})
    endif()
  endif()
endfunction()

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
  q582_usa_pch(${name} q582_pch)
endfunction()

# One GoogleTest binary per test folder: FLAT takes the folder's own files (its subfolders
# are binaries of their own), RECURSE also every subfolder, so that a subsystem with one
# folder per annex stays one binary (each binary builds its own cached installation).
# Every test case is registered with ctest so that `ctest -j` spreads them over the cores.
# PARTES n runs the binary as n shards whatever its sources count (a binary whose table of
# cases, TEST_P, makes few long ones).
function(q582_test name dir mode)
  cmake_parse_arguments(PARSE_ARGV 3 _opc "" "PARTES" "")
  q582_fontes(_src "${dir}" ${mode})
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE q582_testsupport ${_opc_UNPARSED_ARGUMENTS})
  q582_usa_pch(${name} q582_pch_testes)
  # The tests' own sources carry no optimisation in a CI tree: the code under test is the
  # libraries', built as users' builds are, and the test sources (GoogleTest's macros are
  # long) compile several times faster at -O0.
  # A CI tree also compiles a test binary's sources eight at a time (a unity build): they
  # share their headers' parsing. Helpers of a test file's anonymous namespace therefore
  # carry names of their own file, or live in a shared test header.
  if(Q582_CI)
    target_compile_options(${name} PRIVATE -O0)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC takes every source of a batch but the first for a header, and then warns of
      # classes whose members use a type of that source's anonymous namespace.
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  q582_registra_testes(${name} "${_src}" ${_opc_PARTES})
endfunction()

# Registers a test binary with ctest. By default it runs as a few processes, GoogleTest's
# own sharding giving each a share of the cases (about 20 cases a share, counted in the
# sources), so that `ctest -j` still spreads a binary over the cores while a process
# start (the Qt application, the Firebird engine, and under the sanitizers their own
# start and leak check) is paid once a share instead of once a case. Every case keeps its
# own database copies and folder. Q582_TESTES_POR_CASO=ON registers every case apart
# (`ctest -R Caso`), as a developer may want; a case alone also runs as
# `binary --gtest_filter=Suite.Caso`.
option(Q582_TESTES_POR_CASO "Register every test case with ctest apart" OFF)
function(q582_registra_testes name fontes)
  if(Q582_TESTES_POR_CASO)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  set(_casos 0)
  foreach(_f ${fontes})
    if(_f MATCHES "\\.cpp$")
      file(STRINGS "${_f}" _linhas REGEX "^(TEST|TEST_F|TEST_P)\\(")
      list(LENGTH _linhas _n)
      math(EXPR _casos "${_casos} + ${_n}")
    endif()
  endforeach()
  math(EXPR _partes "(${_casos} + 19) / 20")
  # The third argument, when given, is the number of shards.
  if(ARGC GREATER 2)
    set(_partes ${ARGV2})
  endif()
  if(_partes LESS 1)
    set(_partes 1)
  endif()
  math(EXPR _ultima "${_partes} - 1")
  foreach(_i RANGE ${_ultima})
    add_test(NAME ${name}/${_i} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}/${_i} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${_partes};GTEST_SHARD_INDEX=${_i}")
  endforeach()
endfunction()
