#include "d3d9/packed_planes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace d3d9 {

namespace {

// Plane k's channel in a packed texel.
constexpr char kPlaceChannels[kPlanesPerTexture] = {'w', 'z', 'y', 'x'};

std::string SamplerName(unsigned unit) { return kSamplerPrefix + std::to_string(unit); }

bool SampledAlike(const PlaneSampling& a, const PlaneSampling& b) {
    return a.width == b.width && a.height == b.height && a.magFilter == b.magFilter && a.minFilter == b.minFilter;
}

}  // namespace

PackingPlan PackingPlan::Unpacked() {
    PackingPlan plan{};
    for (int8_t& lead : plan.lead)
        lead = -1;
    return plan;
}

bool PackingPlan::Packs() const {
    for (const int8_t unit : lead)
        if (unit >= 0)
            return true;
    return false;
}

PackingPlan PlanPacking(const PlaneSampling (&units)[kSamplerCount], uint32_t packable) {
    PackingPlan plan = PackingPlan::Unpacked();
    for (unsigned first = 0; first < kSamplerCount; ++first) {
        if ((packable & (1u << first)) == 0 || units[first].texture == 0 || plan.lead[first] >= 0)
            continue;
        unsigned members[kPlanesPerTexture] = {first};
        int count = 1;
        for (unsigned other = first + 1; other < kSamplerCount && count < kPlanesPerTexture; ++other)
            if ((packable & (1u << other)) != 0 && units[other].texture != 0 && plan.lead[other] < 0 &&
                SampledAlike(units[first], units[other]))
                members[count++] = other;
        if (count < 2)
            continue;
        for (int place = 0; place < count; ++place) {
            plan.lead[members[place]] = static_cast<int8_t>(first);
            plan.place[members[place]] = static_cast<uint8_t>(place);
        }
    }
    return plan;
}

std::string SamplerReadsGlsl(uint32_t plainReads, const PackingPlan& plan) {
    std::string reads;
    for (unsigned unit = 0; unit < kSamplerCount; ++unit) {
        if ((plainReads & (1u << unit)) == 0)
            continue;
        const std::string name = kSamplerReadPrefix + std::to_string(unit);
        if (plan.lead[unit] < 0) {
            reads += "vec4 " + name + "(sampler2D s, vec2 uv) { return texture(s, uv); }\n";
            reads += "vec4 " + name + "(sampler2D s, vec2 uv, float bias) { return texture(s, uv, bias); }\n";
            continue;
        }
        // The unit's own sampler is passed and left unread: the plane comes from its lead's texture.
        const std::string source = SamplerName(static_cast<unsigned>(plan.lead[unit]));
        const std::string channel(1, kPlaceChannels[plan.place[unit]]);
        reads += "vec4 " + name + "(sampler2D s, vec2 uv) { return vec4(0.0, 0.0, 0.0, texture(" + source + ", uv)." +
                 channel + "); }\n";
        reads += "vec4 " + name + "(sampler2D s, vec2 uv, float bias) { return vec4(0.0, 0.0, 0.0, texture(" + source +
                 ", uv, bias)." + channel + "); }\n";
    }
    return reads;
}

void PackPlaneRow(const BYTE* const* planes, int planeCount, uint32_t* words, UINT count) {
    UINT x = 0;
#if defined(__SSE2__)
    // Sixteen texels at a time, absent planes read as zeros: planes 3 and 2, then 1 and 0, interleaved into 16-bit
    // pairs, and the pairs into words, which puts plane k at byte 3 - k.
    const __m128i zero = _mm_setzero_si128();
    for (; x + 16 <= count; x += 16) {
        __m128i bytes[kPlanesPerTexture] = {zero, zero, zero, zero};
        for (int plane = 0; plane < planeCount; ++plane)
            bytes[plane] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes[plane] + x));
        const __m128i lowPairs[2] = {_mm_unpacklo_epi8(bytes[3], bytes[2]), _mm_unpacklo_epi8(bytes[1], bytes[0])};
        const __m128i highPairs[2] = {_mm_unpackhi_epi8(bytes[3], bytes[2]), _mm_unpackhi_epi8(bytes[1], bytes[0])};
        auto* out = reinterpret_cast<__m128i*>(words + x);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(lowPairs[0], lowPairs[1]));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(lowPairs[0], lowPairs[1]));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(highPairs[0], highPairs[1]));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(highPairs[0], highPairs[1]));
    }
#endif
    for (; x < count; ++x) {
        uint32_t word = 0;
        for (int plane = 0; plane < planeCount; ++plane)
            word |= static_cast<uint32_t>(planes[plane][x]) << (8 * (3 - plane));
        words[x] = word;
    }
}

}  // namespace d3d9
