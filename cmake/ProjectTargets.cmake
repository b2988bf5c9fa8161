# ov_batch_sources(TARGET): the target's sources compile in unity batches
# (see OV_UNITY_BUILD).
function(ov_batch_sources target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${OV_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE ${OV_UNITY_BATCH_SIZE}
    UNITY_BUILD_UNIQUE_ID OV_UNITY_ID)
endfunction()

# Helpers that keep every folder's CMakeLists.txt to a few lines.
#
# ov_library(NAME [WHOLE_ARCHIVE] [INCLUDE_ROOT DIR] LINKS ... PRIVATE_LINKS ... PCH ...):
# a static library of every .cpp below the calling folder. Headers are included
# relative to INCLUDE_ROOT (default: the calling folder). WHOLE_ARCHIVE is for
# libraries whose classes register themselves by name (core/ClassRegistry.h):
# NAME is then an interface target that links the archive NAME_objects whole,
# so that the linker keeps registrations nothing refers to.
function(ov_library name)
  cmake_parse_arguments(ARG "WHOLE_ARCHIVE" "INCLUDE_ROOT" "LINKS;PRIVATE_LINKS;PCH;EXCLUDE;DIRS" ${ARGN})
  if(ARG_WHOLE_ARCHIVE)
    set(public_name ${name})
    set(name ${name}_objects)
  endif()
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  # DIRS: only these subfolders (a library made of some folders of a subsystem).
  set(patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  if(ARG_DIRS)
    set(patterns)
    foreach(dir IN LISTS ARG_DIRS)
      list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c")
    endforeach()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT sources)
    # A folder whose code is not written yet: an interface target, so that
    # its consumers configure and link.
    if(ARG_WHOLE_ARCHIVE)
      set(name ${public_name})
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${ARG_INCLUDE_ROOT}")
    target_link_libraries(${name} INTERFACE ov_options ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${ARG_INCLUDE_ROOT}")
  target_link_libraries(${name} PUBLIC ov_options ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  ov_batch_sources(${name})
  if(ARG_PCH AND OV_PRECOMPILED_HEADERS)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  if(ARG_WHOLE_ARCHIVE)
    add_library(${public_name} INTERFACE)
    target_link_libraries(${public_name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  endif()
endfunction()

# ov_test(NAME LABEL ... LINKS ...): one test executable of every .cpp in the
# calling folder, its ctest tests labelled LABEL. The suites are listed from
# the built executable after each link: a suite of more than
# OV_TEST_SHARD_SIZE cases is split into shards that ctest runs in parallel,
# and neighbouring smaller suites share one ctest test (one process) of up to
# OV_TEST_BATCH_SIZE cases. Failures name the case and keep its output, and
# the test main still isolates every case. BATCH_SIZE 1: every suite in a
# process of its own (for suites that look at the state a process starts in).
# COSTS Suite=seconds ...: suites known to take long, so that ctest starts
# them first also when it has no timings of its own yet (a fresh clone);
# ctest's own timings take over after the first run. ALONE Suite ...: suites
# whose cases each take long: every case is a ctest test of its own.
set(OV_TEST_SHARD_SIZE 16 CACHE STRING "Most test cases one ctest test of a suite runs")
set(OV_TEST_BATCH_SIZE 32 CACHE STRING "Most test cases one ctest test of several small suites runs")
# Every test case starts loopback servers whose pools start and end threads by
# the dozen; the C library keeps only 40 MiB of ended threads' stacks for
# reuse (five stacks of 8 MiB), so each new thread mapped a fresh stack and
# faulted it in: on these virtual machines that kernel work was half of the
# tests' CPU. A larger cache (pages a test never touched cost nothing) cut the
# CPU of a server-heavy suite by a third.
set(OV_TEST_ENVIRONMENT "GLIBC_TUNABLES=glibc.pthread.stack_cache_size=268435456")
function(ov_test name)
  cmake_parse_arguments(ARG "" "LABEL;BATCH_SIZE" "LINKS;SOURCES;COSTS;ALONE" ${ARGN})
  if(NOT ARG_BATCH_SIZE)
    set(ARG_BATCH_SIZE ${OV_TEST_BATCH_SIZE})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ov_options ov_test_support ${ARG_LINKS})
  ov_batch_sources(${name})
  if(OV_PRECOMPILED_HEADERS)
    target_precompile_headers(${name} PRIVATE
      <gtest/gtest.h> <nlohmann/json.hpp> <string> <vector> <memory> <functional>)
  endif()
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  # The environment travels as one "|"-separated argument (a ";" would split it).
  set(environment ${OV_TEST_ENVIRONMENT} ${OV_SANITIZE_ENVIRONMENT})
  string(REPLACE ";" "|" environment "${environment}")
  string(REPLACE ";" "|" costs "${ARG_COSTS}")
  string(REPLACE ";" "|" alone "${ARG_ALONE}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${OV_RUN_BUILT_TOOL} "${CMAKE_COMMAND}" -D "EXECUTABLE=$<TARGET_FILE:${name}>" -D "OUTPUT=${suites_file}"
            -D "LABEL=${ARG_LABEL}" -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}"
            -D "ENVIRONMENT=${environment}" -D "SHARD_SIZE=${OV_TEST_SHARD_SIZE}"
            -D "BATCH_SIZE=${ARG_BATCH_SIZE}" -D "COSTS=${costs}" -D "ALONE=${alone}"
            -P "${OV_CMAKE_DIR}/ListTestSuites.cmake"
    BYPRODUCTS "${suites_file}"
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS \"${suites_file}\")\n  include(\"${suites_file}\")\nelse()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# ov_benchmark(NAME SOURCES ... LINKS ...): a Google Benchmark executable (built, not run by the tests).
function(ov_benchmark name)
  cmake_parse_arguments(ARG "" "" "LINKS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ov_options benchmark::benchmark_main ${ARG_LINKS})
  ov_batch_sources(${name})
endfunction()

set(OV_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")

# ov_fuzz(NAME SOURCES ... LINKS ...): a fuzz target (the sources define
# LLVMFuzzerTestOneInput). Always builds fuzz_replay_NAME, which runs every file
# of the calling folder's corpus/ through the target, as a ctest test labelled
# "fuzz". With OV_FUZZ (clang, see scripts/fuzz) it also builds the libFuzzer
# binary fuzz_NAME into the build's fuzz/ folder.
function(ov_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/corpus")
  add_executable(fuzz_replay_${name} ${ARG_SOURCES} $<TARGET_OBJECTS:ov_fuzz_replay_main>)
  target_link_libraries(fuzz_replay_${name} PRIVATE ov_options ${ARG_LINKS})
  # A replay links most of the app and only runs its corpus: without debug
  # sections it is a seventh of the size (a hundred replays took 15 GB). A
  # finding is examined in the fuzz build, which keeps them.
  target_link_options(fuzz_replay_${name} PRIVATE -Wl,--strip-debug)
  add_test(NAME fuzz_replay_${name} COMMAND fuzz_replay_${name} "${corpus}")
  set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS fuzz)
  if(OV_SANITIZE_ENVIRONMENT)
    set_tests_properties(fuzz_replay_${name} PROPERTIES ENVIRONMENT "${OV_SANITIZE_ENVIRONMENT}")
  endif()
  if(OV_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ov_options ${ARG_LINKS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  endif()
endfunction()
