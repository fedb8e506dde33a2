// What a test or demo movie shows in one frame, independent of the file format that carries it.
#pragma once

#include <cstdint>
#include <vector>

namespace moviewriters {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class FrameKind {
    Solid,           // the whole frame in `first`
    SplitLeftRight,  // left half `first`, right half `second` (split at width / 2)
    SplitTopBottom,  // top half `first`, bottom half `second` (split at height / 2)
    Pattern,         // 8 x 8 checkerboard of `first` and `second`, `first` at the top-left
    ColourBars,      // eight vertical bars: white, yellow, cyan, green, magenta, red, blue, black
    MovingBar,       // `first` background with a `second` vertical bar that moves one step per frame
    Flash,           // `first`, except every `flashEvery`-th frame (frame 0 included), which is all `second`
};

struct FrameContent {
    FrameKind kind = FrameKind::Solid;
    Rgb first;
    Rgb second;
    uint8_t alpha = 255;  // used only where the format carries an alpha plane
    int flashEvery = 1;   // Flash only
};

// An RGB24 picture, rows top to bottom, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3
};

// Renders frame number `index` (0-based; only MovingBar and Flash depend on it) at the given size.
RgbImage RenderFrame(const FrameContent& content, int width, int height, int index);

// Studio-range BT.601 conversion, the one the players' colour conversion inverts.
struct Yuv {
    uint8_t y = 16, u = 128, v = 128;  // u = Cb, v = Cr
};
Yuv RgbToYuv(Rgb rgb);

}  // namespace moviewriters
