# RPL writer: unit tests and the cross-check against ffmpeg (a test dependency only, found here).
find_program(FFMPEG_EXECUTABLE ffmpeg)
find_program(FFPROBE_EXECUTABLE ffprobe)
if(NOT FFMPEG_EXECUTABLE OR NOT FFPROBE_EXECUTABLE)
  message(WARNING "ffmpeg/ffprobe not found: the RPL writer's cross-check tests will fail (install ffmpeg)")
endif()

add_executable(rpl_writer_tests
  ${CMAKE_CURRENT_LIST_DIR}/rpl_cross_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rpl_ffmpeg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rpl_writer_test.cpp)
target_link_libraries(rpl_writer_tests PRIVATE rplwriter GTest::gtest GTest::gtest_main)
target_compile_definitions(rpl_writer_tests PRIVATE
  FFMPEG_PATH="${FFMPEG_EXECUTABLE}" FFPROBE_PATH="${FFPROBE_EXECUTABLE}" RPLWRITE_PATH="$<TARGET_FILE:rplwrite>")
add_dependencies(rpl_writer_tests rplwrite)
gtest_discover_tests(rpl_writer_tests DISCOVERY_TIMEOUT 30)
