// Puts a decoded picture into locked surface memory: converted to the surface's pixels (by libswscale, or by
// the RGB555 doubler for the usual half-size movie), placed and scaled within a play rectangle, cut off at its
// edges, the rest of the rectangle black.
#pragma once

#include <cstdint>
#include <vector>

#include "ddraw/ddraw_api.h"
#include "winplay/rgb555_doubler.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace winplay {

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

    // Only the picture's pixels that show are converted and scaled: the scaled copy is the visible part, widened
    // to whole chroma samples at its edges, however large the picture and its scale.
    bool Paint(const AVFrame& picture, const LockedMemory& surface, const RECT& area,
               const PicturePlacement& placement);

private:
    struct SourceCrop {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // The picture's pixels that land in `visible` when the picture's corner is at left, top.
    static SourceCrop CropFor(const AVFrame& picture, const RECT& visible, int left, int top, double scale);
    // Converts and scales the crop into scaled_.
    bool Scale(const AVFrame& picture, const SourceCrop& crop, double scale, int bitsPerPixel);
    // An RGB555 picture at twice its size on a 32-bit surface, written straight into it: the usual case.
    void PaintDoubled(const AVFrame& picture, const LockedMemory& surface, const RECT& area, const RECT& visible,
                      int left, int top, bool interlaced);

    Rgb555Doubler doubler_;
    SwsContext* scaler_ = nullptr;
    std::vector<uint8_t> scaled_;
    int scaledWidth_ = 0;
    int scaledHeight_ = 0;
    int scaledPitch_ = 0;
};

// Paints `area` of the surface black (clipped to the surface).
void ClearArea(const LockedMemory& surface, const RECT& area);

}  // namespace winplay
