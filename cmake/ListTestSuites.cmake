# Run after a test executable is linked: lists its GoogleTest suites and writes
# one ctest test per suite into OUTPUT. A suite of more than SHARD_SIZE cases
# becomes several ctest tests ("program.Suite.2of3"), each running every n-th
# case through GoogleTest's sharding, so that ctest spreads a long suite over
# the cores instead of waiting for one process.
#   cmake -D EXECUTABLE=... -D OUTPUT=... -D LABEL=... -D WORKING_DIRECTORY=...
#         [-D ENVIRONMENT=NAME=value|NAME=value...] [-D SHARD_SIZE=n]
#         [-D COSTS=Suite=seconds|Suite=seconds...] -P ListTestSuites.cmake
# A suite named in COSTS gets that COST on each of its tests (every shard).
execute_process(
  COMMAND "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
endif()

get_filename_component(program "${EXECUTABLE}" NAME)
if(NOT SHARD_SIZE OR SHARD_SIZE LESS 1)
  set(SHARD_SIZE 8)
endif()
set(environment "")
if(ENVIRONMENT)
  string(REPLACE "|" ";" environment "${ENVIRONMENT}")
endif()
string(REPLACE "\n" ";" lines "${listing}")

# Suites in listed order with their case counts. Suites start in the first
# column ("Suite." or "Prefix/Suite."); their cases are indented.
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set("cases_${suite}" 0)
  elseif(line MATCHES "^  [^ ]" AND suites)
    math(EXPR "cases_${suite}" "${cases_${suite}} + 1")
  endif()
endforeach()

set(script "")
if(COSTS)
  string(REPLACE "|" ";" costs "${COSTS}")
  foreach(entry IN LISTS costs)
    if(entry MATCHES "^([^=]+)=([0-9.]+)$")
      set("cost_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    else()
      message(FATAL_ERROR "COSTS wants Suite=seconds, not \"${entry}\"")
    endif()
  endforeach()
endif()
function(add_suite_test name suite test_environment)
  string(APPEND script
    "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABEL}]==] "
    "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
  if(DEFINED "cost_${suite}")
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST ${cost_${suite}})\n")
  endif()
  if(test_environment)
    string(APPEND script
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${test_environment}]==])\n")
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

foreach(suite IN LISTS suites)
  set(cases "${cases_${suite}}")
  if(cases GREATER SHARD_SIZE)
    math(EXPR shards "(${cases} + ${SHARD_SIZE} - 1) / ${SHARD_SIZE}")
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(shard_environment ${environment} "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${index}")
      add_suite_test("${program}.${suite}.${number}of${shards}" "${suite}" "${shard_environment}")
    endforeach()
  else()
    add_suite_test("${program}.${suite}" "${suite}" "${environment}")
  endif()
endforeach()
# A cost for a suite the program no longer has is a stale name.
foreach(entry IN LISTS costs)
  string(REGEX REPLACE "=.*" "" suite "${entry}")
  list(FIND suites "${suite}" found)
  if(found EQUAL -1)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "COSTS names ${suite}, which ${program} does not have")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
