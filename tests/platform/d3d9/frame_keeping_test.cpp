// A frame that starts by clearing the whole target is drawn onto the window only when presented; these show
// that what the window and the back buffer hold stays what the calls, in their order, make.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "binkplay/frame_quad.h"
#include "d3d9/d3d9_testing.h"
#include "frame_fixture.h"
#include "screen_pixel.h"

namespace {

constexpr Planes kRedPlanes = kRedBar.planes;
constexpr Rgba kRed = kRedBar.rgb;
constexpr Planes kBluePlanes = kBlueBar.planes;
constexpr Rgba kBlue = kBlueBar.rgb;
constexpr int kTolerance = 3;

bool Near(const Rgba& seen, const Rgba& expected) {
    return std::abs(seen.r - expected.r) <= kTolerance && std::abs(seen.g - expected.g) <= kTolerance &&
           std::abs(seen.b - expected.b) <= kTolerance;
}

std::vector<uint8_t> BackBuffer(IDirect3DDevice9* device) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(ReadBackBuffer(device, rgba));
    rgba.resize(800 * 600 * 4);
    return rgba;
}

using FrameKeeping = YuvFrameTest;

TEST_F(FrameKeeping, ThePresentedFrameFillsTheScreen) {
    DecodeUniformFrame(kRedPlanes);
    // The private desktop is 1024 x 768. The window manager makes the window full screen in its own time, so
    // frames are presented until the screen shows one whole, as the program's loop would.
    const std::pair<int, int> points[] = {{0, 0}, {1023, 0}, {512, 384}, {0, 767}, {1023, 767}};
    const auto whole = [&points] {
        for (const auto& [x, y] : points) {
            const ScreenColour c = ScreenPixel(x, y);
            if (!Near({c.r, c.g, c.b, 255}, kRed))
                return false;
        }
        return true;
    };
    bool shown = false;
    for (int frame = 0; frame < 100 && !shown; ++frame) {
        DrawFrame();
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        shown = whole();
        if (!shown)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const auto& [x, y] : points) {
        const ScreenColour c = ScreenPixel(x, y);
        EXPECT_TRUE(Near({c.r, c.g, c.b, 255}, kRed))
            << "screen pixel (" << x << ", " << y << ") is " << c.r << ", " << c.g << ", " << c.b;
    }
    EXPECT_EQ(FirstPixelOff(BackBuffer(device), kRed, kTolerance), "");
}

TEST_F(FrameKeeping, AFrameDrawnWithoutAWholeClearDrawsOverThePresentedOne) {
    DecodeUniformFrame(kBluePlanes);
    DrawFrame();
    device->Present(nullptr, nullptr, nullptr, nullptr);

    const D3DRECT corner = {0, 0, 100, 100};
    device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    device->Present(nullptr, nullptr, nullptr, nullptr);

    const std::vector<uint8_t> pixels = BackBuffer(device);
    EXPECT_TRUE(Near(PixelAt(pixels, 50, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(pixels, 400, 300), kBlue));
    EXPECT_TRUE(Near(PixelAt(pixels, 150, 50), kBlue));
}

TEST_F(FrameKeeping, ATextureWrittenAfterTheDrawDoesNotChangeWhatWasDrawn) {
    DecodeUniformFrame(kRedPlanes);
    DrawFrame();
    DecodeUniformFrame(kBluePlanes);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(FirstPixelOff(BackBuffer(device), kRed, kTolerance), "");
}

TEST_F(FrameKeeping, ThePresentedFrameOutlivesTheTexturesItWasDrawnWith) {
    DecodeUniformFrame(kRedPlanes);
    DrawFrame();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    ReleaseFrameTextures(set);
    EXPECT_EQ(FirstPixelOff(BackBuffer(device), kRed, kTolerance), "");
}

TEST_F(FrameKeeping, ThePresentedFrameCannotBeReadOnceATextureItDrewWithChanged) {
    DecodeUniformFrame(kRedPlanes);
    DrawFrame();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    DecodeUniformFrame(kBluePlanes);
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(ReadBackBuffer(device, rgba));
}

}  // namespace
