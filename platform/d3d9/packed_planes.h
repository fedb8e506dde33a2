// Alpha textures of one size, sampled alike, held as the channels of one GL texture, so that a shader reading them
// at one place reads once. A software GL pays for every read of every pixel, and a movie's two chroma planes (its
// luma and alpha planes too) are read at the same place with the same filter. Filtering is done channel by
// channel, so each plane samples exactly as it would from a texture of its own.
#pragma once

#include <cstdint>
#include <string>

#include "d3d9/compiled_pixel_shader.h"
#include "d3d9/d3d9_api.h"

namespace d3d9 {

inline constexpr int kPlanesPerTexture = 4;

// An A8 texture's texels as a lock leaves them: one byte a texel, rows `pitch` bytes apart.
struct AlphaTexels {
    const BYTE* texels;
    INT pitch;
    UINT width;
    UINT height;
};

// What a sampler unit reads with at a draw: its texture's GL name (0 for none), the texture's size and the
// sampler's filters.
struct PlaneSampling {
    uint32_t texture = 0;
    UINT width = 0;
    UINT height = 0;
    DWORD magFilter = 0;
    DWORD minFilter = 0;
};

// Per sampler unit: the unit whose texture holds its plane (-1: its own texture, unpacked) and the plane's place
// in it, 0 to 3, which is alpha, blue, green, red.
struct PackingPlan {
    int8_t lead[kSamplerCount];
    uint8_t place[kSamplerCount];

    // Every unit reading its own texture.
    static PackingPlan Unpacked();
    bool Packs() const;
    bool operator==(const PackingPlan&) const = default;
};

// Units of `packable` (those the shader reads plainly, compiled_pixel_shader.h) with a texture group by size and
// filters, in unit order, at most four to a texture; the first of a group leads it and holds its plane in alpha. A
// unit alike with no other stays unpacked.
PackingPlan PlanPacking(const PlaneSampling (&units)[kSamplerCount], uint32_t packable);

// The definitions of the read functions the compiled text declares for the units of `plainReads`: a unit the plan
// leaves unpacked reads its own sampler; a packed one reads its plane's channel of its lead's sampler, as alpha over
// 0, as its own alpha texture samples.
std::string SamplerReadsGlsl(uint32_t plainReads, const PackingPlan& plan);

// One row of 1 to 4 planes' bytes as the packed texture's words, plane k at byte 3 - k of each word (plane 0 on
// top, in alpha), the bytes of absent planes 0.
void PackPlaneRow(const BYTE* const* planes, int planeCount, uint32_t* words, UINT count);

}  // namespace d3d9
