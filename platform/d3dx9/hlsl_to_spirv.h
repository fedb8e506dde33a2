// The first half of the shader compiler: a pixel shader's HLSL text to SPIR-V through glslang's HLSL
// front end in its DirectX 9 mode (legacy samplers, tex2D, COLOR and TEXCOORD semantics).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace d3dx9 {

// preamble is prepended text (the caller's macros as #define lines); log receives glslang's messages. The caller
// holds a GlslangForOneCompile (glslang_tables.h) for the call.
bool CompileHlslPixelShaderToSpirv(std::string_view source, const std::string& preamble, const char* entryPoint,
                                   std::vector<uint32_t>& spirv, std::string& log);

}  // namespace d3dx9
