// One video frame as coded into a chunk, with the picture a decoder must show for it.
#pragma once

#include <cstdint>
#include <vector>

namespace moviewriters::rpl {

struct EncodedFrame {
    std::vector<uint8_t> bytes;     // the frame as stored, its own header included
    std::vector<uint8_t> intended;  // the decoded picture: rgb555le (Escape 124) or yuv420p (Escape 130)
};

}  // namespace moviewriters::rpl
