// The bilinear stretch's loops over a row's pixels, written once for every SIMD level: each level's loop does as
// many pixels as it can and leaves the rest to the next narrower, the plain loop last, all to the same bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/screen.h"

namespace screen {

// Where a screen pixel samples a run of picture pixels: the first of the two it blends and the weight of the
// second, in 256ths.
struct Tap {
    int first;
    uint32_t weight;
};
// The taps of a run of `to` screen pixels over one of `from` picture pixels, each pixel's centre put where the scale
// takes it.
std::vector<Tap> Taps(int from, int to);

// The weights of a column's two picture pixels, four channels each, as 16-bit lanes.
struct alignas(16) PairWeights {
    int16_t lanes[8];
};

// Four screen pixels of a row whose picture pixels all lie among the eight from `first`: the order that moves those
// eight into the four pairs, and the pairs' weights as the AVX2 loop multiplies them.
struct alignas(32) FourColumns {
    int32_t order[8];
    int16_t evenWeights[16];  // screen pixels 0 and 2
    int16_t oddWeights[16];   // screen pixels 1 and 3
    int first;
};

// How a row of `fromWidth` picture pixels is scaled across to `toWidth` screen pixels.
struct Columns {
    std::vector<Tap> taps;
    // The columns before the first that takes the last picture pixel alone, which has no neighbour to read with it.
    std::size_t paired = 0;
    std::vector<PairWeights> weights;  // of each paired column
    // The paired columns from the first, four at a time, as long as the picture pixels of four fit in eight.
    std::vector<FourColumns> fours;
};
Columns MakeColumns(int fromWidth, int toWidth);

// One picture row of 0xAARRGGBB words scaled across, or with `redFirst` one of 0xAABBGGRR words scaled across into
// 0xAARRGGBB words.
void ScaleColumns(SimdLevel simd, const Columns& columns, const uint32_t* from, int fromWidth, bool redFirst,
                  uint32_t* to);
// Every word of `upper` blended with the one below it in `lower`, `weight` 256ths of the lower, opaque.
void BlendRows(SimdLevel simd, const uint32_t* upper, const uint32_t* lower, uint32_t weight, uint32_t* out, int count);

}  // namespace screen
