#include "frame_planes.h"

#include <algorithm>

namespace moviewriters::bik {

namespace {

Plane Padded(const std::vector<uint8_t>& pixels, int width, int height, int paddedWidth, int paddedHeight) {
    Plane plane;
    plane.width = paddedWidth;
    plane.height = paddedHeight;
    plane.pixels.resize(static_cast<size_t>(paddedWidth) * paddedHeight);
    for (int y = 0; y < paddedHeight; ++y) {
        const int sy = std::min(y, height - 1);
        for (int x = 0; x < paddedWidth; ++x) {
            const int sx = std::min(x, width - 1);
            plane.pixels[static_cast<size_t>(y) * paddedWidth + x] = pixels[static_cast<size_t>(sy) * width + sx];
        }
    }
    return plane;
}

void AppendCropped(const Plane& plane, int width, int height, std::vector<uint8_t>& out) {
    for (int y = 0; y < height; ++y) {
        const auto row = plane.pixels.begin() + static_cast<std::ptrdiff_t>(y) * plane.width;
        out.insert(out.end(), row, row + width);
    }
}

int RoundUp(int value, int multiple) { return (value + multiple - 1) / multiple * multiple; }

}  // namespace

FramePlanes BuildFramePlanes(const FrameContent& content, int width, int height, int index, bool withAlpha) {
    const RgbImage image = RenderFrame(content, width, height, index);
    std::vector<Yuv> yuv(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < yuv.size(); ++i)
        yuv[i] = RgbToYuv({image.pixels[i * 3], image.pixels[i * 3 + 1], image.pixels[i * 3 + 2]});

    std::vector<uint8_t> luma(yuv.size());
    for (size_t i = 0; i < yuv.size(); ++i)
        luma[i] = yuv[i].y;

    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    std::vector<uint8_t> cb(static_cast<size_t>(chromaWidth) * chromaHeight);
    std::vector<uint8_t> cr(cb.size());
    for (int cy = 0; cy < chromaHeight; ++cy) {
        for (int cx = 0; cx < chromaWidth; ++cx) {
            int sumU = 0, sumV = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // An odd last column or row repeats its edge pixel, as the padding does.
                    const int x = std::min(cx * 2 + dx, width - 1);
                    const int y = std::min(cy * 2 + dy, height - 1);
                    const Yuv& p = yuv[static_cast<size_t>(y) * width + x];
                    sumU += p.u;
                    sumV += p.v;
                }
            }
            cb[static_cast<size_t>(cy) * chromaWidth + cx] = static_cast<uint8_t>((sumU + 2) / 4);
            cr[static_cast<size_t>(cy) * chromaWidth + cx] = static_cast<uint8_t>((sumV + 2) / 4);
        }
    }

    FramePlanes planes;
    planes.y = Padded(luma, width, height, RoundUp(width, 8), RoundUp(height, 8));
    planes.u = Padded(cb, chromaWidth, chromaHeight, RoundUp(width, 16) / 2, RoundUp(height, 16) / 2);
    planes.v = Padded(cr, chromaWidth, chromaHeight, RoundUp(width, 16) / 2, RoundUp(height, 16) / 2);
    if (withAlpha) {
        const std::vector<uint8_t> alpha(luma.size(), content.alpha);
        planes.alpha = Padded(alpha, width, height, planes.y.width, planes.y.height);
    }
    return planes;
}

void AppendDecodedPicture(const FramePlanes& planes, int width, int height, std::vector<uint8_t>& out) {
    AppendCropped(planes.y, width, height, out);
    AppendCropped(planes.u, (width + 1) / 2, (height + 1) / 2, out);
    AppendCropped(planes.v, (width + 1) / 2, (height + 1) / 2, out);
    if (!planes.alpha.pixels.empty())
        AppendCropped(planes.alpha, width, height, out);
}

}  // namespace moviewriters::bik
