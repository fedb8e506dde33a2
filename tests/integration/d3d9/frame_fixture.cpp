#include "frame_fixture.h"

#include <cstring>

#include "binkplay/frame_quad.h"
#include "binkplay/yuv_shaders.h"
#include "test_variant.h"

namespace {

void FillPlane(const PlaneSlot& slot, uint32_t width, uint32_t height, int value) {
    for (uint32_t row = 0; row < height; ++row)
        std::memset(static_cast<uint8_t*>(slot.address) + size_t{row} * slot.pitch, value, width);
}

}  // namespace

HRESULT DrawPlanesOverBackBuffer(IDirect3DDevice9* device, IDirect3DTexture9* const* planes, DWORD planeCount,
                                 const float (&consta)[4], const D3DTEXTUREFILTERTYPE* minFilters,
                                 IDirect3DPixelShader9* shader) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, kSystemClearColor, 1.0f, 0);
    device->BeginScene();
    for (DWORD stage = 0; stage < planeCount; ++stage) {
        device->SetSamplerState(stage, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(stage, D3DSAMP_MINFILTER, minFilters != nullptr ? minFilters[stage] : D3DTEXF_LINEAR);
        device->SetSamplerState(stage, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(stage, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        device->SetTexture(stage, planes[stage]);
    }
    device->SetRenderState(D3DRS_ZENABLE, 0);
    device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device->SetPixelShaderConstantF(0, consta, 1);
    if (shader == nullptr)
        shader = planeCount == 4 ? yuvShaderSet.alphaShader : yuvShaderSet.opaqueShader;
    device->SetPixelShader(shader);
    device->SetVertexDeclaration(yuvShaderSet.vertexDeclaration);
    const HRESULT drawn = device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, kWholeBackBufferQuad, sizeof(QuadVertex));
    for (DWORD stage = 0; stage < planeCount; ++stage)
        device->SetTexture(stage, nullptr);
    device->EndScene();
    return drawn;
}

void YuvFrameTest::SetUp() {
    device = SharedDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(CreateYuvShaders(device));
    ASSERT_NE(yuvShaderSet.opaqueShader, nullptr);
    ASSERT_NE(yuvShaderSet.alphaShader, nullptr);
    doubles::testVariant = doubles::bik5Row;
}

void YuvFrameTest::TearDown() {
    ReleaseFrameTextures(set);
    doubles::testVariant = doubles::bik5Row;
}

void YuvFrameTest::DecodeUniformFrame(const Planes& planes) {
    FrameBufferDescriptor& d = set.descriptor;
    if (set.entries[0].textures[PlaneY] == nullptr) {
        d = FrameBufferDescriptor{};
        d.bufferCount = 1;
        d.yaWidth = 640;
        d.yaHeight = 480;
        d.chromaWidth = 320;
        d.chromaHeight = 240;
        for (const PlaneIndex plane : {PlaneY, PlaneCr, PlaneCb})
            d.buffers[0].planes[plane].allocate = 1;
        d.buffers[0].planes[PlaneA].allocate = planes.a >= 0 ? 1 : 0;
        ASSERT_TRUE(CreateFrameTextures(device, set));
    }
    LockFrameTextures(set);
    const FrameBufferPlanes& slots = d.buffers[0];
    FillPlane(slots.planes[PlaneY], d.yaWidth, d.yaHeight, planes.y);
    FillPlane(slots.planes[PlaneCr], d.chromaWidth, d.chromaHeight, planes.cr);
    FillPlane(slots.planes[PlaneCb], d.chromaWidth, d.chromaHeight, planes.cb);
    if (planes.a >= 0)
        FillPlane(slots.planes[PlaneA], d.yaWidth, d.yaHeight, planes.a);
    UnlockFrameTextures(set);
}

void YuvFrameTest::DrawFrame(D3DCOLOR clearColor) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, clearColor, 1.0f, 0);
    device->BeginScene();
    DrawFrameQuad(device, set, 640, 480, 0.0f, 0.0f, 1.25f, 1.25f, 1.0f, 0);
    device->EndScene();
}

std::vector<uint8_t> YuvFrameTest::RenderFrame(D3DCOLOR clearColor) {
    DrawFrame(clearColor);
    return PresentAndRead(device);
}
