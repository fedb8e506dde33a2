# The BIK writer's tests; a missing ffmpeg fails the cross-checks rather than skipping them (CI installs it).
find_program(FFMPEG_EXECUTABLE ffmpeg)
find_program(FFPROBE_EXECUTABLE ffprobe)

add_executable(bik_writer_tests
  ${CMAKE_CURRENT_LIST_DIR}/bik_cross_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bik_ffmpeg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bikwrite_options_test.cpp
)
target_link_libraries(bik_writer_tests PRIVATE bikwriter GTest::gtest GTest::gtest_main)
target_compile_definitions(bik_writer_tests PRIVATE
  BIKTEST_FFMPEG="$<$<BOOL:${FFMPEG_EXECUTABLE}>:${FFMPEG_EXECUTABLE}>"
  BIKTEST_FFPROBE="$<$<BOOL:${FFPROBE_EXECUTABLE}>:${FFPROBE_EXECUTABLE}>")
gtest_discover_tests(bik_writer_tests DISCOVERY_TIMEOUT 30)
