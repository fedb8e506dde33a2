// What a draw reads from the device: the render and sampler states, the bound objects and the constant
// registers, as set last.
#pragma once

#include "d3d9/compiled_pixel_shader.h"
#include "d3d9/d3d9.h"
#include "d3d9/shader_program.h"

namespace d3d9_standin {

class PixelShader;
class Texture;
class VertexDeclaration;

struct RenderStates {
    bool zEnable = false;
    bool zWriteEnable = true;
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
    DWORD addressW = D3DTADDRESS_WRAP;
};

struct DrawStates {
    RenderStates render;
    SamplerStates samplers[kSamplerCount];
    Texture* textures[kSamplerCount] = {};
    PixelShader* pixelShader = nullptr;
    VertexDeclaration* declaration = nullptr;
    float constants[kConstantRegisterCount][4] = {};
};

// True when a draw with these states reads nothing of the target but its colour, so that it can be drawn on
// a target without depth, stencil or alpha: no depth test and no blend factor that reads the target's alpha.
bool ReadsOnlyTargetColour(const RenderStates& states);

}  // namespace d3d9_standin
