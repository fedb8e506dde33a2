#include "frame_content.h"

#include <algorithm>
#include <cmath>

namespace moviewriters {

namespace {

Rgb PixelAt(const FrameContent& c, int x, int y, int width, int height, int index) {
    switch (c.kind) {
    case FrameKind::Solid: return c.first;
    case FrameKind::SplitLeftRight: return x < width / 2 ? c.first : c.second;
    case FrameKind::SplitTopBottom: return y < height / 2 ? c.first : c.second;
    case FrameKind::Pattern: return ((x / 8) + (y / 8)) % 2 == 0 ? c.first : c.second;
    case FrameKind::ColourBars: {
        static const Rgb bars[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                    {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
        return bars[std::min(7, x * 8 / std::max(1, width))];
    }
    case FrameKind::MovingBar: {
        const int barWidth = std::max(8, width / 10);
        const int span = std::max(1, width - barWidth);
        const int left = (index * 8) % span;
        return (x >= left && x < left + barWidth) ? c.second : c.first;
    }
    case FrameKind::Flash: return index % std::max(1, c.flashEvery) == 0 ? c.second : c.first;
    }
    return c.first;
}

uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

RgbImage RenderFrame(const FrameContent& content, int width, int height, int index) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb p = PixelAt(content, x, y, width, height, index);
            uint8_t* out = &image.pixels[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
        }
    }
    return image;
}

Yuv RgbToYuv(Rgb rgb) {
    const double r = rgb.r, g = rgb.g, b = rgb.b;
    Yuv yuv;
    yuv.y = Clamp8(16.0 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0);
    yuv.u = Clamp8(128.0 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0);
    yuv.v = Clamp8(128.0 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0);
    return yuv;
}

}  // namespace moviewriters
