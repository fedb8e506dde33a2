// What the device refuses rather than draw wrongly: calls the Bink path never makes, each answered
// D3DERR_INVALIDCALL with the back buffer left as it was.
#include <gtest/gtest.h>

#include <string>

#include "binkplay/frame_quad.h"
#include "binkplay/yuv_shaders.h"
#include "d3d9/compiled_pixel_shader.h"
#include "d3d9/d3d9_testing.h"
#include "frame_fixture.h"

namespace {

using RefusedCalls = YuvFrameTest;

TEST_F(RefusedCalls, LeaveTheBackBufferAsItWas) {
    DecodeUniformFrame(kRedBar.planes);
    DrawFrame();
    const QuadVertex(&quad)[4] = kWholeBackBufferQuad;
    struct Call {
        const char* what;
        HRESULT (*make)(IDirect3DDevice9* device, const QuadVertex* quad);
    };
    const Call calls[] = {
        {"clearing rectangles",
         [](IDirect3DDevice9* d, const QuadVertex*) {
             const D3DRECT corner = {0, 0, 100, 100};
             return d->Clear(1, &corner, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
         }},
        {"a triangle list",
         [](IDirect3DDevice9* d, const QuadVertex* q) {
             return d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, q, sizeof(QuadVertex));
         }},
        {"drawing outside a scene",
         [](IDirect3DDevice9* d, const QuadVertex* q) {
             return d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(QuadVertex));
         }},
        {"drawing with the depth test on",
         [](IDirect3DDevice9* d, const QuadVertex* q) {
             d->BeginScene();
             d->SetRenderState(D3DRS_ZENABLE, 1);
             const HRESULT result = d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(QuadVertex));
             d->SetRenderState(D3DRS_ZENABLE, 0);
             d->EndScene();
             return result;
         }},
        {"drawing without a pixel shader",
         [](IDirect3DDevice9* d, const QuadVertex* q) {
             d->BeginScene();
             d->SetPixelShader(nullptr);
             const HRESULT result = d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(QuadVertex));
             d->EndScene();
             return result;
         }},
    };
    for (const Call& call : calls) {
        EXPECT_EQ(call.make(device, quad), D3DERR_INVALIDCALL) << call.what;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(d3d9::RendererOf(device)->ReadBackBuffer(rgba));
        EXPECT_EQ(FirstPixelOff(rgba, kRedBar.rgb, 3), "") << call.what;
    }
}

// Code that reads as the compiler's but whose text the GL does not take gives no shader, not one that draws nothing.
TEST_F(RefusedCalls, APixelShaderTheGlRejectsIsNotMade) {
    d3d9::CompiledPixelShader broken;
    broken.glsl = "#version 330\nthis is no shader\n";
    const std::vector<DWORD> code = d3d9::SerializeCompiledPixelShader(broken);
    IDirect3DPixelShader9* shader = reinterpret_cast<IDirect3DPixelShader9*>(0x1);
    EXPECT_EQ(device->CreatePixelShader(code.data(), &shader), D3DERR_INVALIDCALL);
    EXPECT_EQ(shader, nullptr);
}

}  // namespace
