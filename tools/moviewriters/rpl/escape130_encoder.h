// Escape 130 video: 2 x 2 blocks, each with one 6-bit luma and one 5-bit chroma pair.
#pragma once

#include <string>

#include "common/frame_content.h"
#include "encoded_frame.h"

namespace moviewriters::rpl {

// Codes `image` (even width and height) as a frame that repaints every block. Each 2 x 2 block shows
// the mean of its studio-range luma rounded to a multiple of 4, and the chroma level nearest to the
// mean of its chroma out of the 32 the format offers (20..228, so saturated chroma is clipped).
bool EncodeEscape130Frame(const RgbImage& image, EncodedFrame& out, std::string& error);

}  // namespace moviewriters::rpl
