#include "binkplay/frame_quad.h"

#include "binkplay/yuv_shaders.h"

namespace {

// Below this global alpha an opaque frame is blended; the float nearest to 0.999.
constexpr float OpaqueAlphaThreshold = 0.999f;

void SetFrameSamplerStates(IDirect3DDevice9* device) {
    for (DWORD sampler = 0; sampler < 4; ++sampler) {
        device->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(sampler, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(sampler, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        device->SetSamplerState(sampler, D3DSAMP_ADDRESSW, D3DTADDRESS_CLAMP);
    }
}

void TurnBlendingOn(IDirect3DDevice9* device, int premultiplied) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, premultiplied != 0 ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

}  // namespace

void DrawFrameQuad(IDirect3DDevice9* device, const FrameTextureSet& set, int32_t width, int32_t height, float x,
                   float y, float scaleX, float scaleY, float alpha, int premultiplied) {
    const float k = premultiplied != 0 ? alpha : 1.0f;
    const float ac[4] = {k, k, k, alpha};

    // An index the decoder reports beyond the two entries names no frame to draw.
    const uint32_t current = set.descriptor.currentIndex;
    if (current >= static_cast<uint32_t>(MaxFrameBuffers))
        return;
    const FrameTextures& e = set.entries[current];

    SetFrameSamplerStates(device);
    device->SetRenderState(D3DRS_ZENABLE, 0);
    device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

    device->SetTexture(0, e.textures[PlaneY]);
    device->SetTexture(1, e.textures[PlaneCr]);
    device->SetTexture(2, e.textures[PlaneCb]);
    device->SetPixelShaderConstantF(0, ac, 1);

    if (e.textures[PlaneA] != nullptr) {
        device->SetTexture(3, e.textures[PlaneA]);
        device->SetPixelShader(yuvShaderSet.alphaShader);
        TurnBlendingOn(device, premultiplied);
    } else {
        device->SetPixelShader(yuvShaderSet.opaqueShader);
        if (alpha >= OpaqueAlphaThreshold)
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        else
            TurnBlendingOn(device, premultiplied);
    }

    device->SetVertexDeclaration(yuvShaderSet.vertexDeclaration);

    const float right = x + static_cast<float>(width) * scaleX;
    const float bottom = y + static_cast<float>(height) * scaleY;
    const QuadVertex vertices[4] = {
        {x, y, 0.0f, 1.0f, 0.0f, 0.0f},
        {right, y, 0.0f, 1.0f, 1.0f, 0.0f},
        {x, bottom, 0.0f, 1.0f, 0.0f, 1.0f},
        {right, bottom, 0.0f, 1.0f, 1.0f, 1.0f},
    };
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(QuadVertex));

    for (DWORD stage = 0; stage < 4; ++stage)
        device->SetTexture(stage, nullptr);
}
