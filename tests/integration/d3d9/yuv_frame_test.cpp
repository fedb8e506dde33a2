// Frames drawn the way the Bink path draws them, through the real compiler and the GL device: the frame
// texture set filled as the decoder would, the YCrCb shaders, the frame quad, read back after Present.
#include <gtest/gtest.h>

#include <cmath>

#include "frame_fixture.h"
#include "test_variant.h"

namespace {

using YuvFrame = YuvFrameTest;

TEST_F(YuvFrame, EachStandardColourBarShowsItsColour) {
    for (const ColourBar& bar : kColourBars) {
        SCOPED_TRACE(bar.name);
        DecodeUniformFrame(bar.planes);
        EXPECT_EQ(FirstPixelOff(RenderFrame(), bar.rgb, 2, true), "");
        ReleaseFrameTextures(set);
    }
}

TEST_F(YuvFrame, AColourBetweenTheBarsNeedsNoClamping) {
    // R = 1.164 (Y - 16) + 1.596 (Cr - 128), G = 1.164 (Y - 16) - 0.813 (Cr - 128) - 0.391 (Cb - 128),
    // B = 1.164 (Y - 16) + 2.018 (Cb - 128), for Y 126, Cr 150, Cb 100.
    DecodeUniformFrame({126, 150, 100});
    EXPECT_EQ(FirstPixelOff(RenderFrame(), {163, 121, 72, 255}, 2, true), "");
}

TEST_F(YuvFrame, A640By480FrameAtScale1_25CoversEveryBackBufferPixel) {
    DecodeUniformFrame({235, 128, 128});
    // Any row or column left uncovered keeps the clear colour, (0, 1, 0).
    EXPECT_EQ(FirstPixelOff(RenderFrame(), {255, 255, 255, 255}, 2), "");
}

TEST_F(YuvFrame, ConstaMultipliesAllFourComponents) {
    DecodeUniformFrame({235, 128, 128});
    const float consta[4] = {0.25f, 0.5f, 0.75f, 0.5f};
    // The frame quad's own calls, with a constant it would never pass.
    ASSERT_EQ(DrawPlanesOverBackBuffer(device, set.entries[0].textures, 3, consta), D3D_OK);
    // The back buffer keeps alpha, so the fourth component shows too.
    EXPECT_EQ(FirstPixelOff(PresentAndRead(device), {64, 128, 191, 128}, 2, true), "");
}

TEST_F(YuvFrame, TheAlphaPlaneBlendsOverTheClearColourBySourceAlpha) {
    Planes planes = kRedBar.planes;
    planes.a = 64;
    const D3DCOLOR clear = 0xFF2040C0;
    DecodeUniformFrame(planes);
    const Rgba source = kRedBar.rgb;
    const Rgba destination = {0x20, 0x40, 0xC0, 255};
    const double a = planes.a / 255.0;
    const auto blend = [a](int s, int d) { return static_cast<int>(std::lround(a * s + (1 - a) * d)); };
    const Rgba expected = {blend(source.r, destination.r), blend(source.g, destination.g),
                           blend(source.b, destination.b), 255};
    EXPECT_EQ(FirstPixelOff(RenderFrame(clear), expected, 2), "");
}

TEST_F(YuvFrame, SwappedChromaOrderReadsEachChromaPlaneAsTheOther) {
    struct Case {
        const VariantSettings& row;
        Rgba seen;
    };
    // The red bar's planes read with Cr and Cb exchanged (Y 81, Cr 90, Cb 240) make a strong blue.
    for (const Case& c : {Case{doubles::bik5Row, kRedBar.rgb}, Case{doubles::bik4Row, {15, 63, 255, 255}}}) {
        SCOPED_TRACE(c.row.dialogTitle);
        doubles::testVariant = c.row;
        DecodeUniformFrame(kRedBar.planes);
        EXPECT_EQ(FirstPixelOff(RenderFrame(), c.seen, 2), "");
        ReleaseFrameTextures(set);
    }
}

}  // namespace
