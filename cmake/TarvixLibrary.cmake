# tarvix_library(NAME DIR [DEPS ...]): a static library of every source below DIR.
# Sources are found by glob so that adding a class needs no edit here; CONFIGURE_DEPENDS re-globs on build.
function(tarvix_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# tarvix_test(NAME DIR [DEPS ...]): one GoogleTest program of every test source below DIR.
function(tarvix_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # One CTest test per suite (see GTestSuites.cmake); `ctest -R Suite` picks suites, the program's own
  # --gtest_filter picks single cases.
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DOUTPUT=${suites}
                             -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}
                             -DENVIRONMENT=TARVIX_TEST_BINARY_DIR=${CMAKE_CURRENT_BINARY_DIR}
                             -P ${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake
                     VERBATIM)
  # A program not built yet shows as a test that cannot run instead of silently missing.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${include_file}"
       "if(EXISTS [==[${suites}]==])\n  include([==[${suites}]==])\nelse()\n"
       "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
