#include "screen/stretch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace screen {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kBlack = kOpaque;

const uint8_t* Row(const Picture& picture, int row) {
    return picture.topRow + static_cast<ptrdiff_t>(row) * picture.pitch;
}

uint32_t* Row(const WindowPixels& screen, int row) {
    return reinterpret_cast<uint32_t*>(screen.topRow + static_cast<ptrdiff_t>(row) * screen.pitch);
}

void PaintBlack(const WindowPixels& screen, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y)
        std::fill_n(Row(screen, y) + left, width, kBlack);
}

// The picture pixel under the centre of shown pixel `shown` of `shownSize`, when `size` pixels are stretched.
int NearestPixel(int shown, int shownSize, int size) {
    const int64_t index = (2 * static_cast<int64_t>(shown) + 1) * size / (2 * static_cast<int64_t>(shownSize));
    return static_cast<int>(std::min<int64_t>(index, size - 1));
}

// A 5- or 6-bit channel widened to 8 bits, rounded as a GL would take it.
uint32_t Widened(uint32_t value, uint32_t maximum) { return (value * 255 + maximum / 2) / maximum; }

uint32_t FromRgb565(uint16_t pixel) {
    return kOpaque | Widened(pixel >> 11, 31) << 16 | Widened((pixel >> 5) & 0x3Fu, 63) << 8 |
           Widened(pixel & 0x1Fu, 31);
}

uint32_t FromRgba(uint32_t word) {
    return kOpaque | (word & 0x0000FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
}

// Each shown pixel of a row takes the picture pixel of its column, made an opaque 0xFFRRGGBB word.
template <typename Pixel, typename Word>
void NearestRow(const uint8_t* source, const std::vector<int>& columns, uint32_t* out, Word word) {
    const auto* pixels = reinterpret_cast<const Pixel*>(source);
    for (size_t x = 0; x < columns.size(); ++x)
        out[x] = word(pixels[columns[x]]);
}

}  // namespace

void PaintBlack(const WindowPixels& screen) { PaintBlack(screen, 0, 0, screen.width, screen.height); }

void Stretch::Show(const Picture& picture, const WindowPixels& screen) {
    if (picture.width <= 0 || picture.height <= 0 || screen.width <= 0 || screen.height <= 0)
        return;
    const ScreenRect shown = FitKeepingShape(picture.width, picture.height, screen.width, screen.height);
    PaintBlack(screen, 0, 0, screen.width, shown.y);
    PaintBlack(screen, 0, shown.y + shown.height, screen.width, screen.height - shown.y - shown.height);
    PaintBlack(screen, 0, shown.y, shown.x, shown.height);
    PaintBlack(screen, shown.x + shown.width, shown.y, screen.width - shown.x - shown.width, shown.height);
    if (filter_ == Filter::Nearest)
        ShowNearest(picture, screen, shown);
    else
        ShowBilinear(picture, screen, shown);
}

void Stretch::ShowNearest(const Picture& picture, const WindowPixels& screen, const ScreenRect& shown) {
    if (fromWidth_ != picture.width || toWidth_ != shown.width) {
        nearestColumns_.resize(static_cast<size_t>(shown.width));
        for (int x = 0; x < shown.width; ++x)
            nearestColumns_[static_cast<size_t>(x)] = NearestPixel(x, shown.width, picture.width);
        fromWidth_ = picture.width;
        toWidth_ = shown.width;
    }
    int rowShown = -1;
    for (int y = 0; y < shown.height; ++y) {
        uint32_t* out = Row(screen, shown.y + y) + shown.x;
        const int pictureRow = NearestPixel(y, shown.height, picture.height);
        // Screen rows that take the same picture row are the same.
        if (pictureRow == rowShown) {
            std::memcpy(out, Row(screen, shown.y + y - 1) + shown.x, static_cast<size_t>(shown.width) * 4);
            continue;
        }
        rowShown = pictureRow;
        const uint8_t* source = Row(picture, pictureRow);
        switch (picture.format) {
        case PixelFormat::Xrgb8888:
            NearestRow<uint32_t>(source, nearestColumns_, out, [](uint32_t word) { return kOpaque | word; });
            break;
        case PixelFormat::Rgb565: NearestRow<uint16_t>(source, nearestColumns_, out, FromRgb565); break;
        case PixelFormat::Rgba8888: NearestRow<uint32_t>(source, nearestColumns_, out, FromRgba); break;
        }
    }
}

void Stretch::ShowBilinear(const Picture& picture, const WindowPixels& screen, const ScreenRect& shown) {
    if (fromWidth_ != picture.width || toWidth_ != shown.width) {
        columns_ = MakeColumns(picture.width, shown.width);
        fromWidth_ = picture.width;
        toWidth_ = shown.width;
        for (std::vector<uint32_t>& scaled : scaled_)
            scaled.resize(static_cast<size_t>(shown.width));
    }
    if (fromHeight_ != picture.height || toHeight_ != shown.height) {
        rows_ = Taps(picture.height, shown.height);
        fromHeight_ = picture.height;
        toHeight_ = shown.height;
    }
    // Each picture row is scaled across once a frame, then screen rows blend the two they fall between.
    scaledRow_[0] = scaledRow_[1] = -1;
    for (int y = 0; y < shown.height; ++y) {
        const Tap tap = rows_[static_cast<size_t>(y)];
        uint32_t* out = Row(screen, shown.y + y) + shown.x;
        const uint32_t* upper = ScaledRow(picture, tap.first, -1);
        const uint32_t* lower = tap.weight == 0 ? upper : ScaledRow(picture, tap.first + 1, tap.first);
        BlendRows(simd_, upper, lower, tap.weight, out, shown.width);
    }
}

const uint32_t* Stretch::ScaledRow(const Picture& picture, int row, int keep) {
    for (int slot = 0; slot < 2; ++slot)
        if (scaledRow_[slot] == row)
            return scaled_[slot].data();
    // Rows are asked for in order, so the lower one held is done with, unless it is the one still in use.
    int slot = scaledRow_[0] <= scaledRow_[1] ? 0 : 1;
    if (scaledRow_[slot] == keep)
        slot = 1 - slot;
    const auto* words = reinterpret_cast<const uint32_t*>(Row(picture, row));
    if (picture.format == PixelFormat::Rgb565) {
        const auto* pixels = reinterpret_cast<const uint16_t*>(Row(picture, row));
        widened_.resize(static_cast<size_t>(picture.width));
        std::transform(pixels, pixels + picture.width, widened_.begin(), FromRgb565);
        words = widened_.data();
    }
    ScaleColumns(simd_, columns_, words, picture.width, picture.format == PixelFormat::Rgba8888, scaled_[slot].data());
    scaledRow_[slot] = row;
    return scaled_[slot].data();
}

}  // namespace screen
