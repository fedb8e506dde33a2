# How the suite registers its tests: GoogleTest programs whose cases CTest lists one by one, and checks that run
# on a private desktop (tools/desktop/with-desktop.sh).
include(GoogleTest)

set(FLICKWRIGHT_WITH_DESKTOP ${PROJECT_SOURCE_DIR}/tools/desktop/with-desktop.sh)

# flickwright_gtest(NAME SOURCES... [LIBRARIES ...] [ON_DESKTOP [SCREEN WIDTHxHEIGHTxDEPTH]] [TIMEOUT seconds]
#                   [TEST_PREFIX prefix])
# A GoogleTest program with GoogleTest's main. Its cases are registered one by one, their names after TEST_PREFIX
# when programs built from the same source need telling apart; ON_DESKTOP registers the whole program as one test
# run on a private desktop instead, as tests that share a display must run together.
function(flickwright_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ON_DESKTOP" "TIMEOUT;TEST_PREFIX;SCREEN" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  # GoogleTest's header, parsed once a program rather than once a source: most of what a small test costs to compile.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  if(arg_ON_DESKTOP)
    flickwright_desktop_test(${name} TIMEOUT ${arg_TIMEOUT} SCREEN ${arg_SCREEN} COMMAND $<TARGET_FILE:${name}>)
  else()
    # Parameterized cases carry their own names; the value dumps would only clutter the test names.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES TEST_PREFIX "${arg_TEST_PREFIX}")
  endif()
endfunction()

# flickwright_desktop_test(NAME [TIMEOUT seconds] [SERIAL] [SCREEN WIDTHxHEIGHTxDEPTH] [ENVIRONMENT var=value...]
#                          COMMAND command args...)
# A check run on a private desktop of its own, its screen 1024x768x24 unless SCREEN says otherwise. Such checks run
# side by side, as each has its own display and mostly waits on a movie's clock, and judge only what a busy machine
# cannot move. SERIAL runs one alone: the programs under Wine, whose one server must not serve two desktops.
function(flickwright_desktop_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SERIAL" "TIMEOUT;SCREEN" "COMMAND;ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  set(screen)
  if(arg_SCREEN)
    set(screen --screen ${arg_SCREEN})
  endif()
  add_test(NAME ${name} COMMAND ${FLICKWRIGHT_WITH_DESKTOP} ${screen} ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS desktop)
  if(arg_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
  if(arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
