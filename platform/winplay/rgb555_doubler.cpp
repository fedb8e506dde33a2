#include "winplay/rgb555_doubler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace winplay {

namespace {

uint16_t Expand5(unsigned value) { return static_cast<uint16_t>((value << 3) | (value >> 2)); }

// Two samples for every one: three quarters of it and a quarter of its neighbour on that side.
void DoubleChannel(const uint16_t* in, int width, uint16_t* out) {
    out[0] = static_cast<uint16_t>(4 * in[0]);
    for (int j = 1; j < width; ++j)
        out[2 * j] = static_cast<uint16_t>(3 * in[j] + in[j - 1]);
    for (int j = 0; j + 1 < width; ++j)
        out[2 * j + 1] = static_cast<uint16_t>(3 * in[j] + in[j + 1]);
    out[2 * width - 1] = static_cast<uint16_t>(4 * in[width - 1]);
}

}  // namespace

const Rgb555Doubler::DoubledRow& Rgb555Doubler::RowFor(const uint8_t* pixels, int pitch, int width, int source) {
    // Output rows draw on neighbouring picture rows, so a row of each parity is all that needs keeping.
    DoubledRow& row = rows_[source % 2];
    if (row.source == source)
        return row;
    red_.resize(static_cast<size_t>(width));
    green_.resize(static_cast<size_t>(width));
    blue_.resize(static_cast<size_t>(width));
    const uint8_t* line = pixels + static_cast<ptrdiff_t>(source) * pitch;
    for (int j = 0; j < width; ++j) {
        uint16_t pixel;
        std::memcpy(&pixel, line + 2 * j, sizeof pixel);
        red_[j] = Expand5((pixel >> 10) & 0x1F);
        green_[j] = Expand5((pixel >> 5) & 0x1F);
        blue_[j] = Expand5(pixel & 0x1F);
    }
    for (std::vector<uint16_t>* channel : {&row.red, &row.green, &row.blue})
        channel->resize(2 * static_cast<size_t>(width));
    DoubleChannel(red_.data(), width, row.red.data());
    DoubleChannel(green_.data(), width, row.green.data());
    DoubleChannel(blue_.data(), width, row.blue.data());
    row.source = source;
    return row;
}

void Rgb555Doubler::Double(const uint8_t* pixels, int pitch, int width, int height, int firstRow, int endRow,
                           int rowStep, int firstColumn, int endColumn, uint8_t* out, int outPitch) {
    if (width <= 0 || height <= 0 || rowStep <= 0)
        return;
    // Rows kept from an earlier call belong to an earlier picture.
    rows_[0].source = rows_[1].source = -1;
    for (int r = firstRow; r < endRow; r += rowStep) {
        // Output row r samples the picture at (r + 0.5) / 2 - 0.5: three quarters of row r / 2 and a quarter
        // of the row before (r even) or after (r odd).
        const int near = r / 2;
        const int far = std::clamp(r % 2 == 0 ? near - 1 : near + 1, 0, height - 1);
        const DoubledRow& a = RowFor(pixels, pitch, width, near);
        const DoubledRow& b = RowFor(pixels, pitch, width, far);
        uint8_t* target = out + static_cast<ptrdiff_t>((r - firstRow) / rowStep) * outPitch;
        for (int c = firstColumn; c < endColumn; ++c) {
            const uint32_t red = (3u * a.red[c] + b.red[c] + 8) >> 4;
            const uint32_t green = (3u * a.green[c] + b.green[c] + 8) >> 4;
            const uint32_t blue = (3u * a.blue[c] + b.blue[c] + 8) >> 4;
            const uint32_t pixel = (red << 16) | (green << 8) | blue;
            std::memcpy(target + 4 * static_cast<ptrdiff_t>(c - firstColumn), &pixel, sizeof pixel);
        }
    }
}

}  // namespace winplay
