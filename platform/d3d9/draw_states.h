// What a draw reads from the device: the render and sampler states, the bound objects and the constant registers,
// as set last; and which of them the renderer can draw with.
#pragma once

#include <cstdint>

#include "d3d9/compiled_pixel_shader.h"
#include "d3d9/d3d9_api.h"

namespace d3d9 {

class PixelShader;
class Texture;
class VertexDeclaration;

inline constexpr uint32_t kConstantRegisterCount = 224;

struct RenderStates {
    bool zEnable = false;
    DWORD cullMode = D3DCULL_CCW;
    bool alphaBlendEnable = false;
    DWORD sourceBlend = D3DBLEND_ONE;
    DWORD destinationBlend = D3DBLEND_ZERO;
};

struct SamplerStates {
    DWORD magFilter = D3DTEXF_POINT;
    DWORD minFilter = D3DTEXF_POINT;
    DWORD addressU = D3DTADDRESS_WRAP;
    DWORD addressV = D3DTADDRESS_WRAP;
};

struct DrawStates {
    RenderStates render;
    SamplerStates samplers[kSamplerCount];
    Texture* textures[kSamplerCount] = {};
    PixelShader* pixelShader = nullptr;
    VertexDeclaration* declaration = nullptr;
    float constants[kConstantRegisterCount][4] = {};
};

// Whether the renderer draws with these states, which are what the Bink path sets: a pixel shader and a vertex
// declaration bound, no depth test, no culling, blending (when on) by ZERO, ONE, the source's alpha or its
// inverse, and every sampler the shader reads clamped at the texture's edges.
bool CanDrawWith(const DrawStates& states, uint32_t samplerMask);

}  // namespace d3d9
