#include "screen/bilinear_loops.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FLICKWRIGHT_AVX2 1
#endif

namespace screen {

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

#if defined(FLICKWRIGHT_AVX2)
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

std::vector<FourColumns> MakeFourColumns(const Columns& columns, int fromWidth) {
    std::vector<FourColumns> fours;
    for (size_t x = 0; x + 4 <= columns.paired; x += 4) {
        // Taps only move right, so the fourth pixel's pair ends furthest on; the eight read must not pass the row.
        const int first = columns.taps[x].first;
        if (first + 8 > fromWidth || columns.taps[x + 3].first + 1 - first > 7)
            break;
        FourColumns four{};
        four.first = first;
        for (size_t pixel = 0; pixel < 4; ++pixel) {
            four.order[2 * pixel] = columns.taps[x + pixel].first - first;
            four.order[2 * pixel + 1] = four.order[2 * pixel] + 1;
        }
        std::copy_n(columns.weights[x].lanes, 8, four.evenWeights);
        std::copy_n(columns.weights[x + 2].lanes, 8, four.evenWeights + 8);
        std::copy_n(columns.weights[x + 1].lanes, 8, four.oddWeights);
        std::copy_n(columns.weights[x + 3].lanes, 8, four.oddWeights + 8);
        fours.push_back(four);
    }
    return fours;
}

}  // namespace

SimdLevel ProcessorSimdLevel() {
    // Intel's processors since 2013 and AMD's since 2015 have AVX2, which does twice the pixels an instruction.
    static const SimdLevel level = [] {
#if defined(FLICKWRIGHT_AVX2)
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2"))
            return SimdLevel::Avx2;
#endif
#if defined(__SSE2__)
        return SimdLevel::Sse2;
#else
        return SimdLevel::Plain;
#endif
    }();
    return level;
}

std::vector<Tap> Taps(int from, int to) {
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

Columns MakeColumns(int fromWidth, int toWidth) {
    Columns columns;
    columns.taps = Taps(fromWidth, toWidth);
    columns.weights.resize(columns.taps.size());
    for (const Tap& tap : columns.taps) {
        if (tap.first >= fromWidth - 1)
            break;
        const auto keep = static_cast<int16_t>(256 - tap.weight);
        const auto take = static_cast<int16_t>(tap.weight);
        columns.weights[columns.paired++] = {{keep, keep, keep, keep, take, take, take, take}};
    }
    columns.fours = MakeFourColumns(columns, fromWidth);
    return columns;
}

void ScaleColumns([[maybe_unused]] SimdLevel simd, const Columns& columns, const uint32_t* from, int fromWidth,
                  bool redFirst, uint32_t* to) {
    size_t x = 0;
#if defined(FLICKWRIGHT_AVX2)
    if (simd >= SimdLevel::Avx2) {
        ScaleColumnsAvx2(from, columns.fours.data(), columns.fours.size(), redFirst, to);
        x = 4 * columns.fours.size();
    }
#endif
#if defined(__SSE2__)
    // Two screen pixels at a time, each from its two picture pixels read together and widened to 16 bits, times
    // the pair's weights side by side. The last picture pixel has no neighbour to read with it, so taps on it
    // are left to the plain loop.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const size_t paired = simd >= SimdLevel::Sse2 && fromWidth >= 2 ? columns.paired : 0;
    for (; x + 2 <= paired; x += 2) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + columns.taps[x].first));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + columns.taps[x + 1].first));
        const __m128i both = _mm_unpacklo_epi64(a, b);
        const auto* weights = reinterpret_cast<const __m128i*>(&columns.weights[x]);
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
    for (; x < columns.taps.size(); ++x) {
        const Tap tap = columns.taps[x];
        const uint32_t word =
            tap.weight == 0 ? from[tap.first] : Blend(from[tap.first], from[tap.first + 1], tap.weight);
        to[x] = redFirst ? SwapRedAndBlue(word) : word;
    }
}

void BlendRows([[maybe_unused]] SimdLevel simd, const uint32_t* upper, const uint32_t* lower, uint32_t weight,
               uint32_t* out, int count) {
    int x = 0;
#if defined(FLICKWRIGHT_AVX2)
    if (simd >= SimdLevel::Avx2)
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
    const int wide = simd >= SimdLevel::Sse2 ? count : 0;
    for (; x + 4 <= wide; x += 4) {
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

}  // namespace screen
