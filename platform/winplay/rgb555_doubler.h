// An RGB555 picture doubled in width and height with bilinear filtering, straight into XRGB8888 rows: the
// painter's work for every frame of a movie half the size of its play area (the usual 320 x 240 shown in
// 640 x 480), spared the general scaler's way from RGB through YUV and back.
#pragma once

#include <cstdint>
#include <vector>

namespace winplay {

class Rgb555Doubler {
public:
    // Writes the doubled picture's rows firstRow, firstRow + rowStep, ... before endRow and its columns
    // firstColumn to endColumn - 1 (of 2 * width by 2 * height), each written row `outPitch` bytes after the
    // last, column firstColumn at `out`. Samples sit at pixel centres; the picture's edges repeat outwards.
    void Double(const uint8_t* pixels, int pitch, int width, int height, int firstRow, int endRow, int rowStep,
                int firstColumn, int endColumn, uint8_t* out, int outPitch);

private:
    struct DoubledRow {
        int source = -1;  // the picture row it was made from
        // 2 * width pixels of blue, green, red and 0, each four times its 8-bit value.
        std::vector<uint16_t> lanes;
    };
    const DoubledRow& RowFor(const uint8_t* pixels, int pitch, int width, int source);

    DoubledRow rows_[2];              // by the picture row's parity
    std::vector<uint16_t> expanded_;  // one picture row, expanded to 8 bits in the same lanes
};

}  // namespace winplay
