// What Direct3D 9 draws with no pixel shader set, for the default texture-stage states: stage 0's texel
// colour modulated by the diffuse colour, alpha from the texel; with no texture, the diffuse colour.
#pragma once

#include "d3d9/compiled_pixel_shader.h"

namespace d3d9_standin {

CompiledPixelShader FixedFunctionShader(bool stageZeroTextured);

}  // namespace d3d9_standin
