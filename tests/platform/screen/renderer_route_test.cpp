// The renderer route on SDL's offscreen video driver: a picture in memory scaled onto the window with its shape kept
// between black bars, by the GLES 2 renderer and, where there is none, by whichever renderer SDL has.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace {

struct RouteCase {
    const char* name;
    bool withGles2;
    int bitsPerPixel;
};

class RendererRouteShows : public testing::TestWithParam<RouteCase> {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

// A 16:10 picture of one colour, 0x336699, in the mode's pixels.
std::vector<uint8_t> OneColourPicture(int width, int height, int bitsPerPixel) {
    const int bytes = bitsPerPixel / 8;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * bytes);
    const uint32_t colour = bitsPerPixel == 16 ? (0x33u >> 3) << 11 | (0x66u >> 2) << 5 | 0x99u >> 3 : 0x336699u;
    for (size_t i = 0; i < pixels.size(); i += bytes)
        std::memcpy(&pixels[i], &colour, bytes);
    return pixels;
}

// The colour at (x, y) of what the renderer last presented, whole window.
std::array<int, 3> Presented(SDL_Renderer* renderer, int x, int y) {
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    const SDL_Rect pixel{x, y, 1, 1};
    uint32_t argb = 0;
    if (SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &argb, 4) != 0)
        return {-1, -1, -1};
    return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF)};
}

bool Near(const std::array<int, 3>& colour, const std::array<int, 3>& expected) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(colour[i] - expected[i]) > 8)
            return false;
    return true;
}

TEST_P(RendererRouteShows, ThePictureWithItsShapeKeptBetweenBlackBars) {
    const RouteCase& c = GetParam();
    // Without an EGL library SDL can make no GLES 2 context on this driver.
    if (!c.withGles2)
        setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so.1", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("Screen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                         SDL_WINDOW_FULLSCREEN_DESKTOP),
        SDL_DestroyWindow);
    ASSERT_NE(window, nullptr);
    std::unique_ptr<screen::Screen> route =
        screen::Screen::OpenRoute(window.get(), screen::Route::Renderer, screen::Filter::Nearest);
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    ASSERT_NE(route, nullptr);
    SDL_Renderer* renderer = SDL_GetRenderer(window.get());
    ASSERT_NE(renderer, nullptr);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
    EXPECT_EQ(std::string(info.name) == "opengles2", c.withGles2) << info.name;

    constexpr int kWidth = 320, kHeight = 200;
    const screen::PixelFormat format =
        c.bitsPerPixel == 16 ? screen::PixelFormat::Rgb565 : screen::PixelFormat::Xrgb8888;
    ASSERT_TRUE(route->SetMode(kWidth, kHeight, format));
    route->ShowBlack();
    const std::vector<uint8_t> picture = OneColourPicture(kWidth, kHeight, c.bitsPerPixel);
    route->Show({picture.data(), kWidth * c.bitsPerPixel / 8, kWidth, kHeight, format});

    int screenWidth = 0, screenHeight = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(renderer, &screenWidth, &screenHeight), 0);
    ASSERT_LT(screenWidth * kHeight, screenHeight * kWidth) << "the screen is not taller than the picture";
    const int shownHeight = screenWidth * kHeight / kWidth;
    const int bar = (screenHeight - shownHeight) / 2;
    EXPECT_TRUE(Near(Presented(renderer, screenWidth / 2, screenHeight / 2), {0x33, 0x66, 0x99}));
    EXPECT_TRUE(Near(Presented(renderer, 0, bar + 1), {0x33, 0x66, 0x99}));
    EXPECT_EQ(Presented(renderer, screenWidth / 2, bar / 2), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Presented(renderer, screenWidth - 1, screenHeight - 1 - bar / 2), (std::array<int, 3>{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Renderers, RendererRouteShows,
                         testing::Values(RouteCase{"Gles2ThirtyTwoBits", true, 32},
                                         RouteCase{"Gles2SixteenBits", true, 16},
                                         RouteCase{"OtherRendererThirtyTwoBits", false, 32},
                                         RouteCase{"OtherRendererSixteenBits", false, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
