// Which of a pixel shader's samplers it reads only as plain 2D samples, told from its SPIR-V: the reads a device may
// take from a texture that holds several planes (d3d9/packed_planes.h), as nothing else asks for the texture itself.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace d3dx9 {

struct PlainSamplerReads {
    uint32_t units = 0;  // bit n: the 2D sampler bound to unit n
    // The SPIR-V ids of the samplers those reads sample (each a load of a sampler), with the unit each loads.
    std::unordered_map<uint32_t, uint32_t> sampledValues;
};

// A plain read samples with an implicit level of detail, given nothing but a coordinate and perhaps a bias. A 2D
// sampler counts when it is read at least once and every use of it is a load whose every use is a plain read.
// False when the SPIR-V does not parse.
bool FindPlainSamplerReads(const std::vector<uint32_t>& spirv, PlainSamplerReads& reads);

}  // namespace d3dx9
