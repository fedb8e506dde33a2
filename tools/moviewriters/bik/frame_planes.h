// The planes one frame is coded from: padded to whole blocks by repeating edge pixels, as the decoder crops them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/frame_content.h"

namespace moviewriters::bik {

struct Plane {
    int width = 0;   // padded width, a multiple of 8
    int height = 0;  // padded height, a multiple of 8
    std::vector<uint8_t> pixels;
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct FramePlanes {
    Plane y, u, v;
    Plane alpha;  // empty when the movie has no alpha plane
};

// Luma and alpha padded to 8 x 8 blocks; chroma (2 x 2 averages) padded to the 16 x 16 luma grid.
FramePlanes BuildFramePlanes(const FrameContent& content, int width, int height, int index, bool withAlpha);

// Appends the picture a correct decoder outputs: yuv420p, or yuva420p with alpha, cropped to width x height.
void AppendDecodedPicture(const FramePlanes& planes, int width, int height, std::vector<uint8_t>& out);

}  // namespace moviewriters::bik
