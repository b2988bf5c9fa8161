# Run after a test executable is linked: lists its GoogleTest suites and writes
# the ctest tests that run them into OUTPUT. Each ctest test is one process,
# and a process pays its start (libraries, fonts, loopback servers and the
# esports fake, made on first use) once for all the cases it runs:
#  - a suite of more than SHARD_SIZE cases becomes several ctest tests
#    ("program.Suite.2of3"), each running every n-th case through
#    GoogleTest's sharding, so that ctest spreads a long suite over the cores;
#  - neighbouring suites of at most SHARD_SIZE cases share one ctest test, up
#    to BATCH_SIZE cases ("program.SuiteA+SuiteB+SuiteC"), so that a run does
#    not start a process for every two or three cases (BATCH_SIZE 1: each
#    suite alone; unset: SHARD_SIZE);
#  - a suite named in COSTS runs alone and gets that COST on each of its tests
#    (every shard), so that ctest starts it first also without timings of its
#    own (a fresh clone);
#  - a suite named in ALONE has a shard for every case.
#   cmake -D EXECUTABLE=... -D OUTPUT=... -D LABEL=... -D WORKING_DIRECTORY=...
#         [-D ENVIRONMENT=NAME=value|NAME=value...] [-D SHARD_SIZE=n]
#         [-D BATCH_SIZE=n] [-D COSTS=Suite=seconds|Suite=seconds...]
#         [-D ALONE=Suite|Suite...]
#         -P ListTestSuites.cmake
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
if(NOT BATCH_SIZE OR BATCH_SIZE LESS 1)
  set(BATCH_SIZE ${SHARD_SIZE})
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
# One ctest test NAME that runs the cases of SUITES (a list) matched by the
# GoogleTest filter. Only a suite alone can have a cost: a batch never takes
# one that has.
function(add_suites_test name suites test_environment)
  list(TRANSFORM suites APPEND ".*" OUTPUT_VARIABLE patterns)
  list(JOIN patterns ":" filter)
  string(APPEND script
    "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABEL}]==] "
    "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
  if(DEFINED "cost_${suites}")
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST ${cost_${suites}})\n")
  endif()
  if(test_environment)
    string(APPEND script
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${test_environment}]==])\n")
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The batch of small suites gathered so far, and its number of cases.
set(batch "")
set(batch_cases 0)
macro(flush_batch)
  if(batch)
    list(JOIN batch "+" batch_name)
    add_suites_test("${program}.${batch_name}" "${batch}" "${environment}")
    set(batch "")
    set(batch_cases 0)
  endif()
endmacro()

set(alone_suites "")
if(ALONE)
  string(REPLACE "|" ";" alone_suites "${ALONE}")
endif()
foreach(suite IN LISTS suites)
  set(cases "${cases_${suite}}")
  list(FIND alone_suites "${suite}" alone_index)
  if(NOT alone_index EQUAL -1 OR cases GREATER SHARD_SIZE)
    if(alone_index EQUAL -1)
      math(EXPR shards "(${cases} + ${SHARD_SIZE} - 1) / ${SHARD_SIZE}")
    else()
      set(shards ${cases})
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(shard_environment ${environment} "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${index}")
      add_suites_test("${program}.${suite}.${number}of${shards}" "${suite}" "${shard_environment}")
    endforeach()
  elseif(DEFINED "cost_${suite}")
    add_suites_test("${program}.${suite}" "${suite}" "${environment}")
  else()
    math(EXPR joined "${batch_cases} + ${cases}")
    if(joined GREATER BATCH_SIZE)
      flush_batch()
      set(joined ${cases})
    endif()
    list(APPEND batch "${suite}")
    set(batch_cases ${joined})
  endif()
endforeach()
flush_batch()
# A cost or a lone suite the program no longer has is a stale name.
foreach(entry IN LISTS costs alone_suites)
  string(REGEX REPLACE "=.*" "" suite "${entry}")
  list(FIND suites "${suite}" found)
  if(found EQUAL -1)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "COSTS or ALONE names ${suite}, which ${program} does not have")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
