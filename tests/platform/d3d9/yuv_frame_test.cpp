// Frames drawn the way the Bink path draws them, through the real compiler and the GL device: the frame
// texture set filled as the decoder would, the YCrCb shaders, the frame quad, read back after Present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "binkplay/frame_quad.h"
#include "binkplay/yuv_shaders.h"
#include "frame_fixture.h"
#include "test_variant.h"

namespace {

// The shader set's conversion, clamped to what an 8-bit back buffer holds.
Rgba Converted(const Planes& planes) {
    const double y = planes.y / 255.0;
    const double cr = planes.cr / 255.0;
    const double cb = planes.cb / 255.0;
    const auto channel = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return {channel(1.164123535 * y + 1.595794678 * cr - 0.87065506),
            channel(1.164123535 * y - 0.813476563 * cr - 0.391448975 * cb + 0.529705048),
            channel(1.164123535 * y + 2.017822266 * cb - 1.081668854), 255};
}

using YuvFrame = YuvFrameTest;

TEST_F(YuvFrame, OpaqueFramesConvertAsTheFormulaSays) {
    struct Case {
        const char* name;
        Planes planes;
        Rgba expected;
    };
    for (const Case& c : {Case{"black", {16, 128, 128}, {0, 0, 0, 255}},
                          Case{"white", {235, 128, 128}, {255, 255, 255, 255}},
                          Case{"red", {81, 240, 90}, Converted({81, 240, 90})},
                          Case{"blue", {41, 110, 240}, Converted({41, 110, 240})},
                          Case{"unclamped", {126, 150, 100}, Converted({126, 150, 100})}}) {
        SCOPED_TRACE(c.name);
        DecodeUniformFrame(c.planes);
        EXPECT_EQ(FirstPixelOff(RenderFrame(), c.expected, 2, true), "");
        ReleaseFrameTextures(set);
    }
}

TEST_F(YuvFrame, A640By480FrameAtScale1_25CoversEveryBackBufferPixel) {
    DecodeUniformFrame({235, 128, 128});
    // Any row or column left uncovered keeps the clear colour, (0, 1, 0).
    EXPECT_EQ(FirstPixelOff(RenderFrame(), {255, 255, 255, 255}, 2), "");
}

TEST_F(YuvFrame, ConstaMultipliesAllFourComponents) {
    DecodeUniformFrame({235, 128, 128});
    const float consta[4] = {0.25f, 0.5f, 0.75f, 0.5f};
    device->Clear(0, nullptr, D3DCLEAR_TARGET, kSystemClearColor, 1.0f, 0);
    device->BeginScene();
    // The frame quad's own calls, with a constant it would never pass.
    const QuadVertex quad[4] = {{0, 0, 0, 1, 0, 0}, {800, 0, 0, 1, 1, 0}, {0, 600, 0, 1, 0, 1}, {800, 600, 0, 1, 1, 1}};
    for (DWORD stage = 0; stage < 3; ++stage) {
        device->SetSamplerState(stage, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(stage, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(stage, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(stage, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        device->SetTexture(stage, set.entries[0].textures[stage]);
    }
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device->SetPixelShaderConstantF(0, consta, 1);
    device->SetPixelShader(yuvShaderSet.opaqueShader);
    device->SetVertexDeclaration(yuvShaderSet.vertexDeclaration);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(QuadVertex));
    for (DWORD stage = 0; stage < 3; ++stage)
        device->SetTexture(stage, nullptr);
    device->EndScene();
    // The back buffer keeps alpha, so the fourth component shows too.
    EXPECT_EQ(FirstPixelOff(PresentAndRead(device), {64, 128, 191, 128}, 2, true), "");
}

TEST_F(YuvFrame, TheAlphaPlaneBlendsOverTheClearColourBySourceAlpha) {
    const Planes planes{81, 240, 90, 64};
    const D3DCOLOR clear = 0xFF2040C0;
    DecodeUniformFrame(planes);
    const Rgba source = Converted(planes);
    const Rgba destination = {0x20, 0x40, 0xC0, 255};
    const double a = planes.a / 255.0;
    const auto blend = [a](int s, int d) { return static_cast<int>(std::lround(a * s + (1 - a) * d)); };
    const Rgba expected = {blend(source.r, destination.r), blend(source.g, destination.g),
                           blend(source.b, destination.b), 255};
    EXPECT_EQ(FirstPixelOff(RenderFrame(clear), expected, 2), "");
}

TEST_F(YuvFrame, SwappedChromaOrderReadsEachChromaPlaneAsTheOther) {
    const Planes planes{81, 240, 90};
    struct Case {
        const VariantSettings& row;
        Planes seen;
    };
    for (const Case& c : {Case{doubles::bik5Row, planes}, Case{doubles::bik4Row, {81, 90, 240}}}) {
        SCOPED_TRACE(c.row.dialogTitle);
        doubles::testVariant = c.row;
        DecodeUniformFrame(planes);
        EXPECT_EQ(FirstPixelOff(RenderFrame(), Converted(c.seen), 2), "");
        ReleaseFrameTextures(set);
    }
    // Standard gives red, swapped a blue: far apart, not a rounding difference.
    EXPECT_GT(Converted(planes).r - Converted({81, 90, 240}).r, 200);
}

}  // namespace
