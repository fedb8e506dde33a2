// Bink 1 video (revision 'i'): each 8 x 8 block coded on its own as a fill, a two-colour pattern or raw.
#pragma once

#include <cstdint>
#include <vector>

#include "frame_planes.h"

namespace moviewriters::bik {

// One frame's video, standing alone (a keyframe); the movie's `width` sizes the decoder's count fields.
std::vector<uint8_t> EncodeVideoFrame(const FramePlanes& planes, int width);

}  // namespace moviewriters::bik
