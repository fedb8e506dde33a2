#include "frame_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

RECT Clip(const RECT& area, const LockedMemory& surface) {
    RECT clipped;
    clipped.left = std::max<LONG>(area.left, 0);
    clipped.top = std::max<LONG>(area.top, 0);
    clipped.right = std::min<LONG>(area.right, surface.width);
    clipped.bottom = std::min<LONG>(area.bottom, surface.height);
    return clipped;
}

}  // namespace

void ClearArea(const LockedMemory& surface, const RECT& area) {
    const RECT clipped = Clip(area, surface);
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom)
        return;
    const int bytesPerPixel = surface.bitsPerPixel / 8;
    for (LONG y = clipped.top; y < clipped.bottom; ++y)
        std::memset(surface.pixels + static_cast<ptrdiff_t>(y) * surface.pitch + clipped.left * bytesPerPixel, 0,
                    static_cast<size_t>(clipped.right - clipped.left) * bytesPerPixel);
}

FramePainter::~FramePainter() { sws_freeContext(scaler_); }

bool FramePainter::Paint(const AVFrame& picture, const LockedMemory& surface, const RECT& area,
                         const PicturePlacement& placement) {
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    if (areaWidth <= 0 || areaHeight <= 0 || picture.width <= 0 || picture.height <= 0)
        return false;
    const double scale = placement.scaleToFill ? std::max(static_cast<double>(areaWidth) / picture.width,
                                                          static_cast<double>(areaHeight) / picture.height)
                                               : 1.0;
    const int scaledWidth = static_cast<int>(std::lround(picture.width * scale));
    const int scaledHeight = static_cast<int>(std::lround(picture.height * scale));
    const int left = area.left + static_cast<int>(std::lround(placement.x * scale));
    const int top = area.top + static_cast<int>(std::lround(placement.y * scale));

    const AVPixelFormat surfaceFormat = surface.bitsPerPixel == 16 ? AV_PIX_FMT_RGB565LE : AV_PIX_FMT_BGR0;
    const int bytesPerPixel = surface.bitsPerPixel / 8;
    scaler_ = sws_getCachedContext(scaler_, picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
                                   scaledWidth, scaledHeight, surfaceFormat, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr)
        return false;
    const int scaledPitch = scaledWidth * bytesPerPixel;
    scaled_.resize(static_cast<size_t>(scaledPitch) * scaledHeight);
    uint8_t* destination[4] = {scaled_.data(), nullptr, nullptr, nullptr};
    const int destinationPitch[4] = {scaledPitch, 0, 0, 0};
    if (sws_scale(scaler_, picture.data, picture.linesize, 0, picture.height, destination, destinationPitch) !=
        scaledHeight)
        return false;

    ClearArea(surface, area);
    RECT visible = Clip(area, surface);
    visible.left = std::max<LONG>(visible.left, left);
    visible.top = std::max<LONG>(visible.top, top);
    visible.right = std::min<LONG>(visible.right, left + scaledWidth);
    visible.bottom = std::min<LONG>(visible.bottom, top + scaledHeight);
    for (LONG y = visible.top; y < visible.bottom; ++y) {
        if (placement.interlaced && (y - area.top) % 2 == 1)
            continue;
        std::memcpy(surface.pixels + static_cast<ptrdiff_t>(y) * surface.pitch + visible.left * bytesPerPixel,
                    scaled_.data() + static_cast<ptrdiff_t>(y - top) * scaledPitch + (visible.left - left) * bytesPerPixel,
                    static_cast<size_t>(std::max<LONG>(visible.right - visible.left, 0)) * bytesPerPixel);
    }
    return true;
}
