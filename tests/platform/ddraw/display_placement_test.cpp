// The exclusive display on an X screen of another shape than its mode, by each route to the screen picked by hand:
// the mode's picture fills the largest rectangle of its shape, black bars beside it. Run on a wide screen and a tall
// one (CMakeLists.txt).
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ddraw/exclusive_display.h"
#include "owner_window.h"
#include "placement_points.h"
#include "screen/fit_keeping_shape.h"
#include "x_screen_colour.h"

namespace {

using Colour = std::array<int, 3>;

constexpr Colour kColour = {0x33, 0x66, 0x99};
constexpr Colour kBlack = {0, 0, 0};

bool Near(const Colour& colour, const Colour& expected) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(colour[i] - expected[i]) > 12)
            return false;
    return true;
}

class DisplayPlacement : public testing::TestWithParam<screen::Route> {
protected:
    void SetUp() override {
        SDL_GetDesktopDisplayMode(0, &desktop);
        if (GetParam() == screen::Route::WindowPixels && SDL_BITSPERPIXEL(desktop.format) <= 16) {
            GTEST_SKIP() << "the window's pixels are not 32-bit words";
        }
        display = std::make_unique<ddraw::ExclusiveDisplay>(GetParam());
        ASSERT_TRUE(display->Open(owner.handle));
        ASSERT_TRUE(display->SetMode(kWidth, kHeight, 32));
    }

    static constexpr int kWidth = 320, kHeight = 240;
    SDL_DisplayMode desktop = {};
    // Declared first: the display lets its window go before the window is destroyed.
    OwnerWindow owner;
    std::unique_ptr<ddraw::ExclusiveDisplay> display;
};

TEST_P(DisplayPlacement, TheModesPictureFillsTheLargestRectangleOfItsShapeBetweenBlackBars) {
    const screen::ScreenRect shown = screen::FitKeepingShape(kWidth, kHeight, desktop.w, desktop.h);
    ASSERT_TRUE(shown.x > 0 || shown.y > 0) << "the screen has the mode's shape";
    struct Point {
        int x, y;
        Colour colour;
    };
    std::vector<Point> points;
    for (const PlacementPoint& p : PlacementPoints(shown.x, shown.y, shown.width, shown.height, desktop.w, desktop.h))
        points.push_back({p.x, p.y, p.inPicture ? kColour : kBlack});
    const auto all = [&points] {
        for (const Point& p : points)
            if (!Near(XScreenColour(p.x, p.y), p.colour))
                return false;
        return true;
    };

    const std::vector<uint32_t> picture(static_cast<size_t>(kWidth) * kHeight, 0x336699u);
    // The window manager maps the full-screen window in its own time; what is drawn before that is lost.
    for (int attempt = 0; attempt < 100 && !all(); ++attempt) {
        display->Present(reinterpret_cast<const uint8_t*>(picture.data()), kWidth * 4);
        SDL_Delay(30);
    }
    for (const Point& p : points) {
        const Colour c = XScreenColour(p.x, p.y);
        EXPECT_TRUE(Near(c, p.colour)) << "screen pixel (" << p.x << ", " << p.y << ") is " << c[0] << ", " << c[1]
                                       << ", " << c[2] << " on a " << desktop.w << "x" << desktop.h << " screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, DisplayPlacement,
                         testing::Values(screen::Route::WindowPixels, screen::Route::Renderer),
                         [](const testing::TestParamInfo<screen::Route>& info) {
                             return std::string(info.param == screen::Route::Renderer ? "Renderer" : "WindowPixels");
                         });

}  // namespace
