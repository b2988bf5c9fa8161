# Run after a test executable is linked: lists its GoogleTest suites and writes
# one ctest test per suite into OUTPUT.
#   cmake -D EXECUTABLE=... -D OUTPUT=... -D LABEL=... -D WORKING_DIRECTORY=...
#         [-D ENVIRONMENT=NAME=value|NAME=value...] -P ListTestSuites.cmake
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
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # Suites start in the first column ("Suite." or "Prefix/Suite."); their
  # cases are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([==[${program}.${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${program}.${suite}]==] PROPERTIES LABELS [==[${LABEL}]==] "
      "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
    if(ENVIRONMENT)
      string(REPLACE "|" ";" environment "${ENVIRONMENT}")
      string(APPEND script
        "set_tests_properties([==[${program}.${suite}]==] PROPERTIES ENVIRONMENT [==[${environment}]==])\n")
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
