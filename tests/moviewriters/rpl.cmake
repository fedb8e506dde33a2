# RPL writer: unit tests and the cross-check against ffmpeg.
add_executable(rpl_writer_tests
  ${CMAKE_CURRENT_LIST_DIR}/rpl_cross_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rpl_writer_test.cpp)
target_link_libraries(rpl_writer_tests PRIVATE rplwriter moviewriter_ffmpeg_tools GTest::gtest GTest::gtest_main)
target_compile_definitions(rpl_writer_tests PRIVATE RPLWRITE_PATH="$<TARGET_FILE:rplwrite>")
add_dependencies(rpl_writer_tests rplwrite)
gtest_discover_tests(rpl_writer_tests DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES)
