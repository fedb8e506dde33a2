# How the suite registers its tests: GoogleTest programs whose cases CTest lists one by one, and checks that run
# on a private desktop (tools/desktop/with-desktop.sh).
include(GoogleTest)

set(FLICKWRIGHT_WITH_DESKTOP ${PROJECT_SOURCE_DIR}/tools/desktop/with-desktop.sh)

# GoogleTest's and GoogleMock's headers, parsed once for the whole suite: most of what a small test costs to compile.
# The test programs reuse this library's precompiled header, which is only valid where they are compiled with its
# options; a program that is not says so (-Winvalid-pch) and parses the headers itself. SDL's flags define _REENTRANT
# for the programs that link it (glibc no longer reads it), so every test program and the header are given it.
set(gtest_headers_source ${CMAKE_BINARY_DIR}/flickwright_gtest_headers.cpp)
file(CONFIGURE OUTPUT ${gtest_headers_source} CONTENT "// The precompiled header's own source: nothing beside it.\n")
add_library(flickwright_gtest_headers OBJECT ${gtest_headers_source})
target_link_libraries(flickwright_gtest_headers PRIVATE GTest::gtest GTest::gmock)
target_compile_definitions(flickwright_gtest_headers PRIVATE _REENTRANT)
target_precompile_headers(flickwright_gtest_headers PRIVATE <gtest/gtest.h> <gmock/gmock.h>)

# flickwright_gtest(NAME SOURCES... [LIBRARIES ...] [ON_DESKTOP [SCREEN WIDTHxHEIGHTxDEPTH]] [TIMEOUT seconds]
#                   [TEST_PREFIX prefix] [ALONE test-name gtest-filter])
# A GoogleTest program with GoogleTest's main. Its cases are registered one by one, their names after TEST_PREFIX
# when programs built from the same source need telling apart; ON_DESKTOP registers the whole program as one test
# run on a private desktop instead, as tests that share a display must run together. The cases ALONE's filter names
# run together as one test with no other test beside it: they hold playback to a clock by margins that two cores
# shared four ways can eat, and one such test keeps the suite from emptying itself for each.
function(flickwright_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ON_DESKTOP" "TIMEOUT;TEST_PREFIX;SCREEN" "SOURCES;LIBRARIES;ALONE")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE _REENTRANT)
  target_precompile_headers(${name} REUSE_FROM flickwright_gtest_headers)
  # Its sources compiled together, eight to a file: what GoogleTest's templates make is then compiled once for each
  # eight rather than once for each source. A name private to one test source must so differ from its neighbours'.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  if(arg_ON_DESKTOP)
    flickwright_desktop_test(${name} TIMEOUT ${arg_TIMEOUT} SCREEN ${arg_SCREEN} COMMAND $<TARGET_FILE:${name}>)
  else()
    # Parameterized cases carry their own names; the value dumps would only clutter the test names.
    set(discovery DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES TEST_PREFIX "${arg_TEST_PREFIX}")
    if(arg_ALONE)
      list(GET arg_ALONE 0 alone_name)
      list(GET arg_ALONE 1 alone_filter)
      add_test(NAME ${alone_name} COMMAND ${name} --gtest_filter=${alone_filter})
      # Its great cost starts it first in a run with no timings yet, while nothing else runs; later runs, which go by
      # the timings, start it last.
      set_tests_properties(${alone_name} PROPERTIES RUN_SERIAL TRUE COST 1000)
      gtest_discover_tests(${name} ${discovery} TEST_FILTER "-${alone_filter}")
    else()
      gtest_discover_tests(${name} ${discovery})
    endif()
  endif()
endfunction()

# flickwright_desktop_test(NAME [TIMEOUT seconds] [SCREEN WIDTHxHEIGHTxDEPTH] [ENVIRONMENT var=value...]
#                          COMMAND command args...)
# A check run on a private desktop of its own, its screen 1024x768x24 unless SCREEN says otherwise. Such checks run
# side by side, as each has its own display and mostly waits on a movie's clock, and judge only what a busy machine
# cannot move.
function(flickwright_desktop_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;SCREEN" "COMMAND;ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  set(screen)
  if(arg_SCREEN)
    set(screen --screen ${arg_SCREEN})
  endif()
  add_test(NAME ${name} COMMAND ${FLICKWRIGHT_WITH_DESKTOP} ${screen} ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS desktop)
  if(arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
