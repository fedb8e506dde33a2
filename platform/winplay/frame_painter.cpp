#include "frame_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace winplay {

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
    // Where the whole picture would land, scaled; only the part of it that shows is ever made.
    const int left = area.left + static_cast<int>(std::lround(placement.x * scale));
    const int top = area.top + static_cast<int>(std::lround(placement.y * scale));
    RECT visible = Clip(area, surface);
    visible.left = std::max<LONG>(visible.left, left);
    visible.top = std::max<LONG>(visible.top, top);
    visible.right = std::min<LONG>(visible.right, left + std::lround(picture.width * scale));
    visible.bottom = std::min<LONG>(visible.bottom, top + std::lround(picture.height * scale));

    if (visible.left >= visible.right || visible.top >= visible.bottom) {
        ClearArea(surface, area);
        return true;
    }
    if (picture.format == AV_PIX_FMT_RGB555LE && surface.bitsPerPixel == 32 && scale == 2.0) {
        PaintDoubled(picture, surface, area, visible, left, top, placement.interlaced);
        return true;
    }
    ClearArea(surface, area);
    const SourceCrop crop = CropFor(picture, visible, left, top, scale);
    if (crop.width <= 0 || !Scale(picture, crop, scale, surface.bitsPerPixel))
        return false;

    const int bytesPerPixel = surface.bitsPerPixel / 8;
    const int cropLeft = left + static_cast<int>(std::lround(crop.x * scale));
    const int cropTop = top + static_cast<int>(std::lround(crop.y * scale));
    const LONG right = std::min<LONG>(visible.right, cropLeft + scaledWidth_);
    const LONG bottom = std::min<LONG>(visible.bottom, cropTop + scaledHeight_);
    for (LONG y = visible.top; y < bottom; ++y) {
        if (placement.interlaced && (y - area.top) % 2 == 1)
            continue;
        std::memcpy(surface.pixels + static_cast<ptrdiff_t>(y) * surface.pitch + visible.left * bytesPerPixel,
                    scaled_.data() + static_cast<ptrdiff_t>(y - cropTop) * scaledPitch_ +
                        (visible.left - cropLeft) * bytesPerPixel,
                    static_cast<size_t>(std::max<LONG>(right - visible.left, 0)) * bytesPerPixel);
    }
    return true;
}

void FramePainter::PaintDoubled(const AVFrame& picture, const LockedMemory& surface, const RECT& area,
                                const RECT& visible, int left, int top, bool interlaced) {
    // The picture covers `visible` whole: only the rest of the area, and with interlacing the rows between, is
    // painted black.
    ClearArea(surface, {area.left, area.top, area.right, visible.top});
    ClearArea(surface, {area.left, visible.bottom, area.right, area.bottom});
    ClearArea(surface, {area.left, visible.top, visible.left, visible.bottom});
    ClearArea(surface, {visible.right, visible.top, area.right, visible.bottom});
    // With interlacing every other row of the area is drawn, beginning with its first.
    LONG firstRow = visible.top;
    const int rowStep = interlaced ? 2 : 1;
    if (interlaced) {
        if ((firstRow - area.top) % 2 == 1)
            ++firstRow;
        for (LONG y = firstRow + 1; y < visible.bottom; y += 2)
            std::memset(surface.pixels + static_cast<ptrdiff_t>(y) * surface.pitch + visible.left * 4, 0,
                        static_cast<size_t>(visible.right - visible.left) * 4);
        if (firstRow > visible.top)
            std::memset(surface.pixels + static_cast<ptrdiff_t>(visible.top) * surface.pitch + visible.left * 4, 0,
                        static_cast<size_t>(visible.right - visible.left) * 4);
    }
    doubler_.Double(picture.data[0], picture.linesize[0], picture.width, picture.height,
                    static_cast<int>(firstRow - top), static_cast<int>(visible.bottom - top), rowStep,
                    static_cast<int>(visible.left - left), static_cast<int>(visible.right - left),
                    surface.pixels + static_cast<ptrdiff_t>(firstRow) * surface.pitch + visible.left * 4,
                    surface.pitch * rowStep);
}

FramePainter::SourceCrop FramePainter::CropFor(const AVFrame& picture, const RECT& visible, int left, int top,
                                               double scale) {
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture.format));
    if (format == nullptr)
        return {};
    // Whole chroma samples only, so that the crop's chroma lines up with its luma.
    const int alignX = 1 << format->log2_chroma_w;
    const int alignY = 1 << format->log2_chroma_h;
    auto first = [scale](LONG at, int origin, int align) {
        return std::max(0, static_cast<int>(std::floor((at - origin) / scale)) / align * align);
    };
    auto end = [scale](LONG at, int origin, int align, int size) {
        const int pixel = static_cast<int>(std::ceil((at - origin) / scale));
        return std::min(size, (pixel + align - 1) / align * align);
    };
    SourceCrop crop;
    crop.x = first(visible.left, left, alignX);
    crop.y = first(visible.top, top, alignY);
    crop.width = end(visible.right, left, alignX, picture.width) - crop.x;
    crop.height = end(visible.bottom, top, alignY, picture.height) - crop.y;
    if (crop.height <= 0)
        crop.width = 0;
    return crop;
}

bool FramePainter::Scale(const AVFrame& picture, const SourceCrop& crop, double scale, int bitsPerPixel) {
    // The crop's planes, found in the picture's own memory: nothing is copied or allocated for them.
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture.format));
    if (format == nullptr)
        return false;
    int pixelSteps[4] = {};
    av_image_fill_max_pixsteps(pixelSteps, nullptr, format);
    const uint8_t* planes[4] = {};
    for (int plane = 0; plane < 4 && picture.data[plane] != nullptr; ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        const int x = chroma ? crop.x >> format->log2_chroma_w : crop.x;
        const int y = chroma ? crop.y >> format->log2_chroma_h : crop.y;
        planes[plane] = picture.data[plane] + static_cast<ptrdiff_t>(y) * picture.linesize[plane] +
                        static_cast<ptrdiff_t>(x) * pixelSteps[plane];
    }

    // The crop's edges land where the whole picture's pixels would.
    scaledWidth_ =
        std::max(1, static_cast<int>(std::lround((crop.x + crop.width) * scale) - std::lround(crop.x * scale)));
    scaledHeight_ =
        std::max(1, static_cast<int>(std::lround((crop.y + crop.height) * scale) - std::lround(crop.y * scale)));
    const AVPixelFormat surfaceFormat = bitsPerPixel == 16 ? AV_PIX_FMT_RGB565LE : AV_PIX_FMT_BGR0;
    scaler_ = sws_getCachedContext(scaler_, crop.width, crop.height, static_cast<AVPixelFormat>(picture.format),
                                   scaledWidth_, scaledHeight_, surfaceFormat, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr)
        return false;
    scaledPitch_ = scaledWidth_ * (bitsPerPixel / 8);
    scaled_.resize(static_cast<size_t>(scaledPitch_) * static_cast<size_t>(scaledHeight_));
    uint8_t* destination[4] = {scaled_.data(), nullptr, nullptr, nullptr};
    const int destinationPitch[4] = {scaledPitch_, 0, 0, 0};
    return sws_scale(scaler_, planes, picture.linesize, 0, crop.height, destination, destinationPitch) == scaledHeight_;
}

}  // namespace winplay
