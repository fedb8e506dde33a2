#include "d3d9/smooth_stretch.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FLICKWRIGHT_AVX2 1
#endif

#include "user32/fit_keeping_shape.h"

namespace d3d9 {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Two 0xAARRGGBB words blended, `weight` 256ths of the second, each channel rounded: red and blue, then alpha
// and green, two channels to a multiply without one reaching into the other.
inline uint32_t Blend(uint32_t first, uint32_t second, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = ((first & 0x00FF00FFu) * keep + (second & 0x00FF00FFu) * weight + 0x00800080u) >> 8;
    const uint32_t alphaGreen =
        ((first >> 8) & 0x00FF00FFu) * keep + ((second >> 8) & 0x00FF00FFu) * weight + 0x00800080u;
    return (redBlue & 0x00FF00FFu) | (alphaGreen & 0xFF00FF00u);
}

uint32_t SwapRedAndBlue(uint32_t word) {
    return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
}

const uint32_t* Row(const PictureWords& picture, int row) {
    return reinterpret_cast<const uint32_t*>(picture.topRow + static_cast<intptr_t>(row) * picture.pitch);
}

uint32_t* Row(const user32::ScreenPixels& screen, int row) {
    return reinterpret_cast<uint32_t*>(screen.topRow + static_cast<intptr_t>(row) * screen.pitch);
}

void PaintBlack(const user32::ScreenPixels& screen, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y)
        std::fill_n(Row(screen, y) + left, width, kOpaque);
}

#if defined(FLICKWRIGHT_AVX2)
// Intel's processors since 2013 and AMD's since 2015 have AVX2, which does twice the pixels an instruction; the rest
// take the SSE2 loops. Asked during static initialisation, so the processor is looked at first.
const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
bool takeAvx2 = kHasAvx2;

// BlendRows' loop eight pixels at a time; how many it did.
__attribute__((target("avx2"))) int BlendRowsAvx2(const uint32_t* upper, const uint32_t* lower, uint32_t weight,
                                                  uint32_t* out, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - weight));
    const __m256i take = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + x));
        // Unpacking and packing both work within each 128-bit half, so the pixels keep their order.
        const __m256i lowSum = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), keep),
                                                _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), take));
        const __m256i highSum = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), keep),
                                                 _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), take));
        const __m256i low = _mm256_srli_epi16(_mm256_add_epi16(lowSum, half), 8);
        const __m256i high = _mm256_srli_epi16(_mm256_add_epi16(highSum, half), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_or_si256(_mm256_packus_epi16(low, high), opaque));
    }
    return x;
}

// ScaleColumns' paired loop four screen pixels at a time, one group of `fours` each; the arithmetic is the SSE2
// loop's, pixel for pixel.
__attribute__((target("avx2"))) void ScaleColumnsAvx2(const uint32_t* from, const FourColumns* fours, size_t count,
                                                      bool redFirst, uint32_t* to) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi16(128);
    for (size_t group = 0; group < count; ++group, to += 4) {
        const FourColumns& four = fours[group];
        // Each screen pixel's two picture pixels side by side: pixels 0 and 1 in the low 128 bits, 2 and 3 in the
        // high.
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + four.first));
        const __m256i pairs =
            _mm256_permutevar8x32_epi32(eight, _mm256_load_si256(reinterpret_cast<const __m256i*>(four.order)));
        const __m256i even = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pairs, zero),
                                                _mm256_load_si256(reinterpret_cast<const __m256i*>(four.evenWeights)));
        const __m256i odd = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pairs, zero),
                                               _mm256_load_si256(reinterpret_cast<const __m256i*>(four.oddWeights)));
        const __m256i sums = _mm256_add_epi16(_mm256_unpacklo_epi64(even, odd), _mm256_unpackhi_epi64(even, odd));
        __m256i blended = _mm256_srli_epi16(_mm256_add_epi16(sums, half), 8);
        if (redFirst) {
            blended = _mm256_shufflelo_epi16(blended, _MM_SHUFFLE(3, 0, 1, 2));
            blended = _mm256_shufflehi_epi16(blended, _MM_SHUFFLE(3, 0, 1, 2));
        }
        // Packed within each half, pixels 0, 1 then 2, 3 sit in 64-bit lanes 0 and 2.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(blended, blended), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm256_castsi256_si128(packed));
    }
}
#endif

// Every word of `upper` blended with the one below it in `lower`, opaque.
void BlendRows(const uint32_t* upper, const uint32_t* lower, uint32_t weight, uint32_t* out, int count) {
    int x = 0;
#if defined(FLICKWRIGHT_AVX2)
    if (takeAvx2)
        x = BlendRowsAvx2(upper, lower, weight, out, count);
#endif
#if defined(__SSE2__)
    // Four pixels at a time, their channels widened to 16 bits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i take = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    const auto mix = [&](__m128i upperChannels, __m128i lowerChannels) {
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(upperChannels, keep), _mm_mullo_epi16(lowerChannels, take));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + x));
        const __m128i low = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; x < count; ++x)
        out[x] = Blend(upper[x], lower[x], weight) | kOpaque;
}

}  // namespace

bool TakeWideStretchLoops(bool take) {
#if defined(FLICKWRIGHT_AVX2)
    takeAvx2 = take && kHasAvx2;
    return takeAvx2 == take;
#else
    return !take;
#endif
}

std::vector<SmoothStretch::Tap> SmoothStretch::Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        // The centre of pixel i, (i + 1/2) * from / to - 1/2 in the source, in 2 * to ths.
        const int64_t at = (2 * int64_t{i} + 1) * from - to;
        Tap tap{0, 0};
        if (at > 0) {
            tap.first = static_cast<int>(at / (2 * int64_t{to}));
            tap.weight = static_cast<uint32_t>(((at % (2 * int64_t{to})) * 256 + to) / (2 * int64_t{to}));
            if (tap.weight == 256) {
                ++tap.first;
                tap.weight = 0;
            }
        }
        if (tap.first >= from - 1)
            tap = {from - 1, 0};
        taps[static_cast<size_t>(i)] = tap;
    }
    return taps;
}

void SmoothStretch::ScaleColumns(const uint32_t* from, int fromWidth, bool redFirst, uint32_t* to) const {
    size_t x = 0;
#if defined(FLICKWRIGHT_AVX2)
    if (takeAvx2) {
        ScaleColumnsAvx2(from, fourColumns_.data(), fourColumns_.size(), redFirst, to);
        x = 4 * fourColumns_.size();
    }
#endif
#if defined(__SSE2__)
    // Two screen pixels at a time, each from its two picture pixels read together and widened to 16 bits, times
    // the pair's weights side by side. The last picture pixel has no neighbour to read with it, so taps on it
    // are left to the plain loop.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const size_t paired = fromWidth >= 2 ? pairedColumns_ : 0;
    for (; x + 2 <= paired; x += 2) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + columns_[x].first));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + columns_[x + 1].first));
        const __m128i both = _mm_unpacklo_epi64(a, b);
        const auto* weights = reinterpret_cast<const __m128i*>(&columnWeights_[x]);
        const __m128i first = _mm_mullo_epi16(_mm_unpacklo_epi8(both, zero), _mm_load_si128(weights));
        const __m128i second = _mm_mullo_epi16(_mm_unpackhi_epi8(both, zero), _mm_load_si128(weights + 1));
        const __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second));
        __m128i blended = _mm_srli_epi16(_mm_add_epi16(sums, half), 8);
        if (redFirst) {
            blended = _mm_shufflelo_epi16(blended, _MM_SHUFFLE(3, 0, 1, 2));
            blended = _mm_shufflehi_epi16(blended, _MM_SHUFFLE(3, 0, 1, 2));
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(blended, blended));
    }
#endif
    for (; x < columns_.size(); ++x) {
        const Tap tap = columns_[x];
        const uint32_t word =
            tap.weight == 0 ? from[tap.first] : Blend(from[tap.first], from[tap.first + 1], tap.weight);
        to[x] = redFirst ? SwapRedAndBlue(word) : word;
    }
}

void SmoothStretch::MakeFourColumns(int fromWidth) {
    fourColumns_.clear();
    for (size_t x = 0; x + 4 <= pairedColumns_; x += 4) {
        // Taps only move right, so the fourth pixel's pair ends furthest on; the eight read must not pass the row.
        const int first = columns_[x].first;
        if (first + 8 > fromWidth || columns_[x + 3].first + 1 - first > 7)
            break;
        FourColumns four{};
        four.first = first;
        for (size_t pixel = 0; pixel < 4; ++pixel) {
            four.order[2 * pixel] = columns_[x + pixel].first - first;
            four.order[2 * pixel + 1] = four.order[2 * pixel] + 1;
        }
        std::copy_n(columnWeights_[x].lanes, 8, four.evenWeights);
        std::copy_n(columnWeights_[x + 2].lanes, 8, four.evenWeights + 8);
        std::copy_n(columnWeights_[x + 1].lanes, 8, four.oddWeights);
        std::copy_n(columnWeights_[x + 3].lanes, 8, four.oddWeights + 8);
        fourColumns_.push_back(four);
    }
}

const uint32_t* SmoothStretch::ScaledRow(const PictureWords& picture, int row, int keep) {
    for (int slot = 0; slot < 2; ++slot)
        if (scaledRow_[slot] == row)
            return scaled_[slot].data();
    // Rows are asked for in order, so the lower one held is done with, unless it is the one still in use.
    int slot = scaledRow_[0] <= scaledRow_[1] ? 0 : 1;
    if (scaledRow_[slot] == keep)
        slot = 1 - slot;
    ScaleColumns(Row(picture, row), picture.width, picture.redFirst, scaled_[slot].data());
    scaledRow_[slot] = row;
    return scaled_[slot].data();
}

void SmoothStretch::Show(const PictureWords& picture, const user32::ScreenPixels& screen) {
    if (picture.width <= 0 || picture.height <= 0 || screen.width <= 0 || screen.height <= 0)
        return;
    const user32::ScreenRect shown =
        user32::FitKeepingShape(picture.width, picture.height, screen.width, screen.height);
    PaintBlack(screen, 0, 0, screen.width, shown.y);
    PaintBlack(screen, 0, shown.y + shown.height, screen.width, screen.height - shown.y - shown.height);
    PaintBlack(screen, 0, shown.y, shown.x, shown.height);
    PaintBlack(screen, shown.x + shown.width, shown.y, screen.width - shown.x - shown.width, shown.height);

    if (fromWidth_ != picture.width || toWidth_ != shown.width) {
        columns_ = Taps(picture.width, shown.width);
        columnWeights_.resize(columns_.size());
        pairedColumns_ = 0;
        for (const Tap& tap : columns_) {
            if (tap.first >= picture.width - 1)
                break;
            const auto keep = static_cast<int16_t>(256 - tap.weight);
            const auto take = static_cast<int16_t>(tap.weight);
            columnWeights_[pairedColumns_++] = {{keep, keep, keep, keep, take, take, take, take}};
        }
        MakeFourColumns(picture.width);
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
        BlendRows(upper, lower, tap.weight, out, shown.width);
    }
}

}  // namespace d3d9
