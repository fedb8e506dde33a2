// Escape 124 video: 8 x 8 superblocks painted with 2 x 2 two-colour blocks from one codebook.
#pragma once

#include <string>

#include "common/frame_content.h"
#include "encoded_frame.h"

namespace moviewriters::rpl {

// Codes `image` (width and height multiples of 8) as a frame that repaints every superblock, so it
// decodes the same whatever came before. A 2 x 2 block with more than two colours keeps the two
// that cover it best; `intended` records that choice.
bool EncodeEscape124Frame(const RgbImage& image, EncodedFrame& out, std::string& error);

}  // namespace moviewriters::rpl
