// The stretch into a window's own pixels, on small pictures whose every pixel is worked out by hand. Bilinear: where
// each screen pixel samples the picture, what a blended pixel comes to, and where the picture lands with its black
// bars, each SIMD level to the bit. Nearest: which picture pixel each screen pixel shows, where the bars fall and how
// 16-bit pixels widen. And every pixel format under either filter.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "screen/stretch.h"

namespace {

using screen::Filter;
using screen::PixelFormat;
using screen::SimdLevel;
using screen::Tap;

// The stretch as the window-pixels route makes it, at this processor's widest loops unless told.
screen::Stretch BilinearStretch(SimdLevel simd = screen::ProcessorSimdLevel()) {
    return screen::Stretch(Filter::Bilinear, simd);
}

struct TapCase {
    const char* name;
    int from, to;
    std::vector<std::pair<int, Tap>> expected;  // screen pixel, its tap
};

class Taps : public testing::TestWithParam<TapCase> {};

TEST_P(Taps, PutEachPixelCentreWhereTheScaleTakesIt) {
    const TapCase& c = GetParam();
    const std::vector<Tap> taps = screen::Taps(c.from, c.to);
    ASSERT_EQ(taps.size(), static_cast<size_t>(c.to));
    for (const auto& [pixel, tap] : c.expected) {
        EXPECT_EQ(taps[static_cast<size_t>(pixel)].first, tap.first) << "pixel " << pixel;
        EXPECT_EQ(taps[static_cast<size_t>(pixel)].weight, tap.weight) << "pixel " << pixel;
    }
}

const TapCase tapCases[] = {
    {"SameSizeTakesEachPixelWhole", 5, 5, {{0, {0, 0}}, {2, {2, 0}}, {4, {4, 0}}}},
    // Centres at 0.25 and 0.75 of the way between the two picture pixels; the outer ones clamp to the edges.
    {"DoubledBlendsAQuarterAndThreeQuarters", 2, 4, {{0, {0, 0}}, {1, {0, 64}}, {2, {0, 192}}, {3, {1, 0}}}},
    // 800 to 1024: pixel 1's centre falls 1.5 * 800 / 1024 - 0.5 = 0.672 of the way past picture pixel 0.
    {"BackBufferOnA1024WideScreen", 800, 1024, {{0, {0, 0}}, {1, {0, 172}}, {512, {399, 228}}, {1023, {799, 0}}}},
    {"HalvedBlendsPairsEvenly", 4, 2, {{0, {0, 128}}, {1, {2, 128}}}},
};

INSTANTIATE_TEST_SUITE_P(Scales, Taps, testing::ValuesIn(tapCases),
                         [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

constexpr uint32_t kRed = 0x00FF0000u, kBlue = 0x000000FFu, kGreen = 0x0000FF00u, kWhite = 0x00FFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// Window pixels, each holding a value the stretch never writes until it does.
struct Screen {
    int width, height;
    std::vector<uint32_t> pixels;
    Screen(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0x12345678u) {}
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    screen::WindowPixels View() { return {reinterpret_cast<uint8_t*>(pixels.data()), width * 4, width, height}; }
};

// Red, blue over green, white; stored bottom up, as the GL reads the back buffer back.
std::vector<uint32_t> TwoByTwoBottomUp() { return {kGreen, kWhite, kRed, kBlue}; }

screen::Picture BottomUpView(const std::vector<uint32_t>& words, int width, int height) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
    return {bytes + static_cast<size_t>(height - 1) * width * 4, -width * 4, width, height, PixelFormat::Xrgb8888};
}

TEST(SmoothStretch, DoubledEachScreenPixelBlendsTheFourAroundItsCentreOpaque) {
    const std::vector<uint32_t> picture = TwoByTwoBottomUp();
    Screen screen(4, 4);
    BilinearStretch().Show(BottomUpView(picture, 2, 2), screen.View());
    EXPECT_EQ(screen.At(0, 0), kRed | kBlack);
    EXPECT_EQ(screen.At(3, 0), kBlue | kBlack);
    EXPECT_EQ(screen.At(0, 3), kGreen | kBlack);
    EXPECT_EQ(screen.At(3, 3), kWhite | kBlack);
    // A quarter of the way right and down: red 9/16, blue 3/16, green 3/16, white 1/16, each step rounded.
    EXPECT_EQ(screen.At(1, 1), 0xFF9F4040u);
}

// The same picture with its bytes in red, green, blue, alpha order, as the GL reads the back buffer back.
TEST(SmoothStretch, APictureWithRedFirstShowsTheSameColours) {
    const auto redFirst = [](uint32_t word) {
        return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
    };
    std::vector<uint32_t> picture = TwoByTwoBottomUp();
    for (uint32_t& word : picture)
        word = redFirst(word);
    Screen screen(4, 4);
    auto view = BottomUpView(picture, 2, 2);
    view.format = PixelFormat::Rgba8888;
    BilinearStretch().Show(view, screen.View());
    EXPECT_EQ(screen.At(0, 0), kRed | kBlack);
    EXPECT_EQ(screen.At(3, 0), kBlue | kBlack);
    EXPECT_EQ(screen.At(1, 1), 0xFF9F4040u);
    EXPECT_EQ(screen.At(3, 3), kWhite | kBlack);
}

TEST(SmoothStretch, APictureOfTheScreensSizeShowsPixelForPixel) {
    const std::vector<uint32_t> picture = {0x00010203u, 0x00040506u, 0x00070809u,
                                           0x000A0B0Cu, 0x000D0E0Fu, 0x00101112u};
    Screen screen(3, 2);
    BilinearStretch().Show(BottomUpView(picture, 3, 2), screen.View());
    EXPECT_EQ(screen.At(0, 0), 0xFF0A0B0Cu);
    EXPECT_EQ(screen.At(2, 0), 0xFF101112u);
    EXPECT_EQ(screen.At(1, 1), 0xFF040506u);
}

TEST(SmoothStretch, AWiderScreenGetsBlackBarsBesideTheCentredPicture) {
    const std::vector<uint32_t> picture = TwoByTwoBottomUp();
    Screen screen(6, 4);
    auto stretch = BilinearStretch();
    stretch.Show(BottomUpView(picture, 2, 2), screen.View());
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(screen.At(0, y), kBlack) << "row " << y;
        EXPECT_EQ(screen.At(5, y), kBlack) << "row " << y;
    }
    EXPECT_EQ(screen.At(1, 0), kRed | kBlack);
    EXPECT_EQ(screen.At(4, 3), kWhite | kBlack);
    // Shown again on a screen of another shape, the scale follows it.
    Screen taller(2, 4);
    stretch.Show(BottomUpView(picture, 2, 2), taller.View());
    EXPECT_EQ(taller.At(0, 0), kBlack);
    EXPECT_EQ(taller.At(0, 1), kRed | kBlack);
    EXPECT_EQ(taller.At(1, 2), kWhite | kBlack);
    EXPECT_EQ(taller.At(1, 3), kBlack);
}

// The back buffer on the screens the stretch meets, every pixel of a noisy picture against the blend worked out the
// plain way: across, rounded, then down, rounded. The wide loops, which take most of each row, must agree with it
// to the bit, red first or not, to the last pixel of a row and of the picture: the AVX2 loops where the processor
// has them, the SSE2 loops, and the plain ones alone.
class LargePicture : public testing::TestWithParam<SimdLevel> {};

TEST_P(LargePicture, EveryPixelIsTheRoundedBlendAcrossThenDown) {
    if (GetParam() > screen::ProcessorSimdLevel())
        GTEST_SKIP() << "this processor has no such loops";
    constexpr int kWidth = 800, kHeight = 600;
    std::vector<uint32_t> picture(static_cast<size_t>(kWidth) * kHeight);
    uint32_t state = 12345;
    for (uint32_t& word : picture)
        word = state = state * 1664525u + 1013904223u;
    const auto blend = [](uint32_t a, uint32_t b, uint32_t weight) {
        uint32_t word = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t channel =
                (((a >> shift) & 0xFFu) * (256 - weight) + ((b >> shift) & 0xFFu) * weight + 128) >> 8;
            word |= channel << shift;
        }
        return word;
    };
    const auto swapRedAndBlue = [](uint32_t word) {
        return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
    };
    struct Case {
        int screenWidth, screenHeight, shownWidth, shownHeight;
        bool redFirst;
    };
    for (const Case& c : {Case{1024, 768, 1024, 768, false}, Case{1024, 768, 1024, 768, true},
                          Case{1920, 1080, 1440, 1080, true}, Case{803, 602, 802, 602, false}}) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                     (c.redFirst ? ", red first" : ""));
        Screen screen(c.screenWidth, c.screenHeight);
        auto view = BottomUpView(picture, kWidth, kHeight);
        view.format = c.redFirst ? PixelFormat::Rgba8888 : PixelFormat::Xrgb8888;
        BilinearStretch(GetParam()).Show(view, screen.View());
        const int shownHeight = c.shownHeight;
        const int left = (c.screenWidth - c.shownWidth) / 2, top = (c.screenHeight - shownHeight) / 2;
        const std::vector<Tap> columns = screen::Taps(kWidth, c.shownWidth);
        const std::vector<Tap> rows = screen::Taps(kHeight, shownHeight);
        const auto across = [&](int row, int x) {
            const uint32_t* words = &picture[static_cast<size_t>(kHeight - 1 - row) * kWidth];  // bottom up
            const Tap tap = columns[static_cast<size_t>(x)];
            const uint32_t word =
                tap.weight == 0 ? words[tap.first] : blend(words[tap.first], words[tap.first + 1], tap.weight);
            return c.redFirst ? swapRedAndBlue(word) : word;
        };
        for (int y = 0; y < shownHeight; ++y) {
            const Tap tap = rows[static_cast<size_t>(y)];
            for (int x = 0; x < c.shownWidth; ++x) {
                const uint32_t upper = across(tap.first, x);
                const uint32_t expected =
                    (tap.weight == 0 ? upper : blend(upper, across(tap.first + 1, x), tap.weight)) | kBlack;
                ASSERT_EQ(screen.At(left + x, top + y), expected) << "screen pixel " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, LargePicture, testing::Values(SimdLevel::Avx2, SimdLevel::Sse2, SimdLevel::Plain),
                         [](const testing::TestParamInfo<SimdLevel>& info) {
                             return std::string(info.param == SimdLevel::Avx2   ? "Avx2"
                                                : info.param == SimdLevel::Sse2 ? "Sse2"
                                                                                : "Plain");
                         });

// A 32-bit picture whose every pixel names its place: 0x00XXXYYY, rows padded past the picture.
std::vector<uint32_t> NumberedPicture(int width, int height, int pitchPixels) {
    std::vector<uint32_t> pixels(static_cast<size_t>(pitchPixels) * height, 0xABCDEFu);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * pitchPixels + x] =
                static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y);
    return pixels;
}

uint32_t Numbered(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y); }

// The stretch as the display's window-pixels route makes it.
screen::Stretch NearestStretch() { return screen::Stretch(Filter::Nearest, screen::ProcessorSimdLevel()); }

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
    auto stretch = NearestStretch();
    stretch.Show({reinterpret_cast<const uint8_t*>(picture.data()), pitchPixels * 4, c.pictureWidth, c.pictureHeight,
                  PixelFormat::Xrgb8888},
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
    auto stretch = NearestStretch();
    stretch.Show({reinterpret_cast<const uint8_t*>(picture.data()), 12, 6, 1, PixelFormat::Rgb565}, screen.View());
    EXPECT_EQ(screen.pixels,
              (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF848284u, 0xFF000000u}));
}

// The column table is kept between pictures; a new mode or a new screen size must not be shown through the old.
TEST(StretchBetweenSizes, ANewSizeIsShownThroughItsOwnColumns) {
    auto stretch = NearestStretch();
    const std::vector<uint32_t> wide = NumberedPicture(8, 2, 8);
    const std::vector<uint32_t> narrow = NumberedPicture(2, 2, 2);
    Screen first{8, 2};
    stretch.Show({reinterpret_cast<const uint8_t*>(wide.data()), 32, 8, 2, PixelFormat::Xrgb8888}, first.View());
    EXPECT_EQ(first.At(7, 1), Numbered(7, 1));
    Screen second{8, 8};
    stretch.Show({reinterpret_cast<const uint8_t*>(narrow.data()), 8, 2, 2, PixelFormat::Xrgb8888}, second.View());
    EXPECT_EQ(second.At(7, 7), Numbered(1, 1));
    EXPECT_EQ(second.At(3, 3), Numbered(0, 0));
    Screen third{4, 4};
    stretch.Show({reinterpret_cast<const uint8_t*>(narrow.data()), 8, 2, 2, PixelFormat::Xrgb8888}, third.View());
    EXPECT_EQ(third.At(3, 0), Numbered(1, 0));
}

// The same four colours in every format the stretch reads, each exact in RGB565, come out the same under either
// filter, bars and blends alike.
TEST(StretchOfEachFormat, ShowsTheSameScreenAsXrgb8888) {
    struct Format {
        PixelFormat format;
        int bytes;
        uint32_t red, green, blue, white;
    };
    const Format xrgb = {PixelFormat::Xrgb8888, 4, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu};
    const Format others[] = {{PixelFormat::Rgb565, 2, 0xF800u, 0x07E0u, 0x001Fu, 0xFFFFu},
                             {PixelFormat::Rgba8888, 4, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu}};
    // Red, green over blue, white, top down.
    const auto shown = [](Filter filter, const Format& f) {
        std::vector<uint8_t> bytes(static_cast<size_t>(4 * f.bytes));
        const uint32_t pixels[] = {f.red, f.green, f.blue, f.white};
        for (size_t i = 0; i < 4; ++i)
            std::memcpy(&bytes[i * f.bytes], &pixels[i], static_cast<size_t>(f.bytes));
        Screen screen(6, 4);
        screen::Stretch(filter, screen::ProcessorSimdLevel())
            .Show({bytes.data(), 2 * f.bytes, 2, 2, f.format}, screen.View());
        return screen.pixels;
    };
    for (const Filter filter : {Filter::Nearest, Filter::Bilinear}) {
        const std::vector<uint32_t> expected = shown(filter, xrgb);
        ASSERT_EQ(expected[1], kRed | kBlack);
        for (const Format& other : others)
            EXPECT_EQ(shown(filter, other), expected) << "format " << static_cast<int>(other.format) << ", "
                                                      << (filter == Filter::Nearest ? "nearest" : "bilinear");
    }
}

}  // namespace
