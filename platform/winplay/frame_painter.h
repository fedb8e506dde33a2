// Puts a decoded picture into locked surface memory: converted by libswscale to the surface's pixels, placed
// and scaled within a play rectangle, cut off at its edges, the rest of the rectangle black.
#pragma once

#include <cstdint>
#include <vector>

#include "ddraw/ddraw.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

struct PicturePlacement {
    int x = 0;  // the picture's top-left corner relative to the rectangle's, in movie pixels
    int y = 0;
    bool scaleToFill = true;  // scale to cover the rectangle with the shape kept; else 1:1
    bool interlaced = false;  // only every other row of the rectangle is drawn
};

struct LockedMemory {
    uint8_t* pixels;  // the surface's top-left pixel
    int pitch;
    int width;
    int height;
    int bitsPerPixel;  // 16 (RGB565) or 32 (XRGB8888)
};

class FramePainter {
public:
    FramePainter() = default;
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;
    ~FramePainter();

    bool Paint(const AVFrame& picture, const LockedMemory& surface, const RECT& area, const PicturePlacement& placement);

private:
    SwsContext* scaler_ = nullptr;
    std::vector<uint8_t> scaled_;
};

// Paints `area` of the surface black (clipped to the surface).
void ClearArea(const LockedMemory& surface, const RECT& area);
