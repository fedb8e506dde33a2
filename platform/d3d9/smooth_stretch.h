// Puts the back buffer on a 32-bit screen the way a monitor shows a mode smaller than itself: as large as the
// screen allows with its shape kept, centred between black bars, each screen pixel blended from the four picture
// pixels around the point under its centre. A screen of the picture's own size shows it pixel for pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "user32/window_pixels.h"

namespace d3d9 {

// Four screen pixels of a row whose picture pixels all lie among the eight from `first`: the order that moves those
// eight into the four pairs, and the pairs' weights as the wide loop multiplies them (smooth_stretch.cpp).
struct alignas(32) FourColumns {
    int32_t order[8];
    int16_t evenWeights[16];  // screen pixels 0 and 2
    int16_t oddWeights[16];   // screen pixels 1 and 3
    int first;
};

// For tests: the AVX2 loops, taken where the processor has them, left to the SSE2 ones or taken again; whether the
// stretch now does as asked.
bool TakeWideStretchLoops(bool take);

// 0xAARRGGBB words, or with `redFirst` bytes in red, green, blue, alpha order (0xAABBGGRR words here). `pitch`:
// bytes from one row to the next, negative for rows stored bottom up.
struct PictureWords {
    const uint8_t* topRow;
    int pitch;
    int width;
    int height;
    bool redFirst = false;
};

class SmoothStretch {
public:
    // Writes every pixel of `screen`, opaque.
    void Show(const PictureWords& picture, const user32::ScreenPixels& screen);

    // Where a run of `to` pixels samples a run of `from`: per pixel, the first of the two it blends and the
    // weight of the second, in 256ths.
    struct Tap {
        int first;
        uint32_t weight;
    };
    static std::vector<Tap> Taps(int from, int to);

private:
    // One picture row scaled across to the screen's width, as 0xAARRGGBB words.
    void ScaleColumns(const uint32_t* from, int fromWidth, bool redFirst, uint32_t* to) const;
    void MakeFourColumns(int fromWidth);
    // The picture row scaled to the screen's width, made unless one of the two held; the one held for row `keep`
    // stays.
    const uint32_t* ScaledRow(const PictureWords& picture, int row, int keep);

    std::vector<Tap> columns_;
    // Per column, the weights of its two picture pixels, four channels each, as 16-bit lanes; for the columns
    // before the first that takes the last picture pixel alone.
    struct alignas(16) PairWeights {
        int16_t lanes[8];
    };
    std::vector<PairWeights> columnWeights_;
    std::size_t pairedColumns_ = 0;
    // The paired columns from the first, four at a time, as long as the picture pixels of four fit in eight.
    std::vector<FourColumns> fourColumns_;
    std::vector<Tap> rows_;
    int fromWidth_ = 0, toWidth_ = 0, fromHeight_ = 0, toHeight_ = 0;
    std::vector<uint32_t> scaled_[2];
    int scaledRow_[2] = {-1, -1};
};

}  // namespace d3d9
