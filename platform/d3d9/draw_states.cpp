#include "d3d9/draw_states.h"

namespace d3d9 {

namespace {

bool IsBlendFactorDrawn(DWORD factor) {
    return factor == D3DBLEND_ZERO || factor == D3DBLEND_ONE || factor == D3DBLEND_SRCALPHA ||
           factor == D3DBLEND_INVSRCALPHA;
}

}  // namespace

bool CanDrawWith(const DrawStates& states, uint32_t samplerMask) {
    const RenderStates& render = states.render;
    if (states.pixelShader == nullptr || states.declaration == nullptr || render.zEnable ||
        render.cullMode != D3DCULL_NONE)
        return false;
    if (render.alphaBlendEnable &&
        (!IsBlendFactorDrawn(render.sourceBlend) || !IsBlendFactorDrawn(render.destinationBlend)))
        return false;
    for (unsigned unit = 0; unit < kSamplerCount; ++unit) {
        const SamplerStates& sampler = states.samplers[unit];
        if ((samplerMask & (1u << unit)) != 0 &&
            (sampler.addressU != D3DTADDRESS_CLAMP || sampler.addressV != D3DTADDRESS_CLAMP))
            return false;
    }
    return true;
}

}  // namespace d3d9
