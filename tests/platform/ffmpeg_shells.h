// Counts the frame and packet shells FFmpeg is asked to make in this process (av_frame_alloc, av_packet_alloc),
// by whom ever: linking this object puts a counter in front of FFmpeg's own. A shell made for every picture or
// packet is an allocation per frame, however the buffers behind it are pooled.
#pragma once

#include <cstdint>

namespace platform_test {

int64_t FfmpegShellsMade();

}  // namespace platform_test
