# The BIK writer's tests.
add_executable(bik_writer_tests
  ${CMAKE_CURRENT_LIST_DIR}/bik_cross_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bikwrite_options_test.cpp
)
target_link_libraries(bik_writer_tests PRIVATE bikwriter moviewriter_ffmpeg_tools GTest::gtest GTest::gtest_main)
gtest_discover_tests(bik_writer_tests DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES)
