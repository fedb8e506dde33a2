// A display mode's picture on a screen of another size: which picture pixel each screen pixel shows, where the
// black bars fall and how 16-bit pixels widen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ddraw/screen_stretch.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// A 32-bit picture whose every pixel names its place: 0x00XXXYYY, rows padded past the picture.
std::vector<uint32_t> NumberedPicture(int width, int height, int pitchPixels) {
    std::vector<uint32_t> pixels(static_cast<size_t>(pitchPixels) * height, 0xABCDEFu);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * pitchPixels + x] = static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y);
    return pixels;
}

uint32_t Numbered(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y); }

struct Screen {
    int width, height;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x12345678u);
    user32::ScreenPixels View() { return {reinterpret_cast<uint8_t*>(pixels.data()), width * 4, width, height}; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct StretchCase {
    const char* name;
    int pictureWidth, pictureHeight, screenWidth, screenHeight;
    // The shown area; everything else is black.
    int left, top, shownWidth, shownHeight;
};

class Stretch : public testing::TestWithParam<StretchCase> {};

// Every screen pixel of the shown area shows the picture pixel under its centre, as a GL's nearest sampling of
// a full-screen quad does; outside it the screen is black.
TEST_P(Stretch, EachScreenPixelShowsThePicturePixelUnderItsCentre) {
    const StretchCase& c = GetParam();
    const int pitchPixels = c.pictureWidth + 3;
    const std::vector<uint32_t> picture = NumberedPicture(c.pictureWidth, c.pictureHeight, pitchPixels);
    Screen screen{c.screenWidth, c.screenHeight};
    ddraw::ScreenStretch stretch;
    stretch.Show({reinterpret_cast<const uint8_t*>(picture.data()), pitchPixels * 4, c.pictureWidth, c.pictureHeight, 32},
                 screen.View());
    int wrong = 0;
    for (int y = 0; y < c.screenHeight && wrong < 5; ++y) {
        for (int x = 0; x < c.screenWidth && wrong < 5; ++x) {
            uint32_t expected = kBlack;
            if (x >= c.left && x < c.left + c.shownWidth && y >= c.top && y < c.top + c.shownHeight) {
                // A centre that falls on a pixel's edge shows the pixel it begins.
                const double u = (x - c.left + 0.5) * c.pictureWidth / c.shownWidth + 1e-9;
                const double v = (y - c.top + 0.5) * c.pictureHeight / c.shownHeight + 1e-9;
                expected = Numbered(static_cast<int>(u), static_cast<int>(v));
            }
            if (screen.At(x, y) != expected) {
                ++wrong;
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << screen.At(x, y) << " not " << expected;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Stretch,
    testing::Values(StretchCase{"SameSize", 64, 48, 64, 48, 0, 0, 64, 48},
                    StretchCase{"FourThirdsOnFourThirds", 640, 480, 1024, 768, 0, 0, 1024, 768},
                    StretchCase{"OnAWideScreenBarsLeftAndRight", 640, 480, 1280, 720, 160, 0, 960, 720},
                    StretchCase{"OnATallScreenBarsAboveAndBelow", 640, 480, 800, 800, 0, 100, 800, 600},
                    StretchCase{"OddSizesRoundTheBarsDown", 640, 480, 1001, 700, 34, 0, 933, 700},
                    StretchCase{"SmallerScreenDropsPixels", 640, 480, 320, 240, 0, 0, 320, 240}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StretchOf16BitPictures, ChannelsWidenToFullRangeAndComeOutOpaque) {
    // White, red, green, blue and a middle grey in RGB565.
    const std::vector<uint16_t> picture = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410, 0x0000};
    Screen screen{6, 1};
    ddraw::ScreenStretch stretch;
    stretch.Show({reinterpret_cast<const uint8_t*>(picture.data()), 12, 6, 1, 16}, screen.View());
    EXPECT_EQ(screen.pixels,
              (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF848284u, 0xFF000000u}));
}

// The column table is kept between pictures; a new mode or a new screen size must not be shown through the old.
TEST(StretchBetweenSizes, ANewSizeIsShownThroughItsOwnColumns) {
    ddraw::ScreenStretch stretch;
    const std::vector<uint32_t> wide = NumberedPicture(8, 2, 8);
    const std::vector<uint32_t> narrow = NumberedPicture(2, 2, 2);
    Screen first{8, 2};
    stretch.Show({reinterpret_cast<const uint8_t*>(wide.data()), 32, 8, 2, 32}, first.View());
    EXPECT_EQ(first.At(7, 1), Numbered(7, 1));
    Screen second{8, 8};
    stretch.Show({reinterpret_cast<const uint8_t*>(narrow.data()), 8, 2, 2, 32}, second.View());
    EXPECT_EQ(second.At(7, 7), Numbered(1, 1));
    EXPECT_EQ(second.At(3, 3), Numbered(0, 0));
    Screen third{4, 4};
    stretch.Show({reinterpret_cast<const uint8_t*>(narrow.data()), 8, 2, 2, 32}, third.View());
    EXPECT_EQ(third.At(3, 0), Numbered(1, 0));
}

}  // namespace
