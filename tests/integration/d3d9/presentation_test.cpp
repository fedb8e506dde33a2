// Presenting: the back buffer reaches the whole screen scaled smoothly with its shape kept, black bars beside it,
// by way of the window's own pixels on a 32-bit screen and the GL's framebuffer on another, and on each route picked
// by hand where the screen allows it. Run on desktops of several sizes and depths (CMakeLists.txt); what is drawn
// stays what the calls, in their order, make.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "binkplay/frame_quad.h"
#include "d3d9/d3d9_testing.h"
#include "frame_fixture.h"
#include "placement_points.h"
#include "screen/fit_keeping_shape.h"
#include "x_screen_colour.h"

namespace {

constexpr Planes kRedPlanes = kRedBar.planes;
constexpr Rgba kRed = kRedBar.rgb;
constexpr Planes kBluePlanes = kBlueBar.planes;
constexpr Rgba kBlack = {0, 0, 0, 255};
// A 16-bit screen keeps five or six bits of each channel.
constexpr int kTolerance = 8;

using ScreenColour = std::array<int, 3>;

ScreenColour ScreenPixel(int x, int y) { return XScreenColour(x, y); }

bool Near(const ScreenColour& seen, const Rgba& expected) {
    return std::abs(seen[0] - expected.r) <= kTolerance && std::abs(seen[1] - expected.g) <= kTolerance &&
           std::abs(seen[2] - expected.b) <= kTolerance;
}

std::vector<uint8_t> BackBuffer(IDirect3DDevice9* device) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(d3d9::RendererOf(device)->ReadBackBuffer(rgba));
    rgba.resize(static_cast<size_t>(kBackBufferWidth) * kBackBufferHeight * 4);
    return rgba;
}

SDL_DisplayMode Desktop() {
    SDL_DisplayMode desktop = {};
    SDL_GetDesktopDisplayMode(0, &desktop);
    return desktop;
}

class Presentation : public YuvFrameTest {
protected:
    // The window manager makes the window full screen in its own time, so frames are drawn and presented until the
    // screen shows what `shown` expects, as the program's loop would present them.
    template <typename Draw, typename Shown>
    bool PresentUntil(const Draw& draw, const Shown& shown) {
        for (int frame = 0; frame < 100; ++frame) {
            draw();
            EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            if (shown())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The frame over the left half of the back buffer only, the clear colour on the right: a hard edge at x = 400.
    void DrawLeftHalf() {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        DrawFrameQuad(device, set, 640, 480, 0.0f, 0.0f, 0.625f, 1.25f, 1.0f, 0);
        device->EndScene();
    }
};

// On the private desktop the GL is Mesa's software one, for which the window's own pixels are the cheaper route.
TEST_F(Presentation, TakesTheWindowsOwnPixelsOnlyWhereTheyAre32BitWords) {
    DecodeUniformFrame(kRedPlanes);
    DrawFrame();
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(d3d9::RendererOf(device)->PresentsOnWindowPixels(), SDL_BITSPERPIXEL(Desktop().format) > 16);
}

// The checks of where and how the frame lands, on each route picked by hand: on a software GL the GL's own route is
// otherwise taken only where the window's pixels are not 32-bit words.
class PresentationBy : public Presentation, public testing::WithParamInterface<screen::Route> {
protected:
    void SetUp() override {
        Presentation::SetUp();
        if (HasFatalFailure())
            return;
        if (!d3d9::RendererOf(device)->PresentThrough(GetParam())) {
            GTEST_SKIP() << "the window cannot have this route";
        }
    }
    // The tests after this one present by the route chosen.
    void TearDown() override {
        if (device != nullptr) {
            EXPECT_TRUE(d3d9::RendererOf(device)->PresentThrough(std::nullopt));
        }
        Presentation::TearDown();
    }
};

TEST_P(PresentationBy, TheFrameFillsTheLargestRectangleOfItsShapeBetweenBlackBars) {
    DecodeUniformFrame(kRedPlanes);
    const SDL_DisplayMode desktop = Desktop();
    const screen::ScreenRect shown = screen::FitKeepingShape(kBackBufferWidth, kBackBufferHeight, desktop.w, desktop.h);
    struct Point {
        int x, y;
        Rgba colour;
    };
    std::vector<Point> points;
    for (const PlacementPoint& p : PlacementPoints(shown.x, shown.y, shown.width, shown.height, desktop.w, desktop.h))
        points.push_back({p.x, p.y, p.inPicture ? kRed : kBlack});
    const auto all = [&points] {
        for (const Point& p : points)
            if (!Near(ScreenPixel(p.x, p.y), p.colour))
                return false;
        return true;
    };
    EXPECT_TRUE(PresentUntil([this] { DrawFrame(); }, all));
    for (const Point& p : points) {
        const ScreenColour c = ScreenPixel(p.x, p.y);
        EXPECT_TRUE(Near(c, p.colour)) << "screen pixel (" << p.x << ", " << p.y << ") is " << c[0] << ", " << c[1]
                                       << ", " << c[2] << " on a " << desktop.w << "x" << desktop.h << " screen";
    }
    EXPECT_EQ(FirstPixelOff(BackBuffer(device), kRed, 3), "");
}

// A hard edge in the back buffer, red to black: a screen larger than the back buffer shows it blended over a pixel
// or two, as a monitor's scaler does, not as a step.
TEST_P(PresentationBy, TheFrameIsScaledSmoothly) {
    DecodeUniformFrame(kRedPlanes);
    DrawLeftHalf();
    const std::vector<uint8_t> backBuffer = BackBuffer(device);
    ASSERT_EQ(PixelAt(backBuffer, 399, 300).r, kRed.r);
    ASSERT_EQ(PixelAt(backBuffer, 400, 300).r, 0);

    const SDL_DisplayMode desktop = Desktop();
    const screen::ScreenRect shown = screen::FitKeepingShape(kBackBufferWidth, kBackBufferHeight, desktop.w, desktop.h);
    ASSERT_GT(shown.width, kBackBufferWidth) << "the screen must be larger than the back buffer";
    const int row = desktop.h / 2;
    const int seam = shown.x + shown.width / 2;
    const auto sides = [&] {
        return Near(ScreenPixel(seam - 6, row), kRed) && Near(ScreenPixel(seam + 6, row), kBlack);
    };
    ASSERT_TRUE(PresentUntil([this] { DrawLeftHalf(); }, sides));
    int between = 0;
    for (int x = seam - 5; x <= seam + 5; ++x) {
        const ScreenColour c = ScreenPixel(x, row);
        if (!Near(c, kRed) && !Near(c, kBlack))
            ++between;
    }
    EXPECT_GE(between, 1) << "no blended pixel at the edge on a " << desktop.w << "x" << desktop.h << " screen";
}

INSTANTIATE_TEST_SUITE_P(Routes, PresentationBy, testing::Values(screen::Route::WindowPixels, screen::Route::Gl),
                         [](const testing::TestParamInfo<screen::Route>& info) {
                             return std::string(info.param == screen::Route::Gl ? "Gl" : "WindowPixels");
                         });

TEST_F(Presentation, ATextureWrittenAfterTheDrawDoesNotChangeWhatWasDrawn) {
    DecodeUniformFrame(kRedPlanes);
    DrawFrame();
    DecodeUniformFrame(kBluePlanes);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(FirstPixelOff(BackBuffer(device), kRed, 3), "");
}

TEST_F(Presentation, ThePresentedFrameOutlivesTheTexturesItWasDrawnWith) {
    DecodeUniformFrame(kRedPlanes);
    DrawFrame();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    ReleaseFrameTextures(set);
    EXPECT_EQ(FirstPixelOff(BackBuffer(device), kRed, 3), "");
}

}  // namespace
