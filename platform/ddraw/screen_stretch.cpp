#include "ddraw/screen_stretch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "user32/fit_keeping_shape.h"

namespace ddraw {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kBlack = kOpaque;

// The picture pixel under the centre of shown pixel `shown` of `shownSize`, when `size` pixels are stretched.
int Under(int shown, int shownSize, int size) {
    const int64_t index = (2 * static_cast<int64_t>(shown) + 1) * size / (2 * static_cast<int64_t>(shownSize));
    return static_cast<int>(std::min<int64_t>(index, size - 1));
}

// A 5- or 6-bit channel widened to 8 bits, rounded as a GL would take it.
uint32_t Widened(uint32_t value, uint32_t maximum) { return (value * 255 + maximum / 2) / maximum; }

uint32_t FromRgb565(uint16_t pixel) {
    return kOpaque | Widened(pixel >> 11, 31) << 16 | Widened((pixel >> 5) & 0x3Fu, 63) << 8 |
           Widened(pixel & 0x1Fu, 31);
}

uint32_t* Row(const user32::ScreenPixels& screen, int y) {
    return reinterpret_cast<uint32_t*>(screen.topRow + static_cast<ptrdiff_t>(y) * screen.pitch);
}

}  // namespace

void ScreenStretch::Show(const ModePicture& picture, const user32::ScreenPixels& screen) {
    if (screen.width <= 0 || screen.height <= 0 || picture.width <= 0 || picture.height <= 0)
        return;
    const user32::ScreenRect shown =
        user32::FitKeepingShape(picture.width, picture.height, screen.width, screen.height);
    const int left = shown.x;
    const int top = shown.y;
    const int shownWidth = shown.width;
    const int shownHeight = shown.height;

    if (pictureWidth_ != picture.width || shownWidth_ != shownWidth) {
        columns_.resize(static_cast<size_t>(shownWidth));
        for (int x = 0; x < shownWidth; ++x)
            columns_[static_cast<size_t>(x)] = Under(x, shownWidth, picture.width);
        pictureWidth_ = picture.width;
        shownWidth_ = shownWidth;
    }

    for (int y = 0; y < top; ++y)
        std::fill_n(Row(screen, y), screen.width, kBlack);
    int rowShown = -1;
    for (int y = 0; y < shownHeight; ++y) {
        uint32_t* row = Row(screen, top + y);
        std::fill_n(row, left, kBlack);
        std::fill_n(row + left + shownWidth, screen.width - left - shownWidth, kBlack);
        const int pictureRow = Under(y, shownHeight, picture.height);
        // Screen rows that take the same picture row are the same.
        if (pictureRow == rowShown) {
            std::memcpy(row + left, Row(screen, top + y - 1) + left, static_cast<size_t>(shownWidth) * 4);
            continue;
        }
        rowShown = pictureRow;
        const uint8_t* source = picture.pixels + static_cast<ptrdiff_t>(pictureRow) * picture.pitch;
        uint32_t* out = row + left;
        if (picture.bitsPerPixel == 16) {
            const auto* pixels = reinterpret_cast<const uint16_t*>(source);
            for (int x = 0; x < shownWidth; ++x)
                out[x] = FromRgb565(pixels[columns_[static_cast<size_t>(x)]]);
        } else {
            const auto* pixels = reinterpret_cast<const uint32_t*>(source);
            for (int x = 0; x < shownWidth; ++x)
                out[x] = kOpaque | pixels[columns_[static_cast<size_t>(x)]];
        }
    }
    for (int y = top + shownHeight; y < screen.height; ++y)
        std::fill_n(Row(screen, y), screen.width, kBlack);
}

}  // namespace ddraw
