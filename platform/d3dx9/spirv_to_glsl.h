// The second half of the shader compiler: SPIR-V to GLSL 3.30 through SPIRV-Cross, with samplers, constant
// registers and inputs renamed to the fixed names the device binds by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "d3d9/compiled_pixel_shader.h"

namespace d3dx9 {

bool TranslatePixelShaderToGlsl(std::vector<uint32_t> spirv, d3d9::CompiledPixelShader& shader, std::string& log);

}  // namespace d3dx9
