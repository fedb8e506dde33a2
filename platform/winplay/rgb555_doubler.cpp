#include "winplay/rgb555_doubler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace winplay {

namespace {

constexpr int kLanes = 4;  // blue, green, red, and the pad byte: an XRGB8888 pixel as it lies in memory

uint16_t Expand5(unsigned value) { return static_cast<uint16_t>((value << 3) | (value >> 2)); }

}  // namespace

// Every loop below runs over whole rows of 16-bit lanes, the same operation on each, so that the compiler does
// them many lanes at a time.
const Rgb555Doubler::DoubledRow& Rgb555Doubler::RowFor(const uint8_t* pixels, int pitch, int width, int source) {
    // Output rows draw on neighbouring picture rows, so a row of each parity is all that needs keeping.
    DoubledRow& row = rows_[source % 2];
    if (row.source == source)
        return row;
    const size_t lanes = static_cast<size_t>(width) * kLanes;
    expanded_.resize(lanes);
    row.lanes.resize(2 * lanes);
    const uint8_t* line = pixels + static_cast<ptrdiff_t>(source) * pitch;
    uint16_t* in = expanded_.data();
    for (int j = 0; j < width; ++j) {
        uint16_t pixel;
        std::memcpy(&pixel, line + 2 * j, sizeof pixel);
        in[kLanes * j] = Expand5(pixel & 0x1F);
        in[kLanes * j + 1] = Expand5((pixel >> 5) & 0x1F);
        in[kLanes * j + 2] = Expand5((pixel >> 10) & 0x1F);
        in[kLanes * j + 3] = 0;
    }
    // Two samples for every one: three quarters of it and a quarter of its neighbour on that side, four times
    // their value; the edges repeat outwards.
    uint16_t* out = row.lanes.data();
    for (int k = 0; k < kLanes; ++k) {
        out[k] = static_cast<uint16_t>(4 * in[k]);
        out[2 * lanes - kLanes + k] = static_cast<uint16_t>(4 * in[lanes - kLanes + k]);
    }
    for (int j = 1; j < width; ++j)
        for (int k = 0; k < kLanes; ++k)
            out[2 * kLanes * j + k] = static_cast<uint16_t>(3 * in[kLanes * j + k] + in[kLanes * (j - 1) + k]);
    for (int j = 0; j + 1 < width; ++j)
        for (int k = 0; k < kLanes; ++k)
            out[2 * kLanes * j + kLanes + k] = static_cast<uint16_t>(3 * in[kLanes * j + k] + in[kLanes * (j + 1) + k]);
    row.source = source;
    return row;
}

void Rgb555Doubler::Double(const uint8_t* pixels, int pitch, int width, int height, int firstRow, int endRow,
                           int rowStep, int firstColumn, int endColumn, uint8_t* out, int outPitch) {
    if (width <= 0 || height <= 0 || rowStep <= 0)
        return;
    // Rows kept from an earlier call belong to an earlier picture.
    rows_[0].source = rows_[1].source = -1;
    const ptrdiff_t first = static_cast<ptrdiff_t>(firstColumn) * kLanes;
    const ptrdiff_t count = static_cast<ptrdiff_t>(endColumn - firstColumn) * kLanes;
    for (int r = firstRow; r < endRow; r += rowStep) {
        // Output row r samples the picture at (r + 0.5) / 2 - 0.5: three quarters of row r / 2 and a quarter
        // of the row before (r even) or after (r odd).
        const int near = r / 2;
        const int far = std::clamp(r % 2 == 0 ? near - 1 : near + 1, 0, height - 1);
        const uint16_t* a = RowFor(pixels, pitch, width, near).lanes.data() + first;
        const uint16_t* b = RowFor(pixels, pitch, width, far).lanes.data() + first;
        uint8_t* target = out + static_cast<ptrdiff_t>((r - firstRow) / rowStep) * outPitch;
        for (ptrdiff_t k = 0; k < count; ++k)
            target[k] = static_cast<uint8_t>((3u * a[k] + b[k] + 8) >> 4);
    }
}

}  // namespace winplay
