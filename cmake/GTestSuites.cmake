# Run after a test program is built: lists its cases and writes a CTest file with one test per suite, so that
# a suite's cases share one process (a sanitizer build starts a large program slowly) while the suites still
# run in parallel. Called with -DPROGRAM=... -DOUTPUT=... -DWORKDIR=... -DENVIRONMENT=...
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
                TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
endif()
get_filename_component(program_name "${PROGRAM}" NAME)
string(REPLACE "\n" ";" lines "${listing}")
set(content "# Written by GTestSuites.cmake from ${program_name} --gtest_list_tests.\n")
foreach(line IN LISTS lines)
  # A suite's line is its name and a dot at the start of the line (a typed suite adds a comment after it);
  # its cases follow, indented.
  if(line MATCHES "^([^ ]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${program_name}:${suite}")
    string(APPEND content
           "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
           " ENVIRONMENT [==[${ENVIRONMENT}]==] SKIP_REGULAR_EXPRESSION [==[\\[  PASSED  \\] 0 tests]==])\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${content}")
