// Bink 1 video (revision 'i'): each 8 x 8 block coded on its own as a fill, a two-colour pattern or raw.
#pragma once

#include <cstdint>
#include <vector>

#include "frame_planes.h"

namespace moviewriters::bik {

// The video part of one frame; every frame stands alone, so each one is a keyframe. `width` is the movie's
// width, from which the decoder sizes the count fields.
std::vector<uint8_t> EncodeVideoFrame(const FramePlanes& planes, int width);

}  // namespace moviewriters::bik
