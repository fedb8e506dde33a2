// The compiled form of a pixel shader, as the shader compiler writes it and CreatePixelShader reads it:
// GLSL text with fixed names plus what the device needs to feed it. The program never looks inside.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "d3d9/d3d9_api.h"

namespace d3d9 {

// Names the GLSL text uses, so the device can bind without reflection: samplers fw_s<register>, constant
// registers the array fw_c (index = register), inputs fw_in_<SEMANTIC><index> (e.g. fw_in_TEXCOORD0).
inline constexpr const char* kSamplerPrefix = "fw_s";
// A sampler read only by plain samples (a coordinate and perhaps a bias, nothing else) is read through functions
// fw_read_s<register>(sampler, coordinate) and fw_read_s<register>(sampler, coordinate, bias), which the text declares
// at its top and leaves to the device to define after it: from the sampler, or from a texture that holds the
// sampler's plane among others (packed_planes.h).
inline constexpr const char* kSamplerReadPrefix = "fw_read_s";
inline constexpr const char* kConstantArrayName = "fw_c";
inline constexpr const char* kInputPrefix = "fw_in_";
inline constexpr unsigned kSamplerCount = 16;

struct PixelShaderInput {
    D3DDECLUSAGE usage;  // D3DDECLUSAGE_TEXCOORD or D3DDECLUSAGE_COLOR
    uint32_t usageIndex;
    uint32_t components;  // 1..4
};

struct CompiledPixelShader {
    std::vector<PixelShaderInput> inputs;
    uint32_t constantRegisterCount = 0;  // length of fw_c, 0 when the shader reads no constants
    uint32_t samplerMask = 0;            // bit n set when register sn is sampled
    uint32_t plainReadMask = 0;          // bit n set when register sn is read through fw_read_sn alone
    std::string glsl;
};

std::string InputVariableName(const PixelShaderInput& input);

// A DWORD-aligned block that starts with its own size, as a shader's byte code does.
std::vector<DWORD> SerializeCompiledPixelShader(const CompiledPixelShader& shader);

// Null when the words are not a block written by SerializeCompiledPixelShader.
std::optional<CompiledPixelShader> ParseCompiledPixelShader(const DWORD* words);

}  // namespace d3d9
